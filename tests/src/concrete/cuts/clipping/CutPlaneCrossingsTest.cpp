// The free pieces of a spatial bar's clipping: crossings of arcs and segments with a plane,
// the split of an arc at its crossings and the point between two points of an arc.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "concrete/cuts/clipping/CutPlaneCrossings.h"

namespace cut_plane_crossings_test {

// The normal points to +z, so below the plane means negative z in the cases that use it.
const AcGePlane kGround(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0));
// This is the sine and cosine of 45 degrees, used to place points halfway along a quarter circle.
const double kHalf = std::sqrt(0.5);

void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

AcGePoint3dArray Points(const std::vector<AcGePoint3d>& points) {
  AcGePoint3dArray array;
  for (const AcGePoint3d& point : points) array.append(point);
  return array;
}

// Angles are in radians on a unit circle about the origin, counted from the x axis.
struct PointBetweenCase {
  const char* name;
  double startAngle;
  double endAngle;
  AcGePoint3d expected;
};

TEST(ArcPointBetween, TakesTheCandidateOnTheSubArcAndTheMiddleOfAHalfCircle) {
  // The line from the centre through the chord's middle meets the circle at two candidates. For
  // the quarter arc the near one, at 45 degrees, lies on the arc. For three quarters the near one
  // is at 315 degrees, off the arc, so the opposite one at 135 is taken. A half circle's chord
  // passes through the centre and gives no direction, so the arc's own middle is expected.
  const PointBetweenCase cases[] = {
      {"quarter arc: towards the chord", 0.0, std::numbers::pi / 2.0, {kHalf, kHalf, 0.0}},
      {"three quarters: away from the chord", 0.0, 1.5 * std::numbers::pi, {-kHalf, kHalf, 0.0}},
      {"half circle: the arc's middle", 0.0, std::numbers::pi, {0.0, 1.0, 0.0}},
  };
  for (const PointBetweenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AcGeCircArc3d arc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, c.startAngle,
                            c.endAngle);
    ExpectPoint(ArcPointBetween(arc, arc.startPoint(), arc.endPoint(), AcGePoint3d::kOrigin, 1.0), c.expected);
  }
}

TEST(SegmentPlaneCrossing, SplitsOnlyBetweenTheEndsAndNotBelowTheMargin) {
  struct Case {
    const char* name;
    AcGePoint3d start, end;
    // 1 means one crossing was found, -1 that the segment starts below and does not get past the
    // margin, and 0 that it starts on or above the plane.
    int answer;
  };
  const Case cases[] = {
      {"crossing", {0, 0, -5}, {10, 0, 5}, 1},
      {"wholly below", {0, 0, -5}, {10, 0, -1}, -1},
      {"ends 0.0005 above", {0, 0, -5}, {10, 0, 0.0005}, -1},
      {"ends 0.002 above", {0, 0, -5}, {10, 0, 0.002}, 1},
      {"starts on the plane", {0, 0, 0}, {10, 0, 5}, 0},
      {"wholly above", {0, 0, 1}, {10, 0, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3dArray crossings;
    EXPECT_EQ(SegmentPlaneCrossing(kGround, c.start, c.end, crossings), c.answer);
    // A point is handed back only with answer 1; after 0 or -1 the list stays empty.
    ASSERT_EQ(crossings.length(), c.answer == 1 ? 1 : 0);
    if (c.answer == 1) {
      EXPECT_NEAR(crossings[0].z, 0.0, 1e-12);
    }
  }
  AcGePoint3dArray crossings;
  // The loop checks just the crossing's height. Here its place along the segment is checked too:
  // from -5 to 5 the plane is met halfway, at x = 5.
  SegmentPlaneCrossing(kGround, {0, 0, -5}, {10, 0, 5}, crossings);
  ExpectPoint(crossings[0], {5, 0, 0});
}

TEST(ArcPlaneCrossings, CountsTheMeetingsAndTellsAnArcLyingInThePlane) {
  // The marker point shows whether old contents are dropped: the list must hold exactly the two
  // crossings afterwards.
  AcGePoint3dArray crossings = Points({{7, 7, 7}});
  // A half circle over the plane, centre (0, 0, -5), radius 10: it meets z = 0 twice.
  EXPECT_EQ(ArcPlaneCrossings(kGround, {-10, 0, -5}, {0, 0, 5}, {10, 0, -5}, crossings), 2);
  ASSERT_EQ(crossings.length(), 2);
  // The two crossings may come in either order, so only their distance from x = 0 and their
  // symmetry are checked. SplitArcAtCrossings does its own ordering.
  EXPECT_NEAR(std::fabs(crossings[0].x), std::sqrt(75.0), 1e-9);
  EXPECT_NEAR(crossings[0].x + crossings[1].x, 0.0, 1e-9);
  // Only its rising half: once.
  EXPECT_EQ(ArcPlaneCrossings(kGround, {-10, 0, -5}, {-kHalf * 10, 0, kHalf * 10 - 5}, {0, 0, 5}, crossings), 1);
  // Parallel to the plane: -1 within 0.001 of it (the list is left alone), 0 farther away.
  crossings = Points({{7, 7, 7}});
  // Equal heights for the three points make the arc's plane parallel to the ground; 0.0009 falls
  // just inside the 0.001 limit.
  EXPECT_EQ(ArcPlaneCrossings(kGround, {-1, 0, 0.0009}, {0, 1, 0.0009}, {1, 0, 0.0009}, crossings), -1);
  EXPECT_EQ(crossings.length(), 1);
  EXPECT_EQ(ArcPlaneCrossings(kGround, {-1, 0, 0.002}, {0, 1, 0.002}, {1, 0, 0.002}, crossings), 0);
}

TEST(SplitArcAtCrossings, SplitsAtInnerCrossingsInArcOrder) {
  // The upper half circle from (10, 0, 0) over (0, 10, 0) to (-10, 0, 0).
  const AcGePoint3d start(10, 0, 0), middle(0, 10, 0), end(-10, 0, 0);
  // These lie at 45 and 135 degrees on the arc, which runs from 0 to 180.
  const AcGePoint3d early(10 * kHalf, 10 * kHalf, 0), late(-10 * kHalf, 10 * kHalf, 0);
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> crossings;
    int answer;
    std::vector<AcGePoint3d> splitAt;
  };
  // The answer is the number of points to put between the arc's start and end: 0 without an inner
  // crossing, otherwise 2n + 1 for n of them. One crossing gives middle, split, middle; two give
  // five points.
  const Case cases[] = {
      {"none", {}, 0, {}},
      {"one at the start", {start}, 0, {}},
      {"both at the ends", {end, start}, 0, {}},
      {"one inner", {early}, 3, {early}},
      {"the first at an end is dropped", {end, late}, 3, {late}},
      {"two, ordered along the arc", {late, early}, 5, {early, late}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The marker must be gone even when the answer is 0, as the length check below demands.
    AcGePoint3dArray pieces = Points({{1, 2, 3}});
    ASSERT_EQ(SplitArcAtCrossings(start, middle, end, Points(c.crossings), pieces), c.answer);
    ASSERT_EQ(pieces.length(), c.answer);
    // Split points sit at the odd indices, with the middles of the new arcs around them.
    for (int k = 0; k < static_cast<int>(c.splitAt.size()); ++k) ExpectPoint(pieces[2 * k + 1], c.splitAt[k]);
    // Every piece lies on the arc, in order along it.
    double lastAngle = -1.0;
    for (int k = 0; k < pieces.length(); ++k) {
      EXPECT_NEAR(pieces[k].distanceTo(AcGePoint3d::kOrigin), 10.0, 1e-9);
      const double angle = std::atan2(pieces[k].y, pieces[k].x);
      // The points lie strictly between 0 and 180 degrees, so atan2 grows along the arc without a
      // jump, and starting from -1 lets the first one pass.
      EXPECT_GT(angle, lastAngle);
      lastAngle = angle;
    }
  }
  AcGePoint3dArray pieces;
  SplitArcAtCrossings(start, middle, end, Points({early}), pieces);
  // Split at 45 degrees, the first piece spans 0 to 45, so its middle is at 22.5 degrees, or pi/8.
  ExpectPoint(pieces[0], AcGePoint3d(10 * std::cos(std::numbers::pi / 8), 10 * std::sin(std::numbers::pi / 8), 0));
}

TEST(FirstCrossing, AppendsTheFirstOrAnswersFalse) {
  AcGePoint3dArray output = Points({{9, 9, 9}});
  EXPECT_FALSE(FirstCrossing(AcGePoint3dArray(), output));
  EXPECT_TRUE(FirstCrossing(Points({{1, 0, 0}, {2, 0, 0}}), output));
  // The marker plus one point: the empty list added nothing, and of the two crossings only the
  // first was appended.
  ASSERT_EQ(output.length(), 2);
  EXPECT_EQ(output[1], AcGePoint3d(1, 0, 0));
}

}  // namespace cut_plane_crossings_test
