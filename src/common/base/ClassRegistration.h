// Registration of the system's runtime classes under one rule, shared by the base classes
// and the description and dimension classes: a class is entered in the class dictionary
// once, a second registration of the same descriptor is a no-op, and a foreign class under
// the same name ends the host.
#pragma once
#include <functional>

#include "rx/AcRxClass.h"

// Registers a class whose descriptor pointer is `descriptor`:
// - descriptor set and the class dictionary holds that same descriptor under `name`: nothing;
// - descriptor set and the dictionary holds another one: acrx_abort("Class mismatch");
// - otherwise (descriptor null, or set but no entry): `make()` (a newAcRxClass call) and
//   its result is stored in `descriptor`.
// Answers the stored descriptor.
AcRxClass* RegisterClassOnce(AcRxClass*& descriptor, const ACHAR* name,
                             const std::function<AcRxClass*()>& make);

// Deletes `registered` (the class's desc(), which looks the name up while the pointer is
// null) from the class dictionary and resets `descriptor` to null, so that no stale pointer
// outlives the class. A null `registered` only resets the pointer.
void UnregisterClass(AcRxClass*& descriptor, AcRxClass* registered);

// Deletes the stored descriptor (when set) and resets it to null.
inline void UnregisterClass(AcRxClass*& descriptor) { UnregisterClass(descriptor, descriptor); }

// Whether the object is of the class registered under `className`, or of a class derived from
// it: for a class a caller knows by name only (one registered by a part above it, or beside
// it). The descriptor is found in the class dictionary and compared as isKindOf compares; a
// name that is not registered is the class of no object.
inline bool IsKindOfNamed(const AcRxObject& object, const ACHAR* className) {
  const AcRxClass* named = acrxFindClass(className);
  return named != nullptr && object.isKindOf(named);
}

// For a class declared with ACRX_DECLARE_MEMBERS: UnregisterClass<MoShDescription>().
template <class RxClass>
void UnregisterClass() {
  AcRxClass* registered = RxClass::desc();
  UnregisterClass(RxClass::gpDesc, registered);
}
