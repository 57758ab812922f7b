// How bar rows are made: the default row, a row made from a placed bar or from another row
// with the companion module's row-settings block, and the copy of a row at another scale.
#include <gtest/gtest.h>

#include <vector>

#include "RowModelFixture.h"
#include "common/state/ProcessState.h"
#include "concrete/bar/placed/MoRcBarReference.h"

namespace rowmodel_test {
namespace construction_test {

using Row = MoRcBarRowReference;

TEST_F(RowModel, DefaultRowHasNothingButItsDefaults) {
  Row row;
  EXPECT_EQ(row.path(), nullptr);
  EXPECT_EQ(row.subRows(), nullptr);
  EXPECT_EQ(row.barVectors(), nullptr);
  EXPECT_TRUE(positionsOf(row).empty());
  // Zero is a set angle to classify, which reports kHasFixedAngle for 0.0. A row meant to have no
  // fixed angle needs a negative value set explicitly.
  EXPECT_EQ(row.fixedAngle(), 0.0);
  EXPECT_EQ(row.version(), 2);
  EXPECT_EQ(row.rowLength(), 0.0);
  EXPECT_EQ(row.startOffset(false), 0.0);
  EXPECT_EQ(row.endOffset(false), 0.0);
  EXPECT_EQ(row.placementKind(), 0);
  EXPECT_EQ(row.rowNormal(), AcGeVector3d::kZAxis);
  EXPECT_EQ(row.referenceDirection(), AcGeVector3d::kXAxis);
  EXPECT_EQ(row.referencePoint(), AcGePoint3d::kOrigin);
  EXPECT_EQ(row.explodeItemNumber(), 0.0);
  // Both variables start at -1, so the zeros below prove that overlapCheck writes them.
  Adesk::Int32 flag = -1;
  double thickness = -1.0;
  row.overlapCheck(flag, thickness);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(thickness, 0.0);
  EXPECT_EQ(row.barCount(0), 0);
  // Without a variant list the answer is -1 for a negative index, the first one and one beyond any
  // bar, so callers need no range check here.
  for (const int index : {-1, 0, 5}) EXPECT_EQ(row.variantIndexOf(index), -1) << index;
}

// rxInit may run again, with or without a callback, and desc() must keep returning the same
// pointer. Class identity is compared by that pointer, as the isA check at the end does, so a
// second class object would leave new rows unrecognised.
TEST_F(RowModel, RegisteringAgainKeepsTheCompanionsClass) {
  const AcRxClass* registered = Row::desc();
  ASSERT_NE(registered, nullptr);
  Row::rxInit();
  EXPECT_EQ(Row::desc(), registered);
  Row::rxInit([](const AcRxClass*, ACHAR*&, int) {});
  EXPECT_EQ(Row::desc(), registered);
  EXPECT_STREQ(registered->name(), L"MoRcBarRowReference");
  EXPECT_TRUE(registered->isDerivedFrom(MoRcBarReference::desc()));
  EXPECT_EQ(Row().isA(), registered);
}

// The flag belongs to the class, not to one row: it is set and read without an object. Making any
// row by the constructors used here clears it, so code that collects stretch points must set it
// after its last row is built.
TEST_F(RowModel, ConstructorsAndTheProcessResetClearTheStretchCollectionFlag) {
  Row::setCollectingStretchPoints(true);
  Row row;
  EXPECT_FALSE(Row::collectingStretchPoints());
  // The flag is raised again before each step; otherwise the previous clearing would let the next
  // check pass without proving anything.
  Row::setCollectingStretchPoints(true);
  Row copy(row, /*dropCuts=*/true, 1.0);
  EXPECT_FALSE(Row::collectingStretchPoints());
  Row::setCollectingStretchPoints(true);
  ResetProcessState();
  EXPECT_FALSE(Row::collectingStretchPoints());
}

TEST_F(RowModel, RowFromAPlainBarHasNoPathAndTakesTheSettings) {
  const AcDbObjectId definition = addDefinition(1);
  std::unique_ptr<MoRcBarReference> bar(concrete_test::NewPlacedBar(definition, AcDbObjectId::kNull));
  bar->setScale(1.5);
  // The arguments are flags, start offset, end offset, row length, angle, overlap flag and
  // thickness, as the checks below show. The flags value 2 is what makes the angle 0.75 count.
  const MoRcBarRowSettings settings = RowSettings(2, 40.0, -60.0, 900.0, 0.75, 1, 8.0);
  Row row(*bar, settings, 0, AcDbObjectId::kNull, Row::kRadial);
  // A plain bar has no path or sub-rows to pass on. It supplies the definition and the scale,
  // while the offsets, length, angle and overlap check come from the block and the placement kind
  // from the last argument.
  EXPECT_EQ(row.path(), nullptr);
  EXPECT_EQ(row.subRows(), nullptr);
  EXPECT_TRUE(positionsOf(row).empty());
  EXPECT_EQ(row.definitionId(), definition);
  EXPECT_EQ(row.drawScale(), 1.5);
  EXPECT_EQ(row.startOffset(false), 40.0);
  EXPECT_EQ(row.nominalStartOffset(), 40.0);
  EXPECT_EQ(row.endOffset(false), -60.0) << "the block's offsets are taken as they are";
  EXPECT_EQ(row.rowLength(), 900.0);
  EXPECT_EQ(row.fixedAngle(), 0.75);
  EXPECT_EQ(row.placementKind(), Row::kRadial);
  EXPECT_EQ(row.version(), 2);
  Adesk::Int32 flag = 0;
  double thickness = 0.0;
  row.overlapCheck(flag, thickness);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(thickness, 8.0);
}

TEST_F(RowModel, RowFromARowKeepsPathSubRowsAndVariantsButTakesTheSettings) {
  const AcDbObjectId definition = addDefinition(1);
  auto source = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0, 2.0, 150.0});
  // The list must arrive entry for entry, including the -1 and the order.
  setPositions(*source, {1, 2, -1, 0, 3, 4});
  // The source's offsets, angle and overlap check differ from the block's, for instance 5 against
  // 10 at the start and 0.3 against 1.0 for the angle, so a value left over from the source would
  // show.
  source->setOffsets(5.0, 7.0);
  source->setFixedAngle(0.3);
  source->setOverlapCheck(0, 0.0);
  const MoRcBarRowSettings settings = RowSettings(2, 10.0, 20.0, 500.0, 1.0, 1, 6.0);
  Row row(*source, settings, 0, AcDbObjectId::kNull, Row::kUnturned);
  EXPECT_EQ(pathOf(row), pathOf(*source));
  EXPECT_EQ(subRowsOf(row), (std::vector<double>{3.0, 100.0, 2.0, 150.0}));
  EXPECT_EQ(positionsOf(row), (std::vector<Adesk::Int32>{1, 2, -1, 0, 3, 4}));
  EXPECT_EQ(row.startOffset(false), 10.0);
  EXPECT_EQ(row.endOffset(false), 20.0);
  EXPECT_EQ(row.nominalEndOffset(), 20.0);
  EXPECT_EQ(row.startRemainder(), 0.0);
  EXPECT_EQ(row.rowLength(), 500.0);
  EXPECT_EQ(row.fixedAngle(), 1.0);
  EXPECT_EQ(row.placementKind(), Row::kUnturned);
  Adesk::Int32 flag = 0;
  double thickness = 0.0;
  row.overlapCheck(flag, thickness);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(thickness, 6.0);
}

TEST_F(RowModel, RowWithAnOwnerIsListedWithTheDefinitionWithoutTheSourcesCuts) {
  const AcDbObjectId definition = addDefinition(1);
  // The two cuts sit on separate formworks, so the source's owner and the new owner cannot be
  // mistaken for each other.
  const AcDbObjectId sourceCut = addFormworkCut(addFormwork());
  const AcDbObjectId owner = addFormworkCut(addFormwork());
  std::unique_ptr<MoRcBarReference> bar(concrete_test::NewPlacedBar(definition, sourceCut));
  // Without a cut on the bar, the empty list checked below would not show that the source's cuts
  // are dropped.
  bar->addCutId(sourceCut);
  Row row(*bar, RowSettings(0, 0.0, 0.0, 0.0, 0.0, 0, 0.0), 0, owner, 0);
  EXPECT_EQ(row.ownerCutId(), owner);
  // The list exists but is empty, so it must be tested with isEmpty and not by a null pointer.
  ASSERT_NE(row.cutIds(), nullptr);
  EXPECT_TRUE(row.cutIds()->isEmpty());
  // Ownership is recorded on both sides: the row stores the owner's id and the definition lists
  // the same id among its owners. Code that changes one has to keep the other in step.
  withDefinition(definition, [owner](MoRcBarDefinition& opened) {
    ASSERT_NE(opened.ownerIds(), nullptr);
    EXPECT_TRUE(opened.ownerIds()->contains(owner));
  });
  Row kept(*bar, RowSettings(0, 0.0, 0.0, 0.0, 0.0, 0, 0.0), 0, AcDbObjectId::kNull, 0);
  EXPECT_EQ(kept.ownerCutId(), sourceCut) << "a null owner keeps the source's";
}

TEST_F(RowModel, FixedAngleFromTheSettingsBlock) {
  const AcDbObjectId definition = addDefinition(1);
  std::unique_ptr<MoRcBarReference> bar(concrete_test::NewPlacedBar(definition, AcDbObjectId::kNull));
  struct Case {
    Adesk::Int32 flags;
    double angle;
    double fixedAngle;
  };
  // The flags are bits, and value 2 says that an angle is given: 0 and 1 give -1.0 whatever the
  // angle, while 3 contains the 2 and keeps 0.25. Angles outside one turn are brought back into
  // it: -0.5 becomes about 5.783 and 7.0 about 0.717.
  const Case cases[] = {
      {0, 1.0, -1.0},                           // no angle given
      {1, 1.0, -1.0},                           // other flags only
      {2, -0.5, 6.28318530717958 - 0.5},        // corrected once by a full turn
      {3, 0.25, 0.25},                          // value 2 among others
      {2, 7.0, 7.0 - 6.28318530717958},         // beyond a full turn
      {2, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.angle);
    Row row(*bar, RowSettings(c.flags, 0.0, 0.0, 0.0, c.angle, 0, 0.0), 0, AcDbObjectId::kNull, 0);
    // The comparison is exact, so the expected values use the same rounded full turn,
    // 6.28318530717958. A more precise constant would give a different double and fail.
    EXPECT_EQ(row.fixedAngle(), c.fixedAngle);
  }
}

// Only the negative factor reverses the X axis; 0 and 1 both leave it as it was, so 0 does not
// wipe out the axis as a plain multiplication would.
TEST_F(RowModel, XAxisFactorTurnsTheXAxis) {
  const AcDbObjectId definition = addDefinition(1);
  std::unique_ptr<MoRcBarReference> bar(concrete_test::NewPlacedBar(definition, AcDbObjectId::kNull));
  for (const Adesk::Int16 factor : {Adesk::Int16(0), Adesk::Int16(1), Adesk::Int16(-1)}) {
    SCOPED_TRACE(factor);
    Row row(*bar, RowSettings(0, 0.0, 0.0, 0.0, 0.0, 0, 0.0), factor, AcDbObjectId::kNull, 0);
    AcGeVector3d x, y, z;
    // The qualified call picks the base class's getAxes, so nothing the row class does to its
    // bars' axes enters the comparison.
    row.MoRcBarReference::getAxes(x, y, z, -1);
    EXPECT_TRUE(x.isEqualTo(factor < 0 ? -AcGeVector3d::kXAxis : AcGeVector3d::kXAxis));
  }
}

TEST_F(RowModel, ScaledCopyScalesTheInsertionPointAboutTheFirstPathVertexAndTheSpacings) {
  const AcDbObjectId definition = addDefinition(1);
  auto source = newRow(definition, {AcGePoint3d(100, 0, 0), AcGePoint3d(1100, 0, 0)}, {3.0, 100.0, 2.0, 150.0});
  // The insertion point lies 200 along and 50 beside the first path vertex, which is itself away
  // from the origin. Scaling about the origin by 2 would give (600, 100, 0) and be noticed.
  source->setPosition(AcGePoint3d(300, 50, 0));
  setPositions(*source, {0, 1});
  struct Case {
    double scale;
    AcGePoint3d insertion;
    std::vector<double> subRows;
  };
  // At scale 2 the insertion point becomes 100 + 2 * 200 = 500 and 2 * 50 = 100. The spacings
  // double from 100 and 150 to 200 and 300, but the interval counts 3 and 2 stay, so the number of
  // bars does not change.
  for (const Case& c : {Case{1.0, AcGePoint3d(300, 50, 0), {3.0, 100.0, 2.0, 150.0}},
                        Case{2.0, AcGePoint3d(500, 100, 0), {3.0, 200.0, 2.0, 300.0}}}) {
    SCOPED_TRACE(c.scale);
    Row copy(*source, /*dropCuts=*/true, c.scale);
    AcGePoint3d insertion;
    copy.position(insertion, -1);
    EXPECT_TRUE(insertion.isEqualTo(c.insertion));
    EXPECT_EQ(subRowsOf(copy), c.subRows);
    EXPECT_EQ(copy.drawScale(), c.scale);
    EXPECT_EQ(pathOf(copy), pathOf(*source)) << "the path keeps its size";
    EXPECT_EQ(positionsOf(copy), (std::vector<Adesk::Int32>{0, 1}));
    EXPECT_EQ(copy.definitionId(), definition);
    EXPECT_EQ(copy.version(), 2);
  }
}

}  // namespace construction_test
}  // namespace rowmodel_test
