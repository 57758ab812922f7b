// Moving a bar row's grips: seen edge-on the start and end lengthen or shorten the row (whole
// spacings add or remove bars, the rest goes to the offsets), the half-length grip moves it, a
// centred row keeps its centre, a bent path's end refits its last sub-row (and comes back when
// that fails); seen along the bars the placed bar's grip code reshapes the definition and the
// path follows the shape.
#include <gtest/gtest.h>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "src/concrete/bar/row/grips/RowGripsFixture.h"

namespace rowgrips_test {
namespace {

TEST_F(RowGrips, DraggingTheStartAlongAStraightPathAddsOrRemovesWholeSpacings) {
  look(kEdgeOnView);
  const AcDbObjectId definition = definitionOf(Definition::kPlain);
  struct Case {
    const char* name;
    AcGeVector3d offset;
    double startX;
    std::vector<double> subRows;
    double startOffset;
  };
  const Case cases[] = {
      // 250 more: two spacings of 100, the 50 left shared by both offsets.
      {"lengthened", AcGeVector3d(-250, 40, 0), -250.0, {12.0, 100.0}, 25.0},
      // 100 less: one spacing fewer.
      {"shortened", AcGeVector3d(100, 0, 0), 100.0, {9.0, 100.0}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = NewRow(definition, kStraightPath, {10.0, 100.0});
    ASSERT_EQ(row->moveGripPointsAt(Indices({0}), c.offset), Acad::eOk);
    EXPECT_EQ(SubRowsOf(*row), c.subRows);
    EXPECT_NEAR(PathOf(*row)[0].x, c.startX, 1e-5) << "the applied length carries the tolerance";
    EXPECT_NEAR(PathOf(*row)[0].y, 0.0, 1e-12) << "only the part along the path counts";
    EXPECT_NEAR(row->startOffset(false), c.startOffset, 1e-5);
  }
}

TEST_F(RowGrips, DraggingTheEndLengthensTheRowAtItsEnd) {
  look(kEdgeOnView);
  auto row = NewRow(definitionOf(Definition::kPlain), kStraightPath, {10.0, 100.0});
  ASSERT_EQ(row->moveGripPointsAt(Indices({1}), AcGeVector3d(100, 0, 0)), Acad::eOk);
  EXPECT_EQ(SubRowsOf(*row), (std::vector<double>{11.0, 100.0}));
  expectPath(*row, {AcGePoint3d(0, 0, 0), AcGePoint3d(1100, 0, 0)});
}

TEST_F(RowGrips, TheHalfLengthGripMovesTheWholeRowWithinTheView) {
  look(kEdgeOnView);
  auto row = NewRow(definitionOf(Definition::kPlain), kStraightPath, {10.0, 100.0});
  const AcGePoint3d insertion = insertionOf(*row);
  // The part along the view direction (Y) is dropped.
  ASSERT_EQ(row->moveGripPointsAt(Indices({2}), AcGeVector3d(30, 70, 40)), Acad::eOk);
  expectPath(*row, {AcGePoint3d(30, 0, 40), AcGePoint3d(1030, 0, 40)});
  EXPECT_TRUE(insertionOf(*row).isEqualTo(insertion + AcGeVector3d(30, 0, 40)));
  EXPECT_EQ(SubRowsOf(*row), (std::vector<double>{10.0, 100.0}));
}

TEST_F(RowGrips, AVariableRowsOnlyGripMovesTheRowWithItsReferencePoint) {
  look(kEdgeOnView);
  auto row = NewRow(definitionOf(Definition::kVariable), kStraightPath, {10.0, 100.0});
  row->setPlacement(Row::kRadial, AcGePoint3d(500, 500, 0));
  ASSERT_EQ(rowGrips(*row).length(), 1);
  ASSERT_EQ(row->moveGripPointsAt(Indices({0}), AcGeVector3d(30, 0, 0)), Acad::eOk);
  expectPath(*row, {AcGePoint3d(30, 0, 0), AcGePoint3d(1030, 0, 0)});
  EXPECT_TRUE(row->referencePoint().isEqualTo(AcGePoint3d(530, 500, 0)));
}

TEST_F(RowGrips, ACentredRowKeepsItsCentreWhenItsStartIsDragged) {
  look(kEdgeOnView);
  auto row = NewRow(definitionOf(Definition::kPlain), kStraightPath, {10.0, 100.0});
  row->setPlacement(Row::kAlongPathCentred, AcGePoint3d());
  // H at 250; S dragged from 0 to -50 gives the half length 300 on both sides of H.
  ASSERT_EQ(row->moveGripPointsAt(Indices({1}), AcGeVector3d(-50, 0, 0)), Acad::eOk);
  expectPath(*row, {AcGePoint3d(-50, 0, 0), AcGePoint3d(550, 0, 0)});
  EXPECT_EQ(SubRowsOf(*row), (std::vector<double>{6.0, 100.0})) << "400 shorter: four spacings fewer";
}

TEST_F(RowGrips, ABentPathsEndRefitsItsLastSubRowOrComesBack) {
  look(AcGeVector3d::kXAxis);
  const AcDbObjectId definition = definitionOf(Definition::kPlain);
  const std::vector<AcGePoint3d> bent = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 1000, 0)};
  struct Case {
    const char* name;
    std::vector<double> subRows;
    AcGeVector3d offset;
    Acad::ErrorStatus status;
    AcGePoint3d end;
    std::vector<double> after;
  };
  const Case cases[] = {
      {"lengthened by two spacings", {20.0, 100.0}, AcGeVector3d(0, 200, 0), Acad::eOk, AcGePoint3d(1000, 1200, 0),
       {22.0, 100.0}},
      {"a partial spacing kept as its own sub-row", {20.0, 100.0}, AcGeVector3d(0, 250, 0), Acad::eOk,
       AcGePoint3d(1000, 1250, 0), {22.0, 100.0, 1.0, 50.0}},
      {"shortened past every sub-row: restored", {1.0, 100.0}, AcGeVector3d(0, -900, 0),
       static_cast<Acad::ErrorStatus>(3), AcGePoint3d(1000, 1000, 0), {1.0, 100.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = NewRow(definition, bent, c.subRows);
    EXPECT_EQ(row->moveEndBy(c.offset), c.status);
    EXPECT_TRUE(PathOf(*row)[2].isEqualTo(c.end));
    EXPECT_EQ(SubRowsOf(*row), c.after);
  }
  // Through the end grip the failure is answered too.
  auto row = NewRow(definition, bent, {1.0, 100.0});
  EXPECT_EQ(row->moveGripPointsAt(Indices({1}), AcGeVector3d(0, -900, 0)), static_cast<Acad::ErrorStatus>(3));
  EXPECT_TRUE(PathOf(*row)[2].isEqualTo(AcGePoint3d(1000, 1000, 0)));
}

TEST_F(RowGrips, AZeroOffsetChangesNothing) {
  look(kEdgeOnView);
  auto row = NewRow(definitionOf(Definition::kPlain), kStraightPath, {10.0, 100.0});
  EXPECT_EQ(row->moveGripPointsAt(Indices({0}), AcGeVector3d()), Acad::eOk);
  expectPath(*row, kStraightPath);
}

}  // namespace
}  // namespace rowgrips_test
