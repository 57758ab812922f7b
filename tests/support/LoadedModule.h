// A module loaded by bare name for the lifetime of the object, freed on every path.
#pragma once
#include "win/WinApi.h"

namespace testing_support {

class LoadedModule {
 public:
  explicit LoadedModule(const wchar_t* fileName) : handle_(LoadLibraryW(fileName)) {}
  ~LoadedModule() {
    if (handle_ != nullptr) FreeLibrary(handle_);
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  HMODULE handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  template <class Function>
  Function* procedure(const char* name) const {
    return reinterpret_cast<Function*>(GetProcAddress(handle_, name));
  }

 private:
  HMODULE handle_;
};

}  // namespace testing_support
