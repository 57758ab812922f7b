// Where lines cross bar paths: the first crossing, every crossing in segment order, the
// crossing seen along the path's normal, and the path's direction at a point.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "PolylineFixtures.h"
#include "concrete/bar/polylines/PolylineIntersections.h"
#include "concrete/bar/polylines/PolylineTangents.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

using shapes_test::makePolyline;

// Sends lines across one hooked path of two straight segments and a half circle, and compares the
// crossings with points worked out by hand. The same path serves the search for the first
// crossing, the collection of all crossings, the crossing seen along the path's normal, and the
// direction at a point. Outputs are filled with marker values first in most checks, so the tests
// also fix what a miss leaves unwritten.
const AcGeTol kCrossingTol(1e-9, 1e-9);
// Far from the path, so it cannot be taken for a crossing.
const AcGePoint3d kNotWritten(-99, -99, -99);

// From (5, −6) up to (5, 0), along X to (10, 0), then a half circle below the X axis to
// (20, 0) (centre (15, 0), radius 5).
std::unique_ptr<AcDbPolyline> hookedPath() { return makePolyline({{5, -6, 0}, {5, 0, 0}, {10, 0, 1}, {20, 0, 0}}); }

void expectPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected, const char* name) {
  // The loop below indexes by the expected size, so a shorter list has to stop here. ASSERT leaves
  // only this helper; the calling test goes on.
  ASSERT_EQ(actual.length(), static_cast<int>(expected.size())) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const AcGePoint3d& p = actual[static_cast<int>(i)];
    EXPECT_TRUE(p.isEqualTo(expected[i], kCrossingTol)) << name << ", point " << i << ": " << p.x << ", " << p.y << ", "
                                                        << p.z;
  }
}

TEST(IntersectLineWithPolyline, TheFirstSegmentThatMeetsTheLine) {
  struct Case {
    const char* name;
    // Held through the base class because the cases mix infinite lines with bounded segments, and
    // the bounds decide several results.
    std::unique_ptr<AcGeLinearEnt3d> line;
    bool closed;
    Adesk::Int32 found;
    AcGePoint3d point;
    std::optional<AcGePoint3d> second;  // none: not looked at
    // Written only when an arc is hit, as 1 or 2; a straight segment or a miss leaves it at -1.
    int count;
  };
  // Filled by push_back because a Case owns its line and cannot be copied out of an initializer
  // list.
  std::vector<Case> cases;
  // The line also cuts the arc at x = 11 and x = 19, but the search ends at the first segment that
  // is met, so only (5, -3, 0) is reported.
  cases.push_back({"a line across the first straight segment and the arc",
                   std::make_unique<AcGeLine3d>(AcGePoint3d(0, -3, 0), AcGeVector3d(1, 0, 0)), false, 1,
                   AcGePoint3d(5, -3, 0), kNotWritten, -1});
  // Starting at x = 8 skips the first segment. The line is 3 below the arc's centre, so the points
  // lie sqrt(25 - 9) = 4 to either side of x = 15.
  cases.push_back({"a segment reaching the arc only",
                   std::make_unique<AcGeLineSeg3d>(AcGePoint3d(8, -3, 0), AcGePoint3d(30, -3, 0)), false, 1,
                   AcGePoint3d(11, -3, 0), AcGePoint3d(19, -3, 0), 2});
  cases.push_back({"a segment short of the path",
                   std::make_unique<AcGeLineSeg3d>(AcGePoint3d(6, -3, 0), AcGePoint3d(9, -3, 0)), false, 0,
                   kNotWritten, kNotWritten, -1});
  // At x = 12 the arc is at y = -4 and the closing segment, from (20, 0) to (5, -6), at y = -6 + 7
  // * 0.4 = -3.2. The line reaches both, and the arc wins because the closing segment comes last.
  cases.push_back({"the arc before the closing segment",
                   std::make_unique<AcGeLineSeg3d>(AcGePoint3d(12, -4.5, 0), AcGePoint3d(12, 3, 0)), true, 1,
                   AcGePoint3d(12, -4, 0), std::nullopt, 1});
  // Running from y = -3.5 to y = -2, the line stays clear of the arc at y = -4 and meets only the
  // closing segment at y = -3.2.
  cases.push_back({"the closing segment alone",
                   std::make_unique<AcGeLineSeg3d>(AcGePoint3d(12, -3.5, 0), AcGePoint3d(12, -2, 0)), true, 1,
                   AcGePoint3d(12, -3.2, 0), kNotWritten, -1});
  cases.push_back({"an open path has no closing segment",
                   std::make_unique<AcGeLineSeg3d>(AcGePoint3d(12, -3.5, 0), AcGePoint3d(12, -2, 0)), false, 0,
                   kNotWritten, kNotWritten, -1});
  for (const Case& c : cases) {
    // A new path for each case, since the next line changes whether it is closed.
    auto path = hookedPath();
    path->setClosed(c.closed);
    AcGePoint3d point = kNotWritten;
    AcGePoint3d second = kNotWritten;
    int count = -1;
    EXPECT_EQ(IntersectLineWithPolyline(*c.line, path.get(), point, second, &count), c.found) << c.name;
    EXPECT_TRUE(point.isEqualTo(c.point, AcGeTol(1e-6, 1e-6))) << c.name << ": " << point.x << ", " << point.y;
    if (c.second) {
      EXPECT_TRUE(second.isEqualTo(*c.second, kCrossingTol)) << c.name;
    }
    EXPECT_EQ(count, c.count) << c.name;
  }
  AcGePoint3d point;
  EXPECT_EQ(IntersectLineWithPolyline(AcGeLine3d(), nullptr, point, point, nullptr), 0);
}

TEST(IntersectLineWithPolylineAll, EveryCrossingInSegmentOrderArcPointsNearerFirst) {
  const auto path = hookedPath();
  // Running against the path: the arc's points come from the line nearer-last, and are put
  // nearer-first from the arc's first vertex (10, 0).
  const AcGeLine3d backwards(AcGePoint3d(0, -3, 0), AcGeVector3d(-1, 0, 0));
  AcGePoint3dArray points;
  EXPECT_EQ(IntersectLineWithPolylineAll(backwards, path.get(), points), 1);
  expectPoints(points, {{5, -3, 0}, {11, -3, 0}, {19, -3, 0}}, "backwards line");

  AcGePoint3dArray kept;
  kept.append(AcGePoint3d(1, 2, 3));
  const AcGeLine3d missing(AcGePoint3d(0, 9, 0), AcGeVector3d(1, 0, 0));
  // The result tells whether the list holds points after the call, not whether this call found
  // any. Crossings are added behind what is there, so a caller who wants to know about one line
  // must pass an empty list.
  EXPECT_EQ(IntersectLineWithPolylineAll(missing, path.get(), kept), 1) << "the list was not empty";
  expectPoints(kept, {{1, 2, 3}}, "nothing appended");
  AcGePoint3dArray none;
  EXPECT_EQ(IntersectLineWithPolylineAll(missing, path.get(), none), 0);
  EXPECT_EQ(IntersectLineWithPolylineAll(backwards, nullptr, none), 0);
}

TEST(ProjIntersectLineWithPolyline, SeenAlongTheNormalThePointLiesOnTheLine) {
  struct Case {
    const char* name;
    AcGeLine3d line;
    Adesk::Int32 found;
    AcGePoint3d point;
  };
  // The answer takes x and y from the crossing seen from above and z from the line itself. In the
  // second case the line starts at (8, -9, 4), reaches y = 0 after 9 steps of (0, 1, 2), and is
  // then at z = 4 + 18 = 22.
  const Case cases[] = {
      {"above the first straight segment", AcGeLine3d(AcGePoint3d(0, -2, 7), AcGeVector3d(1, 0, 0)), 1, {5, -2, 7}},
      {"above the second straight segment", AcGeLine3d(AcGePoint3d(8, -9, 4), AcGeVector3d(0, 1, 2)), 1, {8, 0, 22}},
      {"above the arc", AcGeLine3d(AcGePoint3d(15, -9, 4), AcGeVector3d(0, 1, 0)), 1, {15, -5, 4}},
      {"beside every segment", AcGeLine3d(AcGePoint3d(25, -9, 4), AcGeVector3d(0, 1, 0)), 0, kNotWritten},
  };
  const auto path = hookedPath();
  for (const Case& c : cases) {
    AcGePoint3d point = kNotWritten;
    EXPECT_EQ(ProjIntersectLineWithPolyline(c.line, path.get(), point), c.found) << c.name;
    EXPECT_TRUE(point.isEqualTo(c.point, AcGeTol(1e-6, 1e-6))) << c.name << ": " << point.x << ", " << point.y << ", "
                                                               << point.z;
    AcGePoint3d spatial = kNotWritten;
    AcGePoint3d second = kNotWritten;
    // The same lines find nothing in space, so the hits above come from looking along the normal.
    // The count pointer may be null.
    EXPECT_EQ(IntersectLineWithPolyline(c.line, path.get(), spatial, second, nullptr), 0)
        << c.name << ": in space the line passes above the path";
  }
  AcGePoint3d point;
  EXPECT_EQ(ProjIntersectLineWithPolyline(cases[0].line, nullptr, point), 0);
}

TEST(GetPolylineTangentAtPoint, OnALineOnAnArcAndOffThePath) {
  struct Case {
    const char* name;
    AcGePoint3d point;
    Acad::ErrorStatus status;
    AcGeVector3d tangent;
  };
  const AcGeVector3d kUnsetVector(7, 7, 7);
  // A straight segment gives its end minus its start, unscaled, so the length is 6; an arc gives a
  // unit vector against the travel. At (5, 0, 0) two segments meet, and the first answers (0, 6,
  // 0) where the second would give (5, 0, 0).
  const Case cases[] = {
      {"a straight segment: start to end", {5, -2, 0}, Acad::eOk, {0, 6, 0}},
      {"a shared vertex: the first segment holding it", {5, 0, 0}, Acad::eOk, {0, 6, 0}},
      {"the bottom of the arc: against the travel", {15, -5, 0}, Acad::eOk, {-1, 0, 0}},
      {"the arc's end", {20, 0, 0}, Acad::eOk, {0, -1, 0}},
      {"off the path", {4, 1, 0}, Acad::ePointNotOnEntity, kUnsetVector},
  };
  const auto path = hookedPath();
  for (const Case& c : cases) {
    // A point off the path must leave this value in place.
    AcGeVector3d tangent = kUnsetVector;
    EXPECT_EQ(GetPolylineTangentAtPoint(path.get(), c.point, tangent), c.status) << c.name;
    EXPECT_TRUE(tangent.isEqualTo(c.tangent, AcGeTol(1e-6, 1e-6)))
        << c.name << ": " << tangent.x << ", " << tangent.y << ", " << tangent.z;
  }
  AcGeVector3d tangent;
  // A missing path has a status of its own, distinct from the one for a point that is not on the
  // path.
  EXPECT_EQ(GetPolylineTangentAtPoint(nullptr, AcGePoint3d::kOrigin, tangent), status::kRefusedOrUnavailable);
}

}  // namespace
