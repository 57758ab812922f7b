// "GetActualFormwork": the id of the current formwork, the null id until a test sets one.
#include "StandInState.h"
#include "base/AcDbObjectId.h"

namespace {
AcDbObjectId gActualFormwork;
}

namespace settings_stand_in {
void resetFormwork() { gActualFormwork.setNull(); }
}  // namespace settings_stand_in

SETTINGS_EXPORT AcDbObjectId GetActualFormwork() {
  settings_stand_in::recordCall(L"GetActualFormwork()");
  return gActualFormwork;
}

// Test-only: makes `id` the current formwork.
SETTINGS_EXPORT void StandInSetActualFormwork(AcDbObjectId id) { gActualFormwork = id; }

#include <type_traits>

#include "interfaces/SettingsModule.h"
static_assert(std::is_same_v<decltype(&GetActualFormwork), settings_module::ActualFormworkProc>);
