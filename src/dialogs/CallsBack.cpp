// Calls back into the application, bound by name per call.
#include "dialogs/CallsBack.h"

#include "dialogs/DialogMessages.h"
#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

namespace {

constexpr int kModuleMissingMessage = 5068;
constexpr int kProcedureMissingMessage = 5024;

void callApplication(const char* exportName) {
  HMODULE application = LoadLibraryW(description_dialogs::kApplicationFileName);
  if (application == nullptr) {
    ShowDialogMessage(nullptr, kModuleMissingMessage);
    return;
  }
  auto callback = reinterpret_cast<description_dialogs::EntitiesCallbackProc>(GetProcAddress(application, exportName));
  if (callback == nullptr) {
    ShowDialogMessage(nullptr, kProcedureMissingMessage);
  } else {
    callback();
  }
  FreeLibrary(application);
}

}  // namespace

void CallAddEntities() { callApplication(description_dialogs::kAddEntitiesName); }
void CallRemoveEntities() { callApplication(description_dialogs::kRemoveEntitiesName); }
void CallShowEntities() { callApplication(description_dialogs::kShowEntitiesName); }
