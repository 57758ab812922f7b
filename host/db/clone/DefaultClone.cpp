// The platform's default deep clone and wblock clone of an object, and the entry points
// deepClone / wblockClone that call the overridable sub-operations.
#include <memory>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/clone/detail/ClonePlacement.h"
#include "db/detail/AcDbHostAccess.h"
#include "rx/AcRxClass.h"

// Clones an object by writing it to a memory filer and reading the bytes into a new object of the
// same class. The entry points clear the out pointer and call the overridable sub-operations,
// whose defaults meet in cloneThroughFiler. It places the copy, enters it in the map and clones
// owned objects through the same entry points, so their overrides take part. Ids read into the
// copy wait for a later translation through the map.
Acad::ErrorStatus AcDbObject::deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary) const {
  clone = nullptr;
  return subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                          Adesk::Boolean isPrimary) const {
  clone = nullptr;
  return subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const {
  return cadhost::db::detail::cloneThroughFiler(this, owner, clone, idMap, isPrimary != Adesk::kFalse,
                                                /*wblock=*/false);
}

Acad::ErrorStatus AcDbObject::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const {
  return cadhost::db::detail::cloneThroughFiler(this, owner, clone, idMap, isPrimary != Adesk::kFalse,
                                                /*wblock=*/true);
}

namespace cadhost::db::detail {

Acad::ErrorStatus placeClone(AcRxObject* owner, AcDbObject* clone, bool isPrimary, AcDbDatabase* fallbackDatabase) {
  if (auto* record = dynamic_cast<AcDbBlockTableRecord*>(owner); record != nullptr) {
    auto* entity = dynamic_cast<AcDbEntity*>(clone);
    // A non-primary entity under a record whose ids are in flux is not appended; it falls through
    // to the end, where it is added to the database and given its owner id.
    if (entity != nullptr && !(record->isObjectIdsInFlux() && !isPrimary)) return record->appendAcDbEntity(entity);
  }
  if (auto* table = dynamic_cast<AcDbBlockTable*>(owner); table != nullptr && table->database() != nullptr) {
    if (const Acad::ErrorStatus es = table->database()->addAcDbObject(clone); es != Acad::eOk) return es;
    AcDbHostAccess::setOwner(clone, table->objectId());
    return Acad::eOk;
  }
  if (auto* database = dynamic_cast<AcDbDatabase*>(owner); database != nullptr) {
    return database->addAcDbObject(clone);
  }
  // A primary clone needs one of the containers handled above; only an owned clone may go on to an
  // arbitrary owner.
  if (isPrimary) return Acad::eInvalidOwnerObject;
  auto* ownerObject = dynamic_cast<AcDbObject*>(owner);
  // Without an owner object the copy goes to the map's destination database and its owner id is
  // left unset.
  AcDbDatabase* database = ownerObject != nullptr ? ownerObject->database() : fallbackDatabase;
  if (database == nullptr) return Acad::eNoDatabase;
  if (const Acad::ErrorStatus es = database->addAcDbObject(clone); es != Acad::eOk) return es;
  if (ownerObject != nullptr) clone->setOwnerId(ownerObject->objectId());
  return Acad::eOk;
}

Acad::ErrorStatus cloneThroughFiler(const AcDbObject* source, AcRxObject* owner, AcDbObject*& clone,
                                    AcDbIdMapping& idMap, bool isPrimary, bool wblock) {
  clone = nullptr;
  source->assertReadEnabled();
  AcDbIdPair pair(source->objectId(), AcDbObjectId(), false, isPrimary);
  // This returns eOk with a null clone, so callers must test the pointer before closing it. An
  // entry with a null value does not stop the clone, but its flags replace those preset in the
  // pair.
  if (idMap.compute(pair) && !pair.value().isNull()) return Acad::eOk;  // cloned already

  const AcRxClass* cls = source->isA();
  std::unique_ptr<AcRxObject> made(cls != nullptr ? cls->create() : nullptr);
  auto* copy = dynamic_cast<AcDbObject*>(made.get());
  if (copy == nullptr) return Acad::eOutOfMemory;
  AcDbDatabase* destination = nullptr;
  idMap.destDb(destination);
  // Placing comes before reading because it gives the copy the object id that the map needs. On
  // failure the unique_ptr still owns the copy and deletes it.
  if (const Acad::ErrorStatus es = placeClone(owner, copy, isPrimary, destination); es != Acad::eOk) return es;
  made.release();  // the database owns it now

  std::unique_ptr<AcDbDeepCloneFiler> filer =
      wblock ? std::make_unique<AcDbWblockCloneFiler>() : std::make_unique<AcDbDeepCloneFiler>();
  source->dwgOut(filer.get());
  filer->seek(0, 0);
  copy->dwgIn(filer.get());
  // The ids just read still name source objects; the mark stays until the translation clears it.
  copy->setAcDbObjectIdsInFlux();
  pair.setValue(copy->objectId());
  pair.setIsCloned(true);
  // The pair must be in the map before the owned objects are cloned, so that a path leading back
  // to this source finds the copy instead of cloning again.
  idMap.assign(pair);

  AcDbObjectId ownedId;
  // The walk is depth first: if A owns B and C, and B owns D, the default clone enters A, B, D,
  // then C.
  while (filer->getNextOwnedObject(ownedId)) {
    AcDbObject* owned = nullptr;
    if (acdbOpenObject(owned, ownedId, AcDb::kForRead) != Acad::eOk) continue;
    AcDbObject* ownedClone = nullptr;
    if (wblock) {
      owned->wblockClone(copy, ownedClone, idMap, Adesk::kFalse);
    } else {
      owned->deepClone(copy, ownedClone, idMap, Adesk::kFalse);
    }
    if (ownedClone != nullptr && ownedClone != owned) ownedClone->close();
    owned->close();
  }
  // The copy is handed back still open, and the caller closes it.
  clone = copy;
  return Acad::eOk;
}

}  // namespace cadhost::db::detail
