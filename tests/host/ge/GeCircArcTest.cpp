// Circular arcs: arcs through their three points, bulge and sweep agreeing, samples, tangents,
// parameters and intersections that lie on both operands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "GeTestSupport.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

namespace {

using ge_testing::kTight;

// Checks arcs in space and in the plane against known geometry: built from three points, a bulge
// or angles, then sampled, transformed and intersected. Many checks go round, giving a point from
// one method to another, such as isOn or paramOf, which must agree. Each test builds its own arcs
// and shares only the tolerance kTight. Calls that answer through out parameters have their return
// value checked before the points are read.
TEST(GeCircArc3d, ArcThroughThreePointsPassesThroughThemInOrder) {
  // The first two share their ends and differ in the middle point, so they must give opposite
  // halves of one circle. The last is almost straight: a rise of 0.001 over a chord of 2 means a
  // radius of about 500.
  const AcGePoint3d triples[][3] = {
      {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
      {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}},
      {{3, 1, 2}, {5, 4, -1}, {0, 7, 3}},
      {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}},
      {{0, 0, 0}, {1, 1e-3, 0}, {2, 0, 0}},
  };
  for (const auto& t : triples) {
    const AcGeCircArc3d arc(t[0], t[1], t[2]);
    ASSERT_FALSE(arc.isDegenerate());
    EXPECT_TRUE(arc.startPoint().isEqualTo(t[0], kTight));
    EXPECT_TRUE(arc.endPoint().isEqualTo(t[2], kTight));
    EXPECT_TRUE(arc.isOn(t[1], kTight));
    // Start, middle and end must have rising parameters whichever way the points turn, so the
    // normal has to follow their order.
    const double middle = arc.paramOf(t[1]);
    EXPECT_GT(middle, arc.startAng());
    EXPECT_LT(middle, arc.endAng());
  }
}

TEST(GeCircArc3d, CollinearOrEqualPointsGiveNoArc) {
  AcGe::ErrorCondition error = AcGe::kOk;
  AcGeCircArc3d arc;
  arc.set(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2), error);
  EXPECT_EQ(error, AcGe::kLinearlyDependentArg1Arg2Arg3);
  EXPECT_EQ(arc.radius(), 1.0);  // unchanged
  // Two equal points are also collinear, but they must be reported with their own code.
  arc.set(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 2), error);
  EXPECT_EQ(error, AcGe::kEqualArg1Arg2);
  // The constructor has no error argument, so failure shows only as a degenerate arc.
  EXPECT_TRUE(AcGeCircArc3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)).isDegenerate());
}

TEST(GeCircArc3d, SamplesParametersAndLength) {
  const AcGeCircArc3d quarter(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 0.0, M_PI / 2);
  AcGePoint3dArray samples;
  quarter.getSamplePoints(3, samples);
  ASSERT_EQ(samples.length(), 3);
  // Three samples fall at 0, 45 and 90 degrees, ends included; at radius 2 the middle one is (√2,
  // √2).
  EXPECT_TRUE(samples[1].isEqualTo(AcGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0), kTight));
  AcGeInterval interval;
  quarter.getInterval(interval);
  EXPECT_DOUBLE_EQ(quarter.length(interval.lowerBound(), interval.upperBound()), M_PI);
  // The point lies off the circle of radius 2; only its direction from the centre decides the
  // parameter.
  EXPECT_DOUBLE_EQ(quarter.paramOf({0, 5, 0}), M_PI / 2);
  // Slightly below the start counts before the start, not a whole turn later.
  EXPECT_LT(quarter.paramOf({2, -1e-14, 0}), 1e-12);
  const AcGeCircArc3d full(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  samples.removeAll();
  full.getSamplePoints(50, samples);
  ASSERT_EQ(samples.length(), 50);
  // Both ends are sampled, so on a full circle the first and last of the 50 points coincide.
  EXPECT_TRUE(samples[0].isEqualTo(samples[49], kTight));
  AcGeVector3dArray derivatives;
  quarter.evalPoint(0.0, 1, derivatives);
  // The derivative is taken by angle, so its length is the radius, 2, and not 1.
  EXPECT_TRUE(derivatives[0].isEqualTo(AcGeVector3d(0, 2, 0), kTight));
}

TEST(GeCircArc3d, ClosestPointAndTangent) {
  const AcGeCircArc3d quarter(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0, M_PI / 2);
  EXPECT_TRUE(quarter.closestPointTo({3, 3, 7}).isEqualTo(AcGePoint3d(M_SQRT1_2, M_SQRT1_2, 0), kTight));
  // This point's direction falls outside the quarter, so the nearer end is the answer: (1, 0) is
  // about 3.04 away, (0, 1) about 4.03.
  EXPECT_TRUE(quarter.closestPointTo({0.5, -3, 0}).isEqualTo(AcGePoint3d(1, 0, 0)));
  AcGeLine3d tangent;
  ASSERT_TRUE(quarter.tangent(AcGePoint3d(1, 0, 0), tangent));
  EXPECT_TRUE(tangent.direction().isCodirectionalTo(AcGeVector3d::kYAxis));
  EXPECT_FALSE(quarter.tangent(AcGePoint3d(1, 0.1, 0), tangent));
  EXPECT_FALSE(quarter.tangent(AcGePoint3d(-1, 0, 0), tangent));  // on the circle, not the arc
}

TEST(GeCircArc3d, TransformKeepsPointsOnTheArcAndMirrorTurnsTheNormal) {
  AcGeCircArc3d arc(AcGePoint3d(1, 2, 3), AcGePoint3d(2, 3, 3), AcGePoint3d(1, 4, 3));
  // The right-hand factor acts first: scaling by 2 about (1, 1, 1), then mirroring in x.
  const AcGeMatrix3d m = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0))) *
                         AcGeMatrix3d::scaling(2.0, {1, 1, 1});
  // The expected ends are worked out beforehand because transformBy changes the arc in place.
  const AcGePoint3d start = AcGePoint3d(arc.startPoint()).transformBy(m);
  const AcGePoint3d end = AcGePoint3d(arc.endPoint()).transformBy(m);
  const AcGeVector3d oldNormal = arc.normal();
  arc.transformBy(m);
  EXPECT_TRUE(arc.startPoint().isEqualTo(start, kTight));
  EXPECT_TRUE(arc.endPoint().isEqualTo(end, kTight));
  EXPECT_NEAR(arc.radius(), 2.0, 1e-12);
  // Mirroring reverses the turning sense. With start and end kept in their order, the normal has
  // to flip.
  EXPECT_TRUE(arc.normal().isEqualTo(-oldNormal, kTight));
}

TEST(GeCircArc3d, LineIntersectionsComeInLineOrderAndLieOnBoth) {
  const AcGeCircArc3d circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0);
  int n = 0;
  AcGePoint3d p1, p2;
  const AcGeLine3d across(AcGePoint3d(-10, 3, 0), AcGeVector3d(1, 0, 0));
  ASSERT_TRUE(circle.intersectWith(across, n, p1, p2));
  ASSERT_EQ(n, 2);
  // At y = 3 the circle of radius 5 is met at x = ±√(25 - 9) = ±4; the line runs towards +X, so -4
  // comes first.
  EXPECT_TRUE(p1.isEqualTo({-4, 3, 0}, kTight));
  EXPECT_TRUE(p2.isEqualTo({4, 3, 0}, kTight));
  const AcGeLine3d touching(AcGePoint3d(-10, 5, 0), AcGeVector3d(1, 0, 0));
  ASSERT_TRUE(circle.intersectWith(touching, n, p1, p2, AcGeTol(1e-5, 1e-5)));
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(circle.intersectWith(AcGeLine3d(AcGePoint3d(-10, 6, 0), AcGeVector3d(1, 0, 0)), n, p1, p2));
  // The call before left n at 1, so a miss has to set it to 0 itself.
  EXPECT_EQ(n, 0);
  // A line through the plane meets the circle in at most one point.
  ASSERT_TRUE(circle.intersectWith(AcGeLine3d(AcGePoint3d(3, 4, -1), AcGeVector3d(0, 0, 1)), n, p1, p2));
  EXPECT_EQ(n, 1);
  // A half arc keeps only its own points; a segment only those within it.
  const AcGeCircArc3d upper(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5.0, 0.0, M_PI);
  // The full circle would be met at (3, -4) first and then at (3, 4). The upper half drops the
  // former, and the remaining point must move into p1.
  ASSERT_TRUE(upper.intersectWith(AcGeLine3d(AcGePoint3d(3, -10, 0), AcGeVector3d(0, 1, 0)), n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(p1.isEqualTo({3, 4, 0}, kTight));
  // The segment ends well inside the circle, whose crossings with its line are at x = ±5.
  EXPECT_FALSE(circle.intersectWith(AcGeLineSeg3d(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0)), n, p1, p2));
}

TEST(GeCircArc3d, ArcArcAndPlaneIntersectionsLieOnBoth) {
  const AcGeCircArc3d a(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0);
  const AcGeCircArc3d b(AcGePoint3d(6, 0, 0), AcGeVector3d::kZAxis, 5.0);
  int n = 0;
  AcGePoint3d p1, p2;
  // Radii of 5 and centres 6 apart put the crossings at (3, 4) and (3, -4).
  ASSERT_TRUE(a.intersectWith(b, n, p1, p2));
  ASSERT_EQ(n, 2);
  for (const AcGePoint3d& p : {p1, p2}) {
    EXPECT_TRUE(a.isOn(p, kTight));
    EXPECT_TRUE(b.isOn(p, kTight));
  }
  EXPECT_FALSE(a.intersectWith(AcGeCircArc3d(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0), n, p1, p2));
  // This circle stands in the plane x = 5, and its lowest point, (5, 0, 0), is the only one that
  // touches the first circle.
  const AcGeCircArc3d tilted(AcGePoint3d(5, 0, 3), AcGeVector3d::kXAxis, 3.0);
  ASSERT_TRUE(a.intersectWith(tilted, n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(p1.isEqualTo({5, 0, 0}, kTight));
  ASSERT_TRUE(a.intersectWith(AcGePlane(AcGePoint3d(3, 0, 0), AcGeVector3d(1, 0, 0)), n, p1, p2));
  EXPECT_EQ(n, 2);
  // The order of the two points is left open, hence the absolute value.
  EXPECT_NEAR(std::fabs(p1.y), 4.0, 1e-12);
}

// The sweep is 4·atan(|bulge|) and has no sign, as tan(π/8) gives π/2; the sign of the bulge shows
// only in clockWise.
struct BulgeCase {
  double bulge;
  double sweep;
  bool clockWise;
};

// An end below the start is raised by whole turns. Near angles keep the digits of adding a turn
// at a time; angles far apart or far from 0 (a damaged drawing's) are brought within a turn in
// one step, where adding a turn at a time would run for ages or never end.
TEST(GeArcAngles, AnEndBelowTheStartIsRaisedByWholeTurnsHoweverFarApart) {
  const double pi = std::atan2(0.0, -1.0);
  const double turn = 2.0 * pi;
  struct Case {
    double start;
    double end;
  };
  using Setter = std::function<std::pair<double, double>(double, double)>;
  // Puts the three arc classes behind one signature, so all have to meet the same expectations.
  const Setter setters[] = {
      [](double start, double end) {
        AcGeCircArc2d arc;
        arc.set(AcGePoint2d(0, 0), 1.0, start, end);
        return std::pair{arc.startAng(), arc.endAng()};
      },
      [](double start, double end) {
        AcGeCircArc3d arc;
        arc.setAngles(start, end);
        return std::pair{arc.startAng(), arc.endAng()};
      },
      [](double start, double end) {
        AcGeEllipArc3d arc;
        arc.setAngles(start, end);
        return std::pair{arc.startAng(), arc.endAng()};
      },
  };
  for (const Setter& set : setters) {
    const auto [nearStart, nearEnd] = set(1.0, -0.5);
    EXPECT_EQ(nearStart, 1.0);
    // Compared exactly: one turn added to a near angle must not pass through a reduction that
    // rounds differently.
    EXPECT_EQ(nearEnd, -0.5 + turn);
    // Near 1e300 neighbouring doubles lie much further apart than a turn, so adding one changes
    // nothing. In the last pair the difference itself, 3.4e308, overflows to infinity. Only a
    // finite start and a sweep below one turn are asked for, not an unchanged start.
    for (const Case c : {Case{0.0, -1e12}, Case{1e300, 0.0}, Case{-3.0, -1e300}, Case{1.7e308, -1.7e308}}) {
      SCOPED_TRACE(testing::Message() << c.start << " " << c.end);
      const auto [start, end] = set(c.start, c.end);
      EXPECT_TRUE(std::isfinite(start));
      EXPECT_GE(end, start);
      EXPECT_LT(end - start, turn);
    }
  }
}

TEST(GeCircArc2d, BulgeAndSweepAgree) {
  const BulgeCase cases[] = {{1.0, M_PI, false},           {-1.0, M_PI, true},         {std::tan(M_PI / 8), M_PI / 2, false},
                             {-std::tan(M_PI / 8), M_PI / 2, true}, {std::tan(3 * M_PI / 8), 3 * M_PI / 2, false},
                             {0.01, 4 * std::atan(0.01), false}};
  const AcGePoint2d start(1, 2), end(4, 6);
  for (const BulgeCase& c : cases) {
    const AcGeCircArc2d arc(start, end, c.bulge, /*bulgeFlag=*/false);
    // The end angle stays above the start angle for clockwise arcs too, so the difference is the
    // sweep in both directions.
    EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, 1e-12) << c.bulge;
    EXPECT_EQ(arc.isClockWise(), c.clockWise) << c.bulge;
    EXPECT_TRUE(arc.startPoint().isEqualTo(start, kTight)) << c.bulge;
    EXPECT_TRUE(arc.endPoint().isEqualTo(end, kTight)) << c.bulge;
    EXPECT_NEAR(std::tan((arc.endAng() - arc.startAng()) / 4), std::fabs(c.bulge), 1e-12);
  }
}

TEST(GeCircArc2d, BulgeOneIsACounterClockwiseHalfCircle) {
  const AcGeCircArc2d arc(AcGePoint2d(1, 0), AcGePoint2d(-1, 0), 1.0, /*bulgeFlag=*/false);
  AcGePoint2dArray samples;
  arc.getSamplePoints(3, samples);
  ASSERT_EQ(samples.length(), 3);
  EXPECT_TRUE(samples[1].isEqualTo(AcGePoint2d(0, 1), kTight));
  EXPECT_TRUE(arc.center().isEqualTo(AcGePoint2d(0, 0), kTight));
  // Height form: a height of 1 over the chord of 2 is the same half circle.
  const AcGeCircArc2d byHeight(AcGePoint2d(1, 0), AcGePoint2d(-1, 0), 1.0, /*bulgeFlag=*/true);
  // From height h and half chord c the radius is (c² + h²) / 2h, here (1 + 1) / 2 = 1.
  EXPECT_NEAR(byHeight.radius(), 1.0, 1e-12);
}

TEST(GeCircArc2d, ZeroBulgeGivesNoSamples) {
  const AcGeCircArc2d flat(AcGePoint2d(0, 0), AcGePoint2d(1, 0), 0.0, /*bulgeFlag=*/false);
  // A bulge of 0 is a straight chord with no circle behind it; sampling then gives an empty array,
  // not points along the chord.
  EXPECT_TRUE(flat.isDegenerate());
  AcGePoint2dArray samples;
  flat.getSamplePoints(3, samples);
  EXPECT_EQ(samples.length(), 0);
}

TEST(GeCircArc2d, ThreePointsTangentAndLineIntersection) {
  // Passing through (0, -1) makes this the lower half, run clockwise, so the tangent at its start
  // points down.
  const AcGeCircArc2d arc(AcGePoint2d(1, 0), AcGePoint2d(0, -1), AcGePoint2d(-1, 0));
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_TRUE(arc.isOn(AcGePoint2d(0, -1), kTight));
  EXPECT_FALSE(arc.isOn(AcGePoint2d(0, 1), kTight));
  AcGeLine2d tangent;
  ASSERT_TRUE(arc.tangent(AcGePoint2d(1, 0), tangent));
  EXPECT_TRUE(tangent.direction().isCodirectionalTo(AcGeVector2d(0, -1)));
  int n = 0;
  AcGePoint2d p1, p2;
  // The line meets the full circle at two opposite points; only the lower right one is on the arc.
  ASSERT_TRUE(arc.intersectWith(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(1, -1)), n, p1, p2));
  ASSERT_EQ(n, 1);
  EXPECT_TRUE(p1.isEqualTo(AcGePoint2d(M_SQRT1_2, -M_SQRT1_2), kTight));
  // The centre is equally far from the whole arc, so this pins down the choice: the start point.
  EXPECT_TRUE(arc.closestPointTo(AcGePoint2d(0, 0)).isEqualTo(AcGePoint2d(1, 0)));
}

}  // namespace
