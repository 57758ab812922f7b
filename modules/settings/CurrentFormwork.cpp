// "GetActualFormwork": the id of the current formwork, the null id until a test or the drawing
// script sets one ("::answer GetActualFormwork 1 10" makes the object of handle 10 of the
// working drawing current, result 0 makes none current; it stays so for later calls).
#include <type_traits>

#include "StandInState.h"
#include "base/AcDbObjectId.h"
#include "db/AcDbDatabase.h"
#include "win/WinHost.h"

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
  if (const std::optional<cadhost::win::StandInAnswer> answer = cadhost::win::takeStandInAnswer("GetActualFormwork")) {
    gActualFormwork.setNull();
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId id;
    if (answer->result != 0 && !answer->values.empty() && database != nullptr &&
        database->getAcDbObjectId(id, /*createIfNotFound=*/false, AcDbHandle(answer->values.front().c_str())) ==
            Acad::eOk) {
      gActualFormwork = id;
    }
  }
  return gActualFormwork;
}

// Test-only: makes `id` the current formwork.
SETTINGS_EXPORT void StandInSetActualFormwork(AcDbObjectId id) { gActualFormwork = id; }

#include "interfaces/SettingsModule.h"
static_assert(std::is_same_v<decltype(&GetActualFormwork), settings_module::ActualFormworkProc>);
