// The resource scope of the dialog library.
#include "dialogs/ResourceScope.h"

#include "ui/CWinApp.h"
#include "ui/CWnd.h"

namespace {
// Makes a loaded library the framework's resource source for an object's lifetime, and takes
// dialog icons from the current source. Scopes must end in reverse order of creation, because each
// restores the handle it found.
constexpr UINT kWindowIcon = 130;
}  // namespace

CResourceFqr::CResourceFqr(const wchar_t* libraryName) {
  if (libraryName == nullptr) return;
  library_ = LoadLibraryW(libraryName);
  if (library_ == nullptr) return;
  previous_ = AfxGetResourceHandle();
  AfxSetResourceHandle(library_);
  loaded_ = true;
}

CResourceFqr::~CResourceFqr() {
  if (!loaded_) return;
  AfxSetResourceHandle(previous_);
  FreeLibrary(library_);
}

void SetDialogIcon(CWnd& dialog) {
  dialog.SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kWindowIcon)), TRUE);
}
