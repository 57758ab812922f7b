// What the formwork asks of the running command: its name (CMDNAMES) and its selection (the
// host's current selection set), which decide what the formwork carries along when the
// command moves, copies or erases it.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

// True when CMDNAMES is exactly the name (one command running, no nested one).
bool IsRunningCommand(const wchar_t* name);
// The ids of the host's current selection set; empty without one.
AcDbObjectIdArray SelectionOfCommand();
