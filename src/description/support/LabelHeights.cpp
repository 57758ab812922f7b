// The label-height override of the bar-row dimensions and the heights they kept: process-wide
// records, put back to "not in force" and 0 by the process-state reset.
#include "common/state/ProcessState.h"
#include "description/support/DescriptionSupport.h"

namespace {

std::optional<LabelHeightOverride> gOverride;
LabelHeightOverride gKept;

void ResetLabelHeightOverride() {
  gOverride.reset();
  gKept = LabelHeightOverride{};
}

const ProcessStateRegistration kRegistration("LabelHeightOverride", &ResetLabelHeightOverride);

}  // namespace

std::optional<LabelHeightOverride> ActiveLabelHeightOverride() { return gOverride; }

void SetLabelHeightOverride(double labelHeight, double numberHeight) {
  gOverride = LabelHeightOverride{labelHeight, numberHeight};
}

void ClearLabelHeightOverride() { gOverride.reset(); }

LabelHeightOverride KeptLabelHeights() { return gKept; }

void KeepLabelHeights(double labelHeight, double numberHeight) { gKept = LabelHeightOverride{labelHeight, numberHeight}; }
