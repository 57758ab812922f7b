// Where a row puts each bar: the placement matrix per placement kind, the per-bar shifts in
// definition units, a scaled row, and the placement of a bar at a given point.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/units/UnitsAndInputs.h"
#include "interfaces/UnitSettings.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowpath_test {
namespace bar_placement_test {

using Row = MoRcBarRowReference;

// Three bars 400 apart from station 100 on a straight path along X.
const std::vector<AcGePoint3d> kStraightPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};

// Adds to the row fixture a way to ask where a row itself puts a bar, so that a test can compare a
// placement matrix with the row's own stations instead of figures worked out by hand.
class RowPlacement : public rowmodel_test::RowModel {
 protected:
  // A failed computeBarPositions is recorded without ending the test, and an index past the last
  // bar gives the origin instead of reading beyond the array. The caller's own comparison then
  // decides.
  static AcGePoint3d stationOf(const Row& row, int bar) {
    AcGePoint3dArray points;
    AcGeVector3dArray directions;
    EXPECT_EQ(row.computeBarPositions(points, directions, false), Acad::eOk);
    return bar < points.length() ? points[bar] : AcGePoint3d::kOrigin;
  }

};

TEST_F(RowPlacement, EachKindPutsTheBarOnItsStation) {
  useUnitFactor(1.0);
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    Adesk::UInt8 kind;
    bool centreOnPath;  // else the bar's origin
  };
  const Case cases[] = {
      {"along the path", Row::kAlongPath, true},   {"unturned", Row::kUnturned, false},
      {"along, centred", Row::kAlongPathCentred, true}, {"radial", Row::kRadial, false},
      {"straight", Row::kStraight, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, kStraightPath, {2.0, 400.0});
    // The first bar stands at 100 and the sub-row {2, 400} adds two intervals, so the bars are at
    // 100, 500 and 900. Bar 1, the one examined below, is at 500.
    row->setOffsets(100.0, 0.0);
    // The reference point lies 300 off the path, square to it at bar 1's station. It is passed for
    // every kind, so the expected station is the same in each case.
    row->setPlacement(c.kind, AcGePoint3d(500, -300, 0));
    AcGeVector3d centre;
    ASSERT_EQ(row->shapeCenterAt(centre, 1), Acad::eOk);
    AcGeMatrix3d matrix;
    AcGePoint3d origin;
    ASSERT_EQ(row->placementMatrix(1, matrix, &origin, nullptr, nullptr, nullptr), Acad::eOk);
    // The kinds differ in which point of the definition lands on the path: the shape centre or the
    // definition's origin. Mapping the wrong one would miss (500, 0, 0) by the centre's offset.
    const AcGePoint3d onPath = matrix * (c.centreOnPath ? AcGePoint3d::kOrigin + centre : AcGePoint3d::kOrigin);
    EXPECT_TRUE(onPath.isEqualTo(AcGePoint3d(500, 0, 0))) << onPath.x << " " << onPath.y << " " << onPath.z;
    // The origin handed back has to be the image of the definition's origin even for the kinds
    // that put the shape centre on the path.
    EXPECT_TRUE((matrix * AcGePoint3d::kOrigin).isEqualTo(origin));
  }
}

TEST_F(RowPlacement, BarVectorsShiftTheBarInDefinitionUnits) {
  struct Case {
    double unitFactor;
    AcGePoint3d centre;
  };
  // The bar vector is multiplied by the unit factor while the station is not: a shift of 10 gives
  // y = 10 at factor 1 and y = 10 * 1000 = 10000 at factor 1000, with x at 500 both times.
  for (const Case c : {Case{1.0, AcGePoint3d(500, 10, 0)}, Case{1000.0, AcGePoint3d(500, 10000, 0)}}) {
    SCOPED_TRACE(c.unitFactor);
    useUnitFactor(c.unitFactor);
    auto row = newRow(addDefinition(static_cast<int>(c.unitFactor) + 1), kStraightPath, {2.0, 400.0});
    row->setOffsets(100.0, 0.0);
    row->setPlacement(Row::kAlongPath, AcGePoint3d::kOrigin);
    // One vector is appended per bar, in bar order; kIdentity is the zero vector. Only bar 1 is
    // shifted, which shows that vectors are matched to bars by index.
    for (int bar = 0; bar < 3; ++bar) row->appendBarVector(bar == 1 ? AcGeVector3d(0, 10, 0) : AcGeVector3d::kIdentity);
    AcGeVector3d centre;
    ASSERT_EQ(row->shapeCenterAt(centre, 1), Acad::eOk);
    AcGeMatrix3d matrix;
    ASSERT_EQ(row->placementMatrix(1, matrix, nullptr, nullptr, nullptr, nullptr), Acad::eOk);
    const AcGePoint3d shifted = matrix * (AcGePoint3d::kOrigin + centre);
    EXPECT_TRUE(shifted.isEqualTo(c.centre)) << shifted.x << " " << shifted.y;
    // Bar 0 has a zero vector, so it stays at the start offset of 100 under either unit factor.
    ASSERT_EQ(row->placementMatrix(0, matrix, nullptr, nullptr, nullptr, nullptr), Acad::eOk);
    EXPECT_TRUE((matrix * (AcGePoint3d::kOrigin + centre)).isEqualTo(AcGePoint3d(100, 0, 0)));
  }
}

TEST_F(RowPlacement, AScaledRowScalesEachBarAboutItsOrigin) {
  useUnitFactor(1.0);
  auto source = newRow(addDefinition(1), kStraightPath, {2.0, 200.0});
  source->setOffsets(100.0, 0.0);
  source->setPlacement(Row::kAlongPath, AcGePoint3d::kOrigin);
  // The shape centre in definition space, as the unscaled row gives it.
  AcGeVector3d centre;
  ASSERT_EQ(source->shapeCenterAt(centre, 1), Acad::eOk);
  Row scaled(*source, true, 2.0);
  AcGeMatrix3d matrix;
  AcGePoint3d origin;
  ASSERT_EQ(scaled.placementMatrix(1, matrix, &origin, nullptr, nullptr, nullptr), Acad::eOk);
  // The station is asked of the scaled row, not of the source, so the checks hold wherever the
  // scaled copy puts its bars.
  const AcGePoint3d station = stationOf(scaled, 1);
  EXPECT_TRUE((matrix * (AcGePoint3d::kOrigin + centre)).isEqualTo(station));
  // The centre stays on the station and the origin moves away from it: a centre 30 from the origin
  // in the definition would be 60 from it here.
  EXPECT_NEAR(origin.distanceTo(station), 2.0 * centre.length(), 1e-9);
  // A unit step in the definition comes out 2 long, so the matrix carries the scale itself.
  EXPECT_NEAR((matrix * AcGePoint3d(1, 0, 0)).distanceTo(origin), 2.0, 1e-9);
}

TEST_F(RowPlacement, BarTransformAtPutsTheShapeCentreOnThePoint) {
  useUnitFactor(1.0);
  // The path runs along Y: bars turned a quarter turn from the reference direction X.
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0)}, {2.0, 400.0});
  row->setOffsets(100.0, 0.0);
  row->setPlacement(Row::kAlongPath, AcGePoint3d::kOrigin);
  AcGeVector3d centre;
  ASSERT_EQ(row->shapeCenterAt(centre, -1), Acad::eOk);
  AcGeMatrix3d matrix;
  AcGeVector3d z;
  // The bars stand at 100, 500 and 900 along Y, so 700 is no station: the shape centre has to
  // follow the given point, not the nearest bar.
  ASSERT_EQ(row->barTransformAt(AcGePoint3d(0, 700, 0), matrix, &z), Acad::eOk);
  EXPECT_TRUE((matrix * (AcGePoint3d::kOrigin + centre)).isEqualTo(AcGePoint3d(0, 700, 0)));
  AcGeVector3d x = AcGeVector3d::kXAxis;
  // Transforming a vector leaves out the translation, so only the turn is compared: (1, 0, 0)
  // becomes (0, 1, 0).
  x.transformBy(matrix);
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kYAxis)) << x.x << " " << x.y;
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kZAxis));
  Row pathless;
  EXPECT_NE(pathless.barTransformAt(AcGePoint3d::kOrigin, matrix, nullptr), Acad::eOk);
}

}  // namespace bar_placement_test
}  // namespace rowpath_test
