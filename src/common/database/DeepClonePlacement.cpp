// Where the deep clone of one of the system's objects goes, by the object it is cloned into.
#include "common/database/DatabaseUtilities.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"

// The owner kinds are tried in order and the first that fits decides: an entity going into a block
// record, then a block table, then, for a non-primary clone only, another owner that has a
// database.
Acad::ErrorStatus PlaceDeepClone(AcDbObject* owner, AcDbObject* clone, bool isPrimary, bool* blockAppendFailed) {
  if (blockAppendFailed != nullptr) *blockAppendFailed = false;
  auto* record = AcDbBlockTableRecord::cast(owner);
  auto* entity = AcDbEntity::cast(clone);
  if (record != nullptr && entity != nullptr && !(record->isObjectIdsInFlux() && !isPrimary)) {
    const Acad::ErrorStatus status = record->appendAcDbEntity(entity);
    if (blockAppendFailed != nullptr) *blockAppendFailed = status != Acad::eOk;
    return status;
  }
  if (owner != nullptr && owner->isKindOf(AcDbBlockTable::desc())) {
    if (owner->database() == nullptr) return Acad::eNoDatabase;
    return owner->database()->addAcDbObject(clone);
  }
  // A primary clone that is no entity also ends here when its owner is a block record.
  if (isPrimary) return Acad::eInvalidOwnerObject;
  if (owner == nullptr || owner->database() == nullptr) return Acad::eNoDatabase;
  if (const Acad::ErrorStatus status = owner->database()->addAcDbObject(clone); status != Acad::eOk) return status;
  // Set only once the add has succeeded, so a refused clone keeps its owner.
  clone->setOwnerId(owner->objectId());
  return Acad::eOk;
}
