// Bulges from three points (by inscribed angles and by the corners' centre), their zero
// answers for coincident and collinear points, and the agreement of bulge and arc both ways.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/Angles.h"
#include "common/geometry/ArcHelpers.h"
#include "common/geometry/Bulges.h"
#include "common/geometry/PointsAndBulges.h"
#include "db/entities/AcDbPolyline.h"

namespace {

// Checks two ways of getting a bulge from three points, first on worked points and then by a round
// trip: a bulge makes an arc, the arc gives its middle, and start, middle and end must give the
// bulge back. One of the functions takes a normal that fixes which turning direction counts as
// positive, so the same points change sign between kUp and kDown. The last tests cover the
// appending of segments and polylines to parallel point and bulge arrays, which must keep equal
// lengths and their earlier contents.
const AcGeVector3d kUp = AcGeVector3d::kZAxis;
const AcGeVector3d kDown = -AcGeVector3d::kZAxis;

// Shared by both worked tables; the normal has no effect in the second, whose function takes only
// the three points.
struct ThreePointCase {
  const char* name;
  AcGePoint3d start, middle, end;
  AcGeVector3d normal;
  double expected;
};

TEST(BulgesTest, BulgeFromThreePointsOfWorkedPoints) {
  // The limit for a straight answer is 1e-4 * 2 = 2e-4 here: a middle 1.98e-4 off the chord gives
  // 0, one 2.02e-4 off gives an arc.
  const double chordScale = 2.0;  // the larger of |S - E| and |S - M| below
  const ThreePointCase cases[] = {
      {"clockwise half circle seen from +Z", {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, kUp, -1.0},
      {"the same seen from -Z", {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, kDown, 1.0},
      {"counter-clockwise quarter circle", {1, 0, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}, {0, 1, 0}, kUp,
       std::tan(rebar::kPi / 8)},
      {"start equals middle", {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, kUp, 0.0},
      {"start equals end", {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, kUp, 0.0},
      {"middle equals end within the global tolerance", {0, 0, 0}, {2, 1e-11, 0}, {2, 0, 0}, kUp, 0.0},
      {"middle on the chord", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, kUp, 0.0},
      {"middle on the chord's line beyond the end", {0, 0, 0}, {3, 0, 0}, {2, 0, 0}, kUp, 0.0},
      {"middle off the chord by just under 1e-4 of the scale", {0, 0, 0}, {1, 0.99e-4 * chordScale, 0}, {2, 0, 0},
       kUp, 0.0},
  };
  for (const ThreePointCase& c : cases) {
    EXPECT_NEAR(BulgeFromThreePoints(c.start, c.middle, c.end, c.normal), c.expected, 1e-12) << c.name;
  }
  // Just beyond 1e-4 of the scale there is a (flat, clockwise) arc.
  const double flat = BulgeFromThreePoints({0, 0, 0}, {1, 1.01e-4 * chordScale, 0}, {2, 0, 0}, kUp);
  EXPECT_LT(flat, 0.0);
  // The bulge is the arc's height over half the chord, here 2.02e-4 / 1, negative because the arc
  // runs clockwise.
  EXPECT_NEAR(flat, -1.01e-4 * chordScale, 1e-8);
}

TEST(BulgesTest, BulgeFromArcPointsOfWorkedPoints) {
  // In the three-quarter case the points lie at 270, 90 and 180 degrees. Going counter-clockwise
  // from 270 through 0 and 90 to 180 sweeps 270 degrees, so the bulge is tan(67.5 degrees) =
  // 2.414. A plain difference of end and start angle would give -90 instead.
  const ThreePointCase cases[] = {
      {"counter-clockwise half circle", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, kUp, 1.0},
      {"clockwise half circle", {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, kUp, -1.0},
      {"quarter circle", {1, 0, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}, {0, 1, 0}, kUp, std::tan(rebar::kPi / 8)},
      {"three quarters across the zero angle", {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, kUp,
       std::tan(0.375 * rebar::kPi)},
      {"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, kUp, 0.0},
  };
  for (const ThreePointCase& c : cases) {
    EXPECT_NEAR(BulgeFromArcPoints(c.start, c.middle, c.end), c.expected, 1e-9) << c.name;
  }
}

// Arcs made from a bulge give that bulge back through both functions, near the origin and
// away from it.
TEST(BulgesTest, BulgeAndArcAgreeBothWays) {
  // Both directions, from flat arcs to nearly full circles: bulge 5 is a sweep of 4 * atan(5),
  // about 315 degrees.
  const double bulges[] = {-5.0, -2.0, -1.0, -0.5, -0.1, 0.1, 0.5, 1.0, 2.0, 5.0};
  const AcGeVector3d offsets[] = {{0, 0, 0}, {3, -2, 1}, {4e5, -2.5e5, 0}};
  // Each chord is level, so the arcs lie parallel to the XY plane and kUp is the right normal for
  // them.
  const AcGeVector3d chords[] = {{2, 0, 0}, {-1, 3, 0}, {0.5, -0.25, 0}};
  for (const AcGeVector3d& offset : offsets) {
    for (const AcGeVector3d& chord : chords) {
      for (double bulge : bulges) {
        const AcGePoint3d start = AcGePoint3d::kOrigin + offset;
        const AcGePoint3d end = start + chord;
        AcGeCircArc3d arc;
        ASSERT_EQ(ArcFromBulge(start, end, bulge, arc), Acad::eOk);
        AcGePoint3d middle;
        ArcMidPoint(arc, middle);
        // Doubles near 4e5 are about 6e-11 apart, so differences of such coordinates lose digits
        // and the far offset gets a thousand times the room. Bulge 5 is allowed 6e-9 near the
        // origin and 6e-6 far from it.
        const double tolerance = 1e-9 * (1.0 + std::fabs(bulge)) * (offset.length() > 1e5 ? 1e3 : 1.0);
        EXPECT_NEAR(BulgeFromThreePoints(start, middle, end, kUp), bulge, tolerance)
            << "bulge " << bulge << " offset " << offset.x;
        EXPECT_NEAR(BulgeFromArcPoints(start, middle, end), bulge, tolerance)
            << "bulge " << bulge << " offset " << offset.x;
        // The arc runs through its three points.
        EXPECT_TRUE(arc.isOn(middle, AcGeTol(1e-6, 1e-6)));
      }
    }
  }
}

TEST(BulgesTest, LineSegmentAppendsItsEndsWithStraightBulges) {
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  // An entry already in both arrays shows that the helper appends and does not clear; the results
  // therefore start at index 1.
  points.append(AcGePoint3d(9, 9, 9));
  bulges.append(0.5);
  LineSegToPointsBulges(AcGeLineSeg3d(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)), points, bulges);
  ASSERT_EQ(points.length(), 3);
  EXPECT_EQ(points[1], AcGePoint3d(1, 2, 3));
  EXPECT_EQ(points[2], AcGePoint3d(4, 5, 6));
  ASSERT_EQ(bulges.length(), 3);
  EXPECT_EQ(bulges[0], 0.5);
  EXPECT_EQ(bulges[1], 0.0);
  EXPECT_EQ(bulges[2], 0.0);
}

TEST(BulgesTest, PolylineAppendsItsWorldVerticesWithTheirBulges) {
  AcDbPolyline polyline;
  polyline.addVertexAt(0, AcGePoint2d(0, 0), 0.0);
  polyline.addVertexAt(1, AcGePoint2d(2, 0), 1.0);
  polyline.addVertexAt(2, AcGePoint2d(2, 2), -0.5);
  // The vertices are 2D; the elevation must come back as their Z.
  polyline.setElevation(3.0);
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  points.append(AcGePoint3d(9, 9, 9));
  bulges.append(0.25);
  // The loop ends at the first index the polyline refuses, whose status is the answer.
  EXPECT_EQ(PolylineToPointsBulges(polyline, points, bulges), Acad::eInvalidIndex);
  // Three vertices after the one entry already there. Vertex n sits at index n + 1, so the bulge
  // 1.0 of vertex 1 is expected at index 2.
  ASSERT_EQ(points.length(), 4);
  ASSERT_EQ(bulges.length(), 4);
  EXPECT_EQ(points[1], AcGePoint3d(0, 0, 3));
  EXPECT_EQ(points[3], AcGePoint3d(2, 2, 3));
  EXPECT_EQ(bulges[0], 0.25);
  EXPECT_EQ(bulges[2], 1.0);
  EXPECT_EQ(bulges[3], -0.5);

  AcGePoint3dArray none;
  AcGeDoubleArray noBulges;
  // Index 0 is already refused, so an empty polyline ends with the same status as a complete walk;
  // only the arrays tell them apart.
  EXPECT_EQ(PolylineToPointsBulges(AcDbPolyline(), none, noBulges), Acad::eInvalidIndex);
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
