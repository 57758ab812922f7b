// The description module's checks against the current settings of the settings module
// (its stand-in): the rounding tolerance of the units record, and a bar length against the
// minimal and maximal lengths of the bar settings.
#include <gtest/gtest.h>

#include "common/units/SettingsAccess.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/settings/FQDataBar.h"
#include "src/common/units/SettingsStandIn.h"

namespace {

using units_testing::SettingsModuleTest;

class SettingsChecksTest : public SettingsModuleTest {};

TEST_F(SettingsChecksTest, RoundingToleranceFollowsUnitScaleAndDecimalPlaces) {
  const struct {
    const char* name;
    double unitFactor, unitScale;
    int decimalPlaces;
    double expected;  // after the conversion into drawing units (times the unit factor)
  } cases[] = {
      {"unit scale 1000, three places", 1, 1000, 3, 1e-6},
      {"whole millimetres of a millimetre drawing (the module's own)", 1000, 1000, 0, 1.0},
      {"eight places count as five", 1, 1, 8, 1e-5},
      {"no places", 1, 10, 0, 0.1},
      {"negative places", 1, 10, -2, 0.1},
      {"converted for loading", 1000, 1, 2, 10.0},
      {"unit scale 0: the default", 1000, 0, 3, 5.0},
      {"negative unit scale: the default", 1, -1, 3, 0.005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standIn.setUnits(c.unitFactor, /*drawingScale=*/1.0, c.unitScale, c.decimalPlaces);
    EXPECT_NEAR(RoundingTolerance(), c.expected, c.expected * 1e-12);
  }
}

TEST_F(SettingsChecksTest, RoundingToleranceWithoutTheSettingsModuleIsTheDefault) {
  EXPECT_IN_FRESH_PROCESS({
    cadhost::win::hideModule(settings_module::kFileName);
    EXPECT_DOUBLE_EQ(RoundingTolerance(), 0.005);
  });
}

// Lengths and diameters in millimetres of a drawing whose settings are in metres.
TEST_F(SettingsChecksTest, BarLengthAgainstTheLowerAndUpperLimits) {
  const struct {
    const char* name;
    double length, diameter, maxBarLength;
    int expected;
  } cases[] = {
      {"below 2.5 diameters", 25, 12, 12, 1},
      {"at 2.5 diameters", 30, 12, 12, 0},
      {"below the minimal length", 8, 2, 12, 1},
      {"at the minimal length", 10, 2, 12, 0},
      {"at the maximal length", 12000, 12, 12, 0},
      {"above the maximal length", 12001, 12, 12, 2},
      {"too short and too long: too long wins", 25, 12, 0.02, 2},
  };
  FQDataBar* bar = CurrentDataBar();
  ASSERT_NE(bar, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standIn.reset();
    bar->minBarLength = 0.01;
    bar->minLengthFactor = 2.5;
    bar->maxBarLength = c.maxBarLength;
    EXPECT_EQ(CheckBarLength(c.length, c.diameter), c.expected);
  }
}

}  // namespace
