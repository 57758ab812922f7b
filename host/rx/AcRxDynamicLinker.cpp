// The dynamic linker: finds an application module by name through the installed module
// loader, sends it the init and unload messages, and records what it was asked and what it
// printed, so that tests can read both back.
#include "rx/AcRxDynamicLinker.h"

#include <cstdio>

#include "rx/AcRxDictionary.h"
#include "rx/HostLinker.h"
#include "rx/TextNoCase.h"
#include "rx/detail/ModuleLoader.h"

ACRX_DEFINE_MEMBERS(AcRxDynamicLinker);

namespace cadhost::rx {
namespace {

struct LinkerRecords {
  std::vector<LoadAppCall> loadCalls;
  std::vector<std::wstring> messages;
  std::vector<void*> mdiAware;
};

// Never destroyed: applications may be loaded or unloaded while the process ends.
LinkerRecords& records() {
  static LinkerRecords* instance = new LinkerRecords();
  return *instance;
}

ModuleLoader& installedLoader() {
  static ModuleLoader loader;
  return loader;
}

}  // namespace

ModuleLoader setModuleLoader(const ModuleLoader& loader) {
  ModuleLoader previous = installedLoader();
  installedLoader() = loader;
  return previous;
}
const ModuleLoader& moduleLoader() { return installedLoader(); }

const std::vector<LoadAppCall>& loadAppCalls() { return records().loadCalls; }
const std::vector<std::wstring>& linkerMessages() { return records().messages; }
const std::vector<void*>& mdiAwareApps() { return records().mdiAware; }
void clearLinkerRecords() { records() = LinkerRecords(); }

void unloadAllApps() {
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  std::vector<std::wstring> loaded = linker->loadedApplications();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) linker->unloadApp(it->c_str());
}

}  // namespace cadhost::rx

namespace {

using cadhost::rx::equalsNoCase;

// The host's own line, printed to stderr and kept for tests.
void printLinkerMessage(const std::wstring& line) {
  std::fwprintf(stderr, L"%ls\n", line.c_str());
  std::fflush(stderr);
  cadhost::rx::records().messages.push_back(line);
}

// A name without an extension is tried as an ObjectARX module, then as a database
// extension, then as given; a name with an extension only as given.
std::vector<std::wstring> candidateFileNames(const std::wstring& name) {
  if (name.find(L'.') != std::wstring::npos) return {name};
  return {name + L".arx", name + L".dbx", name};
}

std::wstring joined(const std::vector<std::wstring>& names) {
  std::wstring text;
  for (const std::wstring& name : names) text += (text.empty() ? L"" : L", ") + name;
  return text;
}

}  // namespace

const AcRxDynamicLinker::LoadedApp* AcRxDynamicLinker::findLoaded(
    const std::wstring& requestedName) const {
  for (const std::wstring& candidate : candidateFileNames(requestedName)) {
    for (const LoadedApp& app : apps_) {
      if (equalsNoCase(app.fileName, candidate)) return &app;
    }
  }
  return nullptr;
}

bool AcRxDynamicLinker::loadModule(const std::wstring& requestedName, bool printit) {
  const cadhost::rx::ModuleLoader& loader = cadhost::rx::moduleLoader();
  const std::vector<std::wstring> candidates = candidateFileNames(requestedName);
  void* module = nullptr;
  if (loader.load != nullptr) {
    for (const std::wstring& candidate : candidates) {
      module = loader.load(candidate);
      if (module != nullptr) break;
    }
  }
  if (module == nullptr) {
    if (printit) {
      printLinkerMessage(L"Unable to load application \"" + requestedName +
                         L"\": no module found (tried " + joined(candidates) + L").");
    }
    return false;
  }

  const std::wstring fileName = loader.fileName(module);
  auto* entryPoint = reinterpret_cast<AcRxEntryPointFunc*>(loader.symbol(module, "acrxEntryPoint"));
  if (entryPoint == nullptr) {
    loader.release(module);
    if (printit) {
      printLinkerMessage(L"Unable to load application \"" + fileName +
                         L"\": it has no entry point acrxEntryPoint.");
    }
    return false;
  }

  // The module is known as initialising while its init runs, so that a request it makes for
  // itself (directly or through another application) does not start a second init.
  initializing_.push_back(fileName);
  const AcRx::AppRetCode answer = entryPoint(AcRx::kInitAppMsg, module);
  initializing_.pop_back();
  if (answer != AcRx::kRetOK) {
    loader.release(module);
    if (printit) {
      printLinkerMessage(L"Unable to load application \"" + fileName +
                         L"\": its initialisation failed.");
    }
    return false;
  }
  apps_.push_back({fileName, module, entryPoint});
  return true;
}

bool AcRxDynamicLinker::loadApp(const ACHAR* appName, AcadApp::LoadReasons reason, bool printit,
                                bool /*asCmd*/) {
  const std::wstring name = appName != nullptr ? appName : L"";
  // Record the call first so that the order of nested calls is the order they were made;
  // the result is filled in when it is known.
  auto& calls = cadhost::rx::records().loadCalls;
  const std::size_t callIndex = calls.size();
  calls.push_back({name, reason, printit, false});

  bool result = false;
  if (name.empty() || name.find_first_of(L"/\\") != std::wstring::npos) {
    if (printit) printLinkerMessage(L"Unable to load application \"" + name + L"\": not a module name.");
  } else if (findLoaded(name) != nullptr) {
    result = true;  // already loaded: no second init
  } else {
    bool beingInitialised = false;
    for (const std::wstring& candidate : candidateFileNames(name)) {
      for (const std::wstring& running : initializing_) {
        if (equalsNoCase(running, candidate)) beingInitialised = true;
      }
    }
    result = beingInitialised || loadModule(name, printit);
  }
  calls[callIndex].result = result;
  return result;
}

bool AcRxDynamicLinker::unloadApp(const ACHAR* appName, bool /*asCmd*/) {
  if (appName == nullptr) return false;
  const LoadedApp* found = findLoaded(appName);
  if (found == nullptr) return false;
  const LoadedApp app = *found;
  // An application that answers the unload message with an error stays loaded.
  if (app.entryPoint(AcRx::kUnloadAppMsg, app.module) != AcRx::kRetOK) return false;
  // The entry point may have unloaded other applications: find this one again by module.
  for (auto it = apps_.begin(); it != apps_.end(); ++it) {
    if (it->module == app.module) {
      apps_.erase(it);
      break;
    }
  }
  cadhost::rx::moduleLoader().release(app.module);
  return true;
}

bool AcRxDynamicLinker::isApplicationLoaded(const ACHAR* appName) const {
  return appName != nullptr && findLoaded(appName) != nullptr;
}

std::vector<std::wstring> AcRxDynamicLinker::loadedApplications() const {
  std::vector<std::wstring> names;
  names.reserve(apps_.size());
  for (const LoadedApp& app : apps_) names.push_back(app.fileName);
  return names;
}

bool acrxRegisterAppMDIAware(void* appId) {
  cadhost::rx::records().mdiAware.push_back(appId);
  return true;
}
