// Splits and trims at a point: inner points, vertices and the ends of open polylines, arcs
// split with their centre kept, 3-D polylines, and curves split keeping one side.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "PolylineFixtures.h"
#include "concrete/bar/polylines/PolylineLengths.h"
#include "concrete/bar/polylines/PolylineSplitting.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbLine.h"
#include "ge/AcGeCircArc3d.h"

namespace {

using shapes_test::expectVertices;
using shapes_test::makePolyline;
using shapes_test::Vertex;

using Vertices = std::vector<Vertex>;

// Outcome of one split. Either part may be null even when the status is eOk, so the pointers have
// to be tested apart from the status.
struct Parts {
  Acad::ErrorStatus status;
  std::unique_ptr<AcDbPolyline> first;
  std::unique_ptr<AcDbPolyline> second;
};

// Splits with the Z axis as the normal and takes ownership of both parts. The source is passed as
// const and stays the caller's.
Parts split(const AcDbPolyline& polyline, const AcGePoint3d& point, bool reverseFirst = false) {
  AcDbPolyline* first = nullptr;
  AcDbPolyline* second = nullptr;
  const Acad::ErrorStatus status =
      SplitPolylineAtPoint(point, polyline, first, second, AcGeVector3d::kZAxis, reverseFirst);
  return {status, std::unique_ptr<AcDbPolyline>(first), std::unique_ptr<AcDbPolyline>(second)};
}

// The two ends are not treated alike. At the first vertex the split succeeds with the whole path
// as second part, while at the last vertex it fails and gives no parts. A point off the path also
// depends on the kind: an open polyline comes back whole as the first part with eOk, a closed one
// is an error.
TEST(SplitPolylineAtPoint, SplitsAtInnerPointsVerticesAndEnds) {
  struct Case {
    const char* name;
    bool closed;
    AcGePoint3d point;
    bool reverseFirst;
    Acad::ErrorStatus status;
    std::optional<Vertices> first;
    std::optional<Vertices> second;
  };
  // Closed, this path gains the diagonal from (10, 10) back to (0, 0), and (5, 5) lies on its
  // middle. The point (3, 1) is on no side in either form.
  const Vertices path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const Case cases[] = {
      {"inner point of a line",
       false,
       {4, 0, 0},
       false,
       Acad::eOk,
       Vertices{{0, 0, 0}, {4, 0, 0}},
       Vertices{{4, 0, 0}, {10, 0, 0}, {10, 10, 0}}},
      {"inner point, first part reversed",
       false,
       {10, 5, 0},
       true,
       Acad::eOk,
       Vertices{{10, 5, 0}, {10, 0, 0}, {0, 0, 0}},
       Vertices{{10, 5, 0}, {10, 10, 0}}},
      {"inner vertex",
       false,
       {10, 0, 0},
       false,
       Acad::eOk,
       Vertices{{0, 0, 0}, {10, 0, 0}},
       Vertices{{10, 0, 0}, {10, 10, 0}}},
      {"first vertex", false, {0, 0, 0}, false, Acad::eOk, std::nullopt, path},
      {"last vertex", false, {10, 10, 0}, false, Acad::eInvalidInput, std::nullopt, std::nullopt},
      {"on no segment of an open polyline", false, {3, 1, 0}, false, Acad::eOk, path, std::nullopt},
      {"on no segment of a closed polyline", true, {3, 1, 0}, false, Acad::eInvalidInput, std::nullopt, std::nullopt},
      {"closing segment of a closed polyline",
       true,
       {5, 5, 0},
       false,
       Acad::eOk,
       Vertices{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 5, 0}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto polyline = makePolyline(path, c.closed);
    const Parts parts = split(*polyline, c.point, c.reverseFirst);
    EXPECT_EQ(parts.status, c.status);
    // A missing part is as much an expectation as a present one. The check is fatal so that the
    // comparisons below never dereference a null part.
    ASSERT_EQ(parts.first != nullptr, c.first.has_value());
    ASSERT_EQ(parts.second != nullptr, c.second.has_value());
    if (c.first) expectVertices(*parts.first, *c.first);
    if (c.second) expectVertices(*parts.second, *c.second);
    if (parts.first) {
      EXPECT_FALSE(parts.first->isClosed());
    }
    if (parts.second) {
      EXPECT_FALSE(parts.second->isClosed());
    }
  }
}

// Reads one segment as an arc. The type check is not fatal, because a fatal assertion cannot be
// used in a function that returns a value; for a straight segment the test is marked as failed and
// goes on.
AcGeCircArc3d arcOf(const AcDbPolyline& polyline, unsigned int segment) {
  AcGeCircArc3d arc;
  EXPECT_EQ(polyline.segType(segment), AcDbPolyline::kArc);
  polyline.getArcSegAt(segment, arc);
  return arc;
}

// Turns a bulge into its signed sweep in radians, positive when counter-clockwise: bulge 1 gives 4
// · π/4 = π.
double sweepOf(double bulge) { return 4.0 * std::atan(bulge); }

// Sweeps add up over a split, but bulges do not. The half circle cut at its lowest point gives two
// quarter turns with a bulge of about 0.414 each, whose sum of 0.828 is not 1, while π/2 + π/2 is
// π. That is why the bulges are converted before they are compared.
TEST(SplitPolylineAtPoint, AnArcSplitKeepsItsCentreAndRadiusAndItsSweep) {
  struct Case {
    const char* name;
    double bulge;
    AcGePoint3d point;
  };
  // A half circle about (5, 0), radius 5, and quarter arcs, split at points on them.
  // On the quarter arc about (5, 5), radius √50, 250° from its centre.
  const double radius = std::sqrt(50.0);
  // Seen from (5, 5), the arc runs from (0, 0) at 225° to (10, 0) at 315°, so 250° lies on it but
  // off its middle, and the two parts get different sweeps.
  const double at = 250.0 * std::numbers::pi / 180.0;
  const Case cases[] = {
      {"counter-clockwise half circle at its lowest point", 1.0, {5, -5, 0}},
      {"clockwise half circle off its middle", -1.0, {5 - 3, 4, 0}},
      {"counter-clockwise quarter arc",
       std::sqrt(2.0) - 1.0,
       {5 + radius * std::cos(at), 5 + radius * std::sin(at), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The straight leg to (10, 8) makes the second part longer than the first: the split point,
    // the arc's end and this last vertex, three in all.
    const auto polyline = makePolyline({{0, 0, c.bulge}, {10, 0, 0}, {10, 8, 0}});
    // Taken from the unsplit polyline, so the parts are measured against the same arc they came
    // from.
    const AcGeCircArc3d whole = arcOf(*polyline, 0);
    const Parts parts = split(*polyline, c.point);
    ASSERT_EQ(parts.status, Acad::eOk);
    ASSERT_NE(parts.first, nullptr);
    ASSERT_NE(parts.second, nullptr);
    ASSERT_EQ(parts.first->numVerts(), 2u);
    ASSERT_EQ(parts.second->numVerts(), 3u);
    const AcGeCircArc3d before = arcOf(*parts.first, 0);
    const AcGeCircArc3d after = arcOf(*parts.second, 0);
    EXPECT_TRUE(before.center().isEqualTo(whole.center()));
    EXPECT_TRUE(after.center().isEqualTo(whole.center()));
    EXPECT_NEAR(before.radius(), whole.radius(), 1e-9);
    EXPECT_NEAR(after.radius(), whole.radius(), 1e-9);
    double firstBulge = 0.0;
    double secondBulge = 0.0;
    parts.first->getBulgeAt(0, firstBulge);
    parts.second->getBulgeAt(0, secondBulge);
    EXPECT_NEAR(sweepOf(firstBulge) + sweepOf(secondBulge), sweepOf(c.bulge), 1e-9);
    // The first part has to end exactly where it was cut; its second vertex is the split point.
    AcGePoint3d meet;
    parts.first->getPointAt(1, meet);
    EXPECT_TRUE(meet.isEqualTo(c.point));
  }
}

// Both refusals leave the polyline with its old vertices, but for different reasons. At the first
// vertex the split itself works and there is no first part to keep. At the last vertex the split
// already fails, and its eInvalidInput is the status seen here.
TEST(TrimPolylineAtPoint, KeepsTheChosenSideOrLeavesThePolyline) {
  struct Case {
    const char* name;
    AcGePoint3d point;
    bool keepFirst;
    Acad::ErrorStatus status;
    Vertices result;
  };
  const Vertices path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const Case cases[] = {
      {"first side", {10, 4, 0}, true, Acad::eOk, {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}}},
      {"second side", {10, 4, 0}, false, Acad::eOk, {{10, 4, 0}, {10, 10, 0}}},
      {"first vertex keeping the first side", {0, 0, 0}, true, status::kRefusedOrUnavailable, path},
      {"last vertex", {10, 10, 0}, true, Acad::eInvalidInput, path},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ownership is given up before the call and taken again from the pointer as it stands
    // afterwards. That holds whether the object was edited or replaced; a smart pointer kept
    // across the call could free the wrong one.
    AcDbPolyline* polyline = makePolyline(path).release();
    EXPECT_EQ(TrimPolylineAtPoint(c.point, polyline, c.keepFirst), c.status);
    const std::unique_ptr<AcDbPolyline> owned(polyline);
    expectVertices(*polyline, c.result);
  }
}

// Copies the vertices into a vector for comparison. A null polyline adds no points, so a missing
// part reads as an empty list.
std::vector<AcGePoint3d> splitPoints(const AcDb3dPolyline* polyline) {
  AcGePoint3dArray points;
  Get3dPolylineVertices(polyline, points);
  return {points.asArrayPtr(), points.asArrayPtr() + points.length()};
}

// A split point within a segment ends the first part and starts the second, so it appears in both.
// At an existing vertex no extra point is inserted: the middle vertex is shared, and the parts
// have two points each.
TEST(Split3dPolylineAtPoint, SplitsOnASegmentAndAtAVertex) {
  using Points = std::vector<AcGePoint3d>;
  struct Case {
    const char* name;
    AcGePoint3d point;
    bool reverseFirst;
    Points first;
    Points second;
  };
  const Case cases[] = {
      {"on the first segment", {5, 0, 0}, false, {{0, 0, 0}, {5, 0, 0}}, {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}}},
      {"on the first segment, reversed", {5, 0, 0}, true, {{5, 0, 0}, {0, 0, 0}}, {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}}},
      {"at the middle vertex", {10, 0, 0}, false, {{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 10, 0}}},
      {"off the polyline", {3, 3, 3}, false, {{0, 0, 0}, {10, 0, 0}}, {}},
  };
  AcGePoint3dArray corners;
  corners.append(AcGePoint3d(0, 0, 0));
  corners.append(AcGePoint3d(10, 0, 0));
  corners.append(AcGePoint3d(10, 10, 0));
  // One polyline serves all the cases, which works because the split takes it as const and hands
  // out new objects.
  const AcDb3dPolyline polyline(AcDb::k3dSimplePoly, corners, Adesk::kFalse);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDb3dPolyline* first = nullptr;
    AcDb3dPolyline* second = nullptr;
    EXPECT_EQ(Split3dPolylineAtPoint(c.point, polyline, first, second, c.reverseFirst), Acad::eOk);
    // Both parts are owned before the first fatal check, so a mismatch in size does not leak them.
    const std::unique_ptr<AcDb3dPolyline> ownedFirst(first);
    const std::unique_ptr<AcDb3dPolyline> ownedSecond(second);
    const Points firstPoints = splitPoints(first);
    const Points secondPoints = splitPoints(second);
    // Equal sizes are required first, since the loops below index both lists by the expected
    // count.
    ASSERT_EQ(firstPoints.size(), c.first.size());
    ASSERT_EQ(secondPoints.size(), c.second.size());
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_TRUE(firstPoints[i].isEqualTo(c.first[i])) << i;
    for (std::size_t i = 0; i < c.second.size(); ++i) EXPECT_TRUE(secondPoints[i].isEqualTo(c.second[i])) << i;
  }
}

// The curve is split and the pointer is set to the piece that holds the keep point. If the split
// point is off the curve, nothing is cut and the line keeps its full run from 0 to 10. If the keep
// point is on neither piece, the split has already happened and the pointer comes back null, so a
// caller must test it before using the curve.
TEST(SplitCurveKeepingPoint, KeepsThePieceThatHoldsTheKeepPoint) {
  struct Case {
    const char* name;
    AcGePoint3d split;
    AcGePoint3d keep;
    Acad::ErrorStatus status;
    std::optional<std::pair<double, double>> kept;  // start and end x of the line kept
  };
  // The platform's answer for a point off a line, passed through.
  double param = 0.0;
  const Acad::ErrorStatus offLine =
      AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)).getParamAtPoint(AcGePoint3d(4, 3, 0), param);
  // If the platform accepted the point, the two failing cases would expect eOk and prove nothing,
  // so the test stops here.
  ASSERT_NE(offLine, Acad::eOk);
  const Case cases[] = {
      {"keep the start side", {4, 0, 0}, {1, 0, 0}, Acad::eOk, std::pair{0.0, 4.0}},
      {"keep the end side", {4, 0, 0}, {9, 0, 0}, Acad::eOk, std::pair{4.0, 10.0}},
      {"split point off the line", {4, 1, 0}, {1, 0, 0}, offLine, std::pair{0.0, 10.0}},
      {"keep point on neither piece", {4, 0, 0}, {4, 3, 0}, offLine, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh line on the heap, since the call may replace the object behind the
    // pointer.
    AcDbCurve* curve = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    EXPECT_EQ(SplitCurveKeepingPoint(c.split, c.keep, curve), c.status);
    // Takes whatever the pointer holds after the call, which may be a piece, the untouched line or
    // null.
    const std::unique_ptr<AcDbCurve> owned(curve);
    ASSERT_EQ(curve != nullptr, c.kept.has_value());
    // With no curve expected there is nothing to measure; the check above has already confirmed
    // the null.
    if (!c.kept) continue;
    const auto* line = AcDbLine::cast(curve);
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->startPoint().x, c.kept->first, 1e-9);
    EXPECT_NEAR(line->endPoint().x, c.kept->second, 1e-9);
  }
}

}  // namespace
