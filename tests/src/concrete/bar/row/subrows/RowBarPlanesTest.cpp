// What a row derives from its bars' planes and placements: the intervals measured across the
// planes, intervals along the path from distances between planes, the placement of the row
// and of one bar, and the sub-rows fitted to a new path length by recorded shares.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowsubrows_test {
namespace bar_planes_test {

using Row = MoRcBarRowReference;
using rowmodel_test::RowModel;

// The conversions rest on one geometry: bar planes x = const crossed by a path at 45 degrees, so
// that 100 along the path is 100 / kRoot2 across the planes, and 100 across them is 100 * kRoot2
// along it. acrossX builds such a row, the bent path serves the cases where bars turn, and
// straight paths serve trimming, placement and fitting. Rows are mostly queried as newRow made
// them; the one that has to be open for read goes into model space first. The shares of the last
// test are static state of Row, which must be set before a fit and is cleared by
// ResetProcessState.
const double kRoot2 = std::sqrt(2.0);
// A path at 45 degrees to the world X axis.
const std::vector<AcGePoint3d> kObliquePath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 1000, 0)};
// With a start offset of 100 and three intervals of 400 the stations are 100, 500, 900 and 1300,
// so bar 3 stands 300 up the second leg.
const std::vector<AcGePoint3d> kBentPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0),
                                            AcGePoint3d(1000, 1000, 0)};

class BarPlanes : public RowModel {
 protected:
  // Bars standing across the world X axis (their Z axis along X), origin on the path: their
  // planes are x = const, at 45 degrees to the oblique path.
  std::unique_ptr<Row> acrossX(double startOffset) {
    // Made on the first call and reused, so a test that calls this in a loop adds the definition
    // once.
    if (definition_.isNull()) definition_ = addDefinition(1);
    auto row = newRow(definition_, kObliquePath, {3.0, 100.0});
    row->setFixedAngle(-1.0);
    row->setAxes(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0);
    row->setPlacement(Row::kUnturned, AcGePoint3d::kOrigin);
    row->setOffsets(startOffset, 0.0);
    return row;
  }

  // Null until acrossX has run; a test that uses it directly has to call acrossX first. Each test
  // gets a new fixture object and so starts with null again.
  AcDbObjectId definition_;
};

TEST_F(BarPlanes, MeasuredIntervalsAreScaledByTheFirstPlanesDistanceOverTheStartOffset) {
  struct Case {
    const char* name;
    double startOffset;
    double interval;
  };
  // With an offset of 50 the first plane is 50 / sqrt 2 = 35.36 from the path start; 35.36 / 50 =
  // 0.707 scales each interval of 100 to 70.71. An offset of 0 would make that quotient 0 / 0, so
  // the factor is 1 there, and 1e-12 must count as 0 too.
  for (const Case c : {Case{"the first plane 50 / sqrt 2 from the path start", 50.0, 100.0 / kRoot2},
                       Case{"a start offset of 0 measures nothing: factor 1", 0.0, 100.0},
                       Case{"a start offset within the tolerance of 0", 1e-12, 100.0}}) {
    SCOPED_TRACE(c.name);
    auto row = acrossX(c.startOffset);
    AcGeDoubleArray intervals;
    EXPECT_EQ(row->intervalList(intervals, /*measured=*/true), Acad::eOk);
    ASSERT_EQ(intervals.length(), 3);
    for (const double interval : intervals) EXPECT_NEAR(interval, c.interval, 1e-9);
  }
}

TEST_F(BarPlanes, PlaneStepsAreTheDistancesBetweenParallelBarPlanes) {
  struct Case {
    const char* name;
    bool parallel;
    std::vector<double> intervals;
    std::vector<double> steps;
  };
  const double across = 100.0 / kRoot2;
  for (const Case& c : {Case{"planes across X on the oblique path", true, {100, 100, 100}, {across, across, across}},
                        Case{"bars turned with a bent path: the intervals again", false, {400, 400, 400},
                             {400, 400, 400}}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Row> row = acrossX(50.0);
    if (!c.parallel) {
      // Standing across the path, bar 3 on the second leg turned a quarter with it.
      row = newRow(definition_, kBentPath, {3.0, 400.0});
      row->setAxes(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0);
      row->setOffsets(100.0, 0.0);
    }
    AcGeDoubleArray intervals;
    AcGeDoubleArray steps;
    EXPECT_EQ(row->intervalAndPlaneStepLists(intervals, steps), Acad::eOk);
    // The intervals are the stored spacings and compare exactly; the steps come out of geometry
    // and need a tolerance.
    EXPECT_EQ(std::vector<double>(intervals.begin(), intervals.end()), c.intervals);
    ASSERT_EQ(steps.length(), static_cast<int>(c.steps.size()));
    for (int i = 0; i < steps.length(); ++i) EXPECT_NEAR(steps[i], c.steps[i], 1e-9);
  }
}

TEST_F(BarPlanes, AQueryOfARowOpenForReadTrimsItAndLeavesItOpenForRead) {
  // On the path of 1000 the row fits: 50 + 3 * 100 + 2 * 150 = 650.
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0, 2.0, 150.0});
  row->setOffsets(50.0, 0.0);
  // The path becomes shorter than the row: only (3, 100) ends on it.
  AcGePoint3dArray shorter;
  shorter.append(AcGePoint3d(0, 0, 0));
  shorter.append(AcGePoint3d(400, 0, 0));
  row->setPathFromPoints(shorter, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  // release() gives up the row's unique_ptr, so from here on the row is reached by its id alone.
  const AcDbObjectId id = appendToModelSpace(row.release());
  OpenedObject<Row> opened(id, AcDb::kForRead);
  ASSERT_TRUE(opened);
  AcGeDoubleArray intervals;
  // On the path of 400 the third interval ends at 350 and the next would end at 500, so the pair
  // (2, 150) goes. The checks after this call show that the query changes the stored sub-rows and
  // the row length even though the row was opened for read.
  EXPECT_EQ(opened->intervalList(intervals, /*measured=*/false), Acad::eOk);
  EXPECT_EQ(intervals.length(), 3);
  EXPECT_EQ(subRowsOf(*opened), (std::vector<double>{3, 100}));
  EXPECT_DOUBLE_EQ(opened->rowLength(), 350.0);
  EXPECT_FALSE(opened->isWriteEnabled()) << "set back to read";
}

TEST_F(BarPlanes, PlaneStepsBecomeIntervalsAlongThePath) {
  struct Case {
    const char* name;
    std::vector<double> steps;
    Acad::ErrorStatus status;
    std::vector<double> intervals;
    double rest;
  };
  const double length = 1000.0 * kRoot2;
  // The first interval is measured from the path start: with a start offset of 50 the rest is
  // still the full 1414.21 less 282.84, which is 1131.37. In the last case the step of 2000 would
  // need 2828 along the path, so the call fails there and keeps the one interval found before it.
  const Case cases[] = {
      {"each step of 100 across the planes is 100 sqrt 2 along the path", {100.0, 100.0}, Acad::eOk,
       {100.0 * kRoot2, 100.0 * kRoot2}, length - 200.0 * kRoot2},
      {"no steps: the whole path is left", {}, Acad::eOk, {}, length},
      {"a plane beyond the path end", {100.0, 2000.0}, Acad::eInvalidInput, {100.0 * kRoot2}, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = acrossX(50.0);
    AcGeDoubleArray steps;
    for (const double step : c.steps) steps.append(step);
    AcGeDoubleArray intervals;
    // The start value -1 shows whether the call wrote a rest; the failing case expects it
    // untouched.
    double rest = -1.0;
    EXPECT_EQ(row->pathIntervalsFromPlaneSteps(steps, intervals, rest), c.status);
    ASSERT_EQ(intervals.length(), static_cast<int>(c.intervals.size()));
    for (int i = 0; i < intervals.length(); ++i) EXPECT_NEAR(intervals[i], c.intervals[i], 1e-6);
    EXPECT_NEAR(rest, c.rest, 1e-6);
  }
  auto pathless = newRow(addDefinition(2), {}, {3.0, 100.0});
  AcGeDoubleArray intervals;
  double rest = 0.0;
  // Without a path even an empty list of steps is an error, whereas with one it is a valid
  // question.
  EXPECT_EQ(pathless->pathIntervalsFromPlaneSteps(AcGeDoubleArray(), intervals, rest), Acad::eInvalidInput);
}

TEST_F(BarPlanes, TheRowStandsAtItsFirstStationAndEachBarAtItsOwn) {
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
  row->setPlacement(Row::kUnturned, AcGePoint3d::kOrigin);
  row->setOffsets(50.0, 0.0);
  struct Case {
    int bar;
    AcGePoint3d origin;
  };
  // Bar -1 asks for the row itself, which stands where bar 0 does. Bar 2 stands at 50 + 2 * 100 =
  // 250.
  for (const Case c : {Case{-1, AcGePoint3d(50, 0, 0)}, Case{0, AcGePoint3d(50, 0, 0)},
                       Case{2, AcGePoint3d(250, 0, 0)}}) {
    SCOPED_TRACE(c.bar);
    AcGeMatrix3d matrix;
    EXPECT_EQ(row->getPlacementMatrix(matrix, nullptr, c.bar), Acad::eOk);
    EXPECT_TRUE((matrix * AcGePoint3d::kOrigin).isEqualTo(c.origin));
  }
  auto pathless = newRow(addDefinition(2), {}, {3.0, 100.0});
  AcGeMatrix3d matrix;
  EXPECT_EQ(pathless->getPlacementMatrix(matrix, nullptr, -1), Acad::eInvalidInput);
}

TEST_F(BarPlanes, AFixedAngleTurnsEveryBarAlike) {
  struct Case {
    const char* name;
    double fixedAngle;
    AcGeVector3d lastBarX;  // bar 3 stands on the second leg
  };
  const AcDbObjectId definition = addDefinition(1);
  // Bar 3 is on the second leg, whose tangent is Y. Following the path its X axis is Y; with the
  // fixed angle 0 it is the start tangent X turned a quarter back, -Y, as for bar 0.
  for (const Case c : {Case{"turned with the path", -1.0, AcGeVector3d::kYAxis},
                       Case{"fixed angle 0", 0.0, -AcGeVector3d::kYAxis}}) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, kBentPath, {3.0, 400.0});
    row->setFixedAngle(c.fixedAngle);
    row->setOffsets(100.0, 0.0);
    AcGeMatrix3d first;
    AcGeMatrix3d last;
    EXPECT_EQ(row->getPlacementMatrix(first, nullptr, 0), Acad::eOk);
    EXPECT_EQ(row->getPlacementMatrix(last, nullptr, 3), Acad::eOk);
    EXPECT_TRUE((last * AcGeVector3d::kXAxis).isEqualTo(c.lastBarX));
    // Compares two truth values: the first and last bar must agree when the angle is fixed and
    // must differ when it is not.
    EXPECT_TRUE((last * AcGeVector3d::kXAxis).isEqualTo(first * AcGeVector3d::kXAxis) == (c.fixedAngle >= 0.0));
  }
}

TEST_F(BarPlanes, SubRowsFitANewLengthByTheRecordedShares) {
  struct Case {
    const char* name;
    bool forward;
    std::vector<double> subRows;
    double startOffset;
    double endOffset;
  };
  // Shares 0.5 each of 1000, offsets 50 and 20 kept out of the rounding: forwards the first
  // sub-row rounds up (its spacing is the smaller), the last down; backwards the wider one
  // first, down.
  const AcDbObjectId definition = addDefinition(1);
  // The spacings stay and the counts change; what the sub-rows leave of 1000 beyond the old
  // offsets is split evenly. Forwards they take 500 + 300 = 800, leaving 200; less the old 70 that
  // is 130, so each offset grows by 65, to 115 and 85. Backwards they take 850, leaving 150, and
  // each offset grows by 40.
  for (const Case& c : {Case{"forwards", true, {5, 100, 2, 150}, 115, 85},
                        Case{"backwards", false, {4, 100, 3, 150}, 90, 60}}) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3, 100, 2, 150});
    row->setOffsets(50.0, 20.0);
    AcGeDoubleArray shares;
    shares.append(0.5);
    shares.append(0.5);
    // Set on the class, not on the row: the fit below reads the shares from there.
    Row::setSubRowShares(shares);
    EXPECT_EQ(c.forward ? row->fitSubRowsForward(1000.0) : row->fitSubRowsBackward(1000.0), Acad::eOk);
    EXPECT_EQ(subRowsOf(*row), c.subRows);
    EXPECT_DOUBLE_EQ(row->startOffset(false), c.startOffset);
    EXPECT_DOUBLE_EQ(row->endOffset(false), c.endOffset);
    EXPECT_DOUBLE_EQ(row->rowLength(), 1000.0);
    // Clears the shares, so the same row that was just fitted is refused now, and the next case
    // starts without leftovers.
    ResetProcessState();
    EXPECT_TRUE(Row::subRowShares().isEmpty());
    EXPECT_EQ(row->fitSubRowsForward(1000.0), Acad::eInvalidInput) << "no shares recorded";
  }
}

}  // namespace bar_planes_test
}  // namespace rowsubrows_test
