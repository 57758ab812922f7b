// BarSummaryReplacements: the operation of the bar-summary module's entity ("MoRcBarSummary",
// a class of that module, looked up by name) for objects that were replaced by others. A bar
// row that explodes tells each bar summary its definition lists which entities took the row's
// place; the system reaches an opened summary through this side interface (dynamic_cast from
// the opened object) instead of its class, which lives in the module.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"

class BarSummaryReplacements {
 public:
  virtual ~BarSummaryReplacements();

  // The object `replaced` was replaced by the objects `newIds` (in the order they were made);
  // the summary is open for write. Callers do not look at the status.
  virtual Acad::ErrorStatus objectsReplaced(AcDbObjectId replaced, const AcDbObjectIdArray& newIds) = 0;
};
