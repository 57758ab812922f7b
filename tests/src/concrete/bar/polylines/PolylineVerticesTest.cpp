// Polylines built from point lists: repeated points dropped with their bulges, the plane and
// elevation of the normal, reversal of bulges, and the 3-D polyline of a 2-D one.
#include <gtest/gtest.h>

#include <memory>

#include "PolylineFixtures.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDb3dPolyline.h"

namespace {

using shapes_test::expectVertices;
using shapes_test::makePolyline;

AcGePoint3dArray pointList(std::initializer_list<AcGePoint3d> points) {
  AcGePoint3dArray array;
  for (const AcGePoint3d& point : points) array.append(point);
  return array;
}

AcGeDoubleArray bulgeList(std::initializer_list<double> bulges) {
  AcGeDoubleArray array;
  for (double bulge : bulges) array.append(bulge);
  return array;
}

// Points are compared as seen in the polyline's plane, so (0, 0, 7) repeats (0, 0, 2) although the
// heights differ. The earlier point keeps its own bulge and the later one goes with its bulge: of
// 0.3 and 0.9 the 0.3 stays. Without this the bulges after a dropped point would slip onto the
// wrong segments.
TEST(BuildPolyline, DropsAPointRepeatedInThePlaneWithItsBulge) {
  struct Case {
    const char* name;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    std::vector<shapes_test::Vertex> expected;
  };
  const Case cases[] = {
      {"second repeats the first at another Z",
       pointList({{0, 0, 2}, {0, 0, 7}, {10, 0, 2}}),
       bulgeList({0.3, 0.9, 0}),
       {{0, 0, 0.3}, {10, 0, 0}}},
      {"third repeats the second",
       pointList({{0, 0, 2}, {10, 0, 2}, {10, 0, 2}, {10, 5, 2}}),
       bulgeList({0, 0.4, 0.8, 0}),
       {{0, 0, 0}, {10, 0, 0.4}, {10, 5, 0}}},
      {"no repeat", pointList({{0, 0, 2}, {4, 4, 2}}), bulgeList({-0.5, 0}), {{0, 0, -0.5}, {4, 4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbPolyline* polyline = nullptr;
    // The normal is the Z axis, so the elevation is simply the Z of the first point, 2 in each
    // case.
    ASSERT_EQ(BuildPolyline(c.points, &c.bulges, AcGeVector3d::kZAxis, polyline), Acad::eOk);
    const std::unique_ptr<AcDbPolyline> owned(polyline);
    expectVertices(*polyline, c.expected);
    EXPECT_DOUBLE_EQ(polyline->elevation(), 2.0) << "the first point's height";
    EXPECT_FALSE(polyline->isClosed());
  }
}

TEST(BuildPolyline, KeepsTheWorldPointsInATiltedPlaneAndRefusesNoPoints) {
  const AcGeVector3d normal = AcGeVector3d(0, -1, 1).normal();
  // Each point has equal Y and Z, so its product with the normal (0, −1, 1) is zero and all three
  // lie in one plane through the origin.
  const AcGePoint3dArray points = pointList({{0, 3, 3}, {5, 3, 3}, {5, 6, 6}});
  AcDbPolyline* polyline = nullptr;
  // A null bulge list is allowed and builds straight segments.
  ASSERT_EQ(BuildPolyline(points, nullptr, normal, polyline), Acad::eOk);
  const std::unique_ptr<AcDbPolyline> owned(polyline);
  ASSERT_EQ(polyline->numVerts(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    AcGePoint3d world;
    polyline->getPointAt(i, world);
    EXPECT_TRUE(world.isEqualTo(points[static_cast<int>(i)])) << "vertex " << i;
  }
  EXPECT_TRUE(polyline->normal().isEqualTo(normal));

  AcDbPolyline* none = nullptr;
  EXPECT_EQ(BuildPolyline(AcGePoint3dArray(), nullptr, AcGeVector3d::kZAxis, none), Acad::eInvalidInput);
  EXPECT_EQ(none, nullptr);
}

// A bulge belongs to the vertex its segment starts from. Running backwards, it moves to the
// segment's other end and changes sign: the 0.5 from (0, 0) to (10, 0) becomes −0.5 at (10, 0),
// and −0.2 becomes 0.2 at (10, 10).
TEST(ReversePolyline, RunsThePointsBackAndMovesTheBulgesToTheirNewStarts) {
  // Released because the call works on the raw pointer; it is owned again once the status is
  // known.
  AcDbPolyline* polyline = makePolyline({{0, 0, 0.5}, {10, 0, -0.2}, {10, 10, 0}}).release();
  ASSERT_EQ(ReversePolyline(polyline, AcGeVector3d::kZAxis), Acad::eOk);
  const std::unique_ptr<AcDbPolyline> owned(polyline);
  expectVertices(*polyline, {{10, 10, 0.2}, {10, 0, -0.5}, {0, 0, 0}});

  AcDbPolyline* none = nullptr;
  // Nothing to reverse counts as success, not as an error.
  EXPECT_EQ(ReversePolyline(none, AcGeVector3d::kZAxis), Acad::eOk);
}

// The elevation of 4 becomes the Z of the points. The closed flag is not carried over and the
// first point is not repeated, so there are three points, not four.
TEST(Polyline3dFromPolyline, GoesThroughTheWorldVerticesOpenWithoutBulges) {
  const auto polyline = makePolyline({{0, 0, 1}, {10, 0, 0}, {10, 10, 0}}, /*closed=*/true);
  polyline->setElevation(4);
  AcDb3dPolyline* result = nullptr;
  ASSERT_EQ(Polyline3dFromPolyline(polyline.get(), result), Acad::eOk);
  const std::unique_ptr<AcDb3dPolyline> owned(result);
  EXPECT_FALSE(result->isClosed());
  AcGePoint3dArray points;
  // The return value 1 says that a polyline was read; it is not the number of points.
  EXPECT_EQ(Get3dPolylineVertices(result, points), 1);
  ASSERT_EQ(points.length(), 3);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(0, 0, 4)));
  EXPECT_TRUE(points[2].isEqualTo(AcGePoint3d(10, 10, 4)));

  EXPECT_EQ(Polyline3dFromPolyline(nullptr, result), status::kRefusedOrUnavailable);
}

// A closed polyline of three corners yields four points, the last equal to the first. For null the
// answer is 0 and the array is not cleared, so it still holds the four points of the call before.
TEST(Get3dPolylineVertices, RepeatsTheFirstOfAClosedPolylineAndAnswersZeroForNone) {
  AcGePoint3dArray corners = pointList({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}});
  AcDb3dPolyline closed(AcDb::k3dSimplePoly, corners, Adesk::kTrue);
  AcGePoint3dArray points;
  EXPECT_EQ(Get3dPolylineVertices(&closed, points), 1);
  ASSERT_EQ(points.length(), 4);
  EXPECT_TRUE(points[3].isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_EQ(Get3dPolylineVertices(nullptr, points), 0);
  EXPECT_EQ(points.length(), 4);
}

}  // namespace
