// The bar library's plain values as tables: rounding to steps, nearness, sums and the one
// correction step of angle normalisation.
#include <gtest/gtest.h>

#include "concrete/bar/shapes/Rounding.h"
#include "concrete/bar/shapes/ShapeAngles.h"

namespace {

TEST(Rounding, RoundToStepByMode) {
  struct Case {
    double value;
    double step;
    int mode;
    double expected;
  };
  // Modes 1, 2 and 3 round up, down and to the nearest multiple, sign included, so -12.5 goes up
  // to -10. Modes 4 and 5 land one step above and below the mode 1 result: 12.5 gives 15 + 5 = 20
  // and 15 - 5 = 10, and so does 15, although it is a multiple already. Steps of 0, 0.0000001 and
  // -0.0000009 leave the value alone; 0.005 still rounds, 0.1234 / 0.005 = 24.68 becoming 25
  // steps.
  const Case cases[] = {
      {12.5, 5.0, 1, 15.0},        {12.5, 5.0, 2, 10.0},  {12.5, 5.0, 3, 10.0},  // a tie takes the lower one
      {12.5, 5.0, 4, 20.0},        {12.5, 5.0, 5, 10.0},  {13.0, 5.0, 3, 15.0},  {12.0, 5.0, 3, 10.0},
      {15.0, 5.0, 1, 15.0},        {15.0, 5.0, 2, 15.0},  {15.0, 5.0, 4, 20.0},  {15.0, 5.0, 5, 10.0},
      {-12.5, 5.0, 1, -10.0},      {-12.5, 5.0, 2, -15.0}, {-12.5, 5.0, 3, -15.0},
      {12.5, 5.0, 0, 12.5},        {12.5, 5.0, 6, 12.5},  {12.5, 5.0, -1, 12.5},  // other modes
      {12.5, 0.0000001, 1, 12.5},  {12.5, 0.0000001, 2, 12.5}, {12.5, 0.0000001, 3, 12.5},
      {12.5, 0.0000001, 4, 12.5},  {12.5, 0.0000001, 5, 12.5}, {12.5, -0.0000009, 1, 12.5},
      {12.5, 0.0, 1, 12.5},        {0.1234, 0.005, 1, 0.125}, {0.1234, 0.005, 3, 0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " by " << c.step << " in mode " << c.mode);
    EXPECT_DOUBLE_EQ(RoundToStep(c.value, c.step, c.mode), c.expected);
  }
}

TEST(Rounding, IsNearlyEqualIsStrict) {
  struct Case {
    double a, b, tolerance;
    bool expected;
  };
  // The difference must lie below the tolerance. 1.0, 1.5 and 0.5 are exact in binary, so that row
  // is a true tie; a tolerance of 0 rejects even equal values.
  const Case cases[] = {
      {1.0, 1.0, 1e-6, true},     {1.0, 1.0000005, 1e-6, true}, {1.0, 1.5, 0.5, false},  // equal to the tolerance
      {-1.0, 1.0, 3.0, true},     {1.0, 1.0, 0.0, false},       {2.0, 1.0, 1e-6, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNearlyEqual(c.a, c.b, c.tolerance), c.expected) << c.a << " " << c.b << " " << c.tolerance;
  }
}

TEST(Rounding, SumDoubles) {
  struct Case {
    std::initializer_list<double> values;
    double expected;
  };
  const Case cases[] = {{{}, 0.0}, {{2.5}, 2.5}, {{1.0, -3.0, 0.25}, -1.75}};
  for (const Case& c : cases) {
    AcGeDoubleArray values;
    for (const double v : c.values) values.append(v);
    EXPECT_EQ(SumDoubles(values), c.expected);
  }
}

TEST(ShapeAngles, NormalizeAngleTakesOneStep) {
  const double turn = bar_shapes::kFullTurn;
  struct Case {
    double angle;
    double expected;
  };
  // A full turn itself becomes 0. After one step 13.0 is about 6.717, still above a turn, and -7.0
  // is about -0.717, still negative.
  const Case cases[] = {
      {7.0, 7.0 - turn}, {-0.5, turn - 0.5}, {13.0, 13.0 - turn},  // one step only
      {-7.0, -7.0 + turn}, {turn, 0.0},      {0.0, 0.0},           {3.0, 3.0},
      {turn - 1e-12, turn - 1e-12},
  };
  for (const Case& c : cases) {
    double angle = c.angle;
    NormalizeAngle(angle);
    EXPECT_EQ(angle, c.expected) << c.angle;
  }
  // The constant is about 6e-15 below two pi, enough for this exact comparison to tell the two
  // apart.
  EXPECT_EQ(turn, 6.28318530717958) << "the library's turn, not full precision";
}

}  // namespace
