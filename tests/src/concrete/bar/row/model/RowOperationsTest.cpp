// The row's own model operations: the overlap check, the offsets, the variant list, joining
// and copying rows, turning a row end for end and moving its base point.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RowModelFixture.h"
#include "concrete/bar/BarVariant.h"

namespace rowmodel_test {
namespace operations_test {

using Row = MoRcBarRowReference;

// Turning the check off discards the thickness: flag 0 with 5.0 reads back as 0.0. The converse
// does not hold, since a thickness of 0.0 leaves the flag at 1, so a zero thickness cannot stand
// for "no check".
TEST_F(RowModel, OverlapCheckKeepsTheThicknessOnlyWhileSet) {
  struct Case {
    Adesk::Int32 flag;
    double thickness;
    Adesk::Int32 flagOut;
    double thicknessOut;
  };
  for (const Case c : {Case{0, 5.0, 0, 0.0}, Case{1, 5.0, 1, 5.0}, Case{1, 0.0, 1, 0.0}}) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.thickness);
    Row row;
    row.setOverlapCheck(c.flag, c.thickness);
    // Both outputs start at -1, a value no case expects, so a getter that left either of them
    // unwritten would fail.
    Adesk::Int32 flag = -1;
    double thickness = -1.0;
    row.overlapCheck(flag, thickness);
    EXPECT_EQ(flag, c.flagOut);
    EXPECT_EQ(thickness, c.thicknessOut);
  }
}

TEST_F(RowModel, OffsetsAreStoredAsDistancesAndUpdateTheRowLength) {
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
  // The sign of an offset is dropped on storing: -10 becomes the distance 10, both as the actual
  // and as the nominal offset.
  row->setOffsets(-10.0, 20.0);
  EXPECT_EQ(row->startOffset(false), 10.0);
  EXPECT_EQ(row->nominalStartOffset(), 10.0);
  EXPECT_EQ(row->endOffset(false), 20.0);
  EXPECT_EQ(row->nominalEndOffset(), 20.0);
  // Sub-row (3, 100) means three intervals of 100, so the length is 10 + 3 * 100 + 20 = 330, with
  // both offsets counted in.
  EXPECT_EQ(row->rowLength(), 330.0);
  // Setting one end drops the sign in the same way and leaves the other end's offset alone.
  row->setOffset(-40.0, /*atStart=*/false);
  EXPECT_EQ(row->endOffset(false), 40.0);
  EXPECT_EQ(row->startOffset(false), 10.0);
  row->scaleOffsets(0.5);
  EXPECT_EQ(row->startOffset(false), 5.0);
  EXPECT_EQ(row->nominalEndOffset(), 20.0);
}

TEST_F(RowModel, VariantListOperations) {
  Row row;
  setPositions(row, {3, -1});
  struct Case {
    int index;
    Adesk::Int32 variant;
  };
  // -1 is the answer for "no variant" and also for an index outside the list: index 1 reads a
  // stored -1, while -1 and 2 fall before and behind the two entries. A caller cannot tell these
  // apart by the result.
  for (const Case c : {Case{-1, -1}, Case{0, 3}, Case{1, -1}, Case{2, -1}}) EXPECT_EQ(row.variantIndexOf(c.index), c.variant);
  AcArray<Adesk::Int32> more;
  more.append(7);
  row.appendPositions(more);
  EXPECT_EQ(positionsOf(row), (std::vector<Adesk::Int32>{3, -1, 7}));
  row.reversePositions();
  EXPECT_EQ(positionsOf(row), (std::vector<Adesk::Int32>{7, -1, 3}));
  row.clearPositions();
  EXPECT_TRUE(positionsOf(row).empty());
}

// The variant list and the bar vectors grow together here, one zero vector per appended position,
// even for a position of -1. They are cleared separately: dropping the vectors leaves a null list,
// not an empty one, so readers have to test the pointer first.
TEST_F(RowModel, AppendPositionAddsAZeroBarVectorAndClearingForgetsThem) {
  Row row;
  row.appendPosition(4);
  row.appendPosition(-1);
  EXPECT_EQ(positionsOf(row), (std::vector<Adesk::Int32>{4, -1}));
  ASSERT_NE(row.barVectors(), nullptr);
  ASSERT_EQ(row.barVectors()->length(), 2);
  EXPECT_TRUE(row.barVectors()->at(1).isZeroLength());
  row.clearBarVectors();
  EXPECT_EQ(row.barVectors(), nullptr);
  EXPECT_EQ(positionsOf(row), (std::vector<Adesk::Int32>{4, -1})) << "the variants stay";
}

// The gap between the two rows is this row's end offset plus the other's start offset. 0 + 0 adds
// no interval; 30 + 20 = 50 equals the other row's spacing, so 1 and 3 intervals merge into (4,
// 50); 10 + 15 = 25 differs from both spacings and becomes (1, 25).
TEST_F(RowModel, AppendRowJoinsTheOtherRowBehindThisOne) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    double endOffset;    // of this row
    double startOffset;  // of the appended row
    std::vector<double> subRows;
  };
  const Case cases[] = {
      {"no joining interval", 0.0, 0.0, {2.0, 100.0, 3.0, 50.0}},
      {"a joining interval merged with the next", 30.0, 20.0, {2.0, 100.0, 4.0, 50.0}},
      {"a joining interval of its own", 10.0, 15.0, {2.0, 100.0, 1.0, 25.0, 3.0, 50.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both paths are arcs, long enough for their bars (212 and 174): a row trims the sub-rows
    // that leave its path whenever its length is updated.
    auto row = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0)}, {2.0, 100.0}, {0.3, 0.0});
    setPositions(*row, {0, 1, 2});
    // The last bar stands at 5 + 2 * 100 = 205, beyond the straight distance of 200 but within the
    // arc.
    row->setOffsets(5.0, c.endOffset);
    auto other = newRow(definition, {AcGePoint3d(200, 0, 0), AcGePoint3d(350, 0, 0)}, {3.0, 50.0}, {0.5, 0.0});
    setPositions(*other, {4, 5, 6, 7});
    // With the largest start offset the last bar reaches 20 + 3 * 50 = 170, which the straight
    // distance of 150 could not hold either.
    other->setOffsets(c.startOffset, 9.0);
    row->appendRow(*other);
    EXPECT_EQ(subRowsOf(*row), c.subRows);
    EXPECT_EQ(positionsOf(*row), (std::vector<Adesk::Int32>{0, 1, 2, 4, 5, 6, 7}));
    // The vertex (200, 0, 0) that both paths share appears once in the joined path.
    EXPECT_EQ(pathOf(*row), (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0),
                                                       AcGePoint3d(350, 0, 0)}));
    EXPECT_EQ(row->startOffset(false), 5.0) << "this row's offsets stay";
    // The end offset is still this row's own, not the 9.0 of the row that now forms the tail.
    EXPECT_EQ(row->endOffset(false), c.endOffset);
  }
}

TEST_F(RowModel, CopyRowFromTakesIntervalsOffsetsAndPathOnly) {
  const AcDbObjectId definition = addDefinition(1);
  auto source = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(900, 0, 0)}, {2.0, 100.0, 1.0, 100.0, 2.0, 150.0});
  source->setOffsets(30.0, 40.0);
  source->setFixedAngle(0.5);
  source->setOverlapCheck(1, 4.0);
  setPositions(*source, {1, 2});
  // The target starts with a sub-row of its own and no path, which shows that copying replaces the
  // intervals instead of adding to them.
  auto row = newRow(definition, {}, {5.0, 10.0});
  row->copyRowFrom(*source);
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0, 2.0, 150.0})) << "runs of equal intervals merge";
  EXPECT_EQ(row->startOffset(false), 30.0);
  EXPECT_EQ(row->endOffset(false), 40.0);
  // The fixed angle is taken over as well, along with the intervals, offsets and path.
  EXPECT_EQ(row->fixedAngle(), 0.5);
  EXPECT_EQ(pathOf(*row), pathOf(*source));
  EXPECT_TRUE(positionsOf(*row).empty()) << "variants are not copied";
  Adesk::Int32 flag = -1;
  double thickness = -1.0;
  row->overlapCheck(flag, thickness);
  EXPECT_EQ(flag, 0) << "nor the overlap check";
}

TEST_F(RowModel, ReverseTurnsAVariableRowEndForEnd) {
  const AcDbObjectId definition = addDefinition(1);
  withDefinition(definition, [](MoRcBarDefinition& opened) {
    AcDbObjectId copy;
    EXPECT_EQ(opened.makeVariable(3, 2, nullptr, &copy, Adesk::kTrue), Acad::eOk);
    BarVariantList variants;
    // The values 5, 6 and 7 only mark the variants, so that their order can be read back after the
    // reversal.
    for (Adesk::UInt32 value : {5u, 6u, 7u}) {
      variants.push_back(std::make_unique<BarVariant>(opened.vertices()));
      variants.back()->value = value;
    }
    opened.setVariants(&variants);
  });
  auto row = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 500, 0)},
                    {3.0, 100.0, 2.0, 150.0}, {0.0, 0.25, 0.0});
  row->setOffsets(50.0, 20.0);
  EXPECT_EQ(row->reverse(), Acad::eOk);
  // Sub-rows swap places as whole (n, s) pairs; reversing the flat list number by number would
  // give 150, 2, 100, 3.
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{2.0, 150.0, 3.0, 100.0}));
  EXPECT_EQ(row->startOffset(false), 20.0);
  EXPECT_EQ(row->endOffset(false), 50.0);
  EXPECT_EQ(row->nominalStartOffset(), 50.0) << "the nominal offsets stay";
  EXPECT_EQ(pathOf(*row), (std::vector<AcGePoint3d>{AcGePoint3d(1000, 500, 0), AcGePoint3d(1000, 0, 0),
                                                     AcGePoint3d(0, 0, 0)}));
  double bulge = 0.0;
  row->path()->getBulgeAt(0, bulge);
  // A bulge belongs to the segment that starts at its vertex. The arc from vertex 1 to vertex 2 is
  // now the first segment, so its bulge sits at index 0, and running it the other way flips the
  // sign.
  EXPECT_EQ(bulge, -0.25);
  std::vector<Adesk::UInt32> values;
  withDefinition(definition, [&values](MoRcBarDefinition& opened) {
    ASSERT_NE(opened.variants(), nullptr);
    for (const auto& variant : *opened.variants()) values.push_back(variant->value);
  });
  // The reversal reaches beyond the row: it writes the new variant order into the definition,
  // which other rows may refer to.
  EXPECT_EQ(values, (std::vector<Adesk::UInt32>{7u, 6u, 5u})) << "the definition's variants reversed";
}

// The insertion point takes the target exactly, while the path follows only the part of the shift
// that lies in the bar plane. From (10, 20, 0) to (110, -30, 40) the shift is (100, -50, 40), and
// the path moves by (100, -50, 0).
TEST_F(RowModel, MoveBasePointMovesThePathByTheShiftOfTheShapeInTheBarPlane) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    AcGePoint3d to;
    Acad::ErrorStatus status;
    AcGeVector3d pathShift;
  };
  const Case cases[] = {
      {"to the insertion point", AcGePoint3d(10, 20, 0), static_cast<Acad::ErrorStatus>(1), AcGeVector3d()},
      {"along the bar plane", AcGePoint3d(110, 20, 0), Acad::eOk, AcGeVector3d(100, 0, 0)},
      {"out of the bar plane", AcGePoint3d(110, -30, 40), Acad::eOk, AcGeVector3d(100, -50, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
    // Setting the position does not carry the path along: it still starts at the origin, which is
    // why the expected vertices below are measured from there and not from (10, 20, 0).
    row->setPosition(AcGePoint3d(10, 20, 0));
    EXPECT_EQ(row->moveBasePoint(c.to), c.status);
    AcGePoint3d insertion;
    row->position(insertion, -1);
    EXPECT_TRUE(insertion.isEqualTo(c.to));
    const std::vector<AcGePoint3d> path = pathOf(*row);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_TRUE(path[0].isEqualTo(AcGePoint3d::kOrigin + c.pathShift, AcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(path[1].isEqualTo(AcGePoint3d(1000, 0, 0) + c.pathShift, AcGeTol(1e-9, 1e-9)));
  }
  EXPECT_NE(newRow(AcDbObjectId::kNull, {}, {})->moveBasePoint(AcGePoint3d(1, 0, 0)), Acad::eOk)
      << "the definition does not open";
}

}  // namespace operations_test
}  // namespace rowmodel_test
