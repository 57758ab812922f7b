// Vectors and points: exact angles, the documented tolerance rule, rotation and projection.
#include <gtest/gtest.h>

#include <cmath>

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

namespace {

// Checks vectors and points in space and in the plane: angles, tolerance comparisons,
// perpendiculars, rotations and projections. Angles such as M_PI are compared exactly where no
// rounding is accepted, other results within a tolerance. Comparisons called without a tolerance
// read the global AcGeContext::gTol, the one piece of state the tests share, so the test that
// changes it has to put it back.
TEST(GeVector, PiIsTheAngleFromXToMinusXExactly) {
  EXPECT_EQ(AcGeVector3d::kXAxis.angleTo(-AcGeVector3d::kXAxis), M_PI);
  EXPECT_EQ(AcGeVector3d::kXAxis.angleTo(AcGeVector3d::kYAxis), M_PI / 2);
  EXPECT_EQ(AcGeVector3d::kXAxis.angleTo(AcGeVector3d::kXAxis * 5.0), 0.0);
}

TEST(GeVector, AngleAboutAReferenceRunsFromZeroToTwoPi) {
  const AcGeVector3d z = AcGeVector3d::kZAxis;
  EXPECT_DOUBLE_EQ(AcGeVector3d::kXAxis.angleTo(AcGeVector3d::kYAxis, z), M_PI / 2);
  // Counterclockwise about +Z, -Y is three quarter turns from X. Reversing the reference reverses
  // the sense and leaves one quarter turn.
  EXPECT_DOUBLE_EQ(AcGeVector3d::kXAxis.angleTo(-AcGeVector3d::kYAxis, z), 3 * M_PI / 2);
  EXPECT_DOUBLE_EQ(AcGeVector3d::kXAxis.angleTo(-AcGeVector3d::kYAxis, -z), M_PI / 2);
  EXPECT_EQ(AcGeVector3d::kXAxis.angleTo(AcGeVector3d::kXAxis, z), 0.0);
  // The angle is about -1e-17. Adding 2 * M_PI to it rounds to 2 * M_PI itself, which lies outside
  // the half-open range, so this case needs care in angleTo.
  const double a = AcGeVector3d(1, 0, 0).angleTo(AcGeVector3d(1, -1e-17, 0), z);
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, 2 * M_PI);
}

// One pair of vectors with the three answers expected for it. Codirectional implies parallel, but
// not the reverse, as the opposite pair shows.
struct DirectionCase {
  const char* what;
  AcGeVector3d a, b;
  double tolerance;
  bool parallel, codirectional, perpendicular;
};

// Parallel and codirectional compare the sine of the angle, perpendicular its cosine.
TEST(GeVector, DirectionTestsCompareSineOrCosineWithTheVectorTolerance) {
  const double tan2deg = 0.03492076949174773;
  // The sine of 0.0331 is about 0.0331, below the limit of 0.0349, and that of 0.0367 is above it.
  // For the long vectors the cross product has length 500, but the sine is only about 0.0005. A
  // zero vector has no direction, so all three answers are false.
  const DirectionCase cases[] = {
      {"same", {1, 0, 0}, {5, 0, 0}, 1e-10, true, true, false},
      {"opposite", {1, 0, 0}, {-2, 0, 0}, 1e-10, true, false, false},
      {"1.9 degrees apart within tan 2", {1, 0, 0}, {std::cos(0.0331), std::sin(0.0331), 0}, tan2deg, true, true, false},
      {"2.1 degrees apart outside tan 2", {1, 0, 0}, {std::cos(0.0367), std::sin(0.0367), 0}, tan2deg, false, false, false},
      {"long vectors: sine not length", {1000, 0, 0}, {1000, 0.5, 0}, 0.001, true, true, false},
      {"square", {0, 3, 0}, {0, 0, 7}, 1e-10, false, false, true},
      {"nearly square", {1, 0, 0}, {0.0005, 1, 0}, 0.001, false, false, true},
      {"zero never parallel", {0, 0, 0}, {1, 0, 0}, 1e-10, false, false, false},
  };
  for (const DirectionCase& c : cases) {
    const AcGeTol tol(1e-10, c.tolerance);
    EXPECT_EQ(c.a.isParallelTo(c.b, tol), c.parallel) << c.what;
    EXPECT_EQ(c.a.isCodirectionalTo(c.b, tol), c.codirectional) << c.what;
    EXPECT_EQ(c.a.isPerpendicularTo(c.b, tol), c.perpendicular) << c.what;
  }
}

TEST(GeVector, EqualityAndZeroLengthCompareLengths) {
  const AcGeTol tol(1e-5, 1e-5);
  EXPECT_TRUE(AcGeVector3d(1, 0, 0).isEqualTo({1 + 9e-6, 0, 0}, tol));
  EXPECT_FALSE(AcGeVector3d(1, 0, 0).isEqualTo({1 + 2e-5, 0, 0}, tol));
  EXPECT_TRUE(AcGeVector3d(0, 5e-6, 0).isZeroLength(tol));
  // Without a tolerance the limit is 1e-10, so the same vector no longer counts as zero.
  EXPECT_FALSE(AcGeVector3d(0, 5e-6, 0).isZeroLength());
  EXPECT_TRUE(AcGePoint3d(1, 1, 1).isEqualTo({1, 1, 1 + 1e-11}));
  EXPECT_FALSE(AcGePoint3d(1, 1, 1).isEqualTo({1, 1, 1 + 1e-9}));
}

TEST(GeVector, GlobalToleranceIsSettableAndStartsAt1e10) {
  EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(AcGeContext::gTol.equalVector(), 1e-10);
  // The tolerance is global, so a copy is kept and put back below; otherwise later tests would
  // accept errors of up to 1e-3. The check in between is an EXPECT, which carries on after a
  // failure and still reaches the restore.
  const AcGeTol saved = AcGeContext::gTol;
  AcGeContext::gTol.setEqualPoint(1e-3);
  EXPECT_TRUE(AcGePoint3d(0, 0, 0).isEqualTo({0, 0, 5e-4}));
  AcGeContext::gTol = saved;
  EXPECT_FALSE(AcGePoint3d(0, 0, 0).isEqualTo({0, 0, 5e-4}));
}

TEST(GeVector, PerpVectorIsPerpendicularWithTheSameLength) {
  // The samples include vectors along Z, close to Z and far from it, because the arbitrary-axis
  // rule picks a different helper axis when x and y are both small.
  const AcGeVector3d vectors[] = {{0, 0, 1}, {0, 0, -3}, {1, 0, 0}, {1, 2, 3}, {0.001, 0.001, 1}, {-4, 0.5, 0}};
  for (const AcGeVector3d& v : vectors) {
    const AcGeVector3d p = v.perpVector();
    EXPECT_NEAR(p.dotProduct(v), 0.0, 1e-12);
    EXPECT_NEAR(p.length(), v.length(), 1e-12);
  }
  // The arbitrary-axis rule: for +Z the perpendicular is +X.
  EXPECT_TRUE(AcGeVector3d::kZAxis.perpVector().isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(AcGeVector2d(1, 0).perpVector().isEqualTo(AcGeVector2d(0, 1)));
}

TEST(GeVector, RotationTurnsRightHandedAndKeepsLength) {
  AcGeVector3d v(1, 0, 0);
  v.rotateBy(M_PI / 2, AcGeVector3d::kZAxis);
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 1, 0)));
  AcGePoint3d p(2, 0, 5);
  // Relative to the centre the point is at (1, 0, 5). The half turn makes that (-1, 0, 5), which
  // is (0, 0, 5) in world coordinates.
  p.rotateBy(M_PI, AcGeVector3d::kZAxis, AcGePoint3d(1, 0, 0));
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0, 0, 5)));
  AcGeVector3d w(1, 2, 3);
  // The axis is not a unit vector; the length stays at the square root of 14 only if rotateBy
  // normalises it.
  w.rotateBy(1.234, AcGeVector3d(3, -1, 2));
  EXPECT_NEAR(w.length(), std::sqrt(14.0), 1e-12);
}

TEST(GeVector, NormalOfZeroVectorIsItself) {
  // A zero vector comes back unchanged instead of being divided by its zero length.
  EXPECT_EQ(AcGeVector3d().normal(), AcGeVector3d());
  EXPECT_EQ(AcGeVector3d(0, 3, 4).normal(), AcGeVector3d(0, 0.6, 0.8));
}

TEST(GeVector, ProjectionsOntoAPlane) {
  const AcGePlane plane(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis);
  EXPECT_TRUE(AcGePoint3d(1, 2, 7).orthoProject(plane).isEqualTo(AcGePoint3d(1, 2, 2)));
  // The point is 5 above the plane, so it slides back 5 along (1, 0, 1): x = 1 - 5 = -4. The
  // vector below has no position, so its whole height of 7 is removed and x = 1 - 7 = -6.
  EXPECT_TRUE(AcGePoint3d(1, 2, 7).project(plane, AcGeVector3d(1, 0, 1)).isEqualTo(AcGePoint3d(-4, 2, 2)));
  EXPECT_TRUE(AcGeVector3d(1, 2, 7).orthoProject(AcGeVector3d::kZAxis).isEqualTo(AcGeVector3d(1, 2, 0)));
  EXPECT_TRUE(AcGeVector3d(1, 2, 7).project(AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 1)).isEqualTo({-6, 2, 0}));
  // convert2d drops the height above the plane, so evaluating the result gives the orthogonal
  // projection, not the original point.
  const AcGePoint2d inPlane = AcGePoint3d(1, 2, 7).convert2d(plane);
  EXPECT_TRUE(plane.evalPoint(inPlane).isEqualTo(AcGePoint3d(1, 2, 2)));
}

TEST(GeVector, TwoDimensionalAngles) {
  // The angle runs from 0 to two pi, so straight down is 3 * M_PI / 2 rather than -M_PI / 2.
  EXPECT_DOUBLE_EQ(AcGeVector2d(0, -1).angle(), 3 * M_PI / 2);
  EXPECT_EQ(AcGeVector2d(1, 0).angleTo(AcGeVector2d(-1, 0)), M_PI);
  EXPECT_TRUE(AcGePoint2d(1, 0).rotateBy(M_PI / 2).isEqualTo(AcGePoint2d(0, 1)));
}

}  // namespace
