// The arc dimension's geometry from a row cut: the centre and the sense of radial bars, the
// spacings by the measuring radius, the runs by spacing, bars seen end-on, a half circle, and
// positions without a system (each pair of points kept with its position).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "src/description/dimension/arc/ArcDimensionTestSupport.h"

namespace arc_dimension_geometry_test {

using arc_dimension_testing::ArcDimensionTest;
using arc_dimension_testing::kPi;
using row_cut_testing::VectorOf;

// Used as an angle, it stands for a position without a system in the lists of angles below. NaN
// compares unequal even to itself, so look for it with std::isnan and not with ==.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

class ArcDimensionGeometryTest : public ArcDimensionTest {};

TEST_F(ArcDimensionGeometryTest, TwelveRadialBarsGiveTheCentreTheSenseAndTheSpacingByDistanceKind) {
  const struct {
    const char* name;
    double step;
    int kind;
    // The radius the spacing is measured at: bars reaching from 100 to 150 give 100 for kind 0,
    // 125 for kind 1 and 150 for kind 2. With 30 degrees (pi / 6) between bars that makes spacings
    // of about 52.36, 65.45 and 78.54.
    double radius;
  } cases[] = {
      {"counter-clockwise, nearer ends", 30.0, 0, 100.0},  {"counter-clockwise, middles", 30.0, 1, 125.0},
      {"counter-clockwise, farther ends", 30.0, 2, 150.0}, {"clockwise, nearer ends", -30.0, 0, 100.0},
      {"clockwise, farther ends", -30.0, 2, 150.0},
  };
  // Away from the origin, so that a centre left at its default cannot pass for one that was found.
  const AcGePoint3d centre(400.0, -250.0, 0.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Twelve steps of 30 degrees would close the circle. The bars end at 330 degrees, and the gap
    // back to the first one is no spacing: 11 are expected, not 12.
    const AcDbObjectId cut = radialCut(Angles(0.0, c.step, 12), 100.0, 50.0, centre);
    auto dimension = ArcOver(cut, 0, 11);
    EXPECT_TRUE(dimension->arcCenter_.isEqualTo(centre, AcGeTol(1e-6, 1e-6))) << dimension->arcCenter_.x;
    EXPECT_EQ(dimension->updateDirection(), c.step > 0.0);
    // The kind is set on the finished dimension, so collectRuns has to measure by the style as it
    // stands at the call.
    StyleOf(*dimension).distanceKind = c.kind;
    AcArray<Adesk::Int32> list;
    AcGeDoubleArray spacings;
    ASSERT_TRUE(dimension->collectRuns(list, &spacings, false, false));
    // The list holds the positions of the run boundaries, not lengths or counts. Equal spacings
    // make one run, bounded by positions 0 and 11.
    EXPECT_EQ(VectorOf(list), (std::vector<Adesk::Int32>{0, 11}));
    ASSERT_EQ(spacings.length(), 11);
    // (The definition's bar is 1000.001 long: its far end lies 0.00005 beyond 150.)
    for (const double spacing : spacings) EXPECT_NEAR(spacing, c.radius * kPi / 6.0, 1e-4);
    // The nearer end of each bar comes first.
    ASSERT_EQ(CachesOf(*dimension).positionPoints.length(), 24);
    // Points are stored in pairs, so position p owns the entries 2p and 2p + 1, and 12 positions
    // give 24 points. Code that walks this array must keep that stride.
    EXPECT_NEAR(CachesOf(*dimension).positionPoints[0].distanceTo(centre), 100.0, 1e-6);
    EXPECT_NEAR(CachesOf(*dimension).positionPoints[1].distanceTo(centre), 150.0, 1e-4);
  }
}

TEST_F(ArcDimensionGeometryTest, ARunBoundaryComesWithTheSecondChangeOfSpacing) {
  const struct {
    const char* name;
    std::vector<double> angles;
    // A boundary is shared by the run it closes and the run it opens. In the second case the
    // spacing changes from 30 to 40 at position 2, so {0, 2, 4} means the runs 0 to 2 and 2 to 4.
    std::vector<Adesk::Int32> runs;
  } cases[] = {
      // The change between the first and the second spacing starts no run.
      {"30, 40, 40, 40", {0.0, 30.0, 70.0, 110.0, 150.0}, {0, 4}},
      {"30, 30, 40, 40", {0.0, 30.0, 60.0, 100.0, 140.0}, {0, 2, 4}},
      {"equal spacings", {0.0, 20.0, 40.0, 60.0}, {0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dimension = ArcOver(radialCut(c.angles, 200.0, 100.0), 0, static_cast<Adesk::Int32>(c.angles.size()) - 1);
    AcArray<Adesk::Int32> list;
    // The spacings are optional: with a null pointer the boundaries are still found.
    ASSERT_TRUE(dimension->collectRuns(list, nullptr, false, false));
    EXPECT_EQ(VectorOf(list), c.runs);
  }
}

// A bar seen end-on gives a point and no ray, so the centre has to come from a circle through the
// points. Six points 15 degrees apart on radius 300 give five spacings of 300 * pi / 12, about
// 78.54.
TEST_F(ArcDimensionGeometryTest, BarsSeenEndOnFindTheCircleAndNeedThreePositions) {
  const AcGePoint3d centre(-80.0, 60.0, 0.0);
  {
    auto dimension = ArcOver(endOnCut(Angles(10.0, 15.0, 6), 300.0, centre), 0, 5);
    EXPECT_TRUE(dimension->arcCenter_.isEqualTo(centre, AcGeTol(1e-6, 1e-6)));
    AcArray<Adesk::Int32> list;
    AcGeDoubleArray spacings;
    ASSERT_TRUE(dimension->collectRuns(list, &spacings, false, false));
    EXPECT_EQ(VectorOf(list), (std::vector<Adesk::Int32>{0, 5}));
    ASSERT_EQ(spacings.length(), 5);
    for (const double spacing : spacings) EXPECT_NEAR(spacing, 300.0 * kPi / 12.0, 1e-6);
  }
  {
    // Two points lie on any number of circles, so there is no centre to measure from and
    // collectRuns reports failure.
    auto dimension = ArcOver(endOnCut({10.0, 25.0}, 300.0, centre), 0, 1);
    AcArray<Adesk::Int32> list;
    EXPECT_FALSE(dimension->collectRuns(list, nullptr, false, false));
  }
}

// The first bar at 0 degrees and the last at 180 lie on one line, so their rays have no single
// crossing point. A bar between them, such as the one at 90 degrees, settles the centre.
TEST_F(ArcDimensionGeometryTest, AHalfCircleTakesTheCentreFromTheMiddleBar) {
  const AcGePoint3d centre(50.0, 50.0, 0.0);
  auto dimension = ArcOver(radialCut(Angles(0.0, 30.0, 7), 100.0, 50.0, centre), 0, 6);
  AcArray<Adesk::Int32> list;
  AcGeDoubleArray spacings;
  ASSERT_TRUE(dimension->collectRuns(list, &spacings, false, false));
  EXPECT_TRUE(dimension->arcCenter_.isEqualTo(centre, AcGeTol(1e-6, 1e-6)));
  for (const double spacing : spacings) EXPECT_NEAR(spacing, 100.0 * kPi / 6.0, 1e-4);
}

TEST_F(ArcDimensionGeometryTest, APositionWithoutASystemHasNoPointsAndLendsNoneOfAnother) {
  const struct {
    const char* name;
    std::vector<double> angles;
    // The positions expected to have points. Missing ones at the start are skipped, but the first
    // gap after a position with points ends the list: in the third case 3 and 4 have angles and
    // are still left out.
    std::vector<Adesk::Int32> taken;
  } cases[] = {
      {"the first is missing", {kNone, 0.0, 20.0, 40.0, 60.0}, {1, 2, 3, 4}},
      {"the last is missing", {0.0, 20.0, 40.0, 60.0, kNone}, {0, 1, 2, 3}},
      {"a gap ends the list", {0.0, 20.0, kNone, 60.0, 80.0}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dimension = ArcOver(radialCut(c.angles, 200.0, 100.0), 0, 4);
    // Twice the distance of the nearer bar ends, so a bar's own end cannot be mistaken for the
    // point on the arc.
    dimension->arcRadius_ = 400.0;
    EXPECT_EQ(VectorOf(dimension->pointPositions_), c.taken);
    for (Adesk::Int32 p = 0; p <= 4; ++p) {
      // A marker value: when the call returns false, the check below expects onArc to be
      // untouched.
      AcGePoint3d onArc(7, 7, 7);
      AcGePoint3d beyond(7, 7, 7);
      const bool taken = std::find(c.taken.begin(), c.taken.end(), p) != c.taken.end();
      EXPECT_EQ(dimension->arcPointForBar(p, onArc, beyond), taken) << p;
      if (taken) {
        // The point of the arc on the ray of that very bar.
        const double angle = c.angles[static_cast<std::size_t>(p)] * kPi / 180.0;
        EXPECT_TRUE(onArc.isEqualTo(AcGePoint3d(400.0 * std::cos(angle), 400.0 * std::sin(angle), 0.0),
                                    AcGeTol(1e-6, 1e-6)));
      } else {
        EXPECT_EQ(onArc, AcGePoint3d(7, 7, 7));
      }
    }
    // Each boundary record is that of its own position.
    for (std::size_t k = 0; k < LineOf(*dimension).positionMarks.size(); ++k) {
      // Here k counts marks, not positions: barPoints runs parallel to positionMarks, and the
      // mark's index leads back to the position. With the first position missing the two
      // numberings differ, which is what this loop guards.
      const Adesk::Int32 position = LineOf(*dimension).positionMarks[k].index;
      const double angle = c.angles[static_cast<std::size_t>(position)] * kPi / 180.0;
      EXPECT_TRUE(LineOf(*dimension).barPoints[static_cast<int>(k)].isEqualTo(
          AcGePoint3d(200.0 * std::cos(angle), 200.0 * std::sin(angle), 0.0), AcGeTol(1e-6, 1e-6)))
          << position;
    }
  }
}

TEST_F(ArcDimensionGeometryTest, APointOfTheArcOutsideTheRangeOrBeforeThePointsIsNone) {
  // The cut has positions 0 to 5 and the dimension covers 1 to 4. Bars 0 and 5 exist in the cut
  // but are refused, and the argument counts from the cut's first position, not the dimension's.
  auto dimension = ArcOver(radialCut(Angles(0.0, 20.0, 6), 200.0, 100.0), 1, 4);
  dimension->arcRadius_ = 400.0;
  AcGePoint3d onArc;
  AcGePoint3d beyond;
  EXPECT_FALSE(dimension->arcPointForBar(0, onArc, beyond));
  EXPECT_FALSE(dimension->arcPointForBar(5, onArc, beyond));
  ASSERT_TRUE(dimension->arcPointForBar(1, onArc, beyond));
  // A quarter turn further on from the point.
  EXPECT_TRUE((beyond - onArc).isEqualTo(AcGeVector3d(-400.0 * std::sin(kPi / 9), 400.0 * std::cos(kPi / 9), 0.0),
                                         AcGeTol(1e-6, 1e-6)));
  // The points and their positions are emptied together because they describe the same bars.
  // Position 2 is still within the range, yet without points it has no answer.
  CachesOf(*dimension).positionPoints.setLogicalLength(0);
  dimension->pointPositions_.setLogicalLength(0);
  EXPECT_FALSE(dimension->arcPointForBar(2, onArc, beyond));
}

TEST_F(ArcDimensionGeometryTest, TheWholeArcRunsFromTheFirstToTheLastBarAtTheStoredRadius) {
  for (const double step : {30.0, -30.0}) {
    SCOPED_TRACE(step);
    auto dimension = ArcOver(radialCut(Angles(0.0, step, 5), 100.0, 50.0), 0, 4);
    // Outside the bars, which reach from 100 to 150, so the expected points can come only from the
    // stored radius.
    dimension->arcRadius_ = 200.0;
    AcGePoint3d centre;
    AcGePoint3d start;
    AcGePoint3d middle;
    AcGePoint3d end;
    // Starts as the opposite of the expected sense, so the check fails if the call leaves it
    // unwritten.
    bool counterClockwise = !(step > 0.0);
    ASSERT_TRUE(dimension->arcRunGeometry(AcGePoint3d(), centre, start, middle, end, counterClockwise));
    EXPECT_EQ(counterClockwise, step > 0.0);
    const AcGeTol tol(1e-6, 1e-6);
    EXPECT_TRUE(start.isEqualTo(AcGePoint3d(200.0, 0.0, 0.0), tol));
    // Four steps lie between five bars. For a step of 30 the arc ends at 120 degrees, at (-100,
    // 173.2), and its middle is at 60 degrees, at (100, 173.2). For -30 both are mirrored below
    // the X axis.
    const double last = step * 4 * kPi / 180.0;
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(200.0 * std::cos(last), 200.0 * std::sin(last), 0.0), tol));
    const double half = last / 2.0;
    EXPECT_TRUE(middle.isEqualTo(AcGePoint3d(200.0 * std::cos(half), 200.0 * std::sin(half), 0.0), tol));
  }
}

}  // namespace arc_dimension_geometry_test
