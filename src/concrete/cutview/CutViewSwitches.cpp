// The cut views' process-wide switches and their reset.
//
// The process-wide CutViewEraseLock (off; the erase does the platform's part alone while it is
// on) and CutViewLimitsTransformed, reset with the process state.
#include "concrete/cutview/CutViewSwitches.h"

#include "common/state/ProcessState.h"

namespace {

bool gEraseLock = false;
bool gLimitsTransformed = false;

void ResetCutViewSwitches() {
  gEraseLock = false;
  gLimitsTransformed = false;
}

const ProcessStateRegistration kCutViewSwitchesReset("CutViewSwitches", &ResetCutViewSwitches);

}  // namespace

bool CutViewEraseLock() { return gEraseLock; }
void SetCutViewEraseLock(bool on) { gEraseLock = on; }

bool CutViewLimitsTransformed() { return gLimitsTransformed; }
void SetCutViewLimitsTransformed(bool on) { gLimitsTransformed = on; }
