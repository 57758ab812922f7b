// RowCutExplodeOptions: the published record and its look-up.
//
// The display options a row cut had per view, published for the length of one explode
// (CurrentRowCutExplodeOptions, null otherwise, and null again after ResetProcessState(), registered as
// "CurrentRowCutExplodeOptions").
#include "concrete/cuts/RowCutExplodeOptions.h"

#include "common/state/ProcessState.h"

namespace {

const RowCutExplodeOptions* gPublished = nullptr;

// The process-state reset forgets a record left published, as after a case that failed
// inside an explode.
void ResetRowCutExplodeOptions() { gPublished = nullptr; }

const ProcessStateRegistration kRowCutExplodeOptionsReset("CurrentRowCutExplodeOptions", &ResetRowCutExplodeOptions);

}  // namespace

const RowCutExplodeOptions::ViewEntry* RowCutExplodeOptions::entryOf(AcDbObjectId viewId) const {
  for (const ViewEntry& entry : views) {
    if (entry.viewId == viewId) return &entry;
  }
  return nullptr;
}

const RowCutExplodeOptions* CurrentRowCutExplodeOptions() { return gPublished; }

PublishRowCutExplodeOptions::PublishRowCutExplodeOptions(const RowCutExplodeOptions& options)
    : previous_(gPublished) {
  gPublished = &options;
}

PublishRowCutExplodeOptions::~PublishRowCutExplodeOptions() { gPublished = previous_; }
