// Host-side view of the dynamic linker: what tests and the host executable read back
// (loadApp calls, the linker's printed messages, MDI-aware applications) and the clean
// unload of every application at exit.
#pragma once
#include <string>
#include <vector>

#include "rx/AcRx.h"

namespace cadhost::rx {

struct LoadAppCall {
  std::wstring name;  // as the caller gave it
  AcadApp::LoadReasons reason;
  bool printit;
  bool result;
};

// Every loadApp call in order, nested calls (made from an entry point) included.
const std::vector<LoadAppCall>& loadAppCalls();
// The lines the linker printed (also written to stderr).
const std::vector<std::wstring>& linkerMessages();
// The app ids given to acrxRegisterAppMDIAware, in order.
const std::vector<void*>& mdiAwareApps();
void clearLinkerRecords();

// Unloads every application in reverse load order (each gets kUnloadAppMsg).
void unloadAllApps();

}  // namespace cadhost::rx
