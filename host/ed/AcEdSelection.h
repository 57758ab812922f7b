// The current selection set: inside a command the selection the command works on, outside
// any command the pick-first set. Both are set by the host (EdHost.h).
#pragma once
#include "base/AcArray.h"
#include "base/AcDbResbuf.h"
#include "db/AcDbCore.h"

// The ids in selection order (index 0 the first selected): eOk.
Acad::ErrorStatus acedGetCurrentSelectionSet(AcDbObjectIdArray& ids);
// With a null set, empties the pick-first set (and its grips); with a selection set (from
// acedSSGet), makes its entities the pick-first set: RTNORM. Any other name: RTERROR.
int acedSSSetFirst(const ads_name pickFirstSet, const ads_name unused);
