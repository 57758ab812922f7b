// Placed bars: the object snaps of a straight segment, an arc segment and a ring bar in every
// mode of the platform's numbering, as one table; the modes a bar has no snap for answer 3.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "src/concrete/bar/placed/PlacedBarShapes.h"
#include "support/ConcreteDrawing.h"

namespace concrete_test {
namespace {

// Serves to turn the ring's 10 degree chord angle into radians for the expected chord middle.
constexpr double kPi = 3.14159265358979323846;

// A straight segment along X followed by a half circle about (1000, 500) whose middle vertex
// is entered at -30 degrees; the definition draws it at the arc's parametric middle (0
// degrees), and the snaps work on the drawn points.
const std::vector<ShapePoint> kStraightThenOffsetArc = {{AcGePoint3d(0, 0, 0)},
                                                        {AcGePoint3d(1000, 0, 0), true},
                                                        {AcGePoint3d(1433.0127018922194, 250, 0)},
                                                        {AcGePoint3d(1000, 1000, 0)}};

// kRing and kScaledRing share one filed ring definition and differ in the draw scale handed to the
// bar, 1.0 against 2.0. A difference between their snap points therefore comes from the scale
// alone.
enum class Bar { kShape, kRing, kScaledRing };

// One row of the table: the arguments for getOsnapPoints and what it must answer. Status and
// points are separate expectations. A mode that is handled but finds nothing on this segment
// answers eOk with an empty list, while a mode without any snap answers eInvalidInput.
struct SnapCase {
  const char* name;
  Bar bar;
  // Picks the segment: on the shape 1 is the straight part and 2 the arc. The ring rows use 1.
  Adesk::GsMarker marker;
  AcDb::OsnapMode mode;
  AcGePoint3d pick, last;
  Acad::ErrorStatus status;
  // Expected points in world coordinates, compared by position, so their order counts as well as
  // their number.
  std::vector<AcGePoint3d> points;
};

class PlacedBarSnaps : public ConcreteDrawing {};

// Builds the table first, then runs it in one loop against freshly made bars. World results are
// the definition's drawn points plus the insertion point: the shape's vertex (1000, 0, 0) is
// expected at (1100, 200, 0).
TEST_F(PlacedBarSnaps, EveryModeOnAStraightSegmentAnArcAndARing) {
  // Every bar is placed at (100, 200, 0) with the world axes; the ring (diameter 1000) lies
  // about its insertion point, the scaled one at scale 2.
  const AcGePoint3d at(100, 200, 0);
  const AcDbObjectId shape = fileDefinition(NewShapeDefinition(1, kStraightThenOffsetArc));
  const AcDbObjectId ring = fileDefinition(NewRingDefinition(2, 1000.0));
  // Makes a new bar for each call, so no case sees state left by an earlier one. The owner id is
  // null and no value list is given, as the snaps are expected to follow from the definition,
  // placement and scale.
  const auto bar = [&](Bar which) {
    return std::make_unique<MoRcBarReference>(at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                              AcDbObjectId(), which == Bar::kShape ? shape : ring, nullptr,
                                              which == Bar::kScaledRing ? 2.0 : 1.0);
  };
  // A default point is the origin, so rows using it still pass a real coordinate, (0, 0, 0), as
  // pick or last point.
  const AcGePoint3d none;
  // The ring's first chord runs from 0 to 10 degrees.
  const double tenDegrees = 10.0 * kPi / 180.0;
  // The chord starts at (600, 200) and ends at about (592.40, 286.82), so its middle is about
  // (596.20, 243.41). That lies slightly inside the circle, which tells a chord middle from an arc
  // middle.
  const AcGePoint3d chordMiddle(100 + (500 + 500 * std::cos(tenDegrees)) / 2, 200 + 500 * std::sin(tenDegrees) / 2, 0);
  const Acad::ErrorStatus kNoSnap = Acad::eInvalidInput;  // 3
  // Three results are easy to misread. The insertion point (600, 700) is (500, 500) before
  // placing, the centre of a box from (0, 0) to (1000, 1000), so the arc's middle vertex beyond x
  // = 1000 does not widen it. The perpendicular foot at x = 1500 lies past the segment's end at x
  // = 1100, so the segment counts as an endless line. The scaled ring has radius 500 * 2 = 1000
  // about an unmoved centre, which puts its first quadrant at x = 1100.
  std::vector<SnapCase> cases = {
      // The straight segment (marker 1).
      {"straight end", Bar::kShape, 1, AcDb::kOsModeEnd, none, none, Acad::eOk, {{100, 200, 0}, {1100, 200, 0}}},
      {"straight middle", Bar::kShape, 1, AcDb::kOsModeMid, none, none, Acad::eOk, {{600, 200, 0}}},
      {"straight centre: none", Bar::kShape, 1, AcDb::kOsModeCen, none, none, Acad::eOk, {}},
      {"straight quadrant: none", Bar::kShape, 1, AcDb::kOsModeQuad, none, none, Acad::eOk, {}},
      {"straight insertion: the vertex box centre",
       Bar::kShape,
       1,
       AcDb::kOsModeIns,
       none,
       none,
       Acad::eOk,
       {{600, 700, 0}}},
      {"straight perpendicular: the foot from the last point",
       Bar::kShape,
       1,
       AcDb::kOsModePerp,
       none,
       {300, 500, 0},
       Acad::eOk,
       {{300, 200, 0}}},
      {"straight perpendicular from a point beyond its end",
       Bar::kShape,
       1,
       AcDb::kOsModePerp,
       none,
       {1500, -40, 30},
       Acad::eOk,
       {{1500, 200, 0}}},
      {"straight nearest: found along the view",
       Bar::kShape,
       1,
       AcDb::kOsModeNear,
       {350, 260, 75},
       none,
       Acad::eOk,
       {{350, 200, 0}}},
      // The arc segment (marker 2).
      {"arc end", Bar::kShape, 2, AcDb::kOsModeEnd, none, none, Acad::eOk, {{1100, 200, 0}, {1100, 1200, 0}}},
      {"arc middle: the parametric middle", Bar::kShape, 2, AcDb::kOsModeMid, none, none, Acad::eOk, {{1600, 700, 0}}},
      {"arc centre", Bar::kShape, 2, AcDb::kOsModeCen, none, none, Acad::eOk, {{1100, 700, 0}}},
      {"arc quadrant: none", Bar::kShape, 2, AcDb::kOsModeQuad, none, none, Acad::eOk, {}},
      {"arc insertion: the same box centre", Bar::kShape, 2, AcDb::kOsModeIns, none, none, Acad::eOk, {{600, 700, 0}}},
      {"arc perpendicular: none", Bar::kShape, 2, AcDb::kOsModePerp, none, {300, 500, 0}, Acad::eOk, {}},
      {"arc nearest: none", Bar::kShape, 2, AcDb::kOsModeNear, {1600, 700, 0}, none, Acad::eOk, {}},
      // The ring, one circle about the insertion point.
      {"ring end: its shape's first and last vertex",
       Bar::kRing,
       1,
       AcDb::kOsModeEnd,
       none,
       none,
       Acad::eOk,
       {{600, 200, 0}, {600, 200, 0}}},
      {"ring middle: the picked chord's", Bar::kRing, 1, AcDb::kOsModeMid, none, none, Acad::eOk, {chordMiddle}},
      {"ring centre", Bar::kRing, 1, AcDb::kOsModeCen, none, none, Acad::eOk, {{100, 200, 0}}},
      {"ring quadrants",
       Bar::kRing,
       1,
       AcDb::kOsModeQuad,
       none,
       none,
       Acad::eOk,
       {{600, 200, 0}, {100, 700, 0}, {-400, 200, 0}, {100, -300, 0}}},
      {"ring insertion", Bar::kRing, 1, AcDb::kOsModeIns, none, none, Acad::eOk, {{100, 200, 0}}},
      {"ring perpendicular: both feet from the last point",
       Bar::kRing,
       1,
       AcDb::kOsModePerp,
       none,
       {1100, 200, 0},
       Acad::eOk,
       {{600, 200, 0}, {-400, 200, 0}}},
      {"ring nearest", Bar::kRing, 1, AcDb::kOsModeNear, {100, 900, 0}, none, Acad::eOk, {{100, 700, 0}}},
      {"scaled ring: radius and centre both scaled",
       Bar::kScaledRing,
       1,
       AcDb::kOsModeQuad,
       none,
       none,
       Acad::eOk,
       {{1100, 200, 0}, {100, 1200, 0}, {-900, 200, 0}, {100, -800, 0}}},
      {"scaled ring centre", Bar::kScaledRing, 1, AcDb::kOsModeCen, none, none, Acad::eOk, {{100, 200, 0}}},
  };
  // The modes no placed bar snaps in.
  for (const Bar which : {Bar::kShape, Bar::kRing}) {
    for (const AcDb::OsnapMode mode : {AcDb::kOsModeNode, AcDb::kOsModeIntersec, AcDb::kOsModeTan, AcDb::kOsModeApint,
                                       AcDb::kOsModePar, AcDb::kOsModeStart}) {
      // The pick (600, 200, 0) lies on both bars, at the middle of the straight segment and at the
      // ring's 0 degree point, so the refusal cannot be put down to a pick that misses.
      cases.push_back({"no such snap", which, 1, mode, {600, 200, 0}, {0, 0, 0}, kNoSnap, {}});
    }
  }
  cases.push_back({"no such snap on the arc", Bar::kShape, 2, AcDb::kOsModeTan, none, none, kNoSnap, {}});

  for (const SnapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " (mode " << static_cast<int>(c.mode) << ")");
    const auto placed = bar(c.bar);
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    // The identity view transform means looking along Z. That is why the nearest case picked at
    // (350, 260, 75) expects (350, 200, 0), with the pick's height playing no part.
    EXPECT_EQ(placed->getOsnapPoints(c.mode, c.marker, c.pick, c.last, AcGeMatrix3d::kIdentity, points, geomIds),
              c.status);
    // Has to be fatal, because the loop below indexes c.points by the number of points returned. A
    // failure here leaves the test, so the remaining rows are not run.
    ASSERT_EQ(points.length(), static_cast<int>(c.points.size()));
    for (int i = 0; i < points.length(); ++i) {
      // The tolerance absorbs rounding from the division by the unit factor and from the
      // trigonometry of the arc and ring points.
      EXPECT_TRUE(points[i].isEqualTo(c.points[i], AcGeTol(1e-6, 1e-6)))
          << "point " << i << ": " << points[i].x << ", " << points[i].y << ", " << points[i].z;
    }
  }
}

// Uses the end snap, which works on a bar with a definition, so the status can come from nothing
// but the null definition id. It must reach the caller as it is and not turn into the
// eInvalidInput of an unsupported mode.
TEST_F(PlacedBarSnaps, ADefinitionThatDoesNotOpenAnswersItsOpenStatus) {
  const auto orphan =
      std::make_unique<MoRcBarReference>(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                         AcGeVector3d::kZAxis, AcDbObjectId(), AcDbObjectId(), nullptr, 1.0);
  AcGePoint3dArray points;
  AcDbIntArray geomIds;
  EXPECT_EQ(orphan->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d::kIdentity, points,
                                   geomIds),
            Acad::eNullObjectId)
      << "the definition's open status";
  EXPECT_TRUE(points.isEmpty());
}

}  // namespace
}  // namespace concrete_test
