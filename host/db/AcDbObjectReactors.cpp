// The persistent-reactor list of an object: the ids of the objects it names as its reactors,
// kept beside its fields (db/detail/ObjectSideData.h) as their stubs.
//
// - Persistent reactors (addPersistentReactor, removePersistentReactor, hasPersistentReactor, reactors() with
//   acdbIsPersistentReactor and acdbPersistentReactorObjectId): an object's list of reactor ids, in the order added,
//   each once; both changes need a write open (an object outside a database is always enabled); removing an id that
//   is not listed answers eInvalidInput. The list lives beside the fields in memory only: it is not filed, copied by
//   clones or restored by undo, and a DXF file's {ACAD_REACTORS groups are not read into it.
#include "base/detail/AcDbStub.h"
#include "db/AcDbObject.h"
#include "db/detail/ObjectSideData.h"

Acad::ErrorStatus AcDbObject::addPersistentReactor(AcDbObjectId reactor) {
  if (reactor.isNull()) return Acad::eNullObjectId;
  assertWriteEnabled();
  if (hasPersistentReactor(reactor)) return Acad::eOk;
  sideData().reactors.append(reactor.stub());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId reactor) {
  if (!hasPersistentReactor(reactor)) return Acad::eInvalidInput;
  assertWriteEnabled();
  side_->reactors.remove(reactor.stub());
  dropSideDataIfEmpty();
  return Acad::eOk;
}

bool AcDbObject::hasPersistentReactor(AcDbObjectId reactor) const {
  return !reactor.isNull() && side_ != nullptr && side_->reactors.contains(reactor.stub());
}

const AcDbVoidPtrArray* AcDbObject::reactors() const {
  return side_ != nullptr && !side_->reactors.isEmpty() ? &side_->reactors : nullptr;
}

bool acdbIsPersistentReactor(void* entry) { return entry != nullptr; }

AcDbObjectId acdbPersistentReactorObjectId(void* entry) { return AcDbObjectId(static_cast<AcDbStub*>(entry)); }
