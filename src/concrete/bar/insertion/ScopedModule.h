// A product-line module loaded by its bare file name for one call and freed when the guard
// goes out of scope, on every path.
#pragma once
#include "win/WinApi.h"

class ScopedModule {
 public:
  explicit ScopedModule(const wchar_t* fileName) : handle_(LoadLibraryW(fileName)) {}
  ~ScopedModule() {
    if (handle_ != nullptr) FreeLibrary(handle_);
  }
  ScopedModule(const ScopedModule&) = delete;
  ScopedModule& operator=(const ScopedModule&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }
  // The procedure of that name as the type given; null when the module lacks it.
  template <class Procedure>
  Procedure procedure(const char* name) const {
    return handle_ != nullptr ? reinterpret_cast<Procedure>(GetProcAddress(handle_, name)) : nullptr;
  }

 private:
  HMODULE handle_;
};
