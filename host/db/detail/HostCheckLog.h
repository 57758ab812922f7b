// The host-check records behind DbHostChecks.h, as the database code writes them.
#pragma once
#include "db/DbHostChecks.h"

namespace cadhost::db::detail {
void recordViolation(Violation violation);
// The injected status of the id, or eOk.
Acad::ErrorStatus injectedOpenStatus(AcDbObjectId id);
// A write session of the object ended with its graphics marked modified.
void recordGraphicsUpdate(AcDbObjectId id);
// How many objects (of every database) are open now: kept by the open and close code, so that
// asking for the open objects when none is open does not walk a drawing.
inline int objectsOpenNow = 0;
}  // namespace cadhost::db::detail
