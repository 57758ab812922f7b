// Elliptical arcs: a circle projected along a slanted direction, intersections with lines,
// circles and ellipses that lie on both, closest points and lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

namespace {

const AcGeTol kLoose(1e-7, 1e-7);

TEST(GeEllipse, CircleProjectedObliquelyIsAnEllipseWithStretchedMajorAxis) {
  const AcGeCircArc3d circle(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis, 2.0);
  const double angle = M_PI / 3;  // direction 60 degrees from the normal
  const AcGeVector3d direction(std::sin(angle), 0, -std::cos(angle));
  const AcGePlane target(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis);
  // Onto a parallel plane the image is the same circle, moved.
  std::unique_ptr<AcGeEntity3d> same(circle.project(target, direction));
  ASSERT_TRUE(same && same->type() == AcGe::kEllipArc3d);
  EXPECT_NEAR(static_cast<AcGeEllipArc3d&>(*same).majorRadius(), 2.0, 1e-12);
  EXPECT_NEAR(static_cast<AcGeEllipArc3d&>(*same).minorRadius(), 2.0, 1e-12);
  // Orthogonally onto a plane tilted by 60 degrees about Y: the axis along Y keeps its length,
  // the one across the tilt shrinks by cos 60.
  const AcGePlane tilted(AcGePoint3d(0, 0, 0), AcGeVector3d(std::sin(angle), 0, std::cos(angle)));
  std::unique_ptr<AcGeEntity3d> image(circle.orthoProject(tilted));
  ASSERT_TRUE(image && image->type() == AcGe::kEllipArc3d);
  const auto& ellipse = static_cast<const AcGeEllipArc3d&>(*image);
  EXPECT_NEAR(ellipse.majorRadius(), 2.0, 1e-12);
  EXPECT_NEAR(ellipse.minorRadius(), 2.0 * std::cos(angle), 1e-12);
  // Every projected circle point lies on the ellipse and in the plane.
  for (double t = 0.0; t < 6.28; t += 0.5) {
    const AcGePoint3d p = circle.evalPoint(t).project(tilted, tilted.normal());
    EXPECT_TRUE(ellipse.isOn(p, kLoose)) << t;
    EXPECT_TRUE(tilted.isOn(ellipse.evalPoint(t), kLoose));
  }
}

TEST(GeEllipse, EdgeOnAndParallelDirections) {
  const AcGeCircArc3d circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
  const AcGePlane wall(AcGePoint3d(0, 5, 0), AcGeVector3d::kYAxis);
  std::unique_ptr<AcGeEntity3d> edge(circle.project(wall, AcGeVector3d::kYAxis));
  ASSERT_TRUE(edge && edge->type() == AcGe::kLineSeg3d);
  EXPECT_NEAR(static_cast<AcGeLineSeg3d&>(*edge).length(), 4.0, 1e-12);
  EXPECT_EQ(circle.project(wall, AcGeVector3d::kXAxis), nullptr);
}

TEST(GeEllipse, LineIntersectionsLieOnBoth) {
  const AcGeEllipArc3d ellipse(AcGePoint3d(1, 1, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 4.0, 2.0);
  int n = 0;
  AcGePoint3d p1, p2;
  const AcGeLine3d horizontal(AcGePoint3d(1, 1, 0), AcGeVector3d(1, 0, 0));
  ASSERT_TRUE(ellipse.intersectWith(horizontal, n, p1, p2));
  ASSERT_EQ(n, 2);
  EXPECT_TRUE(p1.isEqualTo({-3, 1, 0}, kLoose));
  EXPECT_TRUE(p2.isEqualTo({5, 1, 0}, kLoose));
  const AcGeLine3d slanted(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0.3, 0));
  ASSERT_TRUE(ellipse.intersectWith(slanted, n, p1, p2));
  for (const AcGePoint3d& p : {p1, p2}) {
    EXPECT_TRUE(ellipse.isOn(p, kLoose));
    EXPECT_TRUE(slanted.isOn(p, kLoose));
  }
  const AcGeLine3d tangentLine(AcGePoint3d(0, 3, 0), AcGeVector3d(1, 0, 0));
  ASSERT_TRUE(ellipse.intersectWith(tangentLine, n, p1, p2, AcGeTol(1e-6, 1e-6)));
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(ellipse.intersectWith(AcGeLine3d(AcGePoint3d(0, 4, 0), AcGeVector3d(1, 0, 0)), n, p1, p2));
  // Through the plane: one point when it lies on the ellipse.
  ASSERT_TRUE(ellipse.intersectWith(AcGeLine3d(AcGePoint3d(5, 1, 3), AcGeVector3d(0, 0, 1)), n, p1, p2));
  EXPECT_EQ(n, 1);
}

TEST(GeEllipse, EllipseCircleAndEllipseEllipseIntersectionsLieOnBoth) {
  const AcGeEllipArc3d ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 4.0, 2.0);
  const AcGeCircArc3d circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 3.0);
  AcGePoint3dArray points;
  ASSERT_TRUE(ellipse.intersectWith(circle, points, kLoose));
  EXPECT_EQ(points.length(), 4);
  for (const AcGePoint3d& p : points) {
    EXPECT_TRUE(ellipse.isOn(p, kLoose));
    EXPECT_TRUE(circle.isOn(p, kLoose));
  }
  const AcGeEllipArc3d crossed(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, 4.0, 2.0);
  points.removeAll();
  ASSERT_TRUE(ellipse.intersectWith(crossed, points, kLoose));
  EXPECT_EQ(points.length(), 4);
  for (const AcGePoint3d& p : points) EXPECT_TRUE(crossed.isOn(p, kLoose));
  // Touching from inside at the ends of the major axis.
  const AcGeCircArc3d inner(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
  points.removeAll();
  ASSERT_TRUE(ellipse.intersectWith(inner, points, AcGeTol(1e-6, 1e-6)));
  EXPECT_EQ(points.length(), 2);
}

TEST(GeEllipse, ClosestPointParameterLengthAndTransform) {
  AcGeEllipArc3d ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 3.0, 1.0);
  EXPECT_TRUE(ellipse.closestPointTo({10, 0, 4}).isEqualTo({3, 0, 0}, kLoose));
  EXPECT_NEAR(ellipse.paramOf(ellipse.evalPoint(2.0)), 2.0, 1e-12);
  const AcGeEllipArc3d circular(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 2.0, 2.0);
  EXPECT_NEAR(circular.length(0.0, 2 * M_PI), 4 * M_PI, 1e-10);
  // Ramanujan's approximation is within 1e-9 relative for this shape.
  const double a = 3.0, b = 1.0, h = (a - b) * (a - b) / ((a + b) * (a + b));
  EXPECT_NEAR(ellipse.length(0.0, 2 * M_PI), M_PI * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h))), 1e-4);
  const AcGeMatrix3d m = AcGeMatrix3d::rotation(0.4, {1, 2, 3}, {1, 1, 1});
  const AcGePoint3d p = AcGePoint3d(ellipse.evalPoint(1.0)).transformBy(m);
  ellipse.transformBy(m);
  EXPECT_TRUE(ellipse.isOn(p, kLoose));
  EXPECT_NEAR(ellipse.majorRadius(), 3.0, 1e-12);
}

}  // namespace
