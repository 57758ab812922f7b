// The arc tangent to three linear curves, curve-curve intersection with the extension types and
// its projected form, acutAngle/acutPolar and extents boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "GeTestSupport.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCurveIntersect.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcutGeometry.h"

namespace {

using ge_testing::kTight;

// A bend between two legs, cut across by a chord: the arc touching the chord and both legs
// beyond the chord's ends.
TEST(GeTangentArc, ArcTouchesThreeSegmentsAtTheirParameters) {
  const AcGePoint3d o(0, 2, 0), q(2, 0, 0);
  const AcGeLineSeg3d leg1(o, AcGePoint3d(0, 10, 0));
  const AcGeLineSeg3d chord(o, q);
  const AcGeLineSeg3d leg2(q, AcGePoint3d(10, 0, 0));
  AcGeCircArc3d arc;
  double t1 = -1, t2 = -1, t3 = -1;
  bool success = false;
  arc.set(leg1, chord, leg2, t1, t2, t3, success);
  ASSERT_TRUE(success);
  const AcGePoint3d touches[3] = {leg1.evalPoint(t1), chord.evalPoint(t2), leg2.evalPoint(t3)};
  const AcGeLineSeg3d* curves[3] = {&leg1, &chord, &leg2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(curves[i]->isOn(touches[i], kTight)) << i;
    EXPECT_TRUE(arc.isOn(touches[i], kTight)) << i;
    // Tangent: the radius to the touching point is perpendicular to the curve.
    EXPECT_TRUE((touches[i] - arc.center()).isPerpendicularTo(curves[i]->vector(), kTight)) << i;
  }
  EXPECT_TRUE(arc.startPoint().isEqualTo(touches[0], kTight));
  EXPECT_TRUE(arc.endPoint().isEqualTo(touches[2], kTight));
  EXPECT_DOUBLE_EQ(t2, 0.5);
  // The corner of the legs (the origin) lies on the other side of the chord from the centre.
  EXPECT_GT(arc.center().x, 1.0);
}

TEST(GeTangentArc, FailsForParallelOrNonCoplanarOrNonLinearCurves) {
  AcGeCircArc3d arc;
  double t1 = 0, t2 = 0, t3 = 0;
  bool success = true;
  const AcGeLine3d a(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
  const AcGeLine3d b(AcGePoint3d(0, 1, 0), AcGeVector3d(1, 0, 0));
  const AcGeLine3d c(AcGePoint3d(0, 2, 0), AcGeVector3d(1, 0, 0));
  arc.set(a, b, c, t1, t2, t3, success);
  EXPECT_FALSE(success);
  const AcGeLine3d skew(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 1, 0));
  arc.set(a, skew, AcGeLine3d(AcGePoint3d(0, 5, 0), AcGeVector3d(1, 1, 0)), t1, t2, t3, success);
  EXPECT_FALSE(success);
  arc.set(a, AcGeCircArc3d(), c, t1, t2, t3, success);
  EXPECT_FALSE(success);
  EXPECT_EQ(arc.radius(), 1.0);  // unchanged
}

struct ExtendCase {
  AcGe::ExtendType type;
  int expected;
};

TEST(GeCurveIntersect, ExtensionTypesDecideWhichOperandGrows) {
  // The segment stops short of the arc; the arc's full circle reaches the segment's line.
  const AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  const AcGeCircArc3d arc(AcGePoint3d(5, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, M_PI / 4, 3 * M_PI / 4);
  const ExtendCase cases[] = {
      {AcGe::kOnBothOperands, 0}, {AcGe::kExtendThis, 0}, {AcGe::kExtendArg, 0}, {AcGe::kExtendBoth, 2}};
  for (const ExtendCase& c : cases) {
    AcGePoint3dArray points;
    EXPECT_EQ(acgeIntersectCurves(seg, arc, c.type, points, AcGeTol(1e-6, 1e-6)), c.expected) << c.type;
    EXPECT_EQ(points.length(), c.expected);
  }
  AcGePoint3dArray points;
  acgeIntersectCurves(seg, arc, AcGe::kExtendBoth, points);
  EXPECT_TRUE(points[0].isEqualTo({4, 0, 0}, kTight));  // in the line's order
  EXPECT_TRUE(points[1].isEqualTo({6, 0, 0}, kTight));
  // Two segments that meet only when this one is extended.
  const AcGeLineSeg3d upright(AcGePoint3d(3, -1, 0), AcGePoint3d(3, 1, 0));
  points.removeAll();
  EXPECT_EQ(acgeIntersectCurves(seg, upright, AcGe::kExtendArg, points), 0);
  EXPECT_EQ(acgeIntersectCurves(seg, upright, AcGe::kExtendThis, points), 1);
  EXPECT_TRUE(points[0].isEqualTo({3, 0, 0}, kTight));
  // Ellipse and circle through the general dispatch.
  const AcGeEllipArc3d ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 4.0, 2.0);
  points.removeAll();
  EXPECT_EQ(acgeIntersectCurves(ellipse, AcGeCircArc3d(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 3.0),
                                AcGe::kOnBothOperands, points, AcGeTol(1e-6, 1e-6)),
            4);
}

TEST(GeCurveIntersect, ProjectedIntersectionIsGivenOnThisCurve) {
  // Two skew segments whose plan views cross at (1, 1).
  const AcGeLineSeg3d low(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 4));
  const AcGeLineSeg3d high(AcGePoint3d(0, 2, 10), AcGePoint3d(2, 0, 10));
  AcGePoint3dArray points;
  EXPECT_EQ(acgeIntersectCurves(low, high, AcGe::kOnBothOperands, points), 0);
  ASSERT_EQ(acgeIntersectCurvesProjected(low, high, AcGePlane::kXYPlane, AcGe::kOnBothOperands, points), 1);
  EXPECT_TRUE(points[0].isEqualTo({1, 1, 2}, kTight));
  // A circle above the plane seen from above meets a line below it.
  const AcGeCircArc3d circle(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis, 1.0);
  points.removeAll();
  ASSERT_EQ(acgeIntersectCurvesProjected(circle, AcGeLineSeg3d(AcGePoint3d(-3, 0, 0), AcGePoint3d(3, 0, 0)),
                                         AcGePlane::kXYPlane, AcGe::kOnBothOperands, points, AcGeTol(1e-6, 1e-6)),
            2);
  for (const AcGePoint3d& p : points) EXPECT_TRUE(circle.isOn(p, AcGeTol(1e-6, 1e-6)));
}

TEST(GeAcut, AngleAndPolarWorkInTheXYPlane) {
  EXPECT_DOUBLE_EQ(acutAngle(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 3, 9)), M_PI / 2);
  EXPECT_DOUBLE_EQ(acutAngle(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -1, 0)), 3 * M_PI / 2);
  EXPECT_EQ(acutAngle(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)), 0.0);
  const ads_point from = {1.0, 2.0, 7.0};
  ads_point to = {0.0, 0.0, 0.0};
  acutPolar(from, M_PI / 2, 3.0, to);
  EXPECT_NEAR(to[0], 1.0, 1e-15);
  EXPECT_DOUBLE_EQ(to[1], 5.0);
  EXPECT_EQ(to[2], 7.0);  // Z kept
}

TEST(GeExtents, EmptyBoxStaysEmptyAndTransformCoversTheCorners) {
  AcDbExtents box;
  EXPECT_TRUE(box.isEmpty());
  box.transformBy(AcGeMatrix3d::translation({1, 2, 3}));
  EXPECT_TRUE(box.isEmpty());
  box.addPoint({0, 0, 0});
  box.addPoint({2, 1, 0});
  box.transformBy(AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis));
  EXPECT_TRUE(box.minPoint().isEqualTo({-1, 0, 0}, kTight));
  EXPECT_TRUE(box.maxPoint().isEqualTo({0, 2, 0}, kTight));
  AcDbExtents other;
  other.addExt(box);
  EXPECT_EQ(other.minPoint(), box.minPoint());
  other.addExt(AcDbExtents());
  EXPECT_EQ(other.maxPoint(), box.maxPoint());
}

}  // namespace
