// StretchedRowBarIds: the list and its process-state reset.
#include "concrete/cuts/rowcut/StretchedRowBars.h"

#include "common/state/ProcessState.h"

namespace {

AcDbObjectIdArray& StretchedList() {
  // Built on first call, so code running during static initialisation can already use it.
  static AcDbObjectIdArray list;
  return list;
}

void ResetStretchedRowBarIds() { StretchedList().removeAll(); }

// Registers the reset at load, so the list empties together with other process state.
const ProcessStateRegistration kStretchedRowBarIdsReset("StretchedRowBarIds", &ResetStretchedRowBarIds);

}  // namespace

AcDbObjectIdArray& StretchedRowBarIds() { return StretchedList(); }
