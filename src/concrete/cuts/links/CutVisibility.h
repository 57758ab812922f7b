// Whether a cut view shows the cut it makes of a bar of the definition.
#pragma once
#include "base/AcDbObjectId.h"

class MoRcBarCut;

// True unless the definition's flag byte is clear (MoRcBarDefinition::isFlagByteClear answers
// 1); false when the definition does not open for read. The cut is not looked at.
bool IsCutVisibleForDefinition(const MoRcBarCut* cut, AcDbObjectId definitionId);
