// The run index list from bar points (on a line and along an arc), the shown and added
// positions inserted into it, and the classes of its boundaries over a row's position systems.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "description/dimension/runs/RunIndexLists.h"

namespace run_index_lists_test {

// Each test hands one function positions or lists written out by hand, not another function's
// result, so a failure points at that function alone. A run list holds position indices in rising
// order: the first bar, the positions where a run ends and the next begins, and the last bar.
// Tables of cases build their inputs afresh for each case and compare the whole resulting list or
// class. The tolerance below is the one given to the functions that find boundaries; expected
// distances are checked far more tightly.
constexpr double kTol = 0.005;

// A std::vector lets gtest compare the indices element by element and print both lists on a
// failure.
std::vector<Adesk::Int32> VectorOf(const AcArray<Adesk::Int32>& list) { return {list.begin(), list.end()}; }

AcArray<Adesk::Int32> ListOf(const std::vector<Adesk::Int32>& values) {
  AcArray<Adesk::Int32> list;
  for (const Adesk::Int32 value : values) list.append(value);
  return list;
}

// Points along X at the given distances from each other, starting at x0.
AcGePoint3dArray PointsAlongX(const std::vector<double>& steps, double x0 = 0.0) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(x0, 0.0, 0.0));
  // n steps give n + 1 points, so an empty list of steps is a single bar, which has no run.
  for (const double step : steps) points.append(points.last() + AcGeVector3d(step, 0.0, 0.0));
  return points;
}

TEST(RunIndexListsTest, StraightBoundariesWhereTheSpacingChanges) {
  const struct {
    const char* name;
    std::vector<double> steps;
    Adesk::Int32 first;
    std::vector<Adesk::Int32> list;
  } cases[] = {
      {"equal spacing", std::vector<double>(10, 0.15), 0, {0, 10}},
      {"equal spacing from a later first index", std::vector<double>(4, 0.15), 3, {3, 7}},
      {"a change after position 4", {0.15, 0.15, 0.15, 0.15, 0.2, 0.2, 0.2}, 0, {0, 4, 7}},
      {"a change within the tolerance is none", {0.15, 0.15, 0.154, 0.15}, 0, {0, 4}},
      {"a change of twice the tolerance counts", {0.15, 0.15, 0.16, 0.16}, 0, {0, 2, 4}},
      {"every spacing different", {0.1, 0.2, 0.3}, 0, {0, 1, 2, 3}},
      {"a last bar on top of its neighbour ends the run before it", {0.15, 0.15, 0.002}, 0, {0, 2}},
      {"one point", {}, 0, {}},
      {"all points within the tolerance of the first", {0.002, -0.001}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcArray<Adesk::Int32> list;
    AcGeDoubleArray spacings;
    // The first index is added to the index of each point: four steps from first index 3 have
    // boundaries at points 0 and 4, listed as 3 and 7.
    StraightRunPoints(PointsAlongX(c.steps), c.first, /*uniformBars=*/true, AcGeVector3d::kXAxis, kTol, list,
                      &spacings);
    EXPECT_EQ(VectorOf(list), c.list);
    // Every measured distance is kept, also those passed over.
    ASSERT_EQ(spacings.length(), static_cast<int>(c.steps.size()));
    for (int k = 0; k < spacings.length(); ++k) {
      // In the last case the points lie at 0, 0.002 and 0.001. The third is 0.001 from both of the
      // others, so the step's size is right even though the second bar was passed over.
      EXPECT_NEAR(spacings[k], std::fabs(c.steps[static_cast<std::size_t>(k)]), 1e-12);
    }
  }
}

TEST(RunIndexListsTest, ABarOnTopOfAnotherNeitherEndsNorStartsARun) {
  // The third bar lies 0.001 beyond the second: passed over, and the next spacing is measured
  // from the second bar, so the run goes on.
  AcArray<Adesk::Int32> list;
  AcGeDoubleArray spacings;
  StraightRunPoints(PointsAlongX({0.15, 0.001, 0.149, 0.15}), 0, /*uniformBars=*/true, AcGeVector3d::kXAxis, kTol,
                    list, &spacings);
  // A bar passed over still takes its index: the five points end at 4, not 3.
  EXPECT_EQ(VectorOf(list), (std::vector<Adesk::Int32>{0, 4}));
  ASSERT_EQ(spacings.length(), 4);
  // The third distance is 0.001 + 0.149 = 0.15, not the step of 0.149.
  const double expected[] = {0.15, 0.001, 0.15, 0.15};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(spacings[k], expected[k], 1e-12);
}

TEST(RunIndexListsTest, StraightSpacingsAlongTheAxisUnlessTheBarsAreUniform) {
  // The bars step 0.15 along X and alternately 0.1 up and down across it.
  AcGePoint3dArray points;
  for (int k = 0; k < 5; ++k) points.append(AcGePoint3d(0.15 * k, (k % 2) * 0.1, 0.0));
  AcArray<Adesk::Int32> alongAxis;
  // The list cannot tell the two measures apart, as the spacing is even either way: 0.15 along the
  // axis, about 0.18 from point to point. Only the distance checked at the end does. The spacings
  // may be left out by passing null.
  StraightRunPoints(points, 0, /*uniformBars=*/false, AcGeVector3d::kXAxis, kTol, alongAxis, nullptr);
  EXPECT_EQ(VectorOf(alongAxis), (std::vector<Adesk::Int32>{0, 4}));
  AcArray<Adesk::Int32> uniform;
  AcGeDoubleArray spacings;
  StraightRunPoints(points, 0, /*uniformBars=*/true, AcGeVector3d::kXAxis, kTol, uniform, &spacings);
  EXPECT_EQ(VectorOf(uniform), (std::vector<Adesk::Int32>{0, 4}));
  EXPECT_NEAR(spacings[0], std::hypot(0.15, 0.1), 1e-12);
}

TEST(RunIndexListsTest, ArcBoundariesMeasureAlongTheArc) {
  // Bars on a circle of radius 2 about (1, 1): five at 0.1 rad, then three at 0.2 rad.
  const AcGePoint3d centre(1.0, 1.0, 0.0);
  std::vector<double> angles{0.0};
  for (int k = 0; k < 5; ++k) angles.push_back(angles.back() + 0.1);
  for (int k = 0; k < 3; ++k) angles.push_back(angles.back() + 0.2);
  AcGePoint3dArray points;
  for (const double angle : angles) points.append(centre + AcGeVector3d(std::cos(angle), std::sin(angle), 0.0) * 2.0);
  AcArray<Adesk::Int32> list;
  AcGeDoubleArray spacings;
  // Nine points from first index 2: the spacing changes at point 5, listed as 7, and the last
  // point, 8, is listed as 10.
  ArcRunPoints(points, 2, kTol, list, &spacings);
  EXPECT_EQ(VectorOf(list), (std::vector<Adesk::Int32>{2, 7, 10}));
  ASSERT_EQ(spacings.length(), 8);
  // Arc length is radius times angle, 2 * 0.1 = 0.2. The chord would be about 0.19992, which this
  // bound rejects although the boundaries would come out the same.
  EXPECT_NEAR(spacings[0], 0.2, 1e-9);
  EXPECT_NEAR(spacings[7], 0.4, 1e-9);
}

TEST(RunIndexListsTest, ShownPositionsAreInsertedInOrder) {
  const struct {
    const char* name;
    std::vector<Adesk::Int32> flags;
    Adesk::Int32 style;
    std::vector<Adesk::Int32> list;
  } cases[] = {
      {"no flags: every position", {}, 0, {2, 3, 4, 5, 6}},
      {"flags by position, hidden ones left out", {1, 1, 1, 0, 1, 0, 1}, 0, {2, 4, 6}},
      {"positions beyond the flags count as shown", {0, 0, 1, 0}, 0, {2, 4, 5, 6}},
      {"style 1 shows every position", {0, 0, 0, 0, 0, 0, 0}, 1, {2, 3, 4, 5, 6}},
      {"style 5 shows every position", {0, 0, 0, 0, 0, 0, 0}, 5, {2, 3, 4, 5, 6}},
      {"other styles keep the flags", {0, 0, 0, 0, 0, 0, 0}, 6, {2, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both ends are in the list beforehand and stay there even when their flags are 0, as the
    // style 6 case shows.
    AcArray<Adesk::Int32> list = ListOf({2, 6});
    // Flags are looked up by position in the row, not counted from the first index: in {0, 0, 1,
    // 0} position 2 is shown, 3 is hidden, and 4 to 6 have no flag.
    InsertShownPositions(list, 2, 6, ListOf(c.flags), c.style);
    EXPECT_EQ(VectorOf(list), c.list);
  }
}

TEST(RunIndexListsTest, AddedPositionsAreInsertedWhereTheyBelong) {
  const struct {
    const char* name;
    std::vector<Adesk::Int32> added;
    Adesk::Int32 cutLimit;
    std::vector<Adesk::Int32> list;
  } cases[] = {
      {"inside runs", {7, 2}, -1, {0, 2, 4, 7, 10}},
      {"held already", {4, 4}, -1, {0, 4, 10}},
      {"beyond the last index", {11}, -1, {0, 4, 10}},
      {"not below the number of separate cuts", {8, 9}, 9, {0, 4, 8, 10}},
      {"twice in the stored list", {6, 6}, -1, {0, 4, 6, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcArray<Adesk::Int32> list = ListOf({0, 4, 10});
    // With a limit of 9, position 8 goes in and 9 does not; -1 sets no limit. The added positions
    // need not be sorted, as 7 before 2 shows.
    InsertAddedPositions(list, ListOf(c.added), 10, c.cutLimit);
    EXPECT_EQ(VectorOf(list), c.list);
  }
}

// Position systems along X at the given x coordinates; NaN leaves the position without one.
class Systems {
 public:
  explicit Systems(const std::vector<double>& xs) {
    for (const double x : xs) {
      if (std::isnan(x)) {
        // The null entry keeps the list's index equal to the bar's position.
        list_.append(nullptr);
        continue;
      }
      owned_.push_back(std::make_unique<AcGeMatrix3d>(AcGeMatrix3d::translation(AcGeVector3d(x, 0.0, 0.0))));
      list_.append(owned_.back().get());
    }
  }
  const PositionSystems& list() const { return list_; }

 private:
  // The list points into these matrices. Each is allocated on its own, so its address holds while
  // the vector grows, but the list must not outlive this object.
  std::vector<std::unique_ptr<AcGeMatrix3d>> owned_;
  PositionSystems list_;
};

TEST(RunIndexListsTest, ClassifiesEveryKindOfBoundary) {
  const double none = std::nan("");
  // Positions 0..10; spacing 1 up to position 4, then 2.
  const Systems row({0, 1, 2, 3, 4, 6, 8, 10, 12, 14, 16});
  const Systems gaps({0, 1, 2, none, 4, 6, 8, 10, 12, 14, 16});
  const struct {
    const char* name;
    // One case binds a temporary here. Brace initialisation of the aggregate keeps it alive as
    // long as the table; passing it through a constructor or helper would not.
    const Systems& systems;
    std::vector<Adesk::Int32> list;
    // Index into the list, not the row: k = 1 in {0, 4, 10} is position 4, with spacing 1 before
    // it and 2 after, so class 3.
    Adesk::Int32 k;
    Adesk::Int32 expected;
  } cases[] = {
      {"the last entry", row, {0, 4, 10}, 2, 2},
      {"a single spacing ending the list", row, {0, 4, 9, 10}, 2, 7},
      {"two single spacings", row, {0, 4, 5, 6, 10}, 1, 7},
      {"one single spacing", row, {0, 4, 5, 10}, 1, 6},
      {"a smaller spacing before", row, {0, 4, 10}, 1, 3},
      {"a larger spacing before", Systems({0, 2, 4, 6, 7, 8, 9}), {0, 3, 6}, 1, 4},
      {"equal spacings", row, {0, 6, 10}, 1, 4},
      {"position 0 has no bar before it", row, {0, 4, 10}, 0, 0},
      {"the row's last position has no bar after it", row, {0, 4, 10, 12}, 2, 0},
      {"a boundary past the row", row, {0, 4, 12, 14}, 2, 0},
      {"a neighbour without a system", gaps, {0, 4, 10}, 1, 0},
      {"the boundary without a system", gaps, {0, 3, 10}, 1, 0},
      {"an entry before the list", row, {0, 4, 10}, -1, 0},
      {"an entry past the list", row, {0, 4, 10}, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifyBoundary(ListOf(c.list), c.k, AcGeMatrix3d::kIdentity, c.systems.list(), AcGeVector3d::kXAxis),
              c.expected);
  }
}

TEST(RunIndexListsTest, SpacingsBeforeTheBoundariesSkipBarsWithoutSystems) {
  const double none = std::nan("");
  const Systems systems({0, 1, 2, 3, 4, 6, 8, none, 12, 14});
  AcGeDoubleArray spacings;
  // A view transform scaling by 2: spacings are measured in the view.
  RunSpacings(ListOf({0, 4, 7, 9}), AcGeMatrix3d::scaling(2.0), systems.list(), AcGeVector3d::kXAxis, spacings);
  // Position 0 has no bar before it and position 7 has no system, so the result is shorter than
  // the list and its indices do not match the list's.
  ASSERT_EQ(spacings.length(), 2);
  // Before position 4: (4 - 3) * 2 = 2. The next value belongs to position 9: (14 - 12) * 2 = 4.
  EXPECT_NEAR(spacings[0], 2.0, 1e-12);
  EXPECT_NEAR(spacings[1], 4.0, 1e-12);
}

}  // namespace run_index_lists_test
