// The whole-number roundings as tables of values.
#include <gtest/gtest.h>

#include <cmath>

#include "concrete/bar/shapes/WholeNumbers.h"

namespace {

struct Rounding {
  double x;
  double expected;
};

TEST(WholeNumbers, RoundToInteger) {
  // The sign is dropped and halves go up: -2.6 gives 3 and -0.5 gives 1.
  const Rounding cases[] = {{0.4, 0.0}, {0.5, 1.0}, {2.5, 3.0}, {-2.6, 3.0}, {-0.4, 0.0},
                            {-0.5, 1.0}, {7.0, 7.0}, {1e9 + 0.49, 1e9}, {0.0, 0.0}};
  for (const Rounding& c : cases) {
    const double result = RoundToInteger(c.x);
    EXPECT_EQ(result, c.expected) << c.x;
    // Needed besides the comparison above, since -0.0 == 0.0 holds.
    EXPECT_FALSE(std::signbit(result)) << c.x << " gives no negative zero";
  }
}

TEST(WholeNumbers, CeilUnlessWhole) {
  // A value 1e-10 from a whole number counts as whole, one 1e-9 away does not. Whole values lose
  // their sign, -3.0 giving 3, while others take the plain ceiling, -3.5 giving -3.
  const Rounding cases[] = {{3.0000000001, 3.0}, {2.9999999999, 3.0}, {3.2, 4.0},     {0.5, 1.0},
                            {-3.5, -3.0},        {0.0, 0.0},          {-3.0, 3.0},    {3.000000001, 4.0},
                            {-0.0000000001, 0.0}, {12345678.25, 12345679.0}, {1e15, 1e15}};
  for (const Rounding& c : cases) {
    const double result = CeilUnlessWhole(c.x);
    EXPECT_EQ(result, c.expected) << c.x;
    if (c.expected == 0.0) {
      EXPECT_FALSE(std::signbit(result)) << c.x;
    }
  }
}

}  // namespace
