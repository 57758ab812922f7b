// Object snaps of the host's own curves: end, middle, centre, quadrant, perpendicular and
// nearest points of a line, an arc, a circle (also one standing out of the XY plane), an
// ellipse and a polyline, a polyline's segment marker limiting the snap, the circle's nearest
// point found along the view, and modes the curves do not offer.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EntityTestSupport.h"

namespace {

using Points = std::vector<AcGePoint3d>;
using Maker = std::function<std::unique_ptr<AcDbEntity>()>;

std::unique_ptr<AcDbEntity> line() {
  return std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
}
// A quarter arc from (5, 0) to (0, 5) about the origin.
std::unique_ptr<AcDbEntity> quarterArc() { return std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 5.0, 0.0, kPi / 2); }
// The centre lies off the origin, so an answer measured from the origin by mistake shows up: the
// quadrants are (3, 2), (1, 4), (-1, 2) and (1, 0).
std::unique_ptr<AcDbEntity> circle() {
  return std::make_unique<AcDbCircle>(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), 2.0);
}
// Radius 2 about (0, 0, 1) in the plane x = 0, as a circle standing in a section's plane.
std::unique_ptr<AcDbEntity> standingCircle() {
  return std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 1), AcGeVector3d(1, 0, 0), 2.0);
}
// Semi-axes 4 along X and 2 along Y about the origin.
std::unique_ptr<AcDbEntity> ellipse() {
  // The last argument is the ratio of minor to major axis: 4 * 0.5 gives the semi-axis of 2.
  return std::make_unique<AcDbEllipse>(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5);
}
// (0, 0) to (10, 0), then a half-circle bulge to (10, 10), then straight to (0, 10).
std::unique_ptr<AcDbEntity> polyline() {
  auto made = std::make_unique<AcDbPolyline>();
  made->addVertexAt(0, AcGePoint2d(0, 0));
  // A vertex's bulge shapes the segment that starts at it. Bulge 1 is a half circle, here
  // counter-clockwise about (10, 5) with radius 5, so its middle is (15, 5). The polyline stays
  // open, so its four vertices make three segments and the last vertex starts none.
  made->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
  made->addVertexAt(2, AcGePoint2d(10, 10));
  made->addVertexAt(3, AcGePoint2d(0, 10));
  return made;
}

// One row of the snap table: the arguments for getOsnapPoints and the points it has to give. The
// nearest-point rows depend on pick and the perpendicular rows on last; elsewhere both are just
// the origin.
struct SnapCase {
  std::string name;
  // A function and not a ready entity, because rows are copied out of an initializer list and a
  // unique_ptr member could not be.
  Maker make;
  AcDb::OsnapMode mode;
  // 0 asks for the whole curve; on a polyline, n picks segment n counted from 1, so 3 is the one
  // from (10, 10) to (0, 10).
  Adesk::GsMarker marker;
  AcGePoint3d pick;
  AcGePoint3d last;
  Points expected;  // in any order
};

// Compares without regard to order but with regard to count. Each expected point uses up the point
// it matched, so (0, 0, 0) given twice does not pass for (0, 0, 0) and (10, 0, 0). The list is
// taken by value because matches are erased from it.
bool samePoints(Points actual, Points expected) {
  if (actual.size() != expected.size()) return false;
  for (const AcGePoint3d& want : expected) {
    const auto found = std::find_if(actual.begin(), actual.end(),
                                    [&](const AcGePoint3d& got) { return got.distanceTo(want) < 1e-6; });
    if (found == actual.end()) return false;
    actual.erase(found);
  }
  return true;
}

// Six decimals are printed, so a mismatch close to the 1e-6 tolerance can look equal in the
// message; an empty list prints nothing.
std::string text(const Points& points) {
  std::string out;
  for (const AcGePoint3d& p : points) {
    out += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ") ";
  }
  return out;
}

class ObjectSnapTest : public EntityTest {};

TEST_F(ObjectSnapTest, CurvesAnswerTheirSnapPointsByMode) {
  const AcGePoint3d origin(0, 0, 0);
  // About 3.5355, both coordinates of the arc's point at 45 degrees. The arc's middle, its foot
  // from (10, 10) and its nearest point to (6, 6) all fall there.
  const double r = 5.0 / std::sqrt(2.0);
  // A foot counts only if it lies on the curve: from (12, 7) it would be (12, 0), past the line's
  // end at x = 10, so nothing is expected. Points off the standing circle's plane are first
  // dropped onto it: (5, 3, 1) becomes (0, 3, 1), level with the centre, which gives feet at y = 2
  // and y = -2. Marker 1 in the last row matters, since (4, -3) also has a foot at (4, 10) on the
  // top segment.
  const std::vector<SnapCase> cases = {
      {"line ends", line, AcDb::kOsModeEnd, 0, origin, origin, {{0, 0, 0}, {10, 0, 0}}},
      {"line middle", line, AcDb::kOsModeMid, 0, origin, origin, {{5, 0, 0}}},
      {"line has no centre", line, AcDb::kOsModeCen, 0, origin, origin, {}},
      {"line perpendicular from above", line, AcDb::kOsModePerp, 0, origin, {3, 7, 0}, {{3, 0, 0}}},
      {"line perpendicular beyond its end", line, AcDb::kOsModePerp, 0, origin, {12, 7, 0}, {}},
      {"line nearest", line, AcDb::kOsModeNear, 0, {4, -2, 0}, origin, {{4, 0, 0}}},
      {"arc ends", quarterArc, AcDb::kOsModeEnd, 0, origin, origin, {{5, 0, 0}, {0, 5, 0}}},
      {"arc middle", quarterArc, AcDb::kOsModeMid, 0, origin, origin, {{r, r, 0}}},
      {"arc centre", quarterArc, AcDb::kOsModeCen, 0, origin, origin, {{0, 0, 0}}},
      {"arc quadrants on it", quarterArc, AcDb::kOsModeQuad, 0, origin, origin, {{5, 0, 0}, {0, 5, 0}}},
      {"arc perpendicular", quarterArc, AcDb::kOsModePerp, 0, origin, {10, 10, 0}, {{r, r, 0}}},
      {"arc nearest", quarterArc, AcDb::kOsModeNear, 0, {6, 6, 0}, origin, {{r, r, 0}}},
      {"circle has no ends", circle, AcDb::kOsModeEnd, 0, origin, origin, {}},
      {"circle has no middle", circle, AcDb::kOsModeMid, 0, origin, origin, {}},
      {"circle centre", circle, AcDb::kOsModeCen, 0, origin, origin, {{1, 2, 0}}},
      {"circle quadrants", circle, AcDb::kOsModeQuad, 0, origin, origin, {{3, 2, 0}, {1, 4, 0}, {-1, 2, 0}, {1, 0, 0}}},
      {"circle perpendicular both sides", circle, AcDb::kOsModePerp, 0, origin, {1, 9, 0}, {{1, 4, 0}, {1, 0, 0}}},
      {"circle nearest", circle, AcDb::kOsModeNear, 0, {6, 2, 0}, origin, {{3, 2, 0}}},
      {"standing circle quadrants", standingCircle, AcDb::kOsModeQuad, 0, origin, origin,
       {{0, 2, 1}, {0, 0, 3}, {0, -2, 1}, {0, 0, -1}}},
      {"standing circle perpendicular from off its plane", standingCircle, AcDb::kOsModePerp, 0, origin, {5, 3, 1},
       {{0, 2, 1}, {0, -2, 1}}},
      {"standing circle nearest from off its plane", standingCircle, AcDb::kOsModeNear, 0, {4, 0, 6}, origin,
       {{0, 0, 3}}},
      {"ellipse centre", ellipse, AcDb::kOsModeCen, 0, origin, origin, {{0, 0, 0}}},
      {"ellipse quadrants are its axes' ends", ellipse, AcDb::kOsModeQuad, 0, origin, origin,
       {{4, 0, 0}, {0, 2, 0}, {-4, 0, 0}, {0, -2, 0}}},
      {"ellipse perpendicular", ellipse, AcDb::kOsModePerp, 0, origin, {0, 7, 0}, {{0, 2, 0}}},
      {"ellipse nearest", ellipse, AcDb::kOsModeNear, 0, {9, 0, 0}, origin, {{4, 0, 0}}},
      {"polyline vertices", polyline, AcDb::kOsModeEnd, 0, origin, origin,
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
      {"polyline middles", polyline, AcDb::kOsModeMid, 0, origin, origin, {{5, 0, 0}, {15, 5, 0}, {5, 10, 0}}},
      {"polyline arc centre", polyline, AcDb::kOsModeCen, 0, origin, origin, {{10, 5, 0}}},
      {"polyline segment marker limits the snap", polyline, AcDb::kOsModeEnd, 3, origin, origin,
       {{10, 10, 0}, {0, 10, 0}}},
      {"polyline marker of the arc segment", polyline, AcDb::kOsModeMid, 2, origin, origin, {{15, 5, 0}}},
      {"polyline nearest", polyline, AcDb::kOsModeNear, 0, {4, 11, 0}, origin, {{4, 10, 0}}},
      {"polyline perpendicular", polyline, AcDb::kOsModePerp, 1, origin, {4, -3, 0}, {{4, 0, 0}}},
  };
  for (const SnapCase& c : cases) {
    const std::unique_ptr<AcDbEntity> entity = c.make();
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    // eOk is required of the rows with no points too: a circle asked for its ends succeeds with an
    // empty list, unlike a mode that is not offered at all.
    EXPECT_EQ(entity->getOsnapPoints(c.mode, c.marker, c.pick, c.last, AcGeMatrix3d(), points, geomIds), Acad::eOk)
        << c.name;
    const Points actual(points.begin(), points.end());
    EXPECT_TRUE(samePoints(actual, c.expected)) << c.name << ": got " << text(actual) << "want " << text(c.expected);
  }
}

TEST_F(ObjectSnapTest, CircleNearestIsFoundAlongTheView) {
  // Looking down (0, -1, -1): the view turns (0, 1, 1) onto its Z axis. The pick point lies
  // above (3, 2, 0) of the circle along that direction; the nearest point in space would be
  // (1 + sqrt 2, 2 + sqrt 2, 0).
  const AcGeMatrix3d oblique = AcGeMatrix3d::rotation(kPi / 4, AcGeVector3d::kXAxis);
  // Dropped onto the circle's plane, the pick (3, 4, 2) is (2, 2) away from the centre (1, 2);
  // shortened to the radius 2, that offset is (sqrt 2, sqrt 2).
  const double s = std::sqrt(2.0);
  struct Case {
    const char* name;
    AcGeMatrix3d view;
    AcGePoint3d pick;
    AcGePoint3d expected;
  };
  // In the oblique case, going from (3, 4, 2) back along (0, 1, 1) by 2 reaches (3, 2, 0), which
  // is on the circle. The quarter turn in the last case puts the view direction along Y, inside
  // the circle's plane, where the pick cannot be projected onto that plane, so the nearest point
  // in space is expected instead.
  const Case cases[] = {
      {"seen obliquely: the point under the pick along the view", oblique, {3, 4, 2}, {3, 2, 0}},
      {"seen from above: the nearest point", AcGeMatrix3d(), {3, 4, 2}, {1 + s, 2 + s, 0}},
      {"seen edge-on: the nearest point in space",
       AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis), {3, 4, 2}, {1 + s, 2 + s, 0}},
  };
  for (const Case& c : cases) {
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    EXPECT_EQ(circle()->getOsnapPoints(AcDb::kOsModeNear, 0, c.pick, AcGePoint3d(), c.view, points, geomIds),
              Acad::eOk)
        << c.name;
    // Has to stop the test, because points[0] is read next.
    ASSERT_EQ(points.length(), 1) << c.name;
    EXPECT_TRUE(points[0].isEqualTo(c.expected, AcGeTol(1e-9, 1e-9)))
        << c.name << ": got " << text({points[0]}) << "want " << text({c.expected});
  }
}

TEST_F(ObjectSnapTest, ModesTheCurvesDoNotOfferAnswerNotApplicable) {
  for (const Maker& make : std::vector<Maker>{line, quarterArc, circle, ellipse, polyline}) {
    const std::unique_ptr<AcDbEntity> entity = make();
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    EXPECT_EQ(entity->getOsnapPoints(AcDb::kOsModeTan, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points,
                                     geomIds),
              Acad::eNotApplicable);
    // The refusal must also leave the caller's array untouched.
    EXPECT_TRUE(points.isEmpty());
  }
}

TEST_F(ObjectSnapTest, AMarkerNoSegmentCarriesMeansTheWholeCurveInIntersections) {
  // A parent entity passes on the marker it drew a part under; a line is one piece whatever
  // that marker is, a polyline's segment marker still picks its segment.
  const AcDbLine across(AcGePoint3d(3, -5, 0), AcGePoint3d(3, 15, 0));
  const std::unique_ptr<AcDbEntity> lineEntity = line();
  AcGePoint3dArray points;
  // 7 is the marker for the line and 4 the one for across. Neither curve has segments, so both
  // markers must be ignored and the crossing at (3, 0) still found.
  ASSERT_EQ(lineEntity->intersectWith(&across, AcDb::kOnBothOperands, points, 7, 4), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  expectNear(points[0], AcGePoint3d(3, 0, 0));

  const std::unique_ptr<AcDbEntity> segments = polyline();
  // Emptied so that the count below covers the second call alone.
  points.setLogicalLength(0);
  // The vertical line at x = 3 meets segment 1 at (3, 0) and segment 3 at (3, 10); marker 3 must
  // leave only the latter.
  segments->intersectWith(&across, AcDb::kOnBothOperands, points, 3, 0);
  ASSERT_EQ(points.length(), 1) << "segment 3 only";
  expectNear(points[0], AcGePoint3d(3, 10, 0));
}

}  // namespace
