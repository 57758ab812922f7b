// The one retry that the row's operations give an open of their definition: a first open that
// fails is tried once more, and the second answer stands.
#pragma once
#include "common/database/OpenedObject.h"

template <class T>
Acad::ErrorStatus OpenRetried(OpenedObject<T>& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  if (object.open(id, mode, openErased) == Acad::eOk) return Acad::eOk;
  return object.open(id, mode, openErased);
}
