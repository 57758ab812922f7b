// The database's clone operations: deepCloneObjects (within the database, for COPY, ARRAY,
// EXPLODE and INSERT) and wblockCloneObjects (into another database). Both clone each id
// as a primary object under the owner, then translate the copies' ids through the map.
#include <exception>

#include "db/AcDbDatabase.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/clone/DeepCloneEndHandlers.h"
#include "db/clone/detail/ClonePlacement.h"
#include "db/detail/AcDbHostAccess.h"

namespace {

// Marks the databases as in flux for the length of the operation.
class DatabasesInFlux {
 public:
  DatabasesInFlux(AcDbDatabase* orig, AcDbDatabase* dest) : orig_(orig), dest_(dest != orig ? dest : nullptr) {
    AcDbHostAccess::setDatabaseIdsInFlux(orig_, true);
    AcDbHostAccess::setDatabaseIdsInFlux(dest_, true);
  }
  ~DatabasesInFlux() {
    AcDbHostAccess::setDatabaseIdsInFlux(orig_, false);
    AcDbHostAccess::setDatabaseIdsInFlux(dest_, false);
  }
  DatabasesInFlux(const DatabasesInFlux&) = delete;
  DatabasesInFlux& operator=(const DatabasesInFlux&) = delete;

 private:
  AcDbDatabase* orig_;
  AcDbDatabase* dest_;
};

// Opens for the mode, or borrows through a notify open when another opener holds the object
// (the caller of a clone operation may keep the owner or a source open).
AcDbObject* openOrBorrow(AcDbObjectId id, AcDb::OpenMode mode, Acad::ErrorStatus& status) {
  AcDbObject* object = nullptr;
  status = acdbOpenObject(object, id, mode);
  if (status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForRead) {
    status = acdbOpenObject(object, id, AcDb::kForNotify);
  }
  return status == Acad::eOk ? object : nullptr;
}

Acad::ErrorStatus cloneObjects(const AcDbObjectIdArray& ids, AcDbObjectId ownerId, AcDbIdMapping& idMap, bool wblock,
                               bool deferXlation) {
  AcDbDatabase* orig = nullptr;
  AcDbDatabase* dest = nullptr;
  idMap.origDb(orig);
  idMap.destDb(dest);
  DatabasesInFlux inFlux(orig, dest);
  Acad::ErrorStatus status = Acad::eOk;
  AcDbObject* owner = openOrBorrow(ownerId, AcDb::kForWrite, status);
  if (owner == nullptr) return status;
  Acad::ErrorStatus first = Acad::eOk;
  std::exception_ptr failure;
  for (int i = 0; i < ids.length() && failure == nullptr; ++i) {
    Acad::ErrorStatus es = Acad::eOk;
    AcDbObject* source = openOrBorrow(ids[i], AcDb::kForRead, es);
    if (source != nullptr) {
      AcDbObject* clone = nullptr;
      // A clone hook that throws ends the operation: what was copied so far keeps its ids
      // translated, the source and the owner are closed, and the exception goes on.
      try {
        es = wblock ? source->wblockClone(owner, clone, idMap, Adesk::kTrue)
                    : source->deepClone(owner, clone, idMap, Adesk::kTrue);
      } catch (...) {
        failure = std::current_exception();
      }
      if (clone != nullptr && clone != source) clone->close();
      source->close();
    }
    if (first == Acad::eOk) first = es;
  }
  owner->close();
  // A deep clone's handlers complete the copies before their ids are translated.
  if (!wblock && failure == nullptr) cadhost::db::detail::tellDeepCloneEnded(idMap);
  if (!deferXlation) cadhost::db::detail::translateIds(idMap);
  if (failure != nullptr) std::rethrow_exception(failure);
  return first;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& owner,
                                                 AcDbIdMapping& idMap, bool deferXlation) {
  if (owner.isNull()) return Acad::eNullObjectId;
  if (owner.database() != this) return Acad::eInvalidInput;
  for (int i = 0; i < ids.length(); ++i) {
    if (ids[i].database() != this) return Acad::eInvalidInput;
  }
  idMap.setOrigDb(this);
  idMap.setDestDb(this);
  return cloneObjects(ids, owner, idMap, /*wblock=*/false, deferXlation);
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& owner,
                                                   AcDbIdMapping& idMap,
                                                   AcDb::DuplicateRecordCloning duplicateRecordCloning,
                                                   bool deferXlation) {
  if (owner.isNull()) return Acad::eNullObjectId;
  if (owner.database() == nullptr) return Acad::eInvalidInput;
  for (int i = 0; i < ids.length(); ++i) {
    if (ids[i].database() != this) return Acad::eInvalidInput;
  }
  idMap.setOrigDb(this);
  idMap.setDestDb(owner.database());
  idMap.setDuplicateRecordCloning(duplicateRecordCloning);
  if (idMap.deepCloneContext() == AcDb::kDcCopy) idMap.setDeepCloneContext(AcDb::kDcWblock);
  return cloneObjects(ids, owner, idMap, /*wblock=*/true, deferXlation);
}
