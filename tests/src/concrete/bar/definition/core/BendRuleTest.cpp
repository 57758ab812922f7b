// The bend rule and its rounding: the worked straight bars (the x1000 pre-rounding, the
// upward rounding of shape 23 and the anchoring shift), the rounding modes of segments with
// and without a vertex direction, the sharing of the total length's surplus between the ends,
// and the small helpers behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "BarDefinitionFixture.h"

namespace {

using bardef_test::BarDefinitionTest;
using bardef_test::BarRecipe;
using bardef_test::Vertices;

class BendRule : public BarDefinitionTest {};

TEST(BendHelpers, FractionIsJudgedAtThreeDecimals) {
  const struct {
    double x;
    bool hasFraction;
  } cases[] = {{4.9996, false}, {4.9994, true}, {200.0002, false}, {200.4602, true},
               {200.46, true},  {-3.25, true},  {0.0, false},      {1e300 * 10.0, false}};
  for (const auto& c : cases) EXPECT_EQ(HasFractionAt3Decimals(c.x), c.hasFraction) << c.x;
}

TEST(BendHelpers, RepeatedKeysGetTheEarlierValue) {
  AcGeDoubleArray keys, values;
  for (const double k : {1.0, 2.0, 1.00000005, 1.0}) keys.append(k);
  for (const double v : {10.0, 20.0, 30.0, 40.0}) values.append(v);
  const AcGeDoubleArray equalised = EqualiseRepeatedValues(keys, values);
  ASSERT_EQ(equalised.length(), 4);
  EXPECT_EQ(equalised.at(0), 10.0);
  EXPECT_EQ(equalised.at(1), 20.0);
  EXPECT_EQ(equalised.at(2), 10.0);
  EXPECT_EQ(equalised.at(3), 10.0);

  keys.removeLast();
  EXPECT_EQ(EqualiseRepeatedValues(keys, values), values) << "lists of different lengths";
}

// Keys equal within 1e-7 do not form classes (a equals b and b equals c, a and c differ): each
// key hands its value to the first later key within the tolerance, whatever keys lie between.
// The answers are those of the plain pairwise walk, on chains, interleavings, keys that are not
// finite and a long list.
TEST(BendHelpers, RepeatedKeysFollowThePairwiseWalk) {
  const auto pairwise = [](const std::vector<double>& keys) {
    std::vector<double> values(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) values[i] = 100.0 + static_cast<double>(i);
    for (size_t i = 0; i < keys.size(); ++i) {
      for (size_t j = i + 1; j < keys.size(); ++j) {
        if (std::fabs(keys[j] - keys[i]) <= 1e-7) {
          values[j] = values[i];
          break;
        }
      }
    }
    return values;
  };
  const double infinity = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::vector<double>> lists = {
      {},
      {5.0},
      {0.0, 0.6e-7, 1.2e-7, 1.8e-7, 0.0, 1.2e-7},
      {3.0, 1.0, 3.0, 1.0, 3.0 + 1e-7, 1.0 - 1e-7, 2.0, 3.0},
      {1.0, 1.0 + 1e-7, 1.0 - 1e-7, 1.0 + 2e-7, 1.0},
      {infinity, infinity, nan, nan, -infinity, 2.0, 2.0, -infinity},
      {1e300, -1e300, 1e300, 0.0, -0.0},
  };
  std::vector<double> many;
  for (int i = 0; i < 2000; ++i) many.push_back(static_cast<double>((i * 7919) % 97) * 0.5e-7 + (i % 3) * 1e-3);
  lists.push_back(many);
  for (const std::vector<double>& list : lists) {
    AcGeDoubleArray keys, values;
    for (size_t i = 0; i < list.size(); ++i) {
      keys.append(list[i]);
      values.append(100.0 + static_cast<double>(i));
    }
    const AcGeDoubleArray equalised = EqualiseRepeatedValues(keys, values);
    const std::vector<double> expected = pairwise(list);
    ASSERT_EQ(equalised.length(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(equalised.at(static_cast<int>(i)), expected[i]) << "key " << i << " of a list of " << list.size();
    }
  }
}

// A straight bar along X and the worked results of the bend rule.
TEST_F(BendRule, StraightBarsRoundAsTheWorkedNumbersSay) {
  const struct {
    const char* name;
    double length;
    double step;
    bool shape23;              // shape 23 with typed ends
    double firstDirectionX;    // 0: no end direction
    double secondDirectionX;
    double expectedLength;
    double expectedFirstX;     // second point of vertex 0
    double expectedSecondX;    // second point of vertex 1
  } cases[] = {
      {"1002.3 rounds to 1000", 1002.3, 5.0, false, 0, 0, 1000.0, 0.0, 1000.0},
      {"shape 23 with outward ends rounds up, anchored at both ends", 1002.3, 5.0, true, -1, 1, 1005.0, -2.7, 1002.3},
      {"shape 23 with inward ends rounds down", 1002.3, 5.0, true, 1, -1, 1000.0, 2.3, 1002.3},
      {"exactly 1000 keeps its pre-rounding", 1000.0, 5.0, false, 0, 0, 1000.001, 0.0, 1000.001},
      {"a step of 0.001 skips the pre-rounding", 1002.3, 0.001, false, 0, 0, 1002.3, 0.0, 1002.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BarRecipe recipe;
    recipe.vertices = Vertices({{0, 0, 0}, {c.length, 0, 0}});
    recipe.endLengthStep = c.step;
    recipe.firstDirection = AcGeVector3d(c.firstDirectionX, 0, 0);
    recipe.secondDirection = AcGeVector3d(c.secondDirectionX, 0, 0);
    if (c.shape23) {
      recipe.shapeNumber = 23;
      recipe.firstEnd.type = 1;
      recipe.secondEnd.type = 1;
    }
    const auto definition = recipe.make();
    ASSERT_EQ(definition->recalcBends(/*keepEnds=*/Adesk::kFalse), Acad::eOk);
    ASSERT_EQ(definition->segmentLengths().length(), 1);
    EXPECT_NEAR(definition->segmentLengths().at(0), c.expectedLength, 1e-9);
    EXPECT_NEAR(definition->vertices()->at(0)->secondPoint.x, c.expectedFirstX, 1e-9);
    EXPECT_NEAR(definition->vertices()->at(1)->secondPoint.x, c.expectedSecondX, 1e-9);
    EXPECT_EQ(definition->vertices()->at(1)->point.x, c.length) << "the given points stay";
  }
}

// An L of 3 vertices without directions: the segment rounding mode decides, and the second
// points keep the unrounded lengths.
TEST_F(BendRule, SegmentsWithoutDirectionRoundByTheRoundingMode) {
  const struct {
    Adesk::Int32 mode;
    double first;
    double second;
  } cases[] = {{-1, 1000.0, 1000.0004}, {1, 1005.0, 1000.0004}, {0, 1000.0, 1000.0}, {2, 1000.0, 1000.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    BarRecipe recipe;
    recipe.vertices = Vertices({{0, 0, 0}, {0, 1001.2, 0}, {1000.0004, 1001.2, 0}});
    recipe.segmentRounding = c.mode;
    const auto definition = recipe.make();
    ASSERT_EQ(definition->recalcBends(/*keepEnds=*/Adesk::kTrue), Acad::eOk);
    ASSERT_EQ(definition->segmentLengths().length(), 2);
    EXPECT_NEAR(definition->segmentLengths().at(0), c.first, 1e-9);
    EXPECT_NEAR(definition->segmentLengths().at(1), c.second, 1e-9);
    EXPECT_TRUE(definition->vertices()->at(2)->secondPoint.isEqualTo(AcGePoint3d(1000.0004, 1001.2, 0)));
  }
}

// A vertex direction up to 90.5 degrees from the incoming segment rounds to the nearest step,
// beyond it up; the vertex is then placed at the rounded length and the rest follows.
TEST_F(BendRule, SegmentsEndingAtADirectedVertexRoundByTheAngle) {
  const struct {
    AcGeVector3d direction;
    double first;
  } cases[] = {{AcGeVector3d(0, 1, 0), 1000.0},       // along the segment
      {AcGeVector3d(1, -0.005, 0), 1000.0},  // 90.29 degrees
      {AcGeVector3d(1, -0.01, 0), 1005.0},   // 90.57 degrees
      {AcGeVector3d(0, -1, 0), 1005.0}};     // turned back
  for (const auto& c : cases) {
    BarRecipe recipe;
    recipe.vertices = Vertices({{0, 0, 0}, {0, 1002.3, 0}, {500, 1002.3, 0}});
    recipe.vertices.at(1)->direction = c.direction;
    const auto definition = recipe.make();
    ASSERT_EQ(definition->recalcBends(/*keepEnds=*/Adesk::kTrue), Acad::eOk);
    ASSERT_EQ(definition->segmentLengths().length(), 2);
    EXPECT_NEAR(definition->segmentLengths().at(0), c.first, 1e-9);
    EXPECT_NEAR(definition->segmentLengths().at(1), 500.0, 1e-9);
    EXPECT_TRUE(definition->vertices()->at(1)->secondPoint.isEqualTo(AcGePoint3d(0, c.first, 0)));
    EXPECT_TRUE(definition->vertices()->at(2)->secondPoint.isEqualTo(AcGePoint3d(500, c.first, 0)));
  }
}

TEST_F(BendRule, OneVertexIsRefusedAndNothingChanges) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{5, 5, 0}});
  const auto definition = recipe.make();
  EXPECT_EQ(definition->recalcBends(Adesk::kFalse), 30);
  EXPECT_EQ(definition->refreshGeometry(Adesk::kTrue, Adesk::kFalse), 30);
  EXPECT_EQ(definition->validate(nullptr, nullptr), 30);
  EXPECT_EQ(definition->vertexCount(), 1);
  EXPECT_EQ(definition->shapeCode(), -1);
  EXPECT_EQ(definition->segmentLengths().length(), 0);
}

// ---- end lengths and the total length ----

TEST_F(BendRule, SurplusOfTheTotalGoesToTheSecondEndWithoutTypedEnds) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {1003, 0, 0}});
  recipe.endLengthStep = 0.001;
  recipe.totalLengthStep = 5.0;
  const auto definition = recipe.make();
  ASSERT_EQ(definition->recalcBends(Adesk::kFalse), Acad::eOk);
  EXPECT_NEAR(definition->end(1).roundedLength, 2.0, 1e-9);
  EXPECT_NEAR(definition->end(1).length, 2.0, 1e-9);
  EXPECT_EQ(definition->end(0).roundedLength, 0.0);
}

// A bar of 1000 (after rounding) with two hooks given as 101, each rounded up to 102 by the
// end step 2; the total 1204 rounds to 1205 and the surplus 1 is shared by the surplus mode.
TEST_F(BendRule, SurplusIsSharedBetweenTypedEndsByTheSurplusMode) {
  const struct {
    Adesk::Int32 surplusMode;
    bool secondTyped;
    double first;
    double second;
  } cases[] = {
      {0, true, 102.5, 102.5},  // halves
      {1, true, 101.0, 104.0},  // the rounded half to the second end
      {3, true, 104.0, 101.0},  // the rounded half to the first end
      {0, false, 105.0, 0.0},   // only the first end typed: 1102 rounds to 1105
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surplusMode);
    BarRecipe recipe;
    recipe.vertices = Vertices({{0, 0, 0}, {1001.9, 0, 0}});
    recipe.endLengthStep = 2.0;
    recipe.totalLengthStep = 5.0;
    recipe.surplusMode = c.surplusMode;
    recipe.firstEnd = BarEnd(AcGeVector3d::kIdentity, 1, 0.0, 0.0, 101.0, -1.0);
    if (c.secondTyped) recipe.secondEnd = BarEnd(AcGeVector3d::kIdentity, 1, 0.0, 0.0, 101.0, -1.0);
    const auto definition = recipe.make();
    ASSERT_EQ(definition->recalcBends(Adesk::kFalse), Acad::eOk);
    EXPECT_NEAR(definition->segmentLengths().at(0), 1000.0, 1e-9);
    EXPECT_NEAR(definition->end(0).roundedLength, c.first, 1e-9);
    EXPECT_NEAR(definition->end(1).roundedLength, c.second, 1e-9);
    EXPECT_NEAR(definition->end(0).lengthInDiameters, 10.1, 1e-9);
    EXPECT_NEAR(definition->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0), 1000.0 + c.first + c.second, 1e-9);
  }
}

TEST_F(BendRule, EndAllowanceIsKeptOutOfTheLength) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {1000.3, 0, 0}});
  recipe.endLengthStep = 0.001;
  recipe.totalLengthStep = 0.001;
  // A hook of 40 with bend factor 4 bent by pi - 1.5: allowance (4 * 10 / 2) * 0.5 = 10.
  recipe.secondEnd = BarEnd(AcGeVector3d::kIdentity, 1, 4.0, std::numbers::pi - 1.5, 40.0, -1.0);
  const auto definition = recipe.make();
  ASSERT_EQ(definition->recalcBends(Adesk::kFalse), Acad::eOk);
  EXPECT_NEAR(definition->end(1).roundedLength, 50.0, 1e-9);
  EXPECT_NEAR(definition->end(1).length, 40.0, 1e-9);
}

}  // namespace
