// Where 2-D and 3-D polylines meet a plane, with and without the tolerant end rule.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "concrete/bar/polylines/CurvePlaneIntersection.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"

namespace {

// Runs planes square to the world axes against 2-D polylines, 3-D polylines and bare point chains,
// and compares the points, return values and counts with results worked out by hand. The curve
// tests go through intersect(), which fills the outputs with marker values before the call, so a
// test can tell an output that was written from one that was left alone. The functions that take a
// 3-D path or a chain directly are called without that helper and report through their own output
// arguments.
const AcGePoint3d kUnset(-99, -99, -99);
// Negative, so it cannot be mistaken for a real count of 1 or 2 points.
constexpr Adesk::Int32 kUnsetCount = -7;

// Keeps the return value apart from the number of points: an arc crossed twice gives found 1 and
// count 2. The defaults are the markers, so a field that still holds its default was not written
// by the call.
struct Hit {
  Adesk::Int32 found = 0;
  AcGePoint3d point = kUnset;
  AcGePoint3d second = kUnset;
  Adesk::Int32 count = kUnsetCount;
};

Hit intersect(const AcDbEntity* entity, const AcGePlane& plane, bool tolerant) {
  Hit hit;
  // The outputs go in by reference from a new Hit on each call, so nothing from an earlier query
  // can pass for a result.
  hit.found = IntersectCurveWithPlane(entity, plane, hit.point, hit.second, hit.count, tolerant);
  return hit;
}

// An open lightweight polyline in the XY plane; bulges per vertex (0 when not given).
std::unique_ptr<AcDbPolyline> polyline(std::initializer_list<AcGePoint2d> points,
                                       std::initializer_list<double> bulges = {}) {
  auto result = std::make_unique<AcDbPolyline>();
  unsigned int index = 0;
  auto bulge = bulges.begin();
  for (const AcGePoint2d& p : points) {
    // Bulges pair with points by position and the iterator stops at the end of the shorter list:
    // two points with {1.0} get bulges 1.0 and 0.0.
    result->addVertexAt(index++, p, bulge != bulges.end() ? *bulge++ : 0.0);
  }
  return result;
}

// The normal lies along X, so the plane holds every point with this x, whatever its y and z.
AcGePlane planeX(double x) { return AcGePlane(AcGePoint3d(x, 0, 0), AcGeVector3d(1, 0, 0)); }
AcGePlane planeY(double y) { return AcGePlane(AcGePoint3d(0, y, 0), AcGeVector3d(0, 1, 0)); }
AcGePlane planeZ(double z) { return AcGePlane(AcGePoint3d(0, 0, z), AcGeVector3d(0, 0, 1)); }

TEST(IntersectCurveWithPlane, StraightSegmentsInOrder) {
  const auto path = polyline({{0, 0}, {10, 0}, {10, 10}});
  // The first segment runs from x = 0 to x = 10 and is cut halfway; the second stays at x = 10 and
  // never reaches the plane.
  const Hit first = intersect(path.get(), planeX(5), false);
  EXPECT_EQ(first.found, 1);
  EXPECT_TRUE(first.point.isEqualTo(AcGePoint3d(5, 0, 0)));
  EXPECT_EQ(first.count, kUnsetCount) << "a straight segment writes no count";
  EXPECT_TRUE(first.second.isEqualTo(kUnset));

  // The first segment lies at y = 0, parallel to this plane, so the answer has to come from the
  // second one.
  const Hit second = intersect(path.get(), planeY(5), false);
  EXPECT_EQ(second.found, 1);
  EXPECT_TRUE(second.point.isEqualTo(AcGePoint3d(10, 5, 0)));

  // The largest x on the path is 10, so x = 12 misses it; the plane z = 1 below is parallel to the
  // whole path.
  EXPECT_EQ(intersect(path.get(), planeX(12), false).found, 0);
  EXPECT_EQ(intersect(path.get(), planeZ(1), false).found, 0);
}

TEST(IntersectCurveWithPlane, ArcSegmentGivesItsPointsAndCount) {
  // A half circle from (0,0) to (10,0) counter-clockwise: through (5,-5).
  const auto path = polyline({{0, 0}, {10, 0}}, {1.0});
  // The arc has centre (5, 0) and radius 5, so y = -5 only touches its lowest point and gives one
  // point instead of two.
  const Hit touching = intersect(path.get(), planeY(-5), false);
  EXPECT_EQ(touching.found, 1);
  EXPECT_EQ(touching.count, 1);
  // The tolerance is wider here because touching is sensitive to rounding: an error of 1e-14 in
  // the distance to the centre moves the point along the plane by about sqrt(2 * 5 * 1e-14),
  // roughly 3e-7.
  EXPECT_TRUE(touching.point.isEqualTo(AcGePoint3d(5, -5, 0), AcGeTol(1e-6, 1e-6)));

  // The plane is 3 from the centre, so half the chord is sqrt(25 - 9) = 4 and the points lie at x
  // = 5 - 4 = 1 and x = 5 + 4 = 9.
  const Hit crossing = intersect(path.get(), planeY(-3), false);
  ASSERT_EQ(crossing.found, 1);
  EXPECT_EQ(crossing.count, 2);
  const AcGeTol tol(1e-9, 1e-9);
  // Either order of the two points is accepted, so this test does not fix which one comes first.
  const bool inOrder = crossing.point.isEqualTo(AcGePoint3d(1, -3, 0), tol) && crossing.second.isEqualTo(AcGePoint3d(9, -3, 0), tol);
  const bool reversed = crossing.point.isEqualTo(AcGePoint3d(9, -3, 0), tol) && crossing.second.isEqualTo(AcGePoint3d(1, -3, 0), tol);
  EXPECT_TRUE(inOrder || reversed);
  EXPECT_EQ(intersect(path.get(), planeY(3), false).found, 0) << "the other half of the circle";
}

TEST(IntersectCurveWithPlane, TolerantEndVertices) {
  struct Case {
    const char* name;
    // Owning the path makes a Case movable but not copyable, so the loop below has to take each
    // one by reference.
    std::unique_ptr<AcDbPolyline> path;
    Adesk::Int32 found;
    AcGePoint3d point;
  };
  // A hit is the end vertex dropped onto the plane, not the vertex itself: (9.95, 1) gives (10, 1,
  // 0). A gap of 0.05 is accepted and one of 0.2 is refused, so the limit lies between them.
  Case cases[] = {
      {"last vertex 0.05 short", polyline({{0, 1}, {9.95, 1}}), 1, {10, 1, 0}},
      {"last vertex 0.2 short", polyline({{0, 1}, {9.8, 1}}), 0, kUnset},
      {"first vertex 0.05 beyond", polyline({{10.05, 2}, {20, 2}}), 1, {10, 2, 0}},
      {"first vertex nearer wins", polyline({{9.99, 0}, {5, 0}, {9.95, 0}}), 1, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    // No path here really crosses x = 10, so a hit in the tolerant call can come only from the end
    // rule.
    EXPECT_EQ(intersect(c.path.get(), planeX(10), false).found, 0) << c.name << ": strict";
    const Hit hit = intersect(c.path.get(), planeX(10), true);
    EXPECT_EQ(hit.found, c.found) << c.name;
    EXPECT_TRUE(hit.point.isEqualTo(c.point)) << c.name;
    // Like a straight segment, the end rule leaves the count unwritten.
    EXPECT_EQ(hit.count, kUnsetCount) << c.name;
  }
}

TEST(IntersectCurveWithPlane, ThreeDimensionalPolyline) {
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 10), AcGePoint3d(10, 0, 10)}) points.append(p);
  const AcDb3dPolyline path(AcDb::k3dSimplePoly, points);

  // The first segment climbs the Z axis and is cut at half its height; the second lies wholly at z
  // = 10.
  Hit hit = intersect(&path, planeZ(5), false);
  EXPECT_EQ(hit.found, 1);
  EXPECT_TRUE(hit.point.isEqualTo(AcGePoint3d(0, 0, 5)));
  EXPECT_EQ(hit.count, kUnsetCount);
  // Now the first segment is parallel to the plane, at x = 0, and the second is cut at its middle.
  hit = intersect(&path, planeX(5), false);
  EXPECT_EQ(hit.found, 1);
  EXPECT_TRUE(hit.point.isEqualTo(AcGePoint3d(5, 0, 10)));

  // Tolerant mode takes the first segment as an infinite line; the last stays bounded.
  EXPECT_EQ(intersect(&path, planeZ(-3), false).found, 0);
  hit = intersect(&path, planeZ(-3), true);
  EXPECT_EQ(hit.found, 1);
  EXPECT_TRUE(hit.point.isEqualTo(AcGePoint3d(0, 0, -3)));
  EXPECT_EQ(intersect(&path, planeX(15), true).found, 0);
}

TEST(IntersectCurveWithPlane, OtherEntitiesMeetNothing) {
  // This line does cross x = 5, at (5, 0, 0), so the 0 below comes from the kind of entity and not
  // from a miss.
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  Hit hit = intersect(&line, planeX(5), true);
  EXPECT_EQ(hit.found, 0);
  EXPECT_TRUE(hit.point.isEqualTo(kUnset));
  EXPECT_EQ(intersect(nullptr, planeX(5), true).found, 0);
  // Without vertices there is no end for the tolerant rule to try, and the answer must still be 0.
  const AcDbPolyline empty;
  EXPECT_EQ(intersect(&empty, planeX(5), true).found, 0);
}

TEST(Intersect3dPolylineWithPlane, TheExtendedEndIsTheFirstOrTheLastSegment) {
  struct Case {
    const char* name;
    AcGePlane plane;
    // Chooses which end segment may run on past its outer vertex. It makes a difference only
    // together with extend: the planes beyond either end are met only when the matching end is
    // chosen.
    bool firstEnd;
    bool extend;
    Adesk::Int32 found;
    AcGePoint3d point;
  };
  // Up the Z axis to (0, 0, 10), then along X to (10, 0, 10).
  const Case cases[] = {
      {"bounded", planeX(5), true, false, 1, {5, 0, 10}},
      {"before the first vertex, bounded", planeZ(-3), true, false, 0, kUnset},
      {"before the first vertex, first end extended", planeZ(-3), true, true, 1, {0, 0, -3}},
      {"before the first vertex, last end extended", planeZ(-3), false, true, 0, kUnset},
      {"past the last vertex, last end extended", planeX(15), false, true, 1, {15, 0, 10}},
      {"past the last vertex, first end extended", planeX(15), true, true, 0, kUnset},
  };
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 10), AcGePoint3d(10, 0, 10)}) points.append(p);
  const AcDb3dPolyline path(AcDb::k3dSimplePoly, points);
  for (const Case& c : cases) {
    // Set again for each case, because the cases that find nothing expect the point to be left as
    // it was.
    AcGePoint3d point = kUnset;
    EXPECT_EQ(Intersect3dPolylineWithPlane(&path, c.plane, point, c.firstEnd, c.extend), c.found) << c.name;
    EXPECT_TRUE(point.isEqualTo(c.point)) << c.name;
  }
  AcGePoint3d point;
  EXPECT_EQ(Intersect3dPolylineWithPlane(nullptr, planeX(5), point, true, true), 0);
}

TEST(IntersectPointChainWithPlane, EverySegmentThatMeetsThePlaneInOrder) {
  AcGePoint3dArray chain;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 5, 0),
                               AcGePoint3d(2, 9, 0)}) {
    chain.append(p);
  }
  AcGePoint3dArray hits;
  // At x = 4 the first segment gives (4, 0, 0). The second, from (10, 0) to (0, 5), is 0.6 of the
  // way along and gives (4, 3, 0). The third only runs from x = 0 to x = 2. The return value is 1
  // although there are two hits.
  EXPECT_EQ(IntersectPointChainWithPlane(chain, planeX(4), hits), 1);
  ASSERT_EQ(hits.length(), 2);
  EXPECT_TRUE(hits[0].isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(hits[1].isEqualTo(AcGePoint3d(4, 3, 0)));

  AcGePoint3dArray none;
  // The result is 1 even without a hit, so a caller must look at the length of the list to learn
  // whether the plane was met.
  EXPECT_EQ(IntersectPointChainWithPlane(chain, planeX(40), none), 1) << "a chain that misses the plane";
  EXPECT_TRUE(none.isEmpty());
  AcGePoint3dArray single;
  // The point lies on the plane, but one point makes no segment, and this is the case that answers
  // 0.
  single.append(AcGePoint3d(4, 0, 0));
  EXPECT_EQ(IntersectPointChainWithPlane(single, planeX(4), none), 0);
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
