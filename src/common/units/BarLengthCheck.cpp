// The bar length against the bar settings of the current concrete settings record.
#include "common/units/BarLengthCheck.h"

#include <algorithm>

#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "interfaces/settings/FQDataConcrete.h"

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
