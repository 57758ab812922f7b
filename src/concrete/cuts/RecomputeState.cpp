// The process-wide flag of the last cut recompute, registered with the process-state reset.
//
// LastRecomputeSpatial() / SetLastRecomputeSpatial(bool), whether the bar definition met by the
// last recompute or explode was a spatial bar; false at load and after ResetProcessState() (registered as
// "lastRecomputeSpatial"); it assumes the host's single thread.
#include "concrete/cuts/RecomputeState.h"

#include "common/state/ProcessState.h"

namespace {

bool gLastRecomputeSpatial = false;

void ResetRecomputeState() { gLastRecomputeSpatial = false; }

const ProcessStateRegistration kRecomputeStateReset("lastRecomputeSpatial", &ResetRecomputeState);

}  // namespace

bool LastRecomputeSpatial() { return gLastRecomputeSpatial; }

void SetLastRecomputeSpatial(bool spatial) { gLastRecomputeSpatial = spatial; }
