// Installs module loading by bare name as the dynamic linker's loader when the host
// library starts, so applications are found, hidden and counted like any other module.
#include <string>

#include "rx/detail/ModuleLoader.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace {

void* loadModule(const std::wstring& fileName) { return LoadLibraryW(fileName.c_str()); }

void* moduleSymbol(void* module, const char* exportName) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), exportName));
}

void releaseModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

std::wstring moduleFileName(void* module) {
  wchar_t path[4096];
  const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), path, 4096);
  const std::wstring full(path, length);
  const std::size_t slash = full.find_last_of(L'/');
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

const bool kInstalled = [] {
  cadhost::rx::ModuleLoader loader;
  loader.load = &loadModule;
  loader.symbol = &moduleSymbol;
  loader.release = &releaseModule;
  loader.fileName = &moduleFileName;
  cadhost::rx::setModuleLoader(loader);
  return true;
}();

}  // namespace
