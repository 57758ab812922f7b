// The arc helpers: the corner an arc rounds off and its status 155, the outward tangent, the
// arc of a bulge and its status 3, and the middle sample.
#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestSupport.h"
#include "common/geometry/Angles.h"
#include "common/geometry/ArcHelpers.h"

namespace {

// Checks arc helpers against arcs small enough to work out by hand, most of them in the XY plane,
// where the parameter angle equals the polar angle. Inputs come from xyArc and results go through
// near, which compares with the fixed 1e-9 tolerance instead of the global one. Outputs are filled
// with recognisable values before a call that must fail, so a write on the failure path shows up.
// One test changes the global tolerance and has to put it back, because that state is shared by
// the whole process.
const double kPi = rebar::kPi;
using geometry_testing::kTight;

// Arcs centred at the origin in the XY plane, counter-clockwise from the X axis.
AcGeCircArc3d xyArc(double radius, double startAngle, double endAngle) {
  return AcGeCircArc3d(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, radius, startAngle,
                       endAngle);
}

::testing::AssertionResult near(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  // The tolerance is passed explicitly, so a change to the global one cannot loosen or tighten the
  // result.
  if (actual.isEqualTo(expected, kTight)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct CornerCase {
  const char* name;
  AcGeCircArc3d arc;
  AcGePoint3d from;
  AcGePoint3d expected;
};

TEST(ArcHelpersTest, ArcCornerPointOfWorkedArcs) {
  const double r2 = std::sqrt(0.5);
  // A quarter circle in the YZ plane around (5, 0, 0): the corner lies where the end tangents meet.
  const AcGeCircArc3d upright(AcGePoint3d(5, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 2.0, 0.0, kPi / 2);
  // Below a half circle the corner lies radius * tan(sweep / 2) along the tangent: the eighth
  // circle has sweep pi/4, so 1 * tan(pi/8) = 0.414 above (1, 0, 0). From a half circle on, the
  // end tangents are parallel or meet on the far side, so the distance becomes one radius along
  // the forward tangent; this is why the half circle gives (1, 1, 0) at its start but (-1, -1, 0)
  // at its end. At the middle the point itself comes back.
  const CornerCase cases[] = {
      {"quarter circle at its start", xyArc(1, 0, kPi / 2), {1, 0, 0}, {1, 1, 0}},
      {"quarter circle at its end", xyArc(1, 0, kPi / 2), {0, 1, 0}, {1, 1, 0}},
      {"quarter circle, radius 3, at its end", xyArc(3, kPi / 2, kPi), {-3, 0, 0}, {-3, 3, 0}},
      {"eighth circle at its start", xyArc(1, 0, kPi / 4), {1, 0, 0}, {1, std::tan(kPi / 8), 0}},
      {"quarter circle in YZ at its start", upright, {5, 2, 0}, {5, 2, 2}},
      {"half circle at its start: one radius along the tangent", xyArc(1, 0, kPi), {1, 0, 0}, {1, 1, 0}},
      {"half circle at its end", xyArc(1, 0, kPi), {-1, 0, 0}, {-1, -1, 0}},
      {"three quarters at its start", xyArc(2, 0, 1.5 * kPi), {2, 0, 0}, {2, 2, 0}},
      {"quarter circle at its middle", xyArc(1, 0, kPi / 2), {r2, r2, 0}, {r2, r2, 0}},
  };
  for (const CornerCase& c : cases) {
    // A preset far from each expected corner, so a call that returns eOk without writing still
    // fails the comparison.
    AcGePoint3d corner(-7, -7, -7);
    EXPECT_EQ(ArcCornerPoint(c.arc, c.from, corner), Acad::eOk) << c.name;
    EXPECT_TRUE(near(corner, c.expected)) << c.name;
  }
}

TEST(ArcHelpersTest, ArcCornerPointOffTheArcIs155AndKeepsTheOutput) {
  const AcGeCircArc3d arc = xyArc(1, 0, kPi / 2);
  // Three ways to be off: outside the circle, 1e-6 out of its plane, and on the full circle but
  // outside the quarter that the arc covers.
  for (const AcGePoint3d& off : {AcGePoint3d(2, 0, 0), AcGePoint3d(1, 0, 1e-6), AcGePoint3d(-1, 0, 0)}) {
    AcGePoint3d corner(-7, -7, -7);
    EXPECT_EQ(ArcCornerPoint(arc, off, corner), Acad::ePointNotOnEntity);
    EXPECT_EQ(static_cast<int>(Acad::ePointNotOnEntity), 155);
    EXPECT_EQ(corner, AcGePoint3d(-7, -7, -7));
  }
  // Within ten times the default tolerance the point still counts as on the arc, whatever
  // the global tolerance is.
  const AcGeTol saved = AcGeContext::gTol;
  AcGeContext::gTol = AcGeTol(1e-14, 1e-14);
  AcGePoint3d corner;
  // The point lies 5e-10 outside the circle: more than the default 1e-10, less than ten times
  // that, and far more than the 1e-14 just set. EXPECT rather than ASSERT matters here, since an
  // early return would skip the restore below and leak the tight tolerance into later tests.
  EXPECT_EQ(ArcCornerPoint(arc, AcGePoint3d(1 + 5e-10, 0, 0), corner), Acad::eOk);
  AcGeContext::gTol = saved;
}

TEST(ArcHelpersTest, ArcOutwardTangentPointsOutOfTheArc) {
  const AcGeCircArc3d arc = xyArc(1, 0, kPi / 2);
  const double r2 = std::sqrt(0.5);
  // The forward tangent at angle t is (-sin t, cos t). In the first half it is reversed, so 0.3
  // gives (sin 0.3, -cos 0.3); from the middle at pi/4 on it is kept.
  const struct {
    const char* name;
    AcGePoint3d at;
    AcGeVector3d expected;
  } cases[] = {
      {"start: against the parameter direction", {1, 0, 0}, {0, -1, 0}},
      {"end: along it", {0, 1, 0}, {-1, 0, 0}},
      {"first half", {std::cos(0.3), std::sin(0.3), 0}, {std::sin(0.3), -std::cos(0.3), 0}},
      {"exactly the middle keeps the forward direction", {r2, r2, 0}, {-r2, r2, 0}},
  };
  for (const auto& c : cases) {
    AcGeVector3d direction;
    ASSERT_EQ(ArcOutwardTangent(arc, c.at, direction), Acad::eOk) << c.name;
    EXPECT_TRUE(direction.isEqualTo(c.expected, kTight)) << c.name;
  }
  // The arc's centre is not on the curve, so the call must fail and leave the vector alone.
  AcGeVector3d untouched(7, 7, 7);
  EXPECT_EQ(ArcOutwardTangent(arc, AcGePoint3d(0, 0, 0), untouched), Acad::ePointNotOnEntity);
  EXPECT_EQ(untouched, AcGeVector3d(7, 7, 7));
}

TEST(ArcHelpersTest, ArcFromBulgeReadsTheBulgeAsQuarterSweepTangent) {
  // The bulge is tan(sweep / 4), negative for clockwise: a half circle gives tan(pi/4) = 1, a
  // quarter circle tan(pi/8) = 0.414.
  const struct {
    const char* name;
    AcGePoint3d start, end;
    double bulge;
    AcGePoint3d center, middle;  // center checked for arcs in the XY plane
  } cases[] = {
      // Counter-clockwise from left to right runs below the chord.
      {"half circle counter-clockwise", {0, 0, 0}, {2, 0, 0}, 1.0, {1, 0, 0}, {1, -1, 0}},
      {"half circle clockwise", {0, 0, 0}, {2, 0, 0}, -1.0, {1, 0, 0}, {1, 1, 0}},
      {"quarter circle", {1, 0, 0}, {0, 1, 0}, std::tan(kPi / 8), {0, 0, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}},
      {"middle takes the mean Z", {0, 0, 2}, {2, 0, 4}, 1.0, {1, 0, 3}, {1, -1, 3}},
  };
  for (const auto& c : cases) {
    AcGeCircArc3d arc;
    ASSERT_EQ(ArcFromBulge(c.start, c.end, c.bulge, arc), Acad::eOk) << c.name;
    EXPECT_TRUE(near(arc.startPoint(), c.start)) << c.name;
    EXPECT_TRUE(near(arc.endPoint(), c.end)) << c.name;
    // With ends at Z 2 and 4 the arc runs through (0, 0, 2), (1, -1, 3) and (2, 0, 4). That circle
    // has radius 1.5 and its centre at (1, 0.5, 3), not at the listed centre, so the centre is
    // compared for level chords only.
    if (c.start.z == c.end.z) {
      EXPECT_TRUE(near(arc.center(), c.center)) << c.name;
    }
    AcGePoint3d middle;
    // Bulges 1 and -1 share start, end and centre; only the middle tells which side the arc runs
    // on.
    ArcMidPoint(arc, middle);
    EXPECT_TRUE(near(middle, c.middle)) << c.name;
  }
}

TEST(ArcHelpersTest, ArcFromBulgeWithoutAnArcIsStatus3) {
  const AcGeCircArc3d before = xyArc(4, 0, 1);
  const struct {
    const char* name;
    AcGePoint3d start, end;
    double bulge;
  } cases[] = {
      {"zero bulge", {0, 0, 0}, {2, 0, 0}, 0.0},
      {"same end points", {1, 1, 0}, {1, 1, 0}, 1.0},
      {"ends differing only in Z", {1, 1, 0}, {1, 1, 5}, 1.0},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so radius 4 and end angle 1 afterwards prove that this call
    // wrote nothing.
    AcGeCircArc3d arc = before;
    EXPECT_EQ(ArcFromBulge(c.start, c.end, c.bulge, arc), Acad::eInvalidInput) << c.name;
    EXPECT_EQ(arc.radius(), 4.0) << c.name;
    EXPECT_EQ(arc.endAng(), 1.0) << c.name;
  }
}

TEST(ArcHelpersTest, ArcMidPointIsTheMiddleByParameter) {
  AcGePoint3d middle;
  ArcMidPoint(xyArc(2, kPi / 2, kPi), middle);
  // The mean of pi/2 and pi is 0.75 pi, which at radius 2 is about (-1.414, 1.414, 0).
  EXPECT_TRUE(near(middle, AcGePoint3d(2 * std::cos(0.75 * kPi), 2 * std::sin(0.75 * kPi), 0)));
  // A degenerate arc has no samples: the point stays.
  AcGePoint3d untouched(7, 7, 7);
  ArcMidPoint(xyArc(0, 0, 1), untouched);
  EXPECT_EQ(untouched, AcGePoint3d(7, 7, 7));
}

}  // namespace
