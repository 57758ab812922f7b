// The keyword actions that call into the dialog library, bound by name per call.
#include "common/errors/Messages.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

namespace {

constexpr int kLibraryMissingMessage = 5068;
constexpr int kExportMissingMessage = 5024;

template <class Proc>
void CallDialogLibrary(const char* exportName) {
  HMODULE library = LoadLibraryW(description_dialogs::kDialogLibraryFileName);
  if (library == nullptr) {
    ShowError(kLibraryMissingMessage);
    return;
  }
  auto call = reinterpret_cast<Proc>(GetProcAddress(library, exportName));
  if (call == nullptr) {
    ShowError(kExportMissingMessage);
  } else {
    call();
  }
  FreeLibrary(library);
}

}  // namespace

void CallOnModelessMaskButton() {
  CallDialogLibrary<description_dialogs::OnModelessMaskButtonProc>(description_dialogs::kOnModelessMaskButtonName);
}

void CallOnRowDescParams() {
  CallDialogLibrary<description_dialogs::OnRowDescParamsProc>(description_dialogs::kOnRowDescParamsName);
}
