// The module cache: libraries of the product line bound by file name at run time are loaded
// once per process and stay loaded until the cache is destroyed (when librebar.so leaves the
// process). Failed loads are remembered by name and tried again on the next request.
#pragma once
#include <string>

#include "base/AcArray.h"
#include "win/WinApi.h"

class DllArray {
 public:
  DllArray() = default;
  DllArray(const DllArray&) = delete;
  DllArray& operator=(const DllArray&) = delete;
  // Releases every module the cache holds.
  virtual ~DllArray();

  // The module loaded by `fileName` (a bare file name; case is ignored when names are
  // compared). A name seen before answers its module, or, when its last load failed, is
  // loaded again into the same entry. A new name is loaded and entered whatever the result.
  // Null when the library does not load; nothing is reported.
  HMODULE get(const wchar_t* fileName);

  // Entries held (one per name); for inspection.
  int count() const { return entries_.length(); }

 private:
  struct Entry {
    HMODULE module = nullptr;
    std::wstring name;  // the name it was first requested by
  };
  AcArray<Entry> entries_{0, 8};
};

// The process-wide cache of librebar.so: built when the library is loaded, destroyed (and
// its modules released) when it is unloaded.
DllArray& ProcessModuleCache();

// `ProcessModuleCache().get(fileName)`. Never frees a library.
HMODULE LoadModuleCached(const wchar_t* fileName);
