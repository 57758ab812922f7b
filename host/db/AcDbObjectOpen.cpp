// Opening objects by id. Checks in order: null id (eNullObjectId), no object behind the id
// or database gone (ePermanentlyErased), erased without openErased (eWasErased), class
// filter (eNotThatKindOfClass), an injected test status, the open-mode matrix
// (eWasOpenForWrite, eWasOpenForRead), a write open of an entity on a locked layer
// (eOnLockedLayer), and last the object's own subOpen answer.
//
// - Open order of checks. null id 16 → no object / dead database 81 → erased 80 (unless open-erased) → class filter
//   46 (typed opens; a null desc() also 46) → injected test status → mode matrix (read: 83 if written; write: 83 if
//   written, 82 if read; notify: always) → locked layer 87 (write opens of entities; not while a drawing reader
//   completes its read into the entity's database: AcDbHostAccess::LayerLockSuspended) → subOpen(mode) (non-zero
//   refuses).
//
// - Open entries. Each open pushes an entry and every opener gets the same object; a close ends the latest entry. So
//   a notify open that borrows a write-open object and is closed at once leaves the writer's open intact.
//
// - Close order. close() calls subClose() while the object is still open in its mode (isWriteEnabled, isModified
//   answer as during the open), then ends the entry. A non-zero subClose answer is returned but the open ends
//   anyway. The modified mark clears when the last write entry ends. cancel() is the same with subCancel(); the
//   changes stay (the undo journal that would roll them back is later work). Closing an object that is not open
//   answers eNotOpenForRead and is recorded; closing an object outside a database is a no-op.
//
// - Upgrades. upgradeOpen: 83 when any write entry exists (callers count it as success), 36 without a read entry, 82
//   with other readers, 87 on a locked layer, then subOpen(kForWrite). downgradeOpen turns the latest write entry
//   into a read entry (37 without one). upgradeFromNotify: when already writable, nothing changes and wasWritable is
//   true; otherwise the notify entry becomes writable whatever readers exist (the borrower's right); 3 without a
//   notify entry. downgradeToNotify(false) turns it back.
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "db/DbChangeListener.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/HostCheckLog.h"
#include "rx/AcRxClass.h"

namespace {

// filterByClass false: any object, whether its class is registered or not.
Acad::ErrorStatus openById(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                           bool filterByClass, const AcRxClass* requiredClass) {
  obj = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  cadhost::db::detail::notifyOpened(id);
  AcDbStub* stub = id.stub();
  AcDbObject* object = stub->isAlive() ? stub->object() : nullptr;
  if (object == nullptr) return Acad::ePermanentlyErased;
  if (stub->isErased() && !openErased) return Acad::eWasErased;
  if (filterByClass && (requiredClass == nullptr || !object->isKindOf(requiredClass))) {
    return Acad::eNotThatKindOfClass;
  }
  if (const Acad::ErrorStatus injected = cadhost::db::detail::injectedOpenStatus(id); injected != Acad::eOk) return injected;
  if (const Acad::ErrorStatus es = AcDbHostAccess::open(object, mode); es != Acad::eOk) return es;
  cadhost::db::detail::recordOpenAnswered(id);
  obj = object;
  return Acad::eOk;
}

}  // namespace

namespace cadhost::db {
Acad::ErrorStatus openObjectOfClass(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                    bool openErased, const AcRxClass* requiredClass) {
  return openById(obj, id, mode, openErased, /*filterByClass=*/true, requiredClass);
}
}  // namespace cadhost::db

Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return openById(obj, id, mode, openErased, /*filterByClass=*/false, nullptr);
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(obj, id, mode, openErased);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(ent, id, mode, openErased);
}
