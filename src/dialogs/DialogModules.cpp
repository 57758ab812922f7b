// The dialog library's own module cache.
#include "dialogs/DialogModules.h"

namespace {
// Static object of the library: constructed at load, destroyed at unload.
DllArray gDialogModuleCache;
}  // namespace

DllArray& DialogModuleCache() { return gDialogModuleCache; }
