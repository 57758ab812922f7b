// Stretching a bar row: every stretch point in the window moves the row rigidly; a path end
// alone lengthens the row; stretchBy moves a bent path parallel to itself and refits the bars.
#include <gtest/gtest.h>

#include "src/concrete/bar/row/grips/RowGripsFixture.h"

namespace rowgrips_test {
namespace {

TEST_F(RowGrips, EveryStretchPointSelectedMovesTheRowRigidly) {
  const AcDbObjectId definition = definitionOf(Definition::kPlain);
  for (const AcGeVector3d& view : {kEdgeOnView, kAlongBarsView}) {
    look(view);
    auto row = NewRow(definition, kStraightPath, {4.0, 200.0});
    row->setOffsets(10.0, 20.0);
    const AcGePoint3d insertion = insertionOf(*row);
    AcDbIntArray all;
    for (int i = 0; i < rowStretchPoints(*row).length(); ++i) all.append(i);
    ASSERT_GT(all.length(), 0);
    const AcGeVector3d offset(10, 20, 30);
    ASSERT_EQ(row->moveStretchPointsAt(all, offset), Acad::eOk);
    expectPath(*row, {AcGePoint3d(10, 20, 30), AcGePoint3d(1010, 20, 30)});
    EXPECT_EQ(SubRowsOf(*row), (std::vector<double>{4.0, 200.0}));
    EXPECT_EQ(row->startOffset(false), 10.0);
    EXPECT_TRUE(insertionOf(*row).isEqualTo(insertion + offset));
  }
}

TEST_F(RowGrips, StretchingOnePathEndLengthensTheRowThere) {
  look(kEdgeOnView);
  const AcDbObjectId definition = definitionOf(Definition::kPlain);
  struct Case {
    const char* name;
    int index;
    std::vector<AcGePoint3d> path;
  };
  for (const Case& c : {Case{"start", 0, {AcGePoint3d(-200, 0, 0), AcGePoint3d(1000, 0, 0)}},
                        Case{"end", 1, {AcGePoint3d(0, 0, 0), AcGePoint3d(1200, 0, 0)}}}) {
    SCOPED_TRACE(c.name);
    auto row = NewRow(definition, kStraightPath, {10.0, 100.0});
    const AcGeVector3d offset = c.index == 0 ? AcGeVector3d(-200, 0, 0) : AcGeVector3d(200, 0, 0);
    ASSERT_EQ(row->moveStretchPointsAt(Indices({c.index}), offset), Acad::eOk);
    expectPath(*row, c.path);
    EXPECT_EQ(SubRowsOf(*row), (std::vector<double>{12.0, 100.0}));
    EXPECT_EQ(row->stretchedMark(), 1);
  }
}

TEST_F(RowGrips, StretchByMovesABentPathParallelAndRefitsTheBars) {
  auto row = NewRow(definitionOf(Definition::kPlain),
                    {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 1000, 0)}, {19.0, 100.0});
  // The bars stand across the path: their Z axis runs along it.
  row->setAxes(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1);
  // 100 to the inside of the bend and 5 across the path's plane.
  ASSERT_EQ(row->stretchBy(AcGeVector3d(0, 100, 5), false, false), Acad::eOk);
  expectPath(*row, {AcGePoint3d(0, 100, 5), AcGePoint3d(900, 100, 5), AcGePoint3d(900, 1000, 5)});
  // The bars of the first leg keep their stations (the first bar's with it); the bar at the
  // bend meets nothing and the first bar of the second leg lands on the corner: 18 bars.
  EXPECT_EQ(SubRowsOf(*row), (std::vector<double>{17.0, 100.0}));
}

TEST_F(RowGrips, StretchByOfATwoVertexPathMovesIt) {
  auto row = NewRow(definitionOf(Definition::kPlain), kStraightPath, {4.0, 250.0});
  ASSERT_EQ(row->stretchBy(AcGeVector3d(0, 100, 0), false, false), Acad::eOk);
  expectPath(*row, {AcGePoint3d(0, 100, 0), AcGePoint3d(1000, 100, 0)});
  EXPECT_EQ(SubRowsOf(*row), (std::vector<double>{4.0, 250.0}));
}

}  // namespace
}  // namespace rowgrips_test
