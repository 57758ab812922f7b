// Splitting a row at the bar station through given points: the first station past the path's
// start wins; points whose bar would stand off the path or at its ends give no station.
#include <gtest/gtest.h>

#include <vector>

#include "src/concrete/bar/row/explode/RowExplodeFixture.h"

namespace row_split_at_points_test {
namespace {

using row_explode_test::RowExplodeTest;
using row_explode_test::RowShape;

// Ten gaps of 100 along X, bars at 25, 125, …, 1025.
const RowShape kTenGaps = {{AcGePoint3d(0, 0, 0), AcGePoint3d(1050, 0, 0)}, {10, 100}, 25, 25};

struct Case {
  const char* name;
  std::vector<AcGePoint3d> points;
  bool split;
  double keptPathEnd;  // where this row's path ends afterwards
};

const Case kCases[] = {
    {"the nearer of two points beside the path", {AcGePoint3d(700, -40, 0), AcGePoint3d(500, 300, 0)}, true, 500},
    {"a point beyond the path's end gives no station", {AcGePoint3d(2000, 10, 0)}, false, 1050},
    {"a point at the path's start gives no station", {AcGePoint3d(0, 10, 0)}, false, 1050},
};

class RowSplitAtPoints : public RowExplodeTest {};

TEST_F(RowSplitAtPoints, TheRowIsCutAtTheFirstStationThroughAPoint) {
  const AcDbObjectId definition = addDefinition(1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId rowId = addRow(definition, addOwnerCut(), kTenGaps);
    AcGePoint3dArray points;
    for (const AcGePoint3d& point : c.points) points.append(point);
    AcDbObjectId newRow;
    AcDbObjectId firstBar;
    AcDbObjectId secondBar;
    {
      OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
      ASSERT_TRUE(row);
      EXPECT_EQ(row->splitAtPoints(points, AcGeVector3d::kZAxis, newRow, firstBar, secondBar, false), c.split);
    }
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    ASSERT_TRUE(row);
    const std::vector<AcGePoint3d> path = pathOf(*row);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path[1].x, c.keptPathEnd, 1e-9);
    EXPECT_EQ(newRow.isNull(), !c.split);
  }
}

}  // namespace
}  // namespace row_split_at_points_test
