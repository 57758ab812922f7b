// "GetActualFormwork": the id of the current formwork, the null id until a test sets one.
#include <type_traits>

#include "StandInState.h"
#include "base/AcDbObjectId.h"

namespace {
AcDbObjectId gActualFormwork;
}

namespace settings_stand_in {
void resetFormwork() { gActualFormwork.setNull(); }
}  // namespace settings_stand_in

// Returns an id with C linkage (clang reports it): bound by name from C++ only, through the
// same declaration; the id is one pointer, copied as bytes, so it comes back in a register.
static_assert(std::is_trivially_copyable_v<AcDbObjectId> && sizeof(AcDbObjectId) == sizeof(void*));
SETTINGS_EXPORT AcDbObjectId GetActualFormwork() {
  settings_stand_in::recordCall(L"GetActualFormwork()");
  return gActualFormwork;
}

// Test-only: makes `id` the current formwork.
SETTINGS_EXPORT void StandInSetActualFormwork(AcDbObjectId id) { gActualFormwork = id; }

#include "interfaces/SettingsModule.h"
static_assert(std::is_same_v<decltype(&GetActualFormwork), settings_module::ActualFormworkProc>);
