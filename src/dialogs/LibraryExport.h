// A library of the product line or the application bound by name for one call: loaded by its
// bare file name, the export bound, called and the library freed on every path. The dialogs'
// callbacks and the product line's dialogs they open all go through here.
#pragma once
#include <utility>

#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

// How a call by name went.
enum class ExportCall { kCalled, kModuleMissing, kExportMissing };

// Loads `fileName`, binds `exportName` as `Proc` and hands it to `call`; the library is freed
// afterwards (also when `call` throws).
template <class Proc, class Call>
ExportCall CallLibraryExport(const wchar_t* fileName, const char* exportName, Call&& call) {
  struct Loaded {
    HMODULE module;
    ~Loaded() {
      if (module != nullptr) FreeLibrary(module);
    }
  } library{LoadLibraryW(fileName)};
  if (library.module == nullptr) return ExportCall::kModuleMissing;
  auto proc = reinterpret_cast<Proc>(GetProcAddress(library.module, exportName));
  if (proc == nullptr) return ExportCall::kExportMissing;
  call(proc);
  return ExportCall::kCalled;
}

// The same with the library's usual messages: 5068 for a missing library, 5024 for a missing
// export (ShowDialogMessage with `owner`). True when the export was called.
bool ReportExportCall(ExportCall outcome, HWND owner);

// An export of the application MoShDescription.arx with those messages.
template <class Proc, class Call>
bool CallApplicationExport(HWND owner, const char* exportName, Call&& call) {
  return ReportExportCall(
      CallLibraryExport<Proc>(description_dialogs::kApplicationFileName, exportName, std::forward<Call>(call)), owner);
}
