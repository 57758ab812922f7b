// The control classes over the toolkit's controls.
#include "ui/Controls.h"

#include <algorithm>

#include "ui/detail/UiState.h"

using cadhost::ui::Window;
using cadhost::ui::WindowKind;

namespace {
// Null stands both for a handle with no window and for a window of another kind, so the edit and
// combo methods need a single test before they touch fields that only make sense for their kind.
Window* ofKind(HWND handle, WindowKind kind) {
  Window* found = cadhost::ui::window(handle);
  return found != nullptr && found->kind == kind ? found : nullptr;
}
}  // namespace

int CButton::GetCheck() const {
  const Window* found = cadhost::ui::window(m_hWnd);
  return found != nullptr ? found->check : 0;
}

void CButton::SetCheck(int check) {
  if (Window* found = cadhost::ui::window(m_hWnd)) found->check = check;
}

// The window stores the handle alone and hands back the one it held before, so a caller can put
// the earlier picture back. Marking the window invalid asks for a repaint; CPaintDC clears that
// mark.
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
  Window* found = cadhost::ui::window(m_hWnd);
  if (found == nullptr) return nullptr;
  const HBITMAP previous = found->bitmap;
  found->bitmap = bitmap;
  found->invalid = true;
  return previous;
}

HBITMAP CButton::GetBitmap() const {
  const Window* found = cadhost::ui::window(m_hWnd);
  return found != nullptr ? found->bitmap : nullptr;
}

// Fails when this object already has a window or the parent has no live one. Attach comes last, so
// m_hWnd is not set by a refused call.
BOOL CButton::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd != nullptr || parent == nullptr || cadhost::ui::window(parent->m_hWnd) == nullptr) return FALSE;
  // ClientToScreen rewrites the rectangle in place, so the conversion works on a copy; makeWindow
  // is given screen pixels, not the parent's client pixels.
  RECT screen = rect;
  parent->ClientToScreen(&screen);
  Window& made = cadhost::ui::detail::makeWindow(WindowKind::kPushButton, static_cast<int>(id),
                                                 text != nullptr ? text : L"", style | WS_CHILD, screen,
                                                 parent->m_hWnd, nullptr);
  // Visibility and the enabled state are fields of their own beside the style, so they are derived
  // from the style bits here: a style without WS_VISIBLE gives a hidden button.
  made.visible = (style & WS_VISIBLE) != 0;
  made.enabled = (style & WS_DISABLED) == 0;
  return Attach(made.handle);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd != nullptr || parent == nullptr || cadhost::ui::window(parent->m_hWnd) == nullptr) return FALSE;
  RECT screen = rect;
  parent->ClientToScreen(&screen);
  Window& made = cadhost::ui::detail::makeWindow(WindowKind::kEdit, static_cast<int>(id), L"", style | WS_CHILD,
                                                 screen, parent->m_hWnd, nullptr);
  made.visible = (style & WS_VISIBLE) != 0;
  return Attach(made.handle);
}

// Positions past the text are cut to its length. With five characters, (0, -1) selects 0..5 and
// (2, 99) selects 2..5. A start greater than the end is stored as given; ReplaceSel puts the two
// in order.
void CEdit::SetSel(int start, int end, BOOL) {
  Window* found = ofKind(m_hWnd, WindowKind::kEdit);
  if (found == nullptr) return;
  const int length = static_cast<int>(found->text.size());
  if (start < 0) {
    // -1 as the start removes the selection (the caret stays).
    found->selectionStart = found->selectionEnd;
    return;
  }
  found->selectionStart = std::min(start, length);
  found->selectionEnd = end < 0 ? length : std::min(end, length);
}

void CEdit::GetSel(int& start, int& end) const {
  const Window* found = ofKind(m_hWnd, WindowKind::kEdit);
  start = found != nullptr ? found->selectionStart : 0;
  end = found != nullptr ? found->selectionEnd : 0;
}

void CEdit::LimitText(int limit) {
  if (Window* found = ofKind(m_hWnd, WindowKind::kEdit)) found->limit = std::max(limit, 0);
}

void CEdit::ReplaceSel(LPCWSTR text, BOOL) {
  Window* found = ofKind(m_hWnd, WindowKind::kEdit);
  if (found == nullptr) return;
  const auto length = static_cast<int>(found->text.size());
  // The ends may be stored in either order, and the text may have become shorter since they were
  // set, so they are sorted and clamped before they index the string. With "abcdef" and a
  // selection of 3..1, inserting "X" replaces characters 1 and 2, which gives "aXdef".
  const auto start = static_cast<size_t>(std::clamp(std::min(found->selectionStart, found->selectionEnd), 0, length));
  const auto end = static_cast<size_t>(std::clamp(std::max(found->selectionStart, found->selectionEnd), 0, length));
  const std::wstring inserted = text != nullptr ? text : L"";
  found->text.replace(start, end - start, inserted);
  // Both ends land just behind the inserted text, leaving an empty selection there, so a second
  // call inserts after the first instead of overwriting it.
  found->selectionStart = found->selectionEnd = static_cast<int>(start + inserted.size());
}

// Entries are appended and never sorted in, so the indexes already given out and the current
// selection stay valid. A null text becomes an empty entry.
int CComboBox::AddString(LPCWSTR text) {
  Window* found = ofKind(m_hWnd, WindowKind::kCombo);
  if (found == nullptr) return CB_ERR;
  found->items.emplace_back(text != nullptr ? text : L"");
  return static_cast<int>(found->items.size()) - 1;
}

void CComboBox::ResetContent() {
  if (Window* found = ofKind(m_hWnd, WindowKind::kCombo)) {
    found->items.clear();
    // The selection and the shown text go with the entries; a selection left behind would index
    // into an empty list.
    found->selection = -1;
    found->text.clear();
  }
}

int CComboBox::GetCount() const {
  const Window* found = ofKind(m_hWnd, WindowKind::kCombo);
  return found != nullptr ? static_cast<int>(found->items.size()) : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
  Window* found = ofKind(m_hWnd, WindowKind::kCombo);
  if (found == nullptr) return CB_ERR;
  // An index out of range, -1 included, clears the choice and answers CB_ERR, so that answer does
  // not mean the combo was left as it was.
  if (index < 0 || index >= static_cast<int>(found->items.size())) {
    found->selection = -1;
    found->text.clear();
    return CB_ERR;
  }
  found->selection = index;
  // The shown text is a copy of the entry and has to change together with the selection, because
  // DDX_CBString reads the text and DDX_CBIndex the selection.
  found->text = found->items[static_cast<size_t>(index)];
  return index;
}

// CB_ERR and "no selection" are both -1, so the answer does not tell a missing combo from one
// without a choice.
int CComboBox::GetCurSel() const {
  const Window* found = ofKind(m_hWnd, WindowKind::kCombo);
  return found != nullptr ? found->selection : CB_ERR;
}

void CComboBox::GetLBText(int index, CString& text) const {
  const Window* found = ofKind(m_hWnd, WindowKind::kCombo);
  if (found == nullptr || index < 0 || index >= static_cast<int>(found->items.size())) {
    text.Empty();
    return;
  }
  text = found->items[static_cast<size_t>(index)].c_str();
}

int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const {
  const Window* found = ofKind(m_hWnd, WindowKind::kCombo);
  if (found == nullptr || text == nullptr) return CB_ERR;
  const int count = static_cast<int>(found->items.size());
  for (int step = 1; step <= count; ++step) {
    // The search begins behind startAfter and wraps round, testing startAfter itself last: with
    // three entries and startAfter 1 the order is 2, 0, 1, and -1 starts at entry 0. An empty list
    // never enters the loop, so there is no division by zero.
    const int index = (startAfter + step + count) % count;
    if (found->items[static_cast<size_t>(index)] == text) return index;
  }
  return CB_ERR;
}
