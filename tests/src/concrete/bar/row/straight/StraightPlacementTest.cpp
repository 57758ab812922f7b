// Re-placing a straight row between two points, the insertion point put back on the first bar,
// and the extents of one bar.
#include <gtest/gtest.h>

#include <vector>

#include "RowStraightFixture.h"
#include "db/AcDbExtents.h"

namespace rowstraight_test {
namespace straight_placement_test {

const AcGeTol kTolerance(1e-9, 1e-9);

// The bar stations of the row (empty when they cannot be had).
std::vector<AcGePoint3d> StationsOf(const Row& row) {
  AcGePoint3dArray points;
  AcGeVector3dArray directions;
  if (row.computeBarPositions(points, directions, false) != Acad::eOk) return {};
  return std::vector<AcGePoint3d>(points.begin(), points.end());
}

bool SamePoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
  if (actual.size() != expected.size()) return false;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (!actual[i].isEqualTo(expected[i], kTolerance)) return false;
  }
  return true;
}

TEST_F(RowStraight, AligningACurvedPathIsRefused) {
  const std::vector<AcGePoint3d> path = {AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0)};
  auto row = newRow(addDefinition(1), path, {3.0, 100.0}, {0.5, 0.0});
  row->setOffsets(100.0, 200.0);
  const double fixedAngle = row->fixedAngle();
  EXPECT_EQ(row->alignToLine(AcGePoint3d(0, 500, 0), AcGePoint3d(1000, 500, 0), AcGeVector3d(),
                             AcGeVector3d::kZAxis, false),
            status::kRefusedOrUnavailable);
  EXPECT_EQ(pathOf(*row), path);
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0}));
  EXPECT_EQ(row->rowLength(), 600.0);
  EXPECT_EQ(row->fixedAngle(), fixedAngle);
}

TEST_F(RowStraight, WithoutProjectedEndsTheBarsSpanTheGivenPoints) {
  // 300 of bars between offsets of 150: the bars span the points 1000 apart, the path reaches
  // beyond them by the scaled offsets (500 each).
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0)}, {3.0, 100.0});
  row->setOffsets(150.0, 150.0);
  const AcGePoint3d first(0, 500, 0), second(0, 1500, 0);
  ASSERT_EQ(row->alignToLine(first, second, AcGeVector3d(), AcGeVector3d::kZAxis, false), Acad::eOk);
  ASSERT_EQ(subRowsOf(*row).size(), 2u);
  EXPECT_DOUBLE_EQ(subRowsOf(*row)[1], 1000.0 / 3.0);
  EXPECT_DOUBLE_EQ(row->startOffset(false), 500.0);
  EXPECT_DOUBLE_EQ(row->endOffset(false), 500.0);
  EXPECT_DOUBLE_EQ(row->rowLength(), 2000.0);
  // The path keeps its old sense (from +X towards -X turns into from +Y towards -Y).
  EXPECT_TRUE(SamePoints(pathOf(*row), {AcGePoint3d(0, 2000, 0), AcGePoint3d(0, 0, 0)}));
  const std::vector<AcGePoint3d> stations = StationsOf(*row);
  ASSERT_EQ(stations.size(), 4u);
  EXPECT_TRUE(stations.front().isEqualTo(second, kTolerance));
  EXPECT_TRUE(stations.back().isEqualTo(first, kTolerance));
}

TEST_F(RowStraight, WithoutProjectedEndsOnAParallelLineTheOffsetsAreMeasured) {
  // The old ends lie 100 beyond each given point: those become the offsets.
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0)}, {3.0, 100.0});
  row->setOffsets(150.0, 150.0);
  const AcGePoint3d first(100, 0, 0), second(500, 0, 0);
  const double fixedAngle = row->fixedAngle();
  ASSERT_EQ(row->alignToLine(first, second, AcGeVector3d(), AcGeVector3d::kZAxis, false), Acad::eOk);
  EXPECT_DOUBLE_EQ(row->startOffset(false), 100.0);
  EXPECT_DOUBLE_EQ(row->endOffset(false), 100.0);
  EXPECT_TRUE(SamePoints(pathOf(*row), {AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0)}));
  const std::vector<AcGePoint3d> stations = StationsOf(*row);
  ASSERT_EQ(stations.size(), 4u);
  EXPECT_TRUE(stations.front().isEqualTo(first, kTolerance));
  EXPECT_TRUE(stations.back().isEqualTo(second, kTolerance));
  EXPECT_EQ(row->fixedAngle(), fixedAngle) << "not turned: the fixed angle stays";
}

TEST_F(RowStraight, ProjectedEndsKeepTheRowsExtent) {
  // The old ends go onto the line 500 above, shifted by the vector; every length keeps its size.
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0)}, {3.0, 100.0});
  row->setOffsets(100.0, 200.0);
  ASSERT_EQ(row->alignToLine(AcGePoint3d(-300, 500, 0), AcGePoint3d(900, 500, 0), AcGeVector3d(0, 0, 0),
                             AcGeVector3d::kZAxis, true),
            Acad::eOk);
  EXPECT_TRUE(SamePoints(pathOf(*row), {AcGePoint3d(0, 500, 0), AcGePoint3d(600, 500, 0)}));
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0}));
  EXPECT_DOUBLE_EQ(row->startOffset(false), 100.0);
  EXPECT_DOUBLE_EQ(row->endOffset(false), 200.0);
}

TEST_F(RowStraight, ARefusedSpacingLeavesThePathAlone) {
  auto row = newRow(addDefinition(1, 10.0), {AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0)}, {3.0, 100.0});
  row->setOffsets(150.0, 150.0);
  cadhost::win::queueMessageBoxAnswer(IDNO);
  // 3 intervals over 1500: 500 is above the maximum.
  EXPECT_EQ(row->alignToLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1500, 0, 0), AcGeVector3d(), AcGeVector3d::kZAxis,
                             false),
            status::kSpacingTooLarge);
  EXPECT_EQ(pathOf(*row), (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0)}));
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0}));
  EXPECT_EQ(row->startOffset(false), 150.0);
}

TEST_F(RowStraight, ATurnedRowFixesTheAngleFromItsNewDirectionToItsBars) {
  // The row along X is measured from -Y; turned onto Y it keeps its sense (it runs along -Y,
  // its reference direction, so its bar lies along X): the fixed angle turns the new direction
  // +Y onto X.
  auto row = newRow(addDefinition(1), {}, {3.0, 100.0});
  AcGePoint3dArray path;
  path.append(AcGePoint3d(0, 0, 0));
  path.append(AcGePoint3d(600, 0, 0));
  ASSERT_EQ(row->setPathFromPoints(path, AcGeVector3d(0, -1, 0), AcGeVector3d::kZAxis), Acad::eOk);
  row->setFixedAngle(-1.0);
  ASSERT_EQ(row->alignToLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 600, 0), AcGeVector3d(), AcGeVector3d::kZAxis,
                             false),
            Acad::eOk);
  EXPECT_TRUE(SamePoints(pathOf(*row), {AcGePoint3d(0, 600, 0), AcGePoint3d(0, 0, 0)}));
  EXPECT_NEAR(row->fixedAngle(), 1.5 * 3.14159265358979, 1e-12);
}

TEST_F(RowStraight, UpdatePositionPutsTheInsertionPointOnTheFirstBar) {
  // Kinds that centre the shape on the path move the insertion point off the first station
  // (100 along the path) by the shape centre turned with the first bar.
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> path;
    Adesk::UInt8 kind;
    AcGePoint3d station;
    double turn;  // of the first bar; none for the unturned kind
  };
  const double quarter = 1.5707963267948966;
  const Case cases[] = {
      {"along X", {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, Row::kAlongPath, AcGePoint3d(100, 0, 0), 0.0},
      {"along Y", {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0)}, Row::kAlongPath, AcGePoint3d(0, 100, 0), quarter},
      {"along -X, centred", {AcGePoint3d(0, 0, 0), AcGePoint3d(-1000, 0, 0)}, Row::kAlongPathCentred,
       AcGePoint3d(-100, 0, 0), 2.0 * quarter},
      {"unturned", {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0)}, Row::kUnturned, AcGePoint3d(0, 100, 0), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, c.path, {2.0, 400.0});
    row->setOffsets(100.0, 0.0);
    EXPECT_EQ(row->setReferencePoint(AcGePoint3d(7, 8, 0), c.kind), c.kind);
    EXPECT_EQ(row->placementKind(), c.kind);
    EXPECT_EQ(row->referencePoint(), AcGePoint3d(7, 8, 0));
    AcGePoint3d center;
    ASSERT_EQ(row->definitionShapeCenter(center), Acad::eOk);
    ASSERT_NEAR(center.x, 500.0, 0.01) << "the straight bar of 1000 along X";
    const AcGePoint3d expected =
        c.kind == Row::kUnturned ? c.station : c.station - center.asVector().rotateBy(c.turn, AcGeVector3d::kZAxis);
    EXPECT_EQ(row->updatePosition(), Acad::eOk);
    AcGePoint3d insertion;
    row->position(insertion, -1);
    EXPECT_TRUE(insertion.isEqualTo(expected, kTolerance)) << insertion.x << " " << insertion.y;
  }
}

TEST_F(RowStraight, UpdatePositionWithoutStationsOrDefinition) {
  auto pathless = newRow(addDefinition(1), {}, {2.0, 400.0});
  pathless->setPosition(AcGePoint3d(5, 6, 0));
  EXPECT_EQ(pathless->updatePosition(), Acad::eOk);
  AcGePoint3d insertion;
  pathless->position(insertion, -1);
  EXPECT_EQ(insertion, AcGePoint3d(5, 6, 0)) << "no stations: nothing happens";

  auto orphan = newRow(AcDbObjectId::kNull, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {2.0, 400.0});
  EXPECT_NE(orphan->updatePosition(), Acad::eOk);
}

TEST_F(RowStraight, BarExtentsPlaceTheShapeOfOneBar) {
  // Unturned bars 400 apart from station 100: the straight bar of 1000 along X from its station.
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {2.0, 400.0});
  row->setOffsets(100.0, 0.0);
  row->setReferencePoint(AcGePoint3d(), Row::kUnturned);
  struct Case {
    int bar;
    bool placed;
    AcGePoint3d low, high;
  };
  const Case cases[] = {
      {0, true, AcGePoint3d(100, 0, 0), AcGePoint3d(1100, 0, 0)},
      {2, true, AcGePoint3d(900, 0, 0), AcGePoint3d(1900, 0, 0)},
      {3, false, AcGePoint3d(), AcGePoint3d()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    AcDbExtents extents;
    AcGeVector3d zAxis(1, 1, 1);
    EXPECT_EQ(row->barExtents(extents, zAxis, c.bar), Acad::eOk);
    if (c.placed) {
      EXPECT_TRUE(extents.minPoint().isEqualTo(c.low, kTolerance));
      EXPECT_TRUE(extents.maxPoint().isEqualTo(c.high, kTolerance));
      EXPECT_TRUE(zAxis.isEqualTo(AcGeVector3d::kZAxis, kTolerance));
    } else {
      EXPECT_TRUE(zAxis.isEqualTo(AcGeVector3d(1, 1, 1))) << "past the last bar nothing is given";
      AcDbExtents empty;
      EXPECT_EQ(extents.minPoint(), empty.minPoint());
    }
  }
}

TEST_F(RowStraight, BarExtentsOfAnUnopenableDefinition) {
  auto row = newRow(AcDbObjectId::kNull, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {2.0, 400.0});
  AcDbExtents extents;
  AcGeVector3d zAxis;
  EXPECT_NE(row->barExtents(extents, zAxis, 0), Acad::eOk);
  ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u) << "the assertion box";
  EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].caption, L"MoRcBarRowReference");
}

}  // namespace straight_placement_test
}  // namespace rowstraight_test
