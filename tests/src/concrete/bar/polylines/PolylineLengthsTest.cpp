// Path lengths: segment counts of open and closed polylines, arcs by radius and sweep, and
// 3-D polylines point to point.
#include <gtest/gtest.h>

#include <numbers>

#include "PolylineFixtures.h"
#include "concrete/bar/polylines/PolylineLengths.h"
#include "db/entities/AcDb3dPolyline.h"

namespace {

using shapes_test::makePolyline;

// A bulge is the tangent of a quarter of the arc's sweep. Bulge 1 over a chord of 10 is a sweep of
// π on radius 5, so the length is 5π. Bulge −(√2 − 1) is a clockwise quarter turn, and on radius 2
// that gives 2 · π/2 = π.
TEST(GetPolylineLength, CountsTheSegmentsAndAddsTheirLengths) {
  struct Case {
    const char* name;
    std::vector<shapes_test::Vertex> vertices;
    bool closed;
    int segments;
    double length;
  };
  const std::vector<shapes_test::Vertex> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const Case cases[] = {
      {"closed square", square, true, 4, 4.0},
      {"open square", square, false, 3, 3.0},
      {"half circle of radius 5", {{0, 0, 1}, {10, 0, 0}}, false, 1, 5.0 * std::numbers::pi},
      {"quarter circle clockwise, radius 2",
       {{0, 2, -(std::numbers::sqrt2 - 1)}, {2, 0, 0}},
       false,
       1,
       std::numbers::pi},
      {"one vertex", {{3, 3, 0}}, false, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto polyline = makePolyline(c.vertices, c.closed);
    // Starting at −1 shows that the call writes the length itself, even for the single vertex,
    // where the answer is 0.
    double length = -1.0;
    EXPECT_EQ(GetPolylineLength(polyline.get(), length), c.segments);
    EXPECT_NEAR(length, c.length, 1e-9);
  }
  double length = -1.0;
  EXPECT_EQ(GetPolylineLength(nullptr, length), 0);
  EXPECT_EQ(length, 0.0);
}

// The open path measures 5 + 12 = 17. Closing it adds the way from (3, 4, 12) back to the origin,
// which is 13, so 30.
TEST(Get3dPolylineLength, AddsThePointDistancesClosingAClosedOne) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(3, 4, 0));
  points.append(AcGePoint3d(3, 4, 12));
  double length = -1.0;
  const AcDb3dPolyline open(AcDb::k3dSimplePoly, points, Adesk::kFalse);
  Get3dPolylineLength(&open, length);
  EXPECT_DOUBLE_EQ(length, 17.0);
  const AcDb3dPolyline closed(AcDb::k3dSimplePoly, points, Adesk::kTrue);
  Get3dPolylineLength(&closed, length);
  EXPECT_DOUBLE_EQ(length, 30.0);
  // The variable still holds 30 here, so a zero proves that a null polyline resets it.
  Get3dPolylineLength(nullptr, length);
  EXPECT_EQ(length, 0.0);
}

}  // namespace
