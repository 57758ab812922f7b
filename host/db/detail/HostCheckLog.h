// The host-check records behind DbHostChecks.h, as the database code writes them.
#pragma once
#include "db/DbHostChecks.h"
#include "db/detail/OpenObjectSet.h"

class AcDbObject;

namespace cadhost::db::detail {
void recordViolation(Violation violation);
// The injected status of the id, or eOk.
Acad::ErrorStatus injectedOpenStatus(AcDbObjectId id);
// A write session of the object ended with its graphics marked modified.
void recordGraphicsUpdate(AcDbObjectId id);
// An open of the id succeeded (counted for opensAnswered).
void recordOpenAnswered(AcDbObjectId id);
// The objects (of every database) open now: kept by the open and close code (an object joins
// at its first open and leaves when its last one ends or it is destroyed open), so that asking
// for the open objects walks them and not a drawing. Inline: every open and close asks for it.
inline OpenObjectSet& objectsOpenNow() {
  // Never destroyed: objects are closed and destroyed until the process ends.
  static auto* const open = new OpenObjectSet();
  return *open;
}
}  // namespace cadhost::db::detail
