// The switch that keeps bar descriptions from dropping the leaders of cuts whose bar definition
// no longer matches: one process-wide flag, off when the library is loaded and put back off by
// the process-state reset. Other modules of the product line set it around bulk edits through
// the application's exports.
#include "common/state/ProcessState.h"
#include "description/support/DescriptionSupport.h"

namespace {

bool gRemovingSuspended = false;

void ResetRemovalSuspension() { gRemovingSuspended = false; }

const ProcessStateRegistration kRegistration("RemovalSuspension", &ResetRemovalSuspension);

}  // namespace

namespace rebar::description {

void SuspendRemoving() { gRemovingSuspended = true; }

void ResumeRemoving() { gRemovingSuspended = false; }

bool IsRemovingSuspended() { return gRemovingSuspended; }

}  // namespace rebar::description
