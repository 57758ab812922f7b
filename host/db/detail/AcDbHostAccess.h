// The database's access to an object's private state: residence, open entries and owner.
// Host internal; nothing outside host/db uses it.
#pragma once
#include "db/AcDbObject.h"
#include "db/DbHostChecks.h"
#include "db/detail/AcDbStub.h"

class AcDbHostAccess {
 public:
  static AcDbStub* stub(const AcDbObject* object) { return object->stub_; }
  // Makes the object resident under the stub; it is then open for write and new, as after
  // addAcDbObject on the platform.
  static void makeResident(AcDbObject* object, AcDbStub* stub);
  // The database is being destroyed: the object forgets its entry before it is deleted.
  static void forgetResidence(AcDbObject* object) { object->stub_ = nullptr; }
  static bool isOpen(const AcDbObject* object) { return !object->opens_.empty(); }
  static bool isNewObject(const AcDbObject* object) { return object->newObject_; }
  static void setOwner(AcDbObject* object, AcDbObjectId owner) { object->owner_ = owner; }
  // The open-mode matrix, the layer lock, then subOpen; on success one open entry more.
  static Acad::ErrorStatus open(AcDbObject* object, AcDb::OpenMode mode);
  // True for an entity whose layer record is locked.
  static bool isOnLockedLayer(const AcDbObject* object);
  // Records a violation of the kind for the object.
  static void recordViolation(const AcDbObject* object, cadhost::db::Violation::Kind kind);
};
