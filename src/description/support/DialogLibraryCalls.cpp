// The keyword actions that call into the dialog library, bound by name per call.
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

namespace {

// Binds a dialog library export at run time and calls it through Proc, a cast the compiler cannot
// check, so each wrapper must pair the export name with its matching procedure type.
template <class Proc>
void CallDialogLibrary(const char* exportName) {
  HMODULE library = LoadLibraryW(description_dialogs::kDialogLibraryFileName);
  if (library == nullptr) {
    ShowError(message::kModuleMissing);
    return;
  }
  auto call = reinterpret_cast<Proc>(GetProcAddress(library, exportName));
  if (call == nullptr) {
    ShowError(message::kExportMissing);
  } else {
    call();
  }
  // Must follow the call, whose code lies in the library; it releases only the reference taken
  // above.
  FreeLibrary(library);
}

}  // namespace

void CallOnModelessMaskButton() {
  CallDialogLibrary<description_dialogs::OnModelessMaskButtonProc>(description_dialogs::kOnModelessMaskButtonName);
}

void CallOnRowDescParams() {
  CallDialogLibrary<description_dialogs::OnRowDescParamsProc>(description_dialogs::kOnRowDescParamsName);
}
