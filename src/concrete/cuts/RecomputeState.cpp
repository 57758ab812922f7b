// The process-wide flag of the last cut recompute, registered with the process-state reset.
#include "concrete/cuts/RecomputeState.h"

#include "common/state/ProcessState.h"

namespace {

bool gLastRecomputeSpatial = false;

void ResetRecomputeState() { gLastRecomputeSpatial = false; }

const ProcessStateRegistration kRecomputeStateReset("lastRecomputeSpatial", &ResetRecomputeState);

}  // namespace

bool LastRecomputeSpatial() { return gLastRecomputeSpatial; }

void SetLastRecomputeSpatial(bool spatial) { gLastRecomputeSpatial = spatial; }
