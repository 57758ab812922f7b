// Angles folded into one turn: near angles by whole turns as before, far ones (where a turn
// subtracted no longer changes the double, beyond 2^53) in one exact step, so that no angle a
// user types or a file holds keeps the fold turning for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/geometry/Angles.h"

namespace {

constexpr double kTurn = 2.0 * 3.14159265358979323846;

TEST(AnglesTest, FoldedAngleBringsEveryAngleIntoOneTurn) {
  struct Case {
    const char* name;
    double angle;
    double expected;
  };
  const Case cases[] = {
      {"zero stays", 0.0, 0.0},
      {"a full turn stays one", kTurn, kTurn},
      {"a turn and a bit", kTurn + 1.0, (kTurn + 1.0) - kTurn},
      {"below zero", -1.0, -1.0 + kTurn},
      {"ten turns and a half", 10.5 * kTurn, std::fmod(10.5 * kTurn, kTurn)},
      {"1e12", 1e12, std::fmod(1e12, kTurn)},
      {"4e18, where a turn subtracted changes nothing", 4e18, std::fmod(4e18, kTurn)},
      {"1e20", 1e20, std::fmod(1e20, kTurn)},
      {"-1e20", -1e20, std::fmod(-1e20, kTurn) + kTurn},
      {"the largest double", std::numeric_limits<double>::max(),
       std::fmod(std::numeric_limits<double>::max(), kTurn)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double folded = rebar::FoldedAngle(c.angle);
    EXPECT_GE(folded, 0.0);
    EXPECT_LE(folded, kTurn);
    EXPECT_NEAR(folded, c.expected, 1e-9);
  }
}

TEST(AnglesTest, AnAngleThatIsNoNumberFoldsToNoNumber) {
  for (const double angle : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(rebar::FoldedAngle(angle))) << angle;
  }
}

// The turn a caller's layout rules were written with folds the same way.
TEST(AnglesTest, FoldedAngleTakesTheCallersTurn) {
  const double turn = 6.28318530717958;
  EXPECT_DOUBLE_EQ(rebar::FoldedAngle(turn + 0.5, turn), 0.5);
  EXPECT_NEAR(rebar::FoldedAngle(1e20, turn), std::fmod(1e20, turn), 1e-9);
}

}  // namespace
