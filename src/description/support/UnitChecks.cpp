// The checks of the description module that depend on the current settings: the rounding
// tolerance of the current units and the bar length against the concrete settings.
#include <algorithm>

#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/settings/FQDataConcrete.h"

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

int CheckBarLength(double length, double diameter) {
  FQDataConcrete settings;
  LoadConcreteSettings(&settings);
  UnitsAndInputs units;
  units.sizeForSaving(nullptr, &diameter);
  units.sizeForSaving(nullptr, &length);
  const FQDataBar& bar = settings.bar;
  int verdict = 0;
  if (length < std::max(bar.minBarLength, bar.minLengthFactor * diameter)) verdict = 1;
  if (length > bar.maxBarLength) verdict = 2;
  return verdict;
}
