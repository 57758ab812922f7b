// CResourceFqr: the resource scope of the dialog library. While a scope lives, every dialog
// template, icon and string the framework loads for the library comes from the resource
// library it loaded ("MoShDescription.fqr"); its end puts the resource library before it back
// and frees its own. Scopes nest: an inner scope remembers the outer library and restores it.
#pragma once
#include "win/WinApi.h"

class CWnd;

class CResourceFqr {
 public:
  // Loads the resource library by its bare name (the application folder, read as data) and
  // makes it the framework's resource library. A null name, or a library that cannot be
  // loaded, leaves the scope unloaded and changes nothing.
  explicit CResourceFqr(const wchar_t* libraryName);
  virtual ~CResourceFqr();
  CResourceFqr(const CResourceFqr&) = delete;
  CResourceFqr& operator=(const CResourceFqr&) = delete;

  bool isLoaded() const { return loaded_; }

 private:
  HMODULE library_ = nullptr;
  HINSTANCE previous_ = nullptr;
  bool loaded_ = false;
};

// The dialogs' window icon: icon 130 of the current resource library as the big icon.
void SetDialogIcon(CWnd& dialog);
