// The root runtime class: kind-of tests follow the registered parent chain.
#include "rx/AcRxObject.h"

#include "rx/AcRxClass.h"

// Finds an object's class through its descriptor, and clones by creating an instance from that
// descriptor and then copying into it.
AcRxClass* AcRxObject::gpDesc = nullptr;

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc() {
  if (gpDesc == nullptr) gpDesc = acrxFindClass(L"AcRxObject");
  return gpDesc;
}

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

bool AcRxObject::isKindOf(const AcRxClass* cls) const {
  const AcRxClass* mine = isA();
  return cls != nullptr && mine != nullptr && mine->isDerivedFrom(cls);
}

AcRxObject* AcRxObject::clone() const {
  const AcRxClass* cls = isA();
  if (cls == nullptr) return nullptr;
  AcRxObject* made = cls->create();
  if (made == nullptr) return nullptr;
  // The root copyFrom answers eNotApplicable, so a class that does not override it gets null from
  // clone(), and the new object is deleted here.
  if (made->copyFrom(this) != Acad::eOk) {
    delete made;
    return nullptr;
  }
  return made;
}

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) { return Acad::eNotApplicable; }
