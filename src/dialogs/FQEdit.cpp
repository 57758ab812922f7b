// FQEdit: the fixed-decimals number edit.
#include "dialogs/FQEdit.h"

#include <cmath>
#include <cwchar>

namespace {

// The widest text a number of the edit is written into: a double's 309 integer digits, the
// point and up to 99 decimals fit.
constexpr int kNumberCapacity = 512;
constexpr int kMostDecimals = 99;

bool isNumberCharacter(WPARAM character) {
  return (character >= L'0' && character <= L'9') || character == L'.' || character == VK_BACK;
}

}  // namespace

FQEdit::FQEdit(int decimals) { setDecimals(decimals); }

void FQEdit::setDecimals(int decimals) {
  // A negative count or one beyond what a number can show is held to the nearest sensible one.
  decimals_ = decimals < 0 ? 0 : (decimals > kMostDecimals ? kMostDecimals : decimals);
  std::swprintf(format_, kFormatCapacity, L"%ls%df", L"%.", decimals_);
}

void FQEdit::reformat() {
  CString text;
  GetWindowText(text);
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.GetString(), &end);
  wchar_t formatted[kNumberCapacity] = L"";
  // A text that is no number (or no finite one) reads as 0.
  const double shown = end != text.GetString() && std::isfinite(value) ? value : 0.0;
  if (std::swprintf(formatted, kNumberCapacity, format_, shown) < 0) formatted[0] = L'\0';
  SetWindowText(formatted);
}

BOOL FQEdit::PreTranslateMessage(MSG* message) {
  if (message->hwnd == m_hWnd && message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
    reformat();
    SetSel(0, -1);
    return TRUE;
  }
  if (message->hwnd == m_hWnd && message->message == WM_CHAR && !isNumberCharacter(message->wParam)) {
    MessageBeep(MB_ICONINFORMATION);
    return TRUE;
  }
  return CEdit::PreTranslateMessage(message);
}

const cadhost::ui::MessageMap* FQEdit::GetMessageMap() const {
  using cadhost::ui::onReflect;
  static const cadhost::ui::MessageMap map(CEdit::GetMessageMap(), {
      onReflect(EN_KILLFOCUS, &FQEdit::OnKillFocus),
  });
  return &map;
}

void FQEdit::OnKillFocus() { reformat(); }
