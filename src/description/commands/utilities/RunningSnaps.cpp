// Running object snaps switched off around a pick and back on after it, keeping what the user
// changed in between.
#include "common/errors/AssertionBox.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/commands/utilities/UtilitiesSource.h"
#include "ed/AcEdSystemVariables.h"

void SuspendRunningSnaps(OsmodeRecord& record) {
  if (acedGetVar(L"OSMODE", &record) != RTNORM) {
    FQ_ASSERTION_BOX(L"Error in ads_getvar", kDescMiscSourcePath, kDescMiscSourcePath);
    return;
  }
  resbuf off{};
  off.restype = RTSHORT;
  off.resval.rint = static_cast<short>(record.resval.rint | kRunningSnapsOff);
  if (acedSetVar(L"OSMODE", &off) != RTNORM) {
    FQ_ASSERTION_BOX(L"Error in ads_setvar", kDescMiscSourcePath, kDescMiscSourcePath);
  }
}

void RestoreRunningSnaps(OsmodeRecord& record) {
  const bool wereOff = (record.resval.rint & kRunningSnapsOff) != 0;
  // The user may have changed the snaps while the pick ran: the current value is kept.
  if (acedGetVar(L"OSMODE", &record) == RTNORM && !wereOff && (record.resval.rint & kRunningSnapsOff) != 0) {
    record.resval.rint = static_cast<short>(record.resval.rint & ~kRunningSnapsOff);
  }
  if (acedSetVar(L"OSMODE", &record) != RTNORM) {
    FQ_ASSERTION_BOX(L"Error in ads_setvar", kDescMiscSourcePath, kDescMiscSourcePath);
  }
}
