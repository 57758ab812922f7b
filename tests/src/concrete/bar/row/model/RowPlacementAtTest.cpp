// The placement of a bar at any path distance: turned by the row's placement kind like the
// row's own bars, without any bar's own shift.
#include <gtest/gtest.h>

#include <vector>

#include "RowModelFixture.h"

namespace rowmodel_test {
namespace placement_at_test {

using Row = MoRcBarRowReference;

// Bars 400 apart from station 100 on a path that turns left after 1000; bar 3 stands at
// (1000, 300), distance 1300, on the second leg (along Y).
const std::vector<AcGePoint3d> kBentPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 1000, 0)};

TEST_F(RowModel, PlacementAtADistanceTurnsTheBarByThePlacementKind) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    Adesk::UInt8 kind;
    AcGeVector3d x, y;
  };
  const Case cases[] = {
      {"along the path", Row::kAlongPath, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis},
      {"along the path, centred", Row::kAlongPathCentred, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis},
      {"straight", Row::kStraight, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis},
      {"unturned keeps the row's axes", Row::kUnturned, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis},
      {"radial, a quarter turn past the centre to the left", Row::kRadial, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, kBentPath, {4.0, 400.0});
    row->setOffsets(100.0, 0.0);
    row->setPlacement(c.kind, AcGePoint3d(0, 300, 0));
    AcGeMatrix3d matrix;
    ASSERT_EQ(row->placementAt(1300.0, matrix), Acad::eOk);
    AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;
    x.transformBy(matrix);
    y.transformBy(matrix);
    EXPECT_TRUE(x.normal().isEqualTo(c.x)) << x.x << " " << x.y << " " << x.z;
    EXPECT_TRUE(y.normal().isEqualTo(c.y)) << y.x << " " << y.y << " " << y.z;
    // At a bar's own station the placement is that bar's.
    EXPECT_TRUE(matrix.isEqualTo(row->placementMatrix(3)));
    if (c.kind == Row::kUnturned || c.kind == Row::kRadial) {
      AcGePoint3d origin = AcGePoint3d::kOrigin;
      origin.transformBy(matrix);
      EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(1000, 300, 0)));
    }
  }
}

TEST_F(RowModel, PlacementAtADistanceBetweenBarsStandsOnThePath) {
  auto row = newRow(addDefinition(1), kBentPath, {4.0, 400.0});
  row->setOffsets(100.0, 0.0);
  row->setPlacement(Row::kUnturned, AcGePoint3d::kOrigin);
  AcGeMatrix3d matrix;
  ASSERT_EQ(row->placementAt(500.0, matrix), Acad::eOk);
  AcGePoint3d origin = AcGePoint3d::kOrigin;
  origin.transformBy(matrix);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(500, 0, 0)));
}

TEST_F(RowModel, PlacementAtADistanceNeedsAPath) {
  auto row = newRow(addDefinition(1), {}, {4.0, 400.0});
  AcGeMatrix3d matrix;
  EXPECT_NE(row->placementAt(100.0, matrix), Acad::eOk);
}

}  // namespace placement_at_test
}  // namespace rowmodel_test
