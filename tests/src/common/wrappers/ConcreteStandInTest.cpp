// The concrete-standard stand-in's ReadMaxLength: the greatest bar length by diameter, 0 where
// no limit is known.
#include <gtest/gtest.h>

#include "WrappersTestSupport.h"

namespace {

using wrappers_testing::StandIn;

TEST(ConcreteStandIn, MaximalLengthByDiameter) {
  StandIn concrete(L"MoRcConcrete.dll");
  ASSERT_TRUE(concrete.loaded());
  concrete.clearCalls();
  struct Case {
    int standard;
    double diameter;
    double length;
  };
  const Case cases[] = {
      {0, 8.0, 12.0}, {0, 16.0, 14.0}, {3, 32.0, 15.0},
      {0, 40.0, 0.0},  // beyond the table: no limit known
      {0, 9.5, 0.0},   // not a nominal diameter
      {-1, 8.0, 0.0},  // no standard
  };
  for (const Case& c : cases) {
    EXPECT_EQ((concrete.call<double(int, double)>("ReadMaxLength", c.standard, c.diameter)), c.length)
        << c.standard << " " << c.diameter;
  }
  EXPECT_EQ(concrete.calls().size(), std::size(cases));
  EXPECT_EQ(concrete.calls()[0], L"ReadMaxLength(0, 8.000000)");
}

}  // namespace
