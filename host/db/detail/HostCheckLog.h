// The host-check records behind DbHostChecks.h, as the database code writes them.
#pragma once
#include "db/DbHostChecks.h"

namespace cadhost::db::detail {
void recordViolation(Violation violation);
// The injected status of the id, or eOk.
Acad::ErrorStatus injectedOpenStatus(AcDbObjectId id);
}  // namespace cadhost::db::detail
