// The running command's selection through the host's current selection set.
#include "concrete/formwork/RecordedSelection.h"

#include "ed/AcEdSelection.h"

Acad::ErrorStatus GetRecordedSelection(AcDbObjectIdArray& ids, AcDbDatabase*) {
  ids.setLogicalLength(0);
  return acedGetCurrentSelectionSet(ids);
}
