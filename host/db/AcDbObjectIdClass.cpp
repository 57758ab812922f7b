// The class of an id's object, read from the object its entry points to without opening it:
// callers that only need to know what kind of object an id names (a reader filtering a list
// of ids) do not disturb the object's open state or its reactors.
//
// - Entity names (base/AcDbResbuf.h): ads_name[0] holds the stub, [1] 0; acdbGetObjectId answers eInvalidInput for a
//   name that is no stub; zero ↔ null id.
#include "base/AcDbObjectId.h"
#include "base/detail/AcDbStub.h"
#include "db/AcDbObject.h"

AcRxClass* AcDbObjectId::objectClass() const {
  if (stub_ == nullptr || !stub_->isAlive() || stub_->object() == nullptr) return nullptr;
  return stub_->object()->isA();
}
