// Planes, lines, rays and segments: intersections lie on both operands, bounds are honoured,
// parallel and colinear tests; a plane's normal of a length beyond the doubles.
#include <gtest/gtest.h>

#include <cmath>

#include "ge/AcGeLine2d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeRay3d.h"

namespace {

// Checks planes first (construction, frame, transformation, extreme normals), then lines, rays and
// segments in space and in the plane. Each test builds its own constant geometry, so the tests
// share no state and may run in any order. The intersection calls answer with a bool and write the
// hit to an output argument, so a point is examined only where a hit is expected. Expected
// coordinates are small enough to work out by hand.
TEST(GePlane, ThreePointFormHasItsOriginInTheMiddle) {
  const AcGePlane plane(AcGePoint3d(5, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 3, 0));
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  // The middle argument is the origin. From it u runs toward the first point, (4, 0, 0), and v
  // toward the third, (0, 3, 0), both cut to unit length, and u cross v gives the normal +Z.
  EXPECT_EQ(origin, AcGePoint3d(1, 0, 0));
  EXPECT_TRUE(u.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(plane.normal().isEqualTo(AcGeVector3d::kZAxis));
  // The sign follows the normal: a point two units below z = 0 is at -2, not 2.
  EXPECT_DOUBLE_EQ(plane.signedDistanceTo({0, 0, -2}), -2.0);
  EXPECT_TRUE(plane.closestPointTo({7, 8, 9}).isEqualTo({7, 8, 0}));
}

TEST(GePlane, TwoPlanesMeetInALineOnBoth) {
  const AcGePlane a(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 0, 1));
  const AcGePlane b(AcGePoint3d(2, 0, 0), AcGeVector3d(1, 1, 0));
  AcGeLine3d line;
  // The planes z = 1 and x + y = 2 meet in a line at height 1. Sampling several parameters checks
  // its direction as well as its base point.
  ASSERT_TRUE(a.intersectWith(b, line));
  for (double t : {-3.0, 0.0, 5.0}) {
    EXPECT_TRUE(a.isOn(line.evalPoint(t), AcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(b.isOn(line.evalPoint(t), AcGeTol(1e-9, 1e-9)));
  }
  // Opposite normals still mean parallel planes, here z = 1 and z = 5, so there is no line to
  // return.
  EXPECT_FALSE(a.intersectWith(AcGePlane(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 0, -1)), line));
}

TEST(GePlane, TransformMovesFrameAndMirrorTurnsNormal) {
  AcGePlane plane(AcGePoint3d(0, 0, 1), AcGeVector3d::kZAxis);
  plane.transformBy(AcGeMatrix3d::translation({0, 0, 4}));
  EXPECT_TRUE(plane.isOn({3, 3, 5}));
  // The translation took the plane from z = 1 to z = 5, so the mirror must put it at z = -5.
  plane.transformBy(AcGeMatrix3d::mirroring(AcGePlane::kXYPlane));
  EXPECT_TRUE(plane.isOn({3, 3, -5}));
  EXPECT_TRUE(plane.normal().isEqualTo(-AcGeVector3d::kZAxis));
}

// One row of the intersection table. The base class pointers let one loop serve lines, rays and
// segments; they own nothing, so the entities must outlive the table.
struct LinearHit {
  const char* what;
  const AcGeLinearEnt3d* a;
  const AcGeLinearEnt3d* b;
  bool meet;
};

// A normal whose length the doubles cannot hold (its squared length overflows or underflows)
// keeps its direction: divided by an infinite length it became a zero vector, whose signed
// zeros a save wrote and the next read dropped; a tiny one lost its direction. The plane's
// frame stays a right-handed unit frame.
TEST(GePlane, ANormalOfALengthBeyondTheDoublesKeepsItsDirection) {
  // The sign of a zero in expected counts too, because the y component is also compared by its
  // sign bit.
  struct Case {
    const char* name;
    AcGeVector3d given;
    AcGeVector3d expected;
  };
  // Squaring 1e300 would need 1e600, far above the largest double, and squaring 3e-200 gives zero.
  // The oblique row has length 5e200, hence 0.6 and 0.8.
  const Case cases[] = {
      {"overflowing along -Z", AcGeVector3d(0.0, -0.0, -1e300), AcGeVector3d(0.0, -0.0, -1.0)},
      {"overflowing along X", AcGeVector3d(1.7e308, 0.0, 0.0), AcGeVector3d(1.0, 0.0, 0.0)},
      {"overflowing oblique", AcGeVector3d(3e200, 4e200, 0.0), AcGeVector3d(0.6, 0.8, 0.0)},
      {"underflowing", AcGeVector3d(0.0, 3e-200, -4e-200), AcGeVector3d(0.0, 0.6, -0.8)},
      {"a unit one", AcGeVector3d(0.0, 0.0, 1.0), AcGeVector3d(0.0, 0.0, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcGePlane plane(AcGePoint3d(1, 2, 3), c.given);
    const AcGeVector3d n = plane.normal();
    EXPECT_NEAR(n.x, c.expected.x, 1e-15);
    EXPECT_NEAR(n.y, c.expected.y, 1e-15);
    EXPECT_NEAR(n.z, c.expected.z, 1e-15);
    // EXPECT_NEAR takes -0.0 and 0.0 as equal, so only the sign bit shows that the first row kept
    // its negative zero.
    EXPECT_EQ(std::signbit(n.y), std::signbit(c.expected.y));
    EXPECT_FALSE(plane.isDegenerate());
    // Set again from its own normal (as a record read back sets it), the plane is the same.
    const AcGePlane again(plane.pointOnPlane(), n);
    // The comparison is exact: normalising a vector that is already a unit one must not move its
    // last bits, or repeated round trips would drift.
    EXPECT_EQ(again.normal(), n);
    EXPECT_EQ(std::signbit(again.normal().y), std::signbit(n.y));
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    EXPECT_NEAR(u.length(), 1.0, 1e-12);
    // A left-handed frame would give -1 here.
    EXPECT_NEAR(u.crossProduct(v).dotProduct(n), 1.0, 1e-12);
  }
}

TEST(GeLinear, IntersectionsLieOnBothAndRespectBounds) {
  const AcGeLine3d xLine(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
  const AcGeLineSeg3d crossing(AcGePoint3d(2, -1, 0), AcGePoint3d(2, 1, 0));
  const AcGeLineSeg3d shortOne(AcGePoint3d(2, 1, 0), AcGePoint3d(2, 3, 0));
  const AcGeLineSeg3d skew(AcGePoint3d(2, -1, 1), AcGePoint3d(2, 1, 1));
  const AcGeRay3d rayAway(AcGePoint3d(2, 1, 0), AcGeVector3d(0, 1, 0));
  const AcGeRay3d rayToward(AcGePoint3d(2, 1, 0), AcGeVector3d(0, -1, 0));
  const AcGeLine3d parallel(AcGePoint3d(0, 1, 0), AcGeVector3d(2, 0, 0));
  const AcGeLineSeg3d touchingEnd(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  // The hits are at (2, 0, 0). The short segment and the ray pointing away both start at y = 1 and
  // would reach that point only if extended backward, and the skew segment passes one unit above
  // it. The last row meets exactly at the end of touchingEnd, so bounds are inclusive.
  const LinearHit cases[] = {
      {"line and crossing segment", &xLine, &crossing, true},
      {"segment that stops short", &xLine, &shortOne, false},
      {"skew lines do not meet", &xLine, &skew, false},
      {"ray pointing away", &xLine, &rayAway, false},
      {"ray pointing toward", &xLine, &rayToward, true},
      {"parallel lines", &xLine, &parallel, false},
      {"segment end on the other", &touchingEnd, &crossing, true},
  };
  for (const LinearHit& c : cases) {
    AcGePoint3d p;
    EXPECT_EQ(c.a->intersectWith(*c.b, p), c.meet) << c.what;
    if (c.meet) {
      EXPECT_TRUE(c.a->isOn(p)) << c.what;
      EXPECT_TRUE(c.b->isOn(p)) << c.what;
    }
  }
}

TEST(GeLinear, PlaneHitsAreBoundedForSegments) {
  const AcGePlane plane(AcGePoint3d(0, 0, 3), AcGeVector3d::kZAxis);
  AcGePoint3d p;
  // The direction (1, 0, 1) climbs three units to z = 3 and moves x from 1 to 4 on the way.
  EXPECT_TRUE(AcGeLine3d(AcGePoint3d(1, 1, 0), AcGeVector3d(1, 0, 1)).intersectWith(plane, p));
  EXPECT_TRUE(p.isEqualTo({4, 1, 3}));
  // This segment stops at z = 2, below the plane, while the next one reaches z = 4. That one is
  // asked from the plane's side, which must honour the bounds as well.
  EXPECT_FALSE(AcGeLineSeg3d(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 2)).intersectWith(plane, p));
  EXPECT_TRUE(plane.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 4)), p));
  EXPECT_FALSE(AcGeLine3d(AcGePoint3d(1, 1, 0), AcGeVector3d(1, 0, 0)).intersectWith(plane, p));
}

TEST(GeLinear, ParametersClosestPointsAndColinearity) {
  const AcGeLineSeg3d seg(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0));
  // A segment's parameter runs from 0 to 1 whatever its length: x = 2 gives (2 - 1) / 2 = 0.5. It
  // is not clamped, so x = 5 gives 2.0, whereas closestPointTo stops at the end point.
  EXPECT_DOUBLE_EQ(seg.paramOf({2, 5, 0}), 0.5);
  EXPECT_DOUBLE_EQ(seg.paramOf({5, 0, 0}), 2.0);
  EXPECT_EQ(seg.closestPointTo({5, 1, 0}), AcGePoint3d(3, 0, 0));
  EXPECT_EQ(seg.evalPoint(1.0), AcGePoint3d(3, 0, 0));
  EXPECT_TRUE(seg.isOn({2, 0, 0}));
  EXPECT_FALSE(seg.isOn({4, 0, 0}));
  EXPECT_TRUE(AcGeLine3d(AcGePoint3d(1, 0, 0), AcGeVector3d(1, 0, 0)).isOn({4, 0, 0}));
  // Direction does not matter for colinearity, but an offset of one unit in y does.
  EXPECT_TRUE(seg.isColinearTo(AcGeLine3d(AcGePoint3d(7, 0, 0), AcGeVector3d(-1, 0, 0))));
  EXPECT_FALSE(seg.isColinearTo(AcGeLine3d(AcGePoint3d(7, 1, 0), AcGeVector3d(-1, 0, 0))));
  EXPECT_DOUBLE_EQ(seg.length(), 2.0);
  AcGeInterval interval;
  seg.getInterval(interval);
  EXPECT_EQ(interval.lowerBound(), 0.0);
  EXPECT_EQ(interval.upperBound(), 1.0);
  EXPECT_DOUBLE_EQ(interval.length(), 1.0);
  // The interval forgives an overshoot of 1e-13 but not one of 1e-11.
  EXPECT_TRUE(interval.contains(1.0 + 1e-13));
  EXPECT_FALSE(interval.contains(1.0 + 1e-11));
}

TEST(GeLinear, TwoDimensionalSegments) {
  const AcGeLineSeg2d a(AcGePoint2d(0, 0), AcGePoint2d(4, 4));
  const AcGeLineSeg2d b(AcGePoint2d(0, 4), AcGePoint2d(4, 0));
  AcGePoint2d p;
  ASSERT_TRUE(a.intersectWith(b, p));
  EXPECT_TRUE(p.isEqualTo(AcGePoint2d(2, 2)));
  // The second operand lies on x + y = 5, which crosses the diagonal at (2.5, 2.5). As a segment
  // it starts at (5, 0) and leads away, so only the unbounded line hits.
  EXPECT_FALSE(a.intersectWith(AcGeLineSeg2d(AcGePoint2d(5, 0), AcGePoint2d(9, -4)), p));
  EXPECT_TRUE(a.intersectWith(AcGeLine2d(AcGePoint2d(5, 0), AcGePoint2d(9, -4)), p));
  EXPECT_TRUE(p.isEqualTo(AcGePoint2d(2.5, 2.5)));
  EXPECT_DOUBLE_EQ(a.distanceTo(AcGePoint2d(0, 2)), std::sqrt(2.0));
  // The foot of the perpendicular falls before the start of the segment, so the start point is the
  // answer.
  EXPECT_EQ(a.closestPointTo(AcGePoint2d(-3, -1)), AcGePoint2d(0, 0));
}

}  // namespace
