// The application object and the resource library the framework loads from.
#include "ui/CWinApp.h"

#include "ui/detail/UiState.h"

namespace cadhost::ui::detail {
// The pointer is a local static, so it is ready at first use, even for an application object built
// during static initialisation of another source file.
CWinApp*& application() {
  static CWinApp* current = nullptr;
  return current;
}
}  // namespace cadhost::ui::detail

using cadhost::ui::detail::application;

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) { application() = this; }

CWinApp::~CWinApp() {
  // Destroying an older object leaves a newer one registered. When the current one goes the answer
  // is null; an earlier object is not put back.
  if (application() == this) application() = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }
HICON CWinApp::LoadIcon(UINT id) const { return LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)); }

CWinApp* AfxGetApp() { return application(); }
HINSTANCE AfxGetResourceHandle() { return cadhost::ui::detail::uiState().resourceHandle; }
void AfxSetResourceHandle(HINSTANCE instance) { cadhost::ui::detail::uiState().resourceHandle = instance; }
