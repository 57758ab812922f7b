// CWinApp: the application object of a dialog library (one per library, made when it is
// loaded), and the resource library the framework loads templates, icons and strings from.
#pragma once
#include "ui/WinUser.h"

class CWinApp {
 public:
  explicit CWinApp(LPCWSTR appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // Icon `id` of the current resource library.
  HICON LoadIcon(UINT id) const;
  LPCWSTR m_pszAppName = nullptr;
};

// The application object most recently made (null when none lives).
CWinApp* AfxGetApp();
// The resource library the framework loads from (null: none, every load fails). Setting it is
// what a resource scope does: remember the one before, set its own, put the old one back.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
