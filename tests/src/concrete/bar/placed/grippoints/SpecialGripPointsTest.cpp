// Grip and stretch points of the spatial catalogue shapes, springs and rings, seen from the
// views that choose their lists, with the per-view grip counts.
#include <vector>

#include "common/database/OpenedObject.h"
#include "src/concrete/bar/placed/grippoints/GripShapes.h"

namespace special_grip_points_test {
namespace {

using grip_shapes::ExpectPoints;

const AcGeVector3d kAlongX = AcGeVector3d::kXAxis;
const AcGeVector3d kAlongY = AcGeVector3d::kYAxis;
const AcGeVector3d kAlongZ = AcGeVector3d::kZAxis;
const AcGeVector3d kOblique(1, 1, 1);

class SpecialGripPoints : public grip_shapes::GripDrawing {
 protected:
  // The bar's grip count in the current view as spatialGripCount (or the spring's or ring's
  // count) gives it.
  static int countOf(const MoRcBarReference& bar, int (MoRcBarReference::*count)(const MoRcBarDefinition&,
                                                                                 const AcGeMatrix3d&,
                                                                                 const AcGeVector3d&) const) {
    // The bar is outside the database but its definition is filed there, so it is opened by id.
    OpenedObject<MoRcBarDefinition> definition(bar.definitionId(), AcDb::kForRead);
    // -1 and not 0, because 0 is a real answer for a view without grips and would hide a
    // definition that did not open.
    if (!definition) return -1;
    AcGeVector3d view;
    bar.viewDirection(view);
    // The count is passed as a member pointer, so the spatial, spring and ring counts all get the
    // same definition, matrix and view.
    return (bar.*count)(*definition, bar.placementMatrix(0), view);
  }
};

TEST_F(SpecialGripPoints, SpatialListsFollowTheViewAndStretchTheSame) {
  struct Case {
    const char* name;
    int shapeNumber;
    AcGeVector3d view;
    std::vector<AcGePoint3d> points;
  };
  // For 42 along Z the list is the first vertex, the five segment middles, the last vertex and the
  // centre; the inner corners are left out. The centre belongs to the listed points and not to the
  // whole bar: for 45 along X they run from 50 to 150 in x, which gives 100, while the whole bar
  // from 0 to 150 would give 75.
  const std::vector<Case> cases = {
      {"42 along segment 2: seven shape points and the centre",
       42,
       kAlongZ,
       {{0, 0, 0}, {50, 0, 0}, {100, 50, 0}, {100, 100, 50}, {50, 100, 100}, {0, 50, 100}, {0, 0, 100}, {50, 50, 50}}},
      {"42 along segment 1", 42, kAlongY, {{0, 0, 0}, {50, 0, 0}, {100, 100, 50}, {0, 50, 100}, {0, 0, 100}, {50, 50, 50}}},
      {"42 along segment 0 (looking back along it)",
       42,
       -kAlongX,
       {{100, 0, 0}, {100, 50, 0}, {100, 100, 50}, {50, 100, 100}, {0, 100, 100}, {50, 50, 50}}},
      {"42 seen from no tested view: no grips at all", 42, kOblique, {}},
      {"45 along its first segment: the middles and the arc's middle", 45, kAlongX,
       {{50, 0, 0}, {150, 50, 0}, {50, 100, 0}, {100, 50, 0}}},
      {"45 across its Z axis: its ends", 45, kAlongY, {{0, 0, 0}, {0, 100, 0}, {0, 50, 0}}},
      {"45 along its Z axis: no grips", 45, kAlongZ, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    look(c.view);
    const auto bar = place(spatial(c.shapeNumber, grip_shapes::SpatialShapeFor(c.shapeNumber)));
    Acad::ErrorStatus status = Acad::eNotApplicable;
    ExpectPoints(grips(*bar, &status), c.points);
    // A view without grips is no failure: the list is empty and the status is still eOk.
    EXPECT_EQ(status, Acad::eOk);
    // Unlike a plain bar, whose stretch points leave out the straight middles and the centre, a
    // tabled shape gives one list for both calls.
    ExpectPoints(stretchPoints(*bar, &status), c.points);
    EXPECT_EQ(status, Acad::eOk);
  }
}

TEST_F(SpecialGripPoints, EachTabledViewGivesItsCount) {
  struct Case {
    int shapeNumber;
    AcGeVector3d view;
    int count;
  };
  // The counts include the centre point: 42 along Z has seven shape points and the centre, which
  // makes 8.
  const std::vector<Case> cases = {
      {37, kAlongX, 6}, {37, kAlongZ, 6}, {37, kAlongY, 6}, {37, kOblique, 0},  //
      {42, kAlongY, 6}, {42, kAlongZ, 8}, {42, kAlongX, 6}, {42, kOblique, 0},  //
      {45, kAlongX, 4}, {45, kAlongY, 3}, {45, kAlongZ, 0},                     //
      {48, kAlongY, 6}, {48, kAlongZ, 8}, {48, kAlongX, 6}, {48, kOblique, 0},  //
      {51, kAlongY, 6}, {51, kAlongZ, 8}, {51, kAlongX, 5}, {51, kOblique, 0},  //
      {54, kAlongZ, 8}, {54, kAlongX, 5}, {54, kAlongY, 5}, {54, kOblique, 0},  //
      {57, kAlongZ, 8}, {57, kAlongX, 5}, {57, kAlongY, 5}, {57, kOblique, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << c.shapeNumber << " view " << c.view.x << ", " << c.view.y << ", "
                                    << c.view.z);
    look(c.view);
    const auto bar = place(spatial(c.shapeNumber, grip_shapes::SpatialShapeFor(c.shapeNumber)));
    EXPECT_EQ(grips(*bar).length(), c.count);
    // The count is worked out apart from the list, so both are checked; they have to agree in each
    // view.
    EXPECT_EQ(countOf(*bar, &MoRcBarReference::spatialGripCount), c.count);
  }
}

TEST_F(SpecialGripPoints, ASpatialShapeOfTheWrongVertexCountHasNoPoints) {
  // Shape 42 goes with six vertices and gets seven here. The view is still the one along Z from
  // SetUp, where 42 has eight grips, so the empty list comes from the vertex count. In contrast to
  // an untabled view, the status is an error.
  const auto bar = place(spatial(42, grip_shapes::kSevenVertices));
  Acad::ErrorStatus status = Acad::eOk;
  EXPECT_EQ(grips(*bar, &status).length(), 0);
  EXPECT_EQ(status, static_cast<Acad::ErrorStatus>(3));
  EXPECT_EQ(stretchPoints(*bar, &status).length(), 0);
  EXPECT_EQ(status, static_cast<Acad::ErrorStatus>(3));
}

TEST_F(SpecialGripPoints, SpringsAndRingsShowTwoPointsAlongOrAcrossTheirAxis) {
  // Lengths held in the definition reach the drawing multiplied by this factor; the insertion
  // point is taken as it stands.
  const double f = concrete_test::UnitFactor();
  const AcGePoint3d at(100, 200, 0);
  struct Case {
    const char* name;
    bool isRing;
    double scale;
    AcGeVector3d view;
    std::vector<AcGePoint3d> points;
  };
  // Edge-on, the ring's two points are found from the view and not from its vertices. Along X the
  // vertices (-150, 0, 0) and (150, 0, 0) would lie behind each other, so the points are set half
  // a diameter to each side, square to both the view and the ring's axis: +Y first, then -Y. Scale
  // 2 doubles V0 to -300 along Z but leaves these at 150.
  const std::vector<Case> cases = {
      {"spring along Z: V0, V1", false, 1.0, kAlongZ, {at + AcGeVector3d(100 * f, 0, 0), at}},
      {"spring from the side: V1, V2", false, 1.0, kAlongX, {at, at + AcGeVector3d(0, 0, 125 * f)}},
      {"spring seen obliquely: nothing", false, 1.0, kOblique, {}},
      {"ring along Z: V0 and its centre", true, 1.0, kAlongZ, {at + AcGeVector3d(-150 * f, 0, 0), at}},
      {"ring along Z at scale 2", true, 2.0, kAlongZ, {at + AcGeVector3d(-300 * f, 0, 0), at}},
      {"ring edge-on along Y: the ends across the view",
       true,
       1.0,
       kAlongY,
       {at + AcGeVector3d(-150 * f, 0, 0), at + AcGeVector3d(150 * f, 0, 0)}},
      {"ring edge-on at scale 2: the half diameter is not scaled",
       true,
       2.0,
       kAlongY,
       {at + AcGeVector3d(-150 * f, 0, 0), at + AcGeVector3d(150 * f, 0, 0)}},
      {"ring edge-on along X", true, 1.0, kAlongX, {at + AcGeVector3d(0, 150 * f, 0), at + AcGeVector3d(0, -150 * f, 0)}},
      {"ring seen obliquely: nothing", true, 1.0, kOblique, {}},
  };
  // Both definitions are filed once and shared; the view and the scale change from case to case.
  const AcDbObjectId springId = spring();
  const AcDbObjectId ringId = ring();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    look(c.view);
    const auto bar = place(c.isRing ? ringId : springId, at, nullptr, c.scale);
    Acad::ErrorStatus status = Acad::eNotApplicable;
    ExpectPoints(grips(*bar, &status), c.points);
    EXPECT_EQ(status, Acad::eOk);
    ExpectPoints(stretchPoints(*bar, &status), c.points);
    EXPECT_EQ(countOf(*bar, c.isRing ? &MoRcBarReference::ringGripCount : &MoRcBarReference::springGripCount),
              c.points.empty() ? 0 : 2);
    int index = -7;
    // A spring or ring answers true without giving an index, in the oblique view as well, so true
    // alone does not mean that index was set.
    EXPECT_TRUE(bar->mapGripIndex(0, 1, index));
    EXPECT_EQ(index, -7);
  }
}

TEST_F(SpecialGripPoints, ASpringOrRingOfTheWrongVertexCountHasNoPoints) {
  // The extra point makes four for the spring instead of three, and three for the ring instead of
  // two.
  const std::vector<AcDbObjectId> definitions = {spring<grip_shapes::SpringWithExtraPoint>(),
                                                 ring<grip_shapes::RingWithExtraPoint>()};
  // With the right number of points both shapes show two grips in each of these views, so an empty
  // list here is due to the extra point.
  for (const AcGeVector3d& view : {kAlongZ, kAlongX}) {
    look(view);
    for (const AcDbObjectId definition : definitions) {
      const auto bar = place(definition);
      Acad::ErrorStatus status = Acad::eOk;
      EXPECT_EQ(grips(*bar, &status).length(), 0);
      EXPECT_EQ(status, static_cast<Acad::ErrorStatus>(3));
      EXPECT_EQ(stretchPoints(*bar, &status).length(), 0);
      EXPECT_EQ(status, static_cast<Acad::ErrorStatus>(3));
      int index = -7;
      // With the right number of points the same call answers true, so the wrong count also turns
      // the mapping off.
      EXPECT_FALSE(bar->mapGripIndex(0, 0, index));
    }
  }
}

}  // namespace
}  // namespace special_grip_points_test
