// Opening an object that the running command may already hold open: for read, or for notify
// when it is open for write or by the undo replay elsewhere (statuses 83 and 84).
#pragma once
#include "common/database/OpenedObject.h"

// Opens the id for read, or for notify when it is held open for write or for undo; answers
// the status of the last open (the guard is empty on failure).
template <class T>
Acad::ErrorStatus OpenForReadOrNotify(OpenedObject<T>& opened, AcDbObjectId id) {
  const Acad::ErrorStatus status = opened.open(id, AcDb::kForRead);
  if (status != Acad::eWasOpenForWrite && status != Acad::eWasOpenForUndo) return status;
  return opened.open(id, AcDb::kForNotify);
}
