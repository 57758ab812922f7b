// Numbered strings of "MoRcConcrete.fqr" with the held library and the shared buffer, the
// load-beside fallback and the malloc'ed string copy.
#include "common/errors/ResourceStrings.h"

#include <cstdlib>
#include <cwchar>
#include <string>

#include "common/errors/Messages.h"

namespace {

// Process-wide state of LoadResourceString; the host's single main thread only.
wchar_t gStringBuffer[kResourceStringCapacity];
HMODULE gHeldLibrary = nullptr;

// Characters of a module path: generous for any folder the application lies in.
constexpr DWORD kPathCapacity = 4096;

// The module whose folder counts as "beside this application": the application module when
// it is loaded, else the host executable.
constexpr const wchar_t* kApplicationModule = L"MoShDescription.arx";

}  // namespace

const wchar_t* LoadResourceString(int id, int flags) {
  bool freeAtEnd = (flags & kResourceFreeAfter) != 0;
  if ((flags & kResourceLoadAndKeep) != 0 || gHeldLibrary == nullptr) {
    HMODULE loaded = LoadLibraryBeside(kConcreteResourceLibrary);
    // A reload replaces the held handle: release the old reference so it is not lost.
    if (gHeldLibrary != nullptr) FreeLibrary(gHeldLibrary);
    gHeldLibrary = loaded;
    if ((flags & kResourceLoadAndKeep) == 0) freeAtEnd = true;
  }
  if (gHeldLibrary != nullptr) {
    const int length = LoadStringW(gHeldLibrary, static_cast<UINT>(id), gStringBuffer, kResourceStringCapacity);
    if (freeAtEnd) {
      FreeLibrary(gHeldLibrary);
      gHeldLibrary = nullptr;
    }
    if (length > 0) return gStringBuffer;
  }
  ShowBarError(-1);
  return nullptr;
}

HMODULE LoadLibraryBeside(const wchar_t* fileName) {
  if (fileName == nullptr) return nullptr;
  if (HMODULE module = LoadLibraryW(fileName)) return module;
  wchar_t ownPath[kPathCapacity];
  const DWORD length = GetModuleFileNameW(GetModuleHandleW(kApplicationModule), ownPath, kPathCapacity);
  if (length == 0) return nullptr;
  // Drive and folder of the own module (this platform's paths have no drive part), then the
  // file name. The host loads bare names only, so a path is refused unless it ever allows it.
  const std::wstring path(ownPath, length);
  const std::size_t folderEnd = path.find_last_of(L"/\\");
  const std::wstring folder = folderEnd == std::wstring::npos ? std::wstring() : path.substr(0, folderEnd + 1);
  const std::wstring beside = folder + fileName;
  return LoadLibraryW(beside.c_str());
}

wchar_t* DuplicateString(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  const std::size_t count = std::wcslen(text) + 1;
  auto* copy = static_cast<wchar_t*>(std::malloc(count * sizeof(wchar_t)));
  if (copy == nullptr) return nullptr;
  std::wmemcpy(copy, text, count);
  return copy;
}
