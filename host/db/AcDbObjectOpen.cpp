// Opening objects by id. Checks in order: null id (eNullObjectId), no object behind the id
// or database gone (ePermanentlyErased), erased without openErased (eWasErased), class
// filter (eNotThatKindOfClass), an injected test status, the open-mode matrix
// (eWasOpenForWrite, eWasOpenForRead), a write open of an entity on a locked layer
// (eOnLockedLayer), and last the object's own subOpen answer.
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
