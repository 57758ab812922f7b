// The checks of the description module that depend on the current settings: the rounding
// tolerance of the current units (the bar length against the concrete settings is
// common/units/BarLengthCheck.h, which the bar rows use too).
#include <algorithm>

#include "common/units/UnitsAndInputs.h"
#include "description/support/DescriptionSupport.h"

namespace {
constexpr double kDefaultTolerance = 0.005;
constexpr int kMostDecimalPlaces = 5;
}  // namespace

double RoundingTolerance() {
  UnitsAndInputs units;
  double tolerance = kDefaultTolerance;
  const UnitSettings* record = units.getSettingPtr();
  if (record != nullptr && record->unitScale > 0.0) {
    tolerance = 1.0 / record->unitScale;
    const int places = std::min<int>(record->decimalPlaces, kMostDecimalPlaces);
    for (int i = 0; i < places; ++i) tolerance *= 0.1;
  }
  units.sizeForLoading(&tolerance);
  return tolerance;
}
