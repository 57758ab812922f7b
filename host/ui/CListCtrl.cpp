// The list control in report view: columns, rows, selection, hit tests and row rectangles
// (a 20-pixel header, then rows of 16 pixels from the top of the client area).
#include "ui/CListCtrl.h"

#include "ui/detail/UiState.h"

using cadhost::ui::ListColumn;
using cadhost::ui::ListRow;
using cadhost::ui::Window;
using cadhost::ui::WindowKind;

namespace {
// The control keeps no pointer to its window's data. Each call looks it up again from the handle,
// so a window that is gone or of another kind reads as null and the caller answers its failure
// value.
Window* list(HWND handle) {
  Window* found = cadhost::ui::window(handle);
  return found != nullptr && found->kind == WindowKind::kList ? found : nullptr;
}

// The result points into the rows vector, so use it before any row is inserted or cleared. Valid
// items run from 0 to the row count minus 1.
ListRow* row(HWND handle, int item) {
  Window* found = list(handle);
  if (found == nullptr || item < 0 || item >= static_cast<int>(found->rows.size())) return nullptr;
  return &found->rows[static_cast<size_t>(item)];
}
}  // namespace

int CListCtrl::InsertColumn(int column, LPCWSTR title, int format, int width) {
  Window* found = list(m_hWnd);
  if (found == nullptr || column < 0) return -1;
  // An index past the end appends: with 2 columns, column 9 goes in at 2, and 2 is the answer, so
  // callers should use the returned index.
  const int at = std::min(column, static_cast<int>(found->columns.size()));
  // The default width of -1 is stored as 0, so a column inserted without a width adds nothing to
  // the row rectangle until SetColumnWidth gives it one.
  found->columns.insert(found->columns.begin() + at,
                        ListColumn{title != nullptr ? title : L"", width < 0 ? 0 : width, format});
  return at;
}

int CListCtrl::GetColumnWidth(int column) const {
  const Window* found = list(m_hWnd);
  if (found == nullptr || column < 0 || column >= static_cast<int>(found->columns.size())) return 0;
  return found->columns[static_cast<size_t>(column)].width;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  Window* found = list(m_hWnd);
  if (found == nullptr || column < 0 || column >= static_cast<int>(found->columns.size())) return FALSE;
  found->columns[static_cast<size_t>(column)].width = width;
  return TRUE;
}

int CListCtrl::GetColumnCount() const {
  const Window* found = list(m_hWnd);
  return found != nullptr ? static_cast<int>(found->columns.size()) : 0;
}

int CListCtrl::InsertItem(int item, LPCWSTR text) {
  Window* found = list(m_hWnd);
  if (found == nullptr || item < 0) return -1;
  // The same clamp as for columns. An insertion in the middle moves the later rows down by one,
  // with their item data and selection, which live in the row itself.
  const int at = std::min(item, static_cast<int>(found->rows.size()));
  ListRow inserted;
  inserted.texts.emplace_back(text != nullptr ? text : L"");
  found->rows.insert(found->rows.begin() + at, std::move(inserted));
  return at;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCWSTR text) {
  ListRow* found = row(m_hWnd, item);
  if (found == nullptr || subItem < 0) return FALSE;
  // Rows grow on demand: a new row holds one text, and setting subItem 3 on it makes four, with 1
  // and 2 empty.
  if (found->texts.size() <= static_cast<size_t>(subItem)) found->texts.resize(static_cast<size_t>(subItem) + 1);
  found->texts[static_cast<size_t>(subItem)] = text != nullptr ? text : L"";
  // Marks the list for repainting; UpdateWindow sends WM_PAINT to a window marked this way.
  if (Window* owner = list(m_hWnd)) owner->invalid = true;
  return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  const ListRow* found = row(m_hWnd, item);
  // A column whose text was never set reads as empty, just like a missing row.
  if (found == nullptr || subItem < 0 || static_cast<size_t>(subItem) >= found->texts.size()) return CString();
  return CString(found->texts[static_cast<size_t>(subItem)]);
}

BOOL CListCtrl::SetItemData(int item, std::uintptr_t data) {
  ListRow* found = row(m_hWnd, item);
  if (found == nullptr) return FALSE;
  found->data = data;
  return TRUE;
}

std::uintptr_t CListCtrl::GetItemData(int item) const {
  const ListRow* found = row(m_hWnd, item);
  // A missing row also answers 0, so a stored 0 cannot be told from it.
  return found != nullptr ? found->data : 0;
}

int CListCtrl::GetItemCount() const {
  const Window* found = list(m_hWnd);
  return found != nullptr ? static_cast<int>(found->rows.size()) : 0;
}

BOOL CListCtrl::DeleteAllItems() {
  Window* found = list(m_hWnd);
  if (found == nullptr) return FALSE;
  found->rows.clear();
  return TRUE;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  Window* found = list(m_hWnd);
  if (found == nullptr || row(m_hWnd, item) == nullptr) return FALSE;
  // Without LVIS_SELECTED in the mask the call succeeds and changes nothing.
  if ((mask & LVIS_SELECTED) != 0) {
    const bool selected = (state & LVIS_SELECTED) != 0;
    // Single selection: a selected row deselects the others.
    if (selected) {
      // This clears the row itself too, so its own flag has to be set after the loop.
      for (ListRow& other : found->rows) other.selected = false;
    }
    found->rows[static_cast<size_t>(item)].selected = selected;
    found->invalid = true;
  }
  return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  const ListRow* found = row(m_hWnd, item);
  return found != nullptr && found->selected ? (LVIS_SELECTED & mask) : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
  const Window* found = list(m_hWnd);
  if (found == nullptr) return -1;
  // Starting after `start` lets a caller pass the last answer back in to walk the rows: -1 begins
  // at row 0, and -1 comes back at the end.
  for (int item = start + 1; item < static_cast<int>(found->rows.size()); ++item) {
    if ((flags & LVNI_SELECTED) == 0 || found->rows[static_cast<size_t>(item)].selected) return item;
  }
  return -1;
}

int CListCtrl::HitTest(POINT point, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = point;
  const int item = HitTest(&info);
  // The flags are written on a miss too, as the other overload sets LVHT_NOWHERE before it tests
  // anything.
  if (flags != nullptr) *flags = info.flags;
  return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  if (info == nullptr) return -1;
  info->iItem = -1;
  info->flags = LVHT_NOWHERE;
  const Window* found = list(m_hWnd);
  // The header must be ruled out before the division, which rounds toward zero: y = 10 would give
  // (10 - 20) / 16 = 0 and hit the first row.
  if (found == nullptr || info->pt.y < kHeaderHeight || info->pt.x < 0) return -1;
  // For y = 52 this is (52 - 20) / 16 = 2; row 2 covers y 52 to 67.
  const int item = (info->pt.y - kHeaderHeight) / kRowHeight;
  if (item >= static_cast<int>(found->rows.size())) return -1;
  info->iItem = item;
  info->flags = LVHT_ONITEMLABEL;
  return item;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  const Window* found = list(m_hWnd);
  if (found == nullptr || rect == nullptr || row(m_hWnd, item) == nullptr) return FALSE;
  // The inverse of HitTest: row 2 starts at 20 + 2 * 16 = 52 and its bottom, 68, is the top of row
  // 3.
  const int top = kHeaderHeight + item * kRowHeight;
  int width = 0;
  for (const ListColumn& column : found->columns) width += column.width;
  switch (code) {
    case LVIR_LABEL:
      *rect = RECT{0, top, found->columns.empty() ? 0 : found->columns.front().width, top + kRowHeight};
      break;
    case LVIR_ICON:
      *rect = RECT{0, top, 0, top + kRowHeight};
      break;
    // LVIR_BOUNDS and any unknown code get the full row, as wide as all columns together.
    default:
      *rect = RECT{0, top, width, top + kRowHeight};
      break;
  }
  return TRUE;
}
