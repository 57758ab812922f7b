// The label-height override of the bar-row dimensions: one process-wide record, put back to
// "not in force" by the process-state reset.
#include "common/state/ProcessState.h"
#include "description/support/DescriptionSupport.h"

namespace {

std::optional<LabelHeightOverride> gOverride;

void ResetLabelHeightOverride() { gOverride.reset(); }

const ProcessStateRegistration kRegistration("LabelHeightOverride", &ResetLabelHeightOverride);

}  // namespace

std::optional<LabelHeightOverride> ActiveLabelHeightOverride() { return gOverride; }

void SetLabelHeightOverride(double labelHeight, double numberHeight) {
  gOverride = LabelHeightOverride{labelHeight, numberHeight};
}

void ClearLabelHeightOverride() { gOverride.reset(); }
