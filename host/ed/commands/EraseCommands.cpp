// ERASE, OOPS and EXPLODE. ERASE remembers what it erased so that OOPS can bring it back;
// EXPLODE appends the parts an entity answers to its owner and erases the entity; a part that
// already has an object id (an entity the explode put into the drawing itself) is left alone.
#include "db/AcDbBlockTable.h"
#include "db/AcDbEntity.h"
#include "ed/AcEdOutput.h"
#include "ed/commands/CommandLine.h"
#include "ed/commands/detail/CommandSupport.h"
#include "ed/input/AcEdInput.h"

namespace cadhost::ed::commands::detail {

namespace {

// Erases (or unerases) through a write open; the status of the open or of erase.
Acad::ErrorStatus setErased(AcDbObjectId id, bool erasing) {
  AcDbObject* object = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForWrite, /*openErased=*/!erasing);
  if (es != Acad::eOk) return es;
  es = object->erase(erasing);
  object->close();
  return es;
}

// Deletes a part that the caller owns; one with an object id belongs to its database.
void deleteUnlessResident(AcDbEntity* part) {
  if (part->objectId().isNull()) delete part;
}

}  // namespace

int eraseCommand() {
  AcDbObjectIdArray ids;
  if (const int code = selectObjects(ids); code != RTNORM) return code;
  AcDbObjectIdArray erased;
  int refused = 0;
  for (const AcDbObjectId& id : ids) {
    if (setErased(id, true) == Acad::eOk) {
      erased.append(id);
    } else if (!id.isErased()) {
      // One already erased by an earlier object's erase in this command (a row erasing its
      // bars) is gone as asked: its owner's erase brings it back, not OOPS.
      ++refused;
    }
  }
  if (refused > 0) acutPrintf(L"%d object(s) could not be erased.\n", refused);
  if (refused == ids.length()) failRunningCommand();  // nothing was erased
  commandState().lastErased = erased;
  return RTNORM;
}

int oopsCommand() {
  AcDbObjectIdArray& erased = commandState().lastErased;
  int restored = 0;
  for (const AcDbObjectId& id : erased) {
    if (id.isErased() && setErased(id, false) == Acad::eOk) ++restored;
  }
  erased.removeAll();
  if (restored == 0) acutPrintf(L"Nothing to restore.\n");
  return RTNORM;
}

int explodeCommand() {
  AcDbObjectIdArray ids;
  if (const int code = selectObjects(ids); code != RTNORM) return code;
  int refused = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) {
      ++refused;
      continue;
    }
    AcDbVoidPtrArray parts;
    const Acad::ErrorStatus es = entity->explode(parts);
    const AcDbObjectId ownerId = entity->ownerId();
    entity->close();
    if (es != Acad::eOk) {
      for (void* part : parts) deleteUnlessResident(static_cast<AcDbEntity*>(part));
      ++refused;
      continue;
    }
    AcDbBlockTableRecord* owner = nullptr;
    const bool ownerOpen = acdbOpenObject(owner, ownerId, AcDb::kForWrite) == Acad::eOk;
    for (void* exploded : parts) {
      auto* part = static_cast<AcDbEntity*>(exploded);
      if (!part->objectId().isNull()) continue;  // resident: the database owns it
      AcDbObjectId partId;
      if (ownerOpen && owner->appendAcDbEntity(partId, part) == Acad::eOk) {
        part->close();
      } else {
        delete part;
      }
    }
    if (ownerOpen) owner->close();
    setErased(id, true);
  }
  if (refused > 0) acutPrintf(L"%d was not able to be exploded.\n", refused);
  if (refused == ids.length()) failRunningCommand();  // nothing was exploded
  return RTNORM;
}

}  // namespace cadhost::ed::commands::detail
