// Registration of the system's runtime classes under one rule.
#include "common/base/ClassRegistration.h"

#include "rx/AcRx.h"

// Ties a caller's descriptor pointer to the class dictionary entry of its name, on registering and
// on deleting.
AcRxClass* RegisterClassOnce(AcRxClass*& descriptor, const ACHAR* name,
                             const std::function<AcRxClass*()>& make) {
  if (descriptor != nullptr) {
    AcRxClass* entry = acrxFindClass(name);
    if (entry == descriptor) return descriptor;
    if (entry != nullptr) acrx_abort(L"Class mismatch");
  }
  // Also reached when the descriptor is set but its name has no entry; the old pointer is then
  // overwritten, not deleted.
  descriptor = make();
  return descriptor;
}

void UnregisterClass(AcRxClass*& descriptor, AcRxClass* registered) {
  if (registered != nullptr) deleteAcRxClass(registered);
  descriptor = nullptr;
}
