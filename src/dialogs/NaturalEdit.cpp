// CNaturalEdit: the whole-number edit.
#include "dialogs/NaturalEdit.h"

// Filters keys before they are dispatched: Enter selects the whole text, and a typed character
// other than 0 to 9 or backspace beeps and is swallowed.
BOOL CNaturalEdit::PreTranslateMessage(MSG* message) {
  if (message->hwnd == m_hWnd && message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
    SetSel(0, -1);
    return TRUE;
  }
  if (message->hwnd == m_hWnd && message->message == WM_CHAR) {
    const WPARAM character = message->wParam;
    if (!((character >= L'0' && character <= L'9') || character == VK_BACK)) {
      MessageBeep(MB_ICONINFORMATION);
      return TRUE;
    }
  }
  return CEdit::PreTranslateMessage(message);
}
