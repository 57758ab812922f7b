// The module cache and its process-wide instance.
#include "common/modules/DllArray.h"

#include <cwctype>

namespace {

// Keeps one entry per library name, compared without case, and loads a library on its first
// request. Every request ends in DllArray::get on an instance, and the handles stay owned by the
// cache, so callers must not free them.
bool sameNameIgnoringCase(const std::wstring& a, const wchar_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != L'\0'; ++i) {
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  // Both names must end together, otherwise a name would match any longer one that begins with it.
  return i == a.size() && b[i] == L'\0';
}

// Static object of the library: constructed at load, destroyed at unload.
DllArray gProcessModuleCache;

}  // namespace

DllArray::~DllArray() {
  for (Entry& entry : entries_) {
    if (entry.module != nullptr) FreeLibrary(entry.module);
    entry.module = nullptr;
  }
  entries_.removeAll();
}

HMODULE DllArray::get(const wchar_t* fileName) {
  if (fileName == nullptr) return nullptr;
  for (Entry& entry : entries_) {
    if (!sameNameIgnoringCase(entry.name, fileName)) continue;
    // The entry is a reference, so a successful retry is kept for later requests.
    if (entry.module == nullptr) entry.module = LoadLibraryW(fileName);
    return entry.module;
  }
  Entry entry;
  entry.name = fileName;
  entry.module = LoadLibraryW(entry.name.c_str());
  // A failed load is entered with a null module, which is what leads to the retry above.
  entries_.append(entry);
  return entry.module;
}

DllArray& ProcessModuleCache() { return gProcessModuleCache; }

HMODULE LoadModuleCached(const wchar_t* fileName) { return gProcessModuleCache.get(fileName); }
