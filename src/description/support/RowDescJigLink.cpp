// The process-wide pointer to the current row-description creator as the jigs see it, and
// whether the row cut picked last is shifted; both forgotten by the process-state reset.
#include "description/support/RowDescJigLink.h"

#include "common/state/ProcessState.h"

namespace {

RowDescJigLink* gCurrentLink = nullptr;

void ResetCurrentLink() { gCurrentLink = nullptr; }

const ProcessStateRegistration kRegistration("CurrentRowDescCreator", &ResetCurrentLink);

bool gRowCutShifted = false;

void ResetRowCutShifted() { gRowCutShifted = false; }

const ProcessStateRegistration kShiftedRegistration("RowCutShifted", &ResetRowCutShifted);

}  // namespace

RowDescJigLink::RowDescJigLink() { gCurrentLink = this; }

RowDescJigLink::~RowDescJigLink() {
  if (gCurrentLink == this) gCurrentLink = nullptr;
}

RowDescJigLink* CurrentRowDescJigLink() { return gCurrentLink; }

bool RowCutShifted() { return gRowCutShifted; }

void SetRowCutShifted(bool shifted) { gRowCutShifted = shifted; }
