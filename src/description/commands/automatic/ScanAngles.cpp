// The free-area scan carries the outline's directions at the last row's crossings from one
// automatic description to the next; the process-state reset puts them back as at load.
#include "common/state/ProcessState.h"
#include "description/commands/automatic/layout/FreeAreaScan.h"

namespace {

const ProcessStateRegistration kRegistration("FreeAreaScanAngles", &ResetScanAngles);

}  // namespace
