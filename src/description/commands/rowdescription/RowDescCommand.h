// The row description command: a bar cut picked (or selected before the command) starts a new
// row description; a bar-row dimension picked is re-created over the same bars with its own
// options preset.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"

// The body of the export RowDesc: no arguments, no answer.
void RowDescription();
// A new row description from the cut; eOk whatever the creation answered.
Acad::ErrorStatus RowDescFromCut(AcDbObjectId cutId);
// The dimension re-created from its settings: they become the current defaults, its first
// description's settings are kept for the new descriptions, and a new dimension is dragged over
// the same bars. The old dimension is erased only once the new one is placed. The box "Cannot
// open MoShBarRowDimension" and the open status when it cannot be opened for write.
Acad::ErrorStatus RowDescFromDimension(AcDbObjectId dimensionId);
