// Comparisons of offset-vector lists under the tolerance 0.001, and the new variant's vectors.
#include <gtest/gtest.h>

#include <initializer_list>

#include "concrete/bar/BarVariant.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/shapes/VectorArrays.h"

namespace {

AcGeVector3dArray vectors(std::initializer_list<AcGeVector3d> list) {
  AcGeVector3dArray array;
  for (const AcGeVector3d& v : list) array.append(v);
  return array;
}

TEST(VectorArrays, Equal) {
  const AcGeVector3dArray a = vectors({{1, 2, 3}, {4, 5, 6}});
  struct Case {
    const char* name;
    AcGeVector3dArray b;
    bool equal;
  };
  // Both lengths and elements must agree. The second row differs by 0.0009 and 0.0005 and passes,
  // the third by 0.002 and fails. In the last two rows one list begins with the whole of the
  // other, which is not enough.
  const Case cases[] = {
      {"same", a, true},
      {"within 0.001", vectors({{1.0009, 2, 3}, {4, 5, 6.0005}}), true},
      {"beyond 0.001", vectors({{1.002, 2, 3}, {4, 5, 6}}), false},
      {"shorter", vectors({{1, 2, 3}}), false},
      {"longer", vectors({{1, 2, 3}, {4, 5, 6}, {0, 0, 0}}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(VectorArraysEqual(a, c.b), c.equal) << c.name;
  EXPECT_TRUE(VectorArraysEqual(AcGeVector3dArray(), AcGeVector3dArray()));
}

TEST(VectorArrays, Offset) {
  const AcGeVector3dArray a = vectors({{1, 0, 0}, {2, 1, 0}, {0, 0, 5}});
  const AcGeVector3d shift(10, -2, 0.5);
  AcGeVector3dArray shifted;
  for (const AcGeVector3d& v : a) shifted.append(v + shift);

  AcGeVector3d offset(99, 99, 99);
  EXPECT_TRUE(VectorArraysOffset(a, shifted, offset));
  EXPECT_TRUE(offset.isEqualTo(shift));

  AcGeVector3dArray bent = shifted;
  // Just the last pair is bent, by 0.01 against the tolerance of 0.001. The first two pairs still
  // agree on the shift, so the output may be written only after the whole list has been compared.
  bent[2] += AcGeVector3d(0, 0.01, 0);
  offset = AcGeVector3d(99, 99, 99);
  EXPECT_FALSE(VectorArraysOffset(a, bent, offset));
  EXPECT_TRUE(offset.isEqualTo(AcGeVector3d(99, 99, 99))) << "left untouched";
  EXPECT_FALSE(VectorArraysOffset(a, vectors({{1, 0, 0}}), offset));

  // The first vector alone decides the offset of one-vector lists.
  EXPECT_TRUE(VectorArraysOffset(vectors({{1, 1, 1}}), vectors({{4, 5, 6}}), offset));
  EXPECT_TRUE(offset.isEqualTo(AcGeVector3d(3, 4, 5)));
  // Two empty lists count as shifted by nothing: the call succeeds and replaces the (3, 4, 5) left
  // from the previous one with a zero vector.
  EXPECT_TRUE(VectorArraysOffset(AcGeVector3dArray(), AcGeVector3dArray(), offset));
  EXPECT_TRUE(offset.isZeroLength());
}

TEST(BarVariantConstruction, OneZeroVectorPerVertexAndOneBar) {
  const BarVariant none;
  EXPECT_EQ(none.vectors.length(), 0);
  EXPECT_EQ(none.value, 1u);
  EXPECT_EQ(none.vectors.growLength(), 8);

  MoRcBarVertexArray vertices;
  // The vertices lie at x = 0, 1 and 2, so zero vectors in the variant show that it takes their
  // number and not their positions.
  for (int i = 0; i < 3; ++i) vertices.append(new MoRcBarVertex(AcGePoint3d(i, 0, 0), AcGeVector3d(), 0.0, Adesk::kFalse, Adesk::kFalse, 0.0, 0.0));
  const BarVariant variant(&vertices);
  ASSERT_EQ(variant.vectors.length(), 3);
  for (const AcGeVector3d& v : variant.vectors) EXPECT_TRUE(v.isZeroLength());
  EXPECT_EQ(variant.value, 1u);
}

}  // namespace
