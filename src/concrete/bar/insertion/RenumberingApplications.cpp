// Calls into the renumbering applications, each bound for one call.
#include "concrete/bar/insertion/RenumberingApplications.h"

#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/insertion/ScopedModule.h"
#include "interfaces/BarModuleProcedures.h"

namespace {

// The procedure of the module (null when either is missing), with message 5068 when the
// module does not load.
template <class Procedure>
Procedure bind(const ScopedModule& module, const char* name) {
  if (!module) {
    ShowBarError(message::kModuleMissing, static_cast<int>(kMessageStop));
    return nullptr;
  }
  return module.procedure<Procedure>(name);
}

}  // namespace

bool RenameItem(Adesk::Int32 oldNumber, Adesk::Int32 newNumber) {
  const ScopedModule module(item_manager::kFileName);
  const auto rename = bind<item_manager::RenameItemProc>(module, item_manager::kRenameItemName);
  return rename != nullptr && rename(oldNumber, newNumber);
}

bool FirstFreeItem(Adesk::Int32& number) {
  const ScopedModule module(bar_application::kFileName);
  const auto firstFree = bind<bar_application::FirstFreeItemProc>(module, bar_application::kFirstFreeItemName);
  return firstFree != nullptr && firstFree(&number);
}

bool ReplaceAllItems(AcDbObjectId newDefinition, AcDbObjectId oldDefinition) {
  const ScopedModule module(bar_summary_application::kFileName);
  const auto replace =
      bind<bar_summary_application::ReplaceAllItemsProc>(module, bar_summary_application::kReplaceAllItemsName);
  if (replace == nullptr) return false;
  replace(&newDefinition, &oldDefinition);
  return true;
}
