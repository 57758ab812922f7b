// Opening an entity that another routine may hold open for write: then it is opened for
// notify, so the caller can still reach it (to notify it) and close it afterwards.
#include "common/database/DatabaseUtilities.h"
#include "db/AcDbEntity.h"

Acad::ErrorStatus OpenEntityOrNotify(AcDbEntity*& entity, bool& mustClose, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
  Acad::ErrorStatus es = acdbOpenObject(entity, id, mode, openErased);
  mustClose = true;
  if (es == Acad::eWasOpenForWrite) es = acdbOpenObject(entity, id, AcDb::kForNotify, openErased);
  if (es != Acad::eOk) entity = nullptr;
  return es;
}

ReadOrNotifyOpen::ReadOrNotifyOpen(AcDbObjectId id) {
  OpenEntityOrNotify(entity_, mustClose_, id, AcDb::kForRead, /*openErased=*/false);
}

ReadOrNotifyOpen::~ReadOrNotifyOpen() {
  if (entity_ != nullptr && mustClose_) entity_->close();
}
