// MoRcBarVertex: construction, deep copies of the ring points, the equality switches and the
// kind test, and what a transformation moves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "concrete/bar/MoRcBarVertex.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Direction (+Y), length 5 and angle 0.25 are fixed here, so cases differ only in point, bend and
// arc mark. The bend goes in as the full angle: the default 90 is stored as halfBend 45.
MoRcBarVertex vertexAt(const AcGePoint3d& point, double bend = 90.0, Adesk::Boolean arcStart = Adesk::kFalse) {
  return MoRcBarVertex(point, AcGeVector3d(0, 1, 0), 5.0, arcStart, Adesk::kFalse, bend, 0.25);
}

TEST(MoRcBarVertexTest, ConstructorHalvesTheBendAndStartsEmpty) {
  const MoRcBarVertex vertex(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1), 7.5, Adesk::kTrue, Adesk::kTrue, 90.0, 0.5);
  EXPECT_EQ(vertex.point, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(vertex.secondPoint, AcGePoint3d(0, 0, 0));
  // Halving 90.0 gives exactly 45.0 in binary floating point, so the comparison needs no
  // tolerance.
  EXPECT_EQ(vertex.halfBend, 45.0);
  EXPECT_EQ(vertex.lengthValue, 7.5);
  EXPECT_EQ(vertex.angleValue, 0.5);
  EXPECT_EQ(vertex.arcStart, Adesk::kTrue);
  EXPECT_EQ(vertex.secondFlag, Adesk::kTrue);
  EXPECT_EQ(vertex.points, nullptr);
  EXPECT_EQ(vertex.workVector1, AcGeVector3d(0, 0, 0));
}

TEST(MoRcBarVertexTest, CopyOwnsItsOwnRingPoints) {
  MoRcBarVertex original = vertexAt(AcGePoint3d(1, 0, 0));
  original.secondPoint.set(1, 1, 0);
  original.workVector2.set(0, 0, 1);
  original.points = std::make_unique<AcGePoint3dArray>();
  original.points->append(AcGePoint3d(2, 0, 0));

  // The ring points sit behind a unique_ptr, so a copy needs an array of its own. The test first
  // checks for different addresses with equal contents, then appends to the copy: it then holds
  // two points while the original must still hold one.
  MoRcBarVertex copy(original);
  ASSERT_NE(copy.points, nullptr);
  EXPECT_NE(copy.points.get(), original.points.get());
  EXPECT_EQ(*copy.points, *original.points);
  EXPECT_EQ(copy.secondPoint, original.secondPoint);
  EXPECT_EQ(copy.workVector2, original.workVector2);
  copy.points->append(AcGePoint3d(3, 0, 0));
  EXPECT_EQ(original.points->length(), 1);

  // copyPointArray from a vertex without points leaves none.
  copy.copyPointArray(vertexAt(AcGePoint3d(0, 0, 0)));
  // The copy held two points before the call, so null here shows that the old array is dropped and
  // not merely left alone.
  EXPECT_EQ(copy.points, nullptr);
}

struct EqualityCase {
  const char* name;
  MoRcBarVertex other;
  // These stand in the order in which isEqual takes its switches.
  Adesk::Boolean compareArcStart, comparePoint, compareSecondPoint;
  Adesk::Boolean expected;
};

TEST(MoRcBarVertexTest, IsEqualTestsOnlyTheSwitchedFieldsButAlwaysTheBend) {
  const MoRcBarVertex base = vertexAt(AcGePoint3d(1, 0, 0));
  // The constructor leaves secondPoint at the origin, so a differing one has to be set on a copy
  // afterwards.
  MoRcBarVertex otherSecondPoint = base;
  otherSecondPoint.secondPoint.set(0, 5, 0);
  const Adesk::Boolean on = Adesk::kTrue, off = Adesk::kFalse;
  const EqualityCase cases[] = {
      {"identical, all on", base, on, on, on, on},
      {"point within the global tolerance", vertexAt(AcGePoint3d(1 + 1e-11, 0, 0)), on, on, on, on},
      {"other point, point compared", vertexAt(AcGePoint3d(2, 0, 0)), off, on, off, off},
      {"other point, point not compared", vertexAt(AcGePoint3d(2, 0, 0)), on, off, on, on},
      {"other second point, compared", otherSecondPoint, off, off, on, off},
      {"other second point, not compared", otherSecondPoint, on, on, off, on},
      {"other arc mark, compared", vertexAt(AcGePoint3d(1, 0, 0), 90.0, on), on, off, off, off},
      {"other arc mark, not compared", vertexAt(AcGePoint3d(1, 0, 0), 90.0, on), off, on, on, on},
      {"bend 90.0000001, all off", vertexAt(AcGePoint3d(1, 0, 0), 90.0000001), off, off, off, off},
      {"bend NaN on both, all off",
       vertexAt(AcGePoint3d(1, 0, 0), std::numeric_limits<double>::quiet_NaN()), off, off, off, off},
  };
  for (const EqualityCase& c : cases) {
    // For the NaN case the vertex is compared with its own copy. All fields then agree, and the
    // expected kFalse can only come from NaN being unequal to itself, not from a difference to the
    // base's 45.
    const MoRcBarVertex self = std::isnan(c.other.halfBend) ? c.other : base;
    EXPECT_EQ(self.isEqual(c.other, c.compareArcStart, c.comparePoint, c.compareSecondPoint), c.expected) << c.name;
  }
}

TEST(MoRcBarVertexTest, SameKindMeansSameArcMarkAndExactlyTheSameBend) {
  const MoRcBarVertex base = vertexAt(AcGePoint3d(1, 0, 0), 90.0);
  // The points differ by far, yet the kind is the same: position plays no part in this test.
  EXPECT_EQ(base.isSameKind(vertexAt(AcGePoint3d(9, 9, 9), 90.0)), Adesk::kTrue);
  EXPECT_EQ(base.isSameKind(vertexAt(AcGePoint3d(1, 0, 0), 90.0, Adesk::kTrue)), Adesk::kFalse);
  EXPECT_EQ(base.isSameKind(vertexAt(AcGePoint3d(1, 0, 0), 90.0000001)), Adesk::kFalse);
}

TEST(MoRcBarVertexTest, TransformMovesPointsAndDirectionOnly) {
  MoRcBarVertex vertex = vertexAt(AcGePoint3d(1, 0, 0));
  vertex.secondPoint.set(2, 0, 0);
  vertex.workVector1.set(1, 0, 0);
  vertex.points = std::make_unique<AcGePoint3dArray>();
  vertex.points->append(AcGePoint3d(3, 0, 0));

  // A quarter turn about +Z followed by a shift of (10, 0, 0).
  const AcGeMatrix3d matrix = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)) *
                              AcGeMatrix3d::rotation(0.5 * std::atan2(0.0, -1.0), AcGeVector3d::kZAxis);
  // The right-hand factor acts first, so the turn precedes the shift: (1, 0, 0) becomes (0, 1, 0)
  // and then (10, 1, 0). The direction (0, 1, 0) only turns, to (-1, 0, 0).
  vertex.transformBy(matrix);

  // The cosine of a computed quarter turn is not exactly zero, so the moved coordinates need a
  // small tolerance.
  const AcGeTol tol(1e-12, 1e-12);
  EXPECT_TRUE(vertex.point.isEqualTo(AcGePoint3d(10, 1, 0), tol));
  EXPECT_TRUE(vertex.secondPoint.isEqualTo(AcGePoint3d(10, 2, 0), tol));
  EXPECT_TRUE(vertex.points->at(0).isEqualTo(AcGePoint3d(10, 3, 0), tol));
  EXPECT_TRUE(vertex.direction.isEqualTo(AcGeVector3d(-1, 0, 0), tol));  // not translated
  // Had the matrix been applied to it, this vector would now be (0, 1, 0).
  EXPECT_EQ(vertex.workVector1, AcGeVector3d(1, 0, 0));
  EXPECT_EQ(vertex.halfBend, 45.0);
  EXPECT_EQ(vertex.lengthValue, 5.0);
  EXPECT_EQ(vertex.angleValue, 0.25);
}

}  // namespace
