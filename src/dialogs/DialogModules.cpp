// The dialog library's own module cache and units facade.
#include "dialogs/DialogModules.h"

namespace {
// Static objects of the library: constructed at load, destroyed at unload.
DllArray gDialogModuleCache;
UnitsAndInputs gDialogUnits(nullptr);
}  // namespace

DllArray& DialogModuleCache() { return gDialogModuleCache; }
UnitsAndInputs& DialogUnits() { return gDialogUnits; }
