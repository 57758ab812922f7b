// CDialog: dialogs from the templates of the current resource library, the modal loop over
// the drawing script's UI items, modeless dialogs, and the OK and Cancel defaults.
#include "ui/CDialog.h"

#include "ui/detail/UiState.h"

using cadhost::ui::Window;
using cadhost::ui::detail::uiState;

namespace {

// Makes the dialog's window from its template and attaches the object; null when the current
// resource library lacks the template.
Window* makeDialog(CDialog& dialog, UINT templateId, CWnd* parent, bool modeless) {
  const std::optional<cadhost::win::DialogTemplate> found = cadhost::ui::detail::currentTemplate(templateId);
  if (!found) return nullptr;
  const HWND owner = parent != nullptr && parent->m_hWnd != nullptr ? parent->m_hWnd : cadhost::ui::mainWindow();
  Window& made = cadhost::ui::detail::makeDialogWindow(*found, owner, modeless);
  dialog.Attach(made.handle);
  return &made;
}

// WM_INITDIALOG; when it answers TRUE the first control that can take the focus gets it.
void initialise(CDialog& dialog) {
  const HWND handle = dialog.m_hWnd;
  const LRESULT focusFirst = dialog.SendMessage(WM_INITDIALOG, 0, 0);
  Window* still = cadhost::ui::window(handle);
  if (focusFirst == 0 || still == nullptr || !still->visible) return;
  if (Window* first = cadhost::ui::detail::nextTabStop(*still, nullptr)) ::SetFocus(first->handle);
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
  if (m_hWnd != nullptr) return -1;
  const HWND previousFocus = ::GetFocus();
  Window* made = makeDialog(*this, templateId_, parent_, /*modeless=*/false);
  if (made == nullptr) return -1;
  const HWND handle = made->handle;
  // The owner takes no input while its modal dialog runs.
  const HWND owner = made->owner;
  const bool ownerWasEnabled = ::IsWindowEnabled(owner) != FALSE;
  if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
  ended_ = false;
  result_ = IDCANCEL;
  modalRunning_ = true;
  uiState().modalStack.push_back(handle);
  initialise(*this);
  while (!ended_) {
    cadhost::ui::detail::runPostedMessages();
    if (ended_) break;
    if (!cadhost::ui::detail::runNextModalItem(handle) && !ended_) EndDialog(IDCANCEL);
  }
  std::erase(uiState().modalStack, handle);
  modalRunning_ = false;
  const int result = result_;
  if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
  // The window goes; the object stays for the next showing (unless its PostNcDestroy ends it).
  ::DestroyWindow(handle);
  if (previousFocus != nullptr && (::IsWindow(previousFocus) || cadhost::ui::detail::isForeign(previousFocus))) {
    ::SetFocus(previousFocus);
  }
  return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (m_hWnd != nullptr) return FALSE;
  templateId_ = templateId;
  parent_ = parent;
  if (makeDialog(*this, templateId, parent, /*modeless=*/true) == nullptr) return FALSE;
  ended_ = false;
  initialise(*this);
  return TRUE;
}

void CDialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  UpdateData(TRUE);
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  if (modalRunning_) {
    EndDialog(IDCANCEL);
  } else {
    DestroyWindow();
  }
}

int CDialog::GetDefID() const {
  for (const Window* control : cadhost::ui::controls(m_hWnd)) {
    if (control->isDefault) return control->id;
  }
  return IDOK;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    OnOK();
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}
