// Erasing by id: one attempt to open, nothing left open.
#include "concrete/bar/objects/EraseObjects.h"

#include "common/database/OpenedObject.h"

Acad::ErrorStatus EraseObject(AcDbObjectId id, bool erasing) {
  if (id.isNull()) return Acad::eNullObjectId;
  OpenedObject<AcDbObject> object(id, AcDb::kForWrite, /*openErased=*/true);
  if (!object) return object.status();
  return object->erase(erasing);
}

Acad::ErrorStatus EraseObjects(const AcDbObjectIdArray& ids, bool erasing) {
  for (const AcDbObjectId& id : ids) EraseObject(id, erasing);
  return Acad::eOk;
}
