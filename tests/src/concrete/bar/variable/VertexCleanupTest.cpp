// The clean-up of shape data before a definition is made from it, the side point of a shape
// and the end directions in the frames of the end segments.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "concrete/bar/variable/BarVertexCleanup.h"
#include "db/AcDbDatabase.h"
#include "ed/AcEdView.h"
#include "src/concrete/bar/definition/core/BarDefinitionFixture.h"

namespace {

using bardef_test::PlainVertex;

constexpr double kPi = 3.14159265358979323846;

// arcStart marks the first of three vertices that give an arc by its start, a point on it and its
// end. Left out of a case's braces it is false, which makes the vertex a straight one.
struct ShapePoint {
  AcGePoint3d point;
  bool arcStart = false;
};

MoRcBarVertexArray Shape(std::initializer_list<ShapePoint> points) {
  MoRcBarVertexArray vertices;
  for (const ShapePoint& p : points) vertices.append(PlainVertex(p.point, p.arcStart));
  return vertices;
}

// The angle runs counter-clockwise from X in the XY plane about the origin. OnCircle(100, 90) is
// (0, 100, 0) up to rounding, since the cosine does not come out as exactly 0; the points are
// therefore compared with isEqualTo and not bit by bit.
AcGePoint3d OnCircle(double radius, double degrees) {
  return AcGePoint3d(radius * std::cos(degrees * kPi / 180.0), radius * std::sin(degrees * kPi / 180.0), 0.0);
}

std::vector<AcGePoint3d> PointsOf(const MoRcBarVertexArray& vertices) {
  std::vector<AcGePoint3d> points;
  for (int i = 0; i < vertices.length(); ++i) points.push_back(vertices.at(i)->point);
  return points;
}

// vertices is both the input and the result: CleanBarVertices edits the array in place, and
// remaining is what must be left in it. That is why the loop over the cases takes them by
// non-const reference.
struct CleanupCase {
  const char* name;
  MoRcBarVertexArray vertices;
  double minimumLength;
  bool expected;
  std::vector<AcGePoint3d> remaining;
};

TEST(CleanBarVerticesTest, DropsShortEndsStraightInnerVerticesAndJoinsArcsOfOneCircle) {
  const AcGePoint3d a = OnCircle(100, 0), b = OnCircle(100, 22.5), c = OnCircle(100, 45), d = OnCircle(100, 67.5),
                    e = OnCircle(100, 90);
  const AcGePoint3d h1 = OnCircle(100, 90), h2 = OnCircle(100, 180), h3 = OnCircle(100, 270);
  std::vector<CleanupCase> cases;
  // The array is checked on refusal too: the call returns false and still leaves the one remaining
  // vertex, so a caller cannot count on its input being unchanged after a failure.
  cases.push_back({"two vertices 0.5 apart: the first goes, too few remain", Shape({{{0, 0, 0}}, {{0.5, 0, 0}}}), 1.0,
                   false, {{0.5, 0, 0}}});
  // The first segment is 1 long and the minimum is 1.0, so this case fixes that a length equal to
  // the minimum already counts as short. With a strict comparison all three vertices would stay.
  cases.push_back({"a first segment exactly as long as the minimum goes",
                   Shape({{{0, 0, 0}}, {{1, 0, 0}}, {{1, 100, 0}}}), 1.0, true, {{1, 0, 0}, {1, 100, 0}}});
  // At the end of the bar it is the last vertex that goes: the last segment is 0.5 long, and the
  // bar then ends at (100, 0, 0).
  cases.push_back({"a short last segment goes", Shape({{{0, 0, 0}}, {{100, 0, 0}}, {{100, 0.5, 0}}}), 1.0, true,
                   {{0, 0, 0}, {100, 0, 0}}});
  // (50, 0, 0) lies between its neighbours on the X axis and goes. (100, 0, 0) stays, as the bar
  // turns there towards Y.
  cases.push_back({"a straight vertex on one line with its neighbours goes",
                   Shape({{{0, 0, 0}}, {{50, 0, 0}}, {{100, 0, 0}}, {{100, 100, 0}}}), 1.0, true,
                   {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}});
  cases.push_back({"a corner stays", Shape({{{0, 0, 0}}, {{100, 0, 0}}, {{100, 100, 0}}}), 1.0, true,
                   {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}});
  // The arcs run 0 to 45 and 45 to 90 degrees and share c. The joined arc keeps a as its start and
  // b as its middle point and takes e as its end; b at 22.5 degrees is not halfway, but any point
  // between the ends fixes the same arc.
  cases.push_back({"two arcs of one circle become one",
                   Shape({{a, true}, {b}, {c, true}, {d}, {e}}), 1.0, true, {a, b, e}});
  // The first arc runs from -90 through 0 to 90 degrees, the second from 90 through 180 to 270,
  // and 270 is the place where the first began. A joined arc would have equal start and end
  // points, and three points of which two coincide give no circle.
  cases.push_back({"two half circles of one circle stay two (they would close)",
                   Shape({{OnCircle(100, -90), true}, {OnCircle(100, 0)}, {h1, true}, {h2}, {h3}}), 1.0, true,
                   {OnCircle(100, -90), OnCircle(100, 0), h1, h2, h3}});
  // d and e are moved to twice their distance from c, so the second arc has radius 200 and touches
  // the first circle at c. The arcs meet without a corner, yet they must stay apart because their
  // circles differ.
  cases.push_back({"arcs of different circles stay",
                   Shape({{a, true}, {b}, {c, true}, {c + (d - c) * 2.0}, {c + (e - c) * 2.0}}), 1.0, true,
                   {a, b, c, c + (d - c) * 2.0, c + (e - c) * 2.0}});
  for (CleanupCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(CleanBarVertices(test.vertices, test.minimumLength), test.expected);
    const std::vector<AcGePoint3d> points = PointsOf(test.vertices);
    // The sizes must agree before the loop below, which indexes remaining by the positions of
    // points.
    ASSERT_EQ(points.size(), test.remaining.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_TRUE(points[i].isEqualTo(test.remaining[i])) << "vertex " << i;
    }
  }
}

TEST(CleanBarVerticesTest, AJoinedArcKeepsItsStartMarkAndSweepsBoth) {
  // The straight vertex in front puts the first arc at index 1, so the join is tried away from the
  // start of the array. The arcs run 0 to 60 and 60 to 90 degrees; joined they leave the straight
  // vertex and the points at 0, 30 and 90 degrees.
  MoRcBarVertexArray vertices = Shape({{{-100, 0, 0}}, {OnCircle(100, 0), true}, {OnCircle(100, 30)},
                                       {OnCircle(100, 60), true}, {OnCircle(100, 75)}, {OnCircle(100, 90)}});
  ASSERT_TRUE(CleanBarVertices(vertices, 1.0));
  ASSERT_EQ(vertices.length(), 4);
  EXPECT_TRUE(vertices.at(1)->arcStart);
  // An arc through the three vertices must sweep 90 degrees. Had the second arc been lost, its end
  // would be at 60 degrees and the sweep a third of pi.
  const AcGeCircArc3d joined(vertices.at(1)->point, vertices.at(2)->point, vertices.at(3)->point);
  EXPECT_NEAR(joined.endAng() - joined.startAng(), kPi / 2.0, 1e-9);
}

struct SideCase {
  const char* name;
  MoRcBarVertexArray vertices;
  AcGePoint3d expected;
};

TEST(ShapeSidePointTest, LeftOfTwoDifferentVerticesElseTheFixedPoint) {
  std::vector<SideCase> cases;
  // Left is seen from above, with Z up: the direction (1, 0, 0) has (0, 1, 0) on its left, and one
  // unit that way from the middle (5, 0, 0) is (5, 1, 0). Along -Y the left is +X, which gives (1,
  // 5, 0) below.
  cases.push_back({"two vertices along X: one unit to the left of the middle",
                   Shape({{{0, 0, 0}}, {{10, 0, 0}}}), {5, 1, 0}});
  cases.push_back({"two vertices along -Y", Shape({{{0, 10, 0}}, {{0, 0, 0}}}), {1, 5, 0}});
  // A bar along Z has no left in the XY plane, so its vertices give the fixed point even though
  // they differ.
  cases.push_back({"two vertices along Z", Shape({{{0, 0, 0}}, {{0, 0, 10}}}), {1, 1, 0}});
  cases.push_back({"two equal vertices", Shape({{{3, 3, 0}}, {{3, 3, 0}}}), {1, 1, 0}});
  cases.push_back({"three vertices", Shape({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}}), {1, 1, 0}});
  for (const SideCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_TRUE(ShapeSidePoint(test.vertices).isEqualTo(test.expected));
  }
}

struct FrameCase {
  const char* name;
  AcGeVector3d start;
  AcGeVector3d end;
  AcGeVector3d expectedStart;
  AcGeVector3d expectedEnd;
};

TEST(EndDirectionsInShapeFramesTest, DirectionsAreTakenIntoTheEndSegmentsFrames) {
  // Start frame: x (1,0,0), y (0,1,0); end frame: x (-1,0,0) back along the bar, y (0,1,0)
  // towards the side point, z (0,0,-1).
  const FrameCase cases[] = {
      {"along the bar", {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
      {"to the side", {0, 2, 0}, {0, 3, 0}, {0, 1, 0}, {0, 1, 0}},
      {"up", {0, 0, 5}, {0, 0, 5}, {0, 0, 1}, {0, 0, -1}},
  };
  for (const FrameCase& test : cases) {
    SCOPED_TRACE(test.name);
    MoRcBarVertexArray bar = Shape({{{0, 0, 0}}, {{10, 0, 0}}});
    // The directions are copied because the call overwrites its arguments with the result. The
    // result has unit length: (0, 2, 0) lies along the start frame's y and comes back as (0, 1,
    // 0), and (0, 0, 5) against the end frame's z comes back as (0, 0, -1).
    AcGeVector3d start = test.start;
    AcGeVector3d end = test.end;
    EndDirectionsInShapeFrames(start, end, bar, /*fromWorld=*/false, /*keepWorld=*/false);
    EXPECT_TRUE(start.isEqualTo(test.expectedStart)) << start.x << " " << start.y << " " << start.z;
    EXPECT_TRUE(end.isEqualTo(test.expectedEnd)) << end.x << " " << end.y << " " << end.z;
  }
}

TEST(EndDirectionsInShapeFramesTest, TheNextSegmentGivesTheSideOfAnAngledBar) {
  // An L turning right (towards -Y): the start frame's y follows the second leg.
  MoRcBarVertexArray bar = Shape({{{0, 0, 0}}, {{10, 0, 0}}, {{10, -10, 0}}});
  // (0, -1, 0) points along the second leg, which is the y of the start frame here, so the
  // expected result is (0, 1, 0). With the y of a lone segment along X, which points to +Y, the
  // sign would be reversed.
  AcGeVector3d start(0, -1, 0);
  AcGeVector3d end(0, 0, 1);
  EndDirectionsInShapeFrames(start, end, bar, false, false);
  EXPECT_TRUE(start.isEqualTo(AcGeVector3d(0, 1, 0)));
  // End frame: x (0,1,0) back up the second leg, y (-1,0,0) towards the first leg, z (0,0,1).
  EXPECT_TRUE(end.isEqualTo(AcGeVector3d(0, 0, 1)));
}

struct WorldCase {
  const char* name;
  bool fromWorld;
  bool keepWorld;
  AcGeVector3d expected;
};

TEST(EndDirectionsInShapeFramesTest, WorldDirectionsAreTurnedIntoTheUcsFirstUnlessKept) {
  // A working drawing for the UCS, left again on every path.
  struct WorkingDrawing {
    AcDbDatabase drawing;
    WorkingDrawing() { acdbHostApplicationServices()->setWorkingDatabase(&drawing); }
    // The destructor body runs before the member drawing is destroyed, so the host has let go of
    // the database by the time it ends. A destructor is needed because a failing ASSERT returns
    // from the test at once.
    ~WorkingDrawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  } working;
  // The UCS turned a quarter about Z: its X is world Y.
  AcGeMatrix3d ucs;
  ucs.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
  const WorldCase cases[] = {
      {"from world: world Y is the UCS's X, along the bar", true, false, {1, 0, 0}},
      {"from world, kept: world Y stays, to the side", true, true, {0, 1, 0}},
      {"not from world: taken as given", false, false, {0, 1, 0}},
  };
  for (const WorldCase& c : cases) {
    SCOPED_TRACE(c.name);
    MoRcBarVertexArray bar = Shape({{{0, 0, 0}}, {{10, 0, 0}}});
    // In the UCS set above, world Y becomes (1, 0, 0), which the bar's start frame leaves as it
    // is. Without the turn the vector stays (0, 1, 0), the side direction of a bar along X, so the
    // two outcomes cannot be confused.
    AcGeVector3d start(0, 1, 0);
    AcGeVector3d end(0, 0, 1);
    EndDirectionsInShapeFrames(start, end, bar, c.fromWorld, c.keepWorld);
    EXPECT_TRUE(start.isEqualTo(c.expected)) << start.x << " " << start.y << " " << start.z;
  }
}

}  // namespace
