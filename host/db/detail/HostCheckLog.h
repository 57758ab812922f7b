// The host-check records behind DbHostChecks.h, as the database code writes them.
#pragma once
#include "db/DbHostChecks.h"

namespace cadhost::db::detail {
void recordViolation(Violation violation);
// The injected status of the id, or eOk.
Acad::ErrorStatus injectedOpenStatus(AcDbObjectId id);
// A write session of the object ended with its graphics marked modified.
void recordGraphicsUpdate(AcDbObjectId id);
}  // namespace cadhost::db::detail
