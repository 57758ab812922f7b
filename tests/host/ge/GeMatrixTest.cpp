// Matrices: every transformation undone by its inverse, product order, mirrors, alignment of
// coordinate systems, plane systems and the scale factor.
#include <gtest/gtest.h>

#include <cmath>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

namespace {

// Checks matrices by applying them to points and vectors with known images and by comparing
// products. A table of labelled samples feeds the inverse round trip, and the label names the
// sample in a failure message; the other tests build their own matrices. transformBy changes the
// object it is called on, so constant points are copied into temporaries first.
struct NamedMatrix {
  const char* what;
  AcGeMatrix3d matrix;
};

// Every sample must be invertible, because the round trip calls inverse() without a check for
// failure. Several axes and normals, such as {5, 6, 7}, are not unit vectors, so the factories
// have to normalise them.
std::vector<NamedMatrix> sampleMatrices() {
  return {
      {"translation", AcGeMatrix3d::translation({3, -4, 5})},
      {"rotation about an axis through a point", AcGeMatrix3d::rotation(0.7, {1, 2, 3}, {5, 6, 7})},
      {"uniform scaling about a point", AcGeMatrix3d::scaling(2.5, {1, 1, 1})},
      {"mirror in a plane", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 0)))},
      {"half turn about a line", AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d(0, 1, 0), AcGeVector3d(0, 0, 1)))},
      {"alignment", AcGeMatrix3d::alignCoordSys({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 20, 30}, {0, 1, 0},
                                                {-1, 0, 0}, {0, 0, 1})},
      {"world to plane", AcGeMatrix3d::worldToPlane(AcGeVector3d(0.3, -0.2, 0.9))},
  };
}

TEST(GeMatrix, TransformFollowedByInverseGivesThePointBack) {
  const AcGePoint3d points[] = {{0, 0, 0}, {1, 2, 3}, {-100, 50, 0.25}};
  for (const NamedMatrix& m : sampleMatrices()) {
    const AcGeMatrix3d inverse = m.matrix.inverse();
    // The product is held to 1e-12, the points below only to 1e-9, since coordinates as large as
    // 100 magnify the rounding of the entries.
    EXPECT_TRUE((m.matrix * inverse).isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol(1e-12, 1e-12))) << m.what;
    for (const AcGePoint3d& p : points) {
      const AcGePoint3d back = AcGePoint3d(p).transformBy(m.matrix).transformBy(inverse);
      EXPECT_TRUE(back.isEqualTo(p, AcGeTol(1e-9, 1e-9))) << m.what;
    }
  }
}

TEST(GeMatrix, DeterminantIsNegativeExactlyForMirrors) {
  // A mirror in a plane reverses one direction and a mirror in a point three, so both determinants
  // are negative. A mirror in a line reverses two, which is a rotation.
  EXPECT_LT(AcGeMatrix3d::mirroring(AcGePlane::kXYPlane).det(), 0.0);
  EXPECT_LT(AcGeMatrix3d::mirroring(AcGePoint3d(1, 2, 3)).det(), 0.0);
  EXPECT_GT(AcGeMatrix3d::mirroring(AcGeLine3d::kZAxis).det(), 0.0);  // a half turn
  EXPECT_NEAR(AcGeMatrix3d::rotation(1.0, {0, 1, 1}).det(), 1.0, 1e-12);
  // Volume grows with the cube of the factor: 2 * 2 * 2 = 8.
  EXPECT_NEAR(AcGeMatrix3d::scaling(2.0).det(), 8.0, 1e-12);
}

TEST(GeMatrix, ProductAppliesTheRightOperandFirst) {
  const AcGeMatrix3d move = AcGeMatrix3d::translation({1, 0, 0});
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis);
  // Move then turn: (0,0,0) -> (1,0,0) -> (0,1,0).
  EXPECT_TRUE((AcGePoint3d::kOrigin * 1.0).transformBy(turn * move).isEqualTo(AcGePoint3d(0, 1, 0)));
  // In the other order the turn comes first and leaves the origin where it is, so only the move
  // shows.
  EXPECT_TRUE(AcGePoint3d(0, 0, 0).transformBy(move * turn).isEqualTo(AcGePoint3d(1, 0, 0)));
  AcGeMatrix3d m = move;
  // preMultBy puts its operand on the left, so it acts last; postMultBy puts it on the right, so
  // it acts first.
  m.preMultBy(turn);
  EXPECT_TRUE(m.isEqualTo(turn * move));
  m = move;
  m.postMultBy(turn);
  EXPECT_TRUE(m.isEqualTo(move * turn));
}

TEST(GeMatrix, RotationKeepsItsCentreAndScalingItsCentre) {
  const AcGePoint3d centre(5, 6, 7);
  EXPECT_TRUE(AcGePoint3d(centre).transformBy(AcGeMatrix3d::rotation(2.0, {1, -1, 2}, centre)).isEqualTo(centre));
  EXPECT_TRUE(AcGePoint3d(centre).transformBy(AcGeMatrix3d::scaling(3.0, centre)).isEqualTo(centre));
  // A fixed centre alone would hold for any factor. This point is one unit from the centre in x,
  // so factor 3 takes it to 5 + 3 = 8.
  EXPECT_TRUE(AcGePoint3d(6, 6, 7).transformBy(AcGeMatrix3d::scaling(3.0, centre)).isEqualTo({8, 6, 7}));
}

TEST(GeMatrix, EntriesTranslationAndScale) {
  const AcGeMatrix3d m = AcGeMatrix3d::translation({1, 2, 3}) * AcGeMatrix3d::scaling(4.0);
  // Entries are indexed row first, and the translation sits in the last column. The scaling is the
  // right operand and acts first, so it does not multiply the translation.
  EXPECT_EQ(m.entry[2][3], 3.0);
  EXPECT_EQ(m(0, 0), 4.0);
  EXPECT_EQ(m.translation(), AcGeVector3d(1, 2, 3));
  EXPECT_DOUBLE_EQ(m.scale(), 4.0);
  EXPECT_DOUBLE_EQ(AcGeMatrix3d::rotation(0.3, {1, 1, 1}).scale(), 1.0);
  EXPECT_TRUE(AcGeMatrix3d().isIdentity());
  EXPECT_TRUE(m.isUniScaledOrtho());
  EXPECT_FALSE(AcGeMatrix3d::scaling(AcGeScale3d(1, 2, 1)).isUniScaledOrtho());
}

TEST(GeMatrix, CoordinateSystemRoundTripsAndAlignmentMapsAxes) {
  AcGeMatrix3d m;
  m.setCoordSystem({1, 2, 3}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  m.getCoordSystem(o, x, y, z);
  EXPECT_EQ(o, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(x, AcGeVector3d(0, 1, 0));
  EXPECT_EQ(z, AcGeVector3d(1, 0, 0));

  // The source axes have lengths 2 and 3. The map takes +X to +Y and +Y to -X, a quarter turn
  // about Z, and the origin (1, 1, 0) to (0, 0, 5).
  const AcGeMatrix3d align = AcGeMatrix3d::alignCoordSys({1, 1, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 1}, {0, 0, 5},
                                                         {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  EXPECT_TRUE(AcGePoint3d(1, 1, 0).transformBy(align).isEqualTo({0, 0, 5}));
  // Axes are taken as unit vectors: the alignment is rigid.
  EXPECT_TRUE(AcGePoint3d(2, 1, 0).transformBy(align).isEqualTo({0, 1, 5}));
  // A vector is turned but not translated, so no 5 appears in z.
  EXPECT_TRUE(AcGeVector3d(0, 1, 0).transformBy(align).isEqualTo({-1, 0, 0}));
}

TEST(GeMatrix, PlaneSystemsFollowTheArbitraryAxisRule) {
  const AcGeVector3d normal(0, 0, 1);
  EXPECT_TRUE(AcGeMatrix3d::planeToWorld(normal).isIdentity());
  const AcGeVector3d tilted(1, 1, 1);
  const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(tilted);
  EXPECT_TRUE(AcGeVector3d(0, 0, 1).transformBy(toWorld).isEqualTo(tilted.normal()));
  EXPECT_TRUE((AcGeMatrix3d::worldToPlane(tilted) * toWorld).isIdentity(AcGeTol(1e-12, 1e-12)));
  const AcGePlane plane(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 1));
  const AcGePoint3d onPlane = plane.evalPoint(AcGePoint2d(4, 5));
  // Given a plane rather than a normal, worldToPlane also uses the plane's origin, so the
  // coordinates passed to evalPoint come back with height zero.
  EXPECT_TRUE(AcGePoint3d(onPlane).transformBy(AcGeMatrix3d::worldToPlane(plane)).isEqualTo({4, 5, 0}));
}

TEST(GeMatrix, SingularMatrixHasNoInverse) {
  const AcGeMatrix3d flat = AcGeMatrix3d::scaling(AcGeScale3d(1, 1, 0));
  AcGeMatrix3d result;
  // Scaling z by 0 flattens space and loses the height, so no inverse exists. This overload
  // reports that by its return value, and result is not read afterwards.
  EXPECT_FALSE(flat.inverse(result, 1e-12));
  EXPECT_TRUE(flat.isSingular());
}

}  // namespace
