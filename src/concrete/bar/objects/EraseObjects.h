// Erasing and unerasing objects of the drawing by id, one open each.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

// Erases (erasing true) or unerases the object: 16 for a null id; the status of the open for
// write (erased objects included) when it fails; otherwise the status of the erase. The
// object is closed on every path.
Acad::ErrorStatus EraseObject(AcDbObjectId id, bool erasing);

// EraseObject for every id in order; their statuses are not collected. Answers 0.
Acad::ErrorStatus EraseObjects(const AcDbObjectIdArray& ids, bool erasing);
