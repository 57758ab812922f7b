// CEditNew: the in-place editor's keys, characters and focus loss.
#include "dialogs/EditNew.h"

namespace {

// Keys are turned into the list's private messages by changing the message number in place and
// answering FALSE, so the altered message travels on. Typed characters instead pass through
// accepts, which may refuse or replace them. The active_ flag gates Tab, Esc and the focus-loss
// notice, while ctrlHeld_ carries the state of the Ctrl key from its key messages to the character
// messages that follow.
constexpr wchar_t kCtrlC = 3;
constexpr wchar_t kCtrlV = 22;
constexpr wchar_t kCtrlX = 24;

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

bool CEditNew::accepts(wchar_t& character) const {
  if (character == VK_BACK) return true;
  const auto decimalPoint = [&] {
    // The comma is replaced through the reference before the test, so both keys follow one rule:
    // "," typed after "12" is accepted as "." and gives "12.".
    if (character == L',') character = L'.';
    if (character != L'.') return false;
    CString text;
    GetWindowText(text);
    const std::wstring held = text.GetString();
    if (held.find(L'.') == std::wstring::npos) return true;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // A second point only where it replaces the whole text but its last character.
    return start == 0 && end != static_cast<int>(held.size()) - 1;
  };
  switch (inputMode_) {
    case 0:
      return true;
    case 1:
      return isDigit(character);
    case 2:
      return isDigit(character) || decimalPoint();
    case 3:
      return isDigit(character) || character == L'-';
    case 4:
      return isDigit(character) || character == L'-' || decimalPoint();
    case 5:
      return isDigit(character) || (character >= L'a' && character <= L'f') || (character >= L'A' && character <= L'F');
    case 6:
      return isDigit(character) || character == L'U' || character == L'u';
    default:
      return true;
  }
}

BOOL CEditNew::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN) {
    switch (message->wParam) {
      case VK_TAB:
        if (active_) message->message = tabToNext_ ? kTabToNext : kEndWithoutSaving;
        return FALSE;
      case VK_RETURN:
        // Enter depends on the target window, not on active_, so it is rewritten even when no edit
        // is marked active.
        if (message->hwnd == m_hWnd) message->message = kEndWithSaving;
        return FALSE;
      case VK_ESCAPE:
        if (active_) message->message = kEndWithoutSaving;
        return FALSE;
      case VK_CONTROL:
        ctrlHeld_ = true;
        return FALSE;
      default:
        break;
    }
  }
  if (message->message == WM_KEYUP && message->wParam == VK_CONTROL) ctrlHeld_ = false;
  if (message->message == WM_CHAR && message->hwnd == m_hWnd) {
    auto character = static_cast<wchar_t>(message->wParam);
    // Ctrl with a letter arrives as the letter's place in the alphabet (C is 3), which the digit
    // modes would otherwise refuse.
    const bool clipboard = ctrlHeld_ && (character == kCtrlC || character == kCtrlV || character == kCtrlX);
    if (!clipboard) {
      if (!accepts(character)) {
        MessageBeep(MB_ICONINFORMATION);
        return TRUE;
      }
      // Written back because accepts may have changed the character.
      message->wParam = static_cast<WPARAM>(character);
    }
  }
  return CEdit::PreTranslateMessage(message);
}

const cadhost::ui::MessageMap* CEditNew::GetMessageMap() const {
  using cadhost::ui::onMessage;
  static const cadhost::ui::MessageMap map(CEdit::GetMessageMap(), {
      onMessage(WM_KILLFOCUS, &CEditNew::OnKillFocus),
  });
  return &map;
}

LRESULT CEditNew::OnKillFocus(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (active_) {
    if (CWnd* parent = GetParent()) {
      MSG lost;
      lost.hwnd = m_hWnd;
      lost.message = kFocusLost;
      // Called directly rather than posted, so the parent has dealt with the loss before this
      // handler returns, and the local message only has to live that long.
      parent->PreTranslateMessage(&lost);
    }
  }
  return result;
}
