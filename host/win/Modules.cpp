// Module loading by bare file name from the application folder, over dlopen, with
// reference counts. Resource libraries (".fqr") are read as data and never run. Tests can
// hide a module or one export, and read back what was loaded and attempted.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/TextCodec.h"
#include "rx/TextNoCase.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace cadhost::win {
namespace {

namespace fs = std::filesystem;
using cadhost::rx::equalsNoCase;

// File names leave and enter the process as standard UTF-8.
std::string toUtf8(std::wstring_view text) { return base::toUtf8(text, base::Utf8Form::kStandard); }
std::wstring fromUtf8(std::string_view bytes) { return base::fromUtf8(bytes, base::Utf8Form::kStandard); }

struct Module {
  std::wstring fileName;  // as found on disk
  fs::path path;          // absolute, in the application folder
  fs::path identity;      // canonical: two names of one file are one module
  void* library = nullptr;  // dlopen handle; null for a resource library
  bool isData = false;
  std::vector<std::uint8_t> bytes;  // a resource library's contents
  int refCount = 0;
  // The library's exports found so far, by name: each asked of the library once while it is
  // loaded (the system's units facade binds its procedures anew for nearly every conversion).
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, void*, NameHash, std::equal_to<>> exports;
};

struct ModuleTable {
  std::vector<std::unique_ptr<Module>> loaded;  // in load order
  std::vector<std::wstring> hiddenModules;
  std::vector<std::pair<std::wstring, std::string>> hiddenExports;
  std::vector<LoadAttempt> attempts;
};

// Process-wide state is never destroyed: static objects of modules (a module cache, say)
// may still free their libraries while the process ends.
ModuleTable& table() {
  static ModuleTable* instance = new ModuleTable();
  return *instance;
}

// The host executable's own handle: never counted, never unloaded.
Module& hostModule() {
  static Module& host = *[] {
    auto* m = new Module();
    m->library = dlopen(nullptr, RTLD_NOW);
    std::error_code error;
    m->path = fs::read_symlink("/proc/self/exe", error);
    m->identity = m->path;
    m->fileName = fromUtf8(m->path.filename().string());
    m->refCount = 1;
    return m;
  }();
  return host;
}

HMODULE handleOf(Module* module) { return reinterpret_cast<HMODULE>(module); }

Module* moduleOf(HMODULE handle) {
  if (handle == nullptr) return nullptr;
  if (handle == handleOf(&hostModule())) return &hostModule();
  for (const auto& module : table().loaded) {
    if (handleOf(module.get()) == handle) return module.get();
  }
  return nullptr;
}

Module* loadedByName(const std::wstring& fileName) {
  for (const auto& module : table().loaded) {
    if (equalsNoCase(module->fileName, fileName)) return module.get();
  }
  return nullptr;
}

bool isBareName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"/\\") == std::wstring::npos;
}

bool isHidden(const std::wstring& fileName) {
  const auto& hidden = table().hiddenModules;
  return std::any_of(hidden.begin(), hidden.end(),
                     [&](const std::wstring& name) { return equalsNoCase(name, fileName); });
}

bool isResourceLibrary(const std::wstring& fileName) {
  constexpr std::wstring_view kSuffix = L".fqr";
  return fileName.size() > kSuffix.size() &&
         equalsNoCase(std::wstring_view(fileName).substr(fileName.size() - kSuffix.size()), kSuffix);
}

// The file of that name in the application folder: the exact name first, else a name that
// differs only in case (the platform's file systems ignore case). Among several such
// files the first in sorted order is taken, so the answer does not depend on the folder's
// listing order.
std::optional<fs::path> findInApplicationFolder(const std::wstring& fileName) {
  const fs::path folder = applicationFolder();
  std::error_code error;
  const fs::path exact = folder / toUtf8(fileName);
  if (fs::is_regular_file(exact, error)) return exact;
  std::vector<fs::path> matches;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && equalsNoCase(fromUtf8(it->path().filename().string()), fileName)) {
      matches.push_back(it->path());
    }
  }
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

fs::path canonicalOrSelf(const fs::path& path) {
  std::error_code error;
  fs::path result = fs::canonical(path, error);
  return error ? path : result;
}

// Whether the process is leaving (exit has begun). As on the platform, a library released
// while the process terminates stays mapped: a module's static destructor that releases the
// libraries it cached (which may hold the module itself) must not unmap code still running.
bool& processExiting() {
  static bool exiting = false;
  return exiting;
}

// Exit handlers run in the reverse order of their registration, and the static destructors
// of a library are registered when it is mapped: registering after each new library keeps
// this mark ahead of every module's destructors at exit.
void watchForProcessExit() {
  std::atexit([] { processExiting() = true; });
}

std::unique_ptr<Module> openModule(const fs::path& path, std::string& failure) {
  auto module = std::make_unique<Module>();
  std::error_code error;
  module->path = fs::absolute(path, error);
  module->identity = canonicalOrSelf(path);
  module->fileName = fromUtf8(path.filename().string());
  if (isResourceLibrary(module->fileName)) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      failure = "cannot read the resource file";
      return nullptr;
    }
    module->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    module->isData = true;
  } else {
    module->library = dlopen(module->path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module->library == nullptr) {
      const char* message = dlerror();
      failure = message != nullptr ? message : "dlopen failed";
      return nullptr;
    }
    watchForProcessExit();
  }
  return module;
}

HMODULE loadLibrary(const std::wstring& name, std::string& failure) {
  if (!isBareName(name)) {
    failure = "not a bare file name";
    return nullptr;
  }
  if (isHidden(name)) {
    failure = "hidden";
    return nullptr;
  }
  const std::optional<fs::path> path = findInApplicationFolder(name);
  if (!path) {
    failure = "not in the application folder";
    return nullptr;
  }
  const fs::path identity = canonicalOrSelf(*path);
  for (const auto& module : table().loaded) {
    if (module->identity == identity) {
      ++module->refCount;
      return handleOf(module.get());
    }
  }
  std::unique_ptr<Module> module = openModule(*path, failure);
  if (!module) return nullptr;
  module->refCount = 1;
  table().loaded.push_back(std::move(module));
  return handleOf(table().loaded.back().get());
}

}  // namespace

void hideModule(const std::wstring& fileName) {
  if (!isHidden(fileName)) table().hiddenModules.push_back(fileName);
}

void unhideModule(const std::wstring& fileName) {
  auto& hidden = table().hiddenModules;
  hidden.erase(std::remove_if(hidden.begin(), hidden.end(),
                              [&](const std::wstring& name) { return equalsNoCase(name, fileName); }),
               hidden.end());
}

void hideExport(const std::wstring& moduleFileName, const std::string& exportName) {
  table().hiddenExports.emplace_back(moduleFileName, exportName);
}

void unhideExport(const std::wstring& moduleFileName, const std::string& exportName) {
  auto& hidden = table().hiddenExports;
  hidden.erase(std::remove_if(hidden.begin(), hidden.end(),
                              [&](const auto& entry) {
                                return equalsNoCase(entry.first, moduleFileName) &&
                                       entry.second == exportName;
                              }),
               hidden.end());
}

void resetInjections() {
  table().hiddenModules.clear();
  table().hiddenExports.clear();
}

int moduleRefCount(const std::wstring& fileName) {
  const Module* module = loadedByName(fileName);
  return module != nullptr ? module->refCount : 0;
}

std::vector<std::wstring> loadedModuleNames() {
  std::vector<std::wstring> names;
  for (const auto& module : table().loaded) names.push_back(module->fileName);
  return names;
}

const std::vector<LoadAttempt>& loadAttempts() { return table().attempts; }
void clearLoadAttempts() { table().attempts.clear(); }

const std::vector<std::uint8_t>* resourceBytes(HMODULE handle) {
  const Module* module = moduleOf(handle);
  return module != nullptr && module->isData ? &module->bytes : nullptr;
}

HMODULE moduleHandleContaining(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return nullptr;
  const fs::path path = canonicalOrSelf(info.dli_fname);
  for (const auto& module : table().loaded) {
    if (!module->isData && module->identity == path) return handleOf(module.get());
  }
  return nullptr;
}

}  // namespace cadhost::win

using namespace cadhost::win;

HMODULE LoadLibraryW(LPCWSTR fileName) {
  const std::wstring name = fileName != nullptr ? fileName : L"";
  std::string failure;
  HMODULE handle = loadLibrary(name, failure);
  table().attempts.push_back({name, handle != nullptr, failure});
  return handle;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR procName) {
  Module* module = moduleOf(handle);
  // Small values stand for export ordinals, which this host does not offer.
  if (module == nullptr || module->isData || procName == nullptr ||
      reinterpret_cast<std::uintptr_t>(procName) < 0x10000) {
    return nullptr;
  }
  for (const auto& [moduleName, exportName] : table().hiddenExports) {
    if (exportName == procName && equalsNoCase(moduleName, module->fileName)) return nullptr;
  }
  // The host's own handle searches every library loaded with it, which may come and go: it is
  // asked each time.
  if (module == &hostModule()) return reinterpret_cast<FARPROC>(dlsym(module->library, procName));
  const std::string_view name(procName);
  if (const auto found = module->exports.find(name); found != module->exports.end()) {
    return reinterpret_cast<FARPROC>(found->second);
  }
  void* const procedure = dlsym(module->library, procName);
  if (procedure != nullptr) module->exports.emplace(name, procedure);
  return reinterpret_cast<FARPROC>(procedure);
}

BOOL FreeLibrary(HMODULE handle) {
  Module* module = moduleOf(handle);
  if (module == nullptr) return FALSE;
  if (module == &hostModule()) return TRUE;
  if (--module->refCount > 0) return TRUE;
  auto& loaded = table().loaded;
  auto it = std::find_if(loaded.begin(), loaded.end(), [&](const auto& m) { return m.get() == module; });
  std::unique_ptr<Module> unloading = std::move(*it);
  loaded.erase(it);
  if (unloading->library != nullptr && !processExiting()) dlclose(unloading->library);
  return TRUE;
}

HMODULE GetModuleHandleW(LPCWSTR fileName) {
  if (fileName == nullptr) return handleOf(&hostModule());
  Module* module = loadedByName(fileName);
  return module != nullptr ? handleOf(module) : nullptr;
}

DWORD GetModuleFileNameW(HMODULE handle, LPWSTR buffer, DWORD size) {
  const Module* module = handle == nullptr ? &hostModule() : moduleOf(handle);
  if (module == nullptr || buffer == nullptr || size == 0) return 0;
  const std::wstring path = fromUtf8(module->path.string());
  // As on the platform: a path that does not fit is cut and terminated, and the answer is
  // the buffer size.
  if (path.size() >= size) {
    path.copy(buffer, size - 1);
    buffer[size - 1] = L'\0';
    return size;
  }
  path.copy(buffer, path.size());
  buffer[path.size()] = L'\0';
  return static_cast<DWORD>(path.size());
}
