// Calls back into the application, bound by name per call.
#include "dialogs/CallsBack.h"

#include "common/status/MessageNumbers.h"
#include "dialogs/DialogMessages.h"
#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

namespace {


void callApplication(const char* exportName) {
  HMODULE application = LoadLibraryW(description_dialogs::kApplicationFileName);
  if (application == nullptr) {
    ShowDialogMessage(nullptr, message::kModuleMissing);
    return;
  }
  auto callback = reinterpret_cast<description_dialogs::EntitiesCallbackProc>(GetProcAddress(application, exportName));
  if (callback == nullptr) {
    ShowDialogMessage(nullptr, message::kExportMissing);
  } else {
    callback();
  }
  FreeLibrary(application);
}

}  // namespace

void CallAddEntities() { callApplication(description_dialogs::kAddEntitiesName); }
void CallRemoveEntities() { callApplication(description_dialogs::kRemoveEntitiesName); }
void CallShowEntities() { callApplication(description_dialogs::kShowEntitiesName); }
