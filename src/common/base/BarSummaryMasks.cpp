// The side interface's out-of-line members: its type information lives in librebar.so only, so
// that the system's dynamic_cast finds it in the bar-summary module's objects.
#include "common/base/BarSummaryMasks.h"

BarSummaryMasks::~BarSummaryMasks() = default;

bool ReplaceSummaryMask(BarSummaryMasks& summary, const wchar_t* text) {
  if (!summary.setMask(text)) return false;
  summary.setFlags(BarSummaryMasks::kMaskChangedFlag);
  return true;
}
