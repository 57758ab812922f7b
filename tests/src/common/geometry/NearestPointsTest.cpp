// Nearest points with directions on 2-D segments and arcs, including the degenerate inputs,
// a point at the arc's centre and points beyond the arc's angular range.
#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestSupport.h"
#include "common/geometry/Angles.h"
#include "common/geometry/NearestPoints.h"

namespace {

using geometry_testing::kTight;

// Checks the two nearest-point functions with tables of query points, comparing the point found
// and its direction with the expected ones within kTight. After each table a shape with no extent
// is passed in. The outputs are loaded with (7, 7) beforehand, so a refused call can be seen to
// have left them alone.
TEST(NearestPointsTest, SegmentDirectionPointsOutThroughTheNearerEnd) {
  const AcGeLineSeg2d segment(AcGePoint2d(0, 0), AcGePoint2d(10, 0));
  const struct {
    const char* name;
    AcGePoint2d point, nearest;
    AcGeVector2d direction;
  } cases[] = {
      {"nearer the end", {8, 3}, {8, 0}, {1, 0}},
      {"nearer the start", {2, -3}, {2, 0}, {-1, 0}},
      {"exactly the middle keeps start to end", {5, 1}, {5, 0}, {1, 0}},
      {"before the start", {-4, 2}, {0, 0}, {-1, 0}},
      {"beyond the end", {14, 2}, {10, 0}, {1, 0}},
  };
  // The nearest point is held to the segment: (14, 2) gives the end (10, 0), not (14, 0) on the
  // line through it.
  for (const auto& c : cases) {
    AcGePoint2d nearest;
    AcGeVector2d direction;
    ASSERT_TRUE(NearestOnSegment2d(segment, c.point, nearest, direction)) << c.name;
    EXPECT_TRUE(nearest.isEqualTo(c.nearest, kTight)) << c.name;
    EXPECT_TRUE(direction.isEqualTo(c.direction, kTight)) << c.name;
  }
  // Start and end coincide, so there is no direction to give; the call answers false and neither
  // output is written.
  AcGePoint2d untouched(7, 7);
  AcGeVector2d direction(7, 7);
  EXPECT_FALSE(NearestOnSegment2d(AcGeLineSeg2d(AcGePoint2d(1, 1), AcGePoint2d(1, 1)), AcGePoint2d(0, 0), untouched,
                                  direction));
  EXPECT_EQ(untouched, AcGePoint2d(7, 7));
  EXPECT_EQ(direction, AcGeVector2d(7, 7));
}

// Unlike the segment, the arc does not hold the result to its ends. Beyond the start, (3, -1)
// drops onto the tangent x = 2 and gives (2, -1), a point off the arc.
TEST(NearestPointsTest, ArcDirectionFollowsTheArcWhenNearerItsStart) {
  const double pi = rebar::kPi;
  // A counter-clockwise quarter circle of radius 2 from (2, 0) to (0, 2).
  const AcGeCircArc2d arc(AcGePoint2d(0, 0), 2.0, 0.0, pi / 2);
  // Swapping the two values gives the point at 60 degrees, which is past the middle of the
  // quarter. There the counter-clockwise tangent is (-c30, s30), so the expected direction toward
  // the end's side is its reverse, (c30, -s30).
  const double c30 = std::cos(pi / 6), s30 = std::sin(pi / 6);
  const struct {
    const char* name;
    AcGePoint2d point, nearest;
    AcGeVector2d direction;
  } cases[] = {
      {"outside, nearer the start", {3 * c30, 3 * s30}, {2 * c30, 2 * s30}, {-s30, c30}},
      {"inside, nearer the end", {0.5 * s30, 0.5 * c30}, {2 * s30, 2 * c30}, {c30, -s30}},
      {"the centre: the start and its tangent", {0, 0}, {2, 0}, {0, 1}},
      {"beyond the start: projected on its tangent", {3, -1}, {2, -1}, {0, 1}},
      {"beyond the end: projected on its tangent, reversed", {-1, 3}, {-1, 2}, {1, 0}},
  };
  for (const auto& c : cases) {
    AcGePoint2d nearest;
    AcGeVector2d direction;
    ASSERT_TRUE(NearestOnArc2d(arc, c.point, nearest, direction)) << c.name;
    EXPECT_TRUE(nearest.isEqualTo(c.nearest, kTight)) << c.name << ": " << nearest.x << ", " << nearest.y;
    EXPECT_TRUE(direction.isEqualTo(c.direction, kTight)) << c.name << ": " << direction.x << ", " << direction.y;
  }
  // With radius 0 the arc shrinks to its centre, and the call must refuse before storing a point.
  AcGePoint2d untouched(7, 7);
  AcGeVector2d direction(7, 7);
  EXPECT_FALSE(NearestOnArc2d(AcGeCircArc2d(AcGePoint2d(0, 0), 0.0, 0.0, 1.0), AcGePoint2d(1, 1), untouched,
                              direction));
  EXPECT_EQ(untouched, AcGePoint2d(7, 7));
}

}  // namespace
