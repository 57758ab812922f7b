// Two process-wide switches of the cut views, never filed, put back when the process state is
// reset (ResetProcessState):
// - CutViewEraseLock: while it is on, a view's erase (and a mark's) does only the platform's
//   erase and leaves the parts alone. Off at load; nothing of the views turns it on: the
//   companion application and tests set it.
// - CutViewLimitsTransformed: cleared at the start of every view transform and set when that
//   transform moved the limits of a view in a database; while it is set, a draw under a
//   command that recomputes limits leaves those of a view without bar cuts as they were moved.
#pragma once

bool CutViewEraseLock();
void SetCutViewEraseLock(bool on);

bool CutViewLimitsTransformed();
void SetCutViewLimitsTransformed(bool on);
