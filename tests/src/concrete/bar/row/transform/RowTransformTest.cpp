// Transforming a bar row: mirroring its fixed angle, moving it whole, scaling its placement,
// and the refused scaling that leaves it as it was.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ge/AcGePlane.h"
#include "ge/AcGeMatrix3d.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowxform_test {
namespace transform_test {

using rowmodel_test::RowModel;
using Row = MoRcBarRowReference;

// Two pi cut to 14 decimals, about 6e-15 short of the full value, which the 1e-12 tolerance below
// absorbs.
constexpr double kFullTurn = 6.28318530717958;

// A reflection reverses the sense of rotation, so a fixed angle a comes back as a full turn minus
// a: 0.5 becomes 5.78318530717958. The value -1.0 stands for no fixed angle and has to pass
// through untouched; reflecting it as well would turn it into a real angle.
TEST_F(RowModel, MirroringReflectsAFixedAngleAndKeepsNone) {
  struct Case {
    double angle;
    double expected;
  };
  // The plane through the origin with normal X negates x alone, which is why the path's end at
  // 1000 is expected at -1000.
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis));
  for (const Case c : {Case{0.5, kFullTurn - 0.5}, Case{-1.0, -1.0}}) {
    SCOPED_TRACE(c.angle);
    auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
    row->setFixedAngle(c.angle);
    ASSERT_EQ(row->transformBy(mirror), Acad::eOk);
    EXPECT_NEAR(row->fixedAngle(), c.expected, 1e-12);
    const std::vector<AcGePoint3d> path = pathOf(*row);
    ASSERT_EQ(path.size(), 2U);
    EXPECT_TRUE(path[1].isEqualTo(AcGePoint3d(-1000, 0, 0)));
  }
}

TEST_F(RowModel, MirroringARadialRowWithAFixedAngleTurnsItsReferenceDirectionAround) {
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
  row->setPlacement(3, AcGePoint3d(0, 500, 0));
  row->setFixedAngle(0.5);
  const AcGeVector3d before = row->referenceDirection();
  // Mirrored in the XZ plane the X direction stays; negated it points the other way.
  ASSERT_EQ(row->transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis))),
            Acad::eOk);
  // The two references behave differently. The point simply follows the matrix, y going from 500
  // to -500, while the direction is negated on top of the mirroring.
  EXPECT_TRUE(row->referenceDirection().isEqualTo(-before));
  EXPECT_TRUE(row->referencePoint().isEqualTo(AcGePoint3d(0, -500, 0)));
}

TEST_F(RowModel, ATranslationMovesTheRowAndKeepsEveryLength) {
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0, 2.0, 150.0});
  row->setOffsets(10.0, 20.0);
  row->setOverlapCheck(1, 8.0);
  const double rowLength = row->rowLength();
  ASSERT_EQ(row->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 7, 0))), Acad::eOk);
  // Nothing here is multiplied by a translation, so the lengths are compared exactly rather than
  // within a tolerance.
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0, 2.0, 150.0}));
  EXPECT_EQ(row->startOffset(false), 10.0);
  EXPECT_EQ(row->endOffset(false), 20.0);
  EXPECT_EQ(row->rowLength(), rowLength);
  Adesk::Int32 flag = 0;
  double thickness = 0.0;
  row->overlapCheck(flag, thickness);
  EXPECT_EQ(thickness, 8.0);
  EXPECT_TRUE(pathOf(*row)[0].isEqualTo(AcGePoint3d(5, 7, 0)));
}

TEST_F(RowModel, ARefusedScalingChangesNothing) {
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
  row->setFixedAngle(0.5);
  // The refusal has to come before the row is touched. The second vertex is the one checked
  // because the first lies at the origin, where a scaling about the origin would not show; a path
  // scaled too early would end at 2000.
  EXPECT_EQ(row->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eNotImplementedYet);
  EXPECT_EQ(pathOf(*row)[1], AcGePoint3d(1000, 0, 0));
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0}));
  EXPECT_EQ(row->fixedAngle(), 0.5);
  EXPECT_EQ(row->rowNormal(), AcGeVector3d::kZAxis);
}

TEST_F(RowModel, PlacementScaledByTwoDoublesTheRowsLengthsAndDrawsAtScaleOne) {
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
  row->setOffsets(10.0, 20.0);
  row->setOverlapCheck(1, 8.0);
  // The factor is passed beside the matrix, and both say 2.0 here: the path follows the matrix,
  // from 1000 to 2000, and the stored lengths double with it.
  ASSERT_EQ(row->transformPlacement(AcGeMatrix3d::scaling(2.0), 2.0), Acad::eOk);
  // In each pair the first number is a count and stays 3; only the spacing after it is a length
  // and goes from 100 to 200.
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 200.0}));
  EXPECT_EQ(row->startOffset(false), 20.0);
  EXPECT_EQ(row->endOffset(false), 40.0);
  Adesk::Int32 flag = 0;
  double thickness = 0.0;
  row->overlapCheck(flag, thickness);
  EXPECT_EQ(thickness, 16.0);
  EXPECT_EQ(row->drawScale(), 1.0);
  EXPECT_TRUE(pathOf(*row)[1].isEqualTo(AcGePoint3d(2000, 0, 0)));
}

}  // namespace transform_test
}  // namespace rowxform_test
