// The dynamic linker: loads and unloads applications by name from the application folder
// and sends them the init and unload messages.
#pragma once
#include <string>
#include <vector>

#include "rx/AcRx.h"
#include "rx/AcRxObject.h"

class AcRxDynamicLinker : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

  // Loads the application (a bare name; ".arx" then ".dbx" is tried when it has no
  // extension), calls its entry point with kInitAppMsg and keeps it loaded. A repeat
  // answers true without a second init. When the module is missing and printit is set,
  // the host prints its own message.
  virtual bool loadApp(const ACHAR* appName, AcadApp::LoadReasons reason, bool printit,
                       bool asCmd = false);
  // Sends kUnloadAppMsg and frees the module.
  virtual bool unloadApp(const ACHAR* appName, bool asCmd = false);
  // True when the application is loaded through the linker.
  bool isApplicationLoaded(const ACHAR* appName) const;
  // File names of the loaded applications ("MoRcFormwork.arx") in the order their
  // initialisation finished.
  std::vector<std::wstring> loadedApplications() const;

 private:
  struct LoadedApp {
    std::wstring fileName;  // as found on disk
    void* module = nullptr;
    AcRxEntryPointFunc* entryPoint = nullptr;
  };
  const LoadedApp* findLoaded(const std::wstring& requestedName) const;
  bool loadModule(const std::wstring& requestedName, bool printit);

  std::vector<LoadedApp> apps_;
  // Applications whose init message is running: a nested request for one of them is
  // answered as already loaded.
  std::vector<std::wstring> initializing_;
};

// The linker of the system registry ("DynamicLinker").
AcRxDynamicLinker* acrxDynamicLinkerPtr();
#define acrxDynamicLinker acrxDynamicLinkerPtr()
