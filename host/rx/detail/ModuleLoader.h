// The seam through which the dynamic linker loads modules. The runtime does not load files
// itself: the Windows subset installs its module loading here when the host library starts,
// so that the linker finds modules exactly as LoadLibraryW does (application folder only,
// hidden modules and exports included).
#pragma once
#include <string>

namespace cadhost::rx {

struct ModuleLoader {
  // Loads a module by bare file name; null when it cannot be loaded.
  void* (*load)(const std::wstring& fileName) = nullptr;
  // An exported function by its plain name; null when absent.
  void* (*symbol)(void* module, const char* exportName) = nullptr;
  // Drops one reference to the module.
  void (*release)(void* module) = nullptr;
  // The module's file name without folder, as found on disk.
  std::wstring (*fileName)(void* module) = nullptr;
};

// Installs the loader and answers the one it replaced.
ModuleLoader setModuleLoader(const ModuleLoader& loader);
const ModuleLoader& moduleLoader();

}  // namespace cadhost::rx
