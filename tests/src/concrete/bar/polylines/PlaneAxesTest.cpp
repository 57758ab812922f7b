// The normal of a chain of points (two points, three, a plane of more, a chain off its plane,
// the current view) and the axes of a plane (horizontal planes give the world axes).
#include <gtest/gtest.h>

#include <vector>

#include "src/concrete/bar/shapes/ShapesDrawing.h"
#include "concrete/bar/polylines/PlaneAxes.h"
#include "ed/EdHost.h"

namespace {

// Checks how a normal is derived from a chain of points and how a plane's axes are derived from
// its normal. For a chain that keeps to its chord, the normal is a reference direction crossed
// with that chord, the reference being either the difference of two given points or the current
// view direction. A chain that leaves its chord supplies the normal of its own plane instead. The
// axes test then shows when a given normal is turned round or kept.
const AcGeTol kAxesTol(1e-9, 1e-9);

AcGePoint3dArray chainOf(const std::vector<AcGePoint3d>& points) {
  AcGePoint3dArray chain;
  for (const AcGePoint3d& point : points) chain.append(point);
  return chain;
}

TEST(GetPointChainNormal, FromTheChainAndTheTwoPoints) {
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> chain;
    Adesk::Int32 found;
    AcGeVector3d normal;
  };
  // a − b is (0, 0, 2); with a chord along +X the cross product is (0, 2·chord, 0).
  const AcGePoint3d a(1, 1, 3);
  const AcGePoint3d b(1, 1, 1);
  // Expected again for the refused chains, which must leave the caller's normal untouched.
  const AcGeVector3d kUnset(7, 7, 7);
  // The cross products keep their length: a chord of 5 gives 10 and a chord of 10 gives 20. The
  // plane case gives a unit vector: (2, 2, 0) x (10, 0, 0) = (0, 0, -20), reduced to (0, 0, -1).
  // Offsets of 0.0005 stay under the 0.001 passed below and still count as on the line.
  const Case cases[] = {
      {"one point", {{0, 0, 0}}, 0, kUnset},
      {"two points", {{0, 0, 0}, {5, 0, 0}}, 1, {0, 10, 0}},
      {"three points, whatever the middle", {{0, 0, 0}, {3, 4, 5}, {5, 0, 0}}, 1, {0, 10, 0}},
      {"a chain on its line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 0, 0}}, 1, {0, 10, 0}},
      {"a plane from the first point off the line", {{0, 0, 0}, {2, 2, 0}, {3, -1, 0}, {4, 5, 9}, {10, 0, 0}}, 1,
       {0, 0, -1}},
      {"a tested point off that plane", {{0, 0, 0}, {2, 2, 0}, {3, -1, 4}, {4, 5, 0}, {10, 0, 0}}, 0, kUnset},
      {"within the tolerance of the line", {{0, 0, 0}, {2, 0.0005, 0}, {3, 0, 0.0005}, {10, 0, 0}}, 1, {0, 20, 0}},
  };
  for (const Case& c : cases) {
    AcGeVector3d normal = kUnset;
    EXPECT_EQ(GetPointChainNormal(a, b, chainOf(c.chain), /*fromView=*/false, normal, 0.001), c.found) << c.name;
    EXPECT_TRUE(normal.isEqualTo(c.normal, kAxesTol)) << c.name << ": " << normal.x << ", " << normal.y << ", "
                                                      << normal.z;
  }
}

class ChainNormalFromView : public shapes_test::ShapesDrawing {};

TEST_F(ChainNormalFromView, TwoPointsTakeTheCurrentViewDirection) {
  // The view is state of the host that outlives this test, so it is saved here and put back before
  // the first expectation.
  const cadhost::ed::ViewState saved = cadhost::ed::currentView();
  cadhost::ed::ViewState view = saved;
  view.direction = AcGeVector3d(1, 0, 0);
  cadhost::ed::setCurrentView(view);
  AcGeVector3d normal;
  // The view direction (1, 0, 0) x (0, 5, 0) gives (0, 0, 5). The two points would give (0, 0, 9)
  // x (0, 5, 0) = (-45, 0, 0), so the result shows which reference was used.
  const Adesk::Int32 found = GetPointChainNormal(AcGePoint3d(0, 0, 9), AcGePoint3d::kOrigin,
                                                 chainOf({{0, 0, 0}, {0, 5, 0}}), /*fromView=*/true, normal, 0.001);
  cadhost::ed::setCurrentView(saved);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(normal.isEqualTo(AcGeVector3d(0, 0, 5), kAxesTol)) << normal.x << ", " << normal.y << ", " << normal.z;
}

TEST(GetPlaneAxes, AHorizontalPlaneGivesTheWorldAxes) {
  for (const AcGeVector3d& given : {AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, -3)}) {
    AcGeVector3d x(9, 9, 9);
    AcGeVector3d y(9, 9, 9);
    // The normal is both input and output, so the call works on a copy: (0, 0, -3) comes back as
    // (0, 0, 1), turned up and cut to unit length.
    AcGeVector3d normal = given;
    GetPlaneAxes(x, y, normal);
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(y.isEqualTo(AcGeVector3d::kYAxis));
    EXPECT_TRUE(normal.isEqualTo(AcGeVector3d::kZAxis));
  }
}

TEST(GetPlaneAxes, AnInclinedPlaneHasItsXAxisOnTheGround) {
  struct Case {
    const char* name;
    AcGeVector3d normal;
    AcGeVector3d expectedNormal;
  };
  // An inclined normal is reversed as a whole or kept, and its length stays: (0, 1, 1) becomes (0,
  // -1, -1), still sqrt(2) long.
  const Case cases[] = {
      {"facing +Y: turned round", {0, 1, 0}, {0, -1, 0}},
      {"facing −Y: kept", {0, -1, 0}, {0, -1, 0}},
      {"facing +X: kept", {1, 0, 0}, {1, 0, 0}},
      {"inclined with positive Y: turned round", {0, 1, 1}, {0, -1, -1}},
  };
  for (const Case& c : cases) {
    AcGeVector3d x;
    AcGeVector3d y;
    AcGeVector3d normal = c.normal;
    GetPlaneAxes(x, y, normal);
    EXPECT_TRUE(normal.isEqualTo(c.expectedNormal)) << c.name;
    EXPECT_NEAR(x.length(), 1.0, 1e-12) << c.name;
    EXPECT_NEAR(x.z, 0.0, 1e-12) << c.name << ": along the plane's trace on XY";
    EXPECT_NEAR(x.dotProduct(normal), 0.0, 1e-12) << c.name;
    // Only x is a unit vector; y takes the length of the normal, sqrt(2) in the last case.
    // Horizontal planes do not follow this product: X x Z is -Y, while they answer +Y.
    EXPECT_TRUE(y.isEqualTo(x.crossProduct(normal), kAxesTol)) << c.name;
  }
}

}  // namespace
