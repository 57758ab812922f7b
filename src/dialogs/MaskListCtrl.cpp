// CMaskListCtrl: the columns, the drawing, the clicks and the in-place edit of the content list.
#include "dialogs/MaskListCtrl.h"

#include <algorithm>
#include <string>

#include "common/status/MessageNumbers.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/MaskModifyDial.h"
#include "ui/Gdi.h"

namespace {

// Starting widths only. Drawing and finding the clicked column ask the list for its current
// widths.
constexpr int kLabelWidth = 180;
constexpr int kValueWidth = 200;

}  // namespace

void CMaskListCtrl::setUpColumns() {
  const struct {
    int title;
    int width;
    int flags;
  } columns[] = {
      {message::kContentNameColumn, kLabelWidth, kDialogStringLoad},
      {message::kContentValueColumn, kValueWidth, kDialogStringFree},
  };
  // Runs in table order, because the first entry's flag loads the message library and the last
  // entry's flag frees it.
  for (int column = 0; column < 2; ++column) {
    const wchar_t* title = LoadDialogString(columns[column].title, /*nullWhenEmpty=*/false, columns[column].flags);
    InsertColumn(column, title, LVCFMT_CENTER, columns[column].width);
  }
}

int CMaskListCtrl::columnLeft(int column) const {
  int left = 0;
  for (int c = 0; c < column; ++c) left += GetColumnWidth(c);
  return left;
}

int CMaskListCtrl::columnAt(int x) const {
  int left = 0;
  for (int column = 0; column < GetColumnCount(); ++column) {
    const int right = left + GetColumnWidth(column);
    // Both bounds count and the scan runs from the left, so a shared edge belongs to the left
    // column. With widths 180 and 200, x = 180 gives 0, x = 181 gives 1 and x = 381 gives -1.
    if (x >= left && x <= right) return column;
    left = right;
  }
  return -1;
}

void CMaskListCtrl::closeEditor() {
  editor_.setActive(false);
  // The handle check lets this be called when no editor window exists.
  if (editor_.m_hWnd != nullptr) editor_.DestroyWindow();
}

bool CMaskListCtrl::startEdit(int row, int column, const RECT& rectangle) {
  if (editing_) {
    // Cleared before the editor goes, so that a focus loss caused by closing it finds no open edit
    // in endEditSaving and the text is dropped.
    editing_ = false;
    closeEditor();
    return false;
  }
  // editing_ is still false here, so a failed creation leaves the list outside its editing state.
  if (!editor_.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rectangle, this, kEditorId)) return false;
  const CString text = GetItemText(row, column);
  if (column == kValueColumn) editor_.setInputMode(0);
  // The limit applies to what the user types; a text put in with SetWindowText is not cut by it.
  editor_.LimitText(kMostEditedCharacters);
  editor_.setActive(true);
  editor_.SetFont(GetFont());
  editor_.SetWindowText(text.GetString());
  editing_ = true;
  // The cell is remembered because saving happens later, when another row may already be selected.
  editedRow_ = row;
  editedColumn_ = column;
  return true;
}

void CMaskListCtrl::endEditSaving() {
  if (!editing_) return;
  // Left before the editor goes, so that its focus loss finds no edit to save again.
  editing_ = false;
  CString text;
  editor_.GetWindowText(text);
  const std::wstring value = text.GetString();
  // An emptied editor changes nothing: the cell keeps its text and the row is not marked as
  // overridden.
  if (!value.empty()) {
    SetItemText(editedRow_, editedColumn_, value.c_str());
    // The item data, set in MaskModifyDial::OnInitDialog, is the index into the caller's rows,
    // which is what writeRow expects.
    if (dialog_ != nullptr) dialog_->writeRow(static_cast<int>(GetItemData(editedRow_)), value.c_str());
  }
  closeEditor();
}

BOOL CMaskListCtrl::PreTranslateMessage(MSG* message) {
  // The handle is tested first because a thread message has a null window and would otherwise
  // match an editor that does not exist.
  const bool fromEditor = editor_.m_hWnd != nullptr && message->hwnd == editor_.m_hWnd;
  switch (message->message) {
    case CEditNew::kEndWithSaving:
      if (!fromEditor || !editing_) break;
      // Saving is left to the focus loss that this causes, so Enter and a click elsewhere take the
      // same path through endEditSaving.
      SetFocus();
      return TRUE;
    case CEditNew::kEndWithoutSaving:
      if (!fromEditor || !editing_) break;
      editing_ = false;
      closeEditor();
      return TRUE;
    case CEditNew::kFocusLost:
      // The sender is not checked; endEditSaving returns at once when no edit is open.
      endEditSaving();
      return TRUE;
    default:
      break;
  }
  return CListCtrl::PreTranslateMessage(message);
}

const cadhost::ui::MessageMap* CMaskListCtrl::GetMessageMap() const {
  using cadhost::ui::onMessage;
  static const cadhost::ui::MessageMap map(CListCtrl::GetMessageMap(), {
      onMessage(WM_LBUTTONDOWN, &CMaskListCtrl::OnLButtonDown),
  });
  return &map;
}

LRESULT CMaskListCtrl::OnLButtonDown(WPARAM, LPARAM lParam) {
  // The casts to short keep the sign: a low word of 0xFFFF becomes -1, for which columnAt finds no
  // column.
  const POINT point{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                    static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
  const int column = columnAt(point.x);
  if (editing_) {
    // The editor's focus loss saves the open edit.
    SetFocus();
    // If the editor's window is still there after the focus has moved, the click ends here. If it
    // is gone, the same click goes on and can open another value.
    if (editor_.m_hWnd != nullptr) return 0;
  }
  if (column < 0) return 0;
  // The list's own handling comes first because it selects the clicked row, and the selection is
  // tested below before an edit starts.
  const LRESULT result = Default();
  const int row = HitTest(point);
  if (row < 0) return result;
  RECT label{};
  GetItemRect(row, &label, LVIR_LABEL);
  const int left = columnLeft(column);
  // With the starting widths the value column spans 180 to 380, so the editor spans 181 to 379. It
  // reaches one pixel above the label and two below it, which leaves room for its border.
  const RECT rectangle{left + 1, label.top - 1, left + GetColumnWidth(column) - 1, label.bottom + 2};
  if (column == kValueColumn && GetItemState(row, LVIS_SELECTED) != 0 && startEdit(row, column, rectangle)) {
    editor_.SetFocus();
    // Selects the whole text, so that typing replaces the old value.
    editor_.SetSel(0, -1);
  }
  return result;
}

void CMaskListCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  if (dc == nullptr) return;
  const int row = static_cast<int>(drawItem->itemID);
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc->SetBkColor(background);
  dc->SetBkMode(OPAQUE);
  const RECT& item = drawItem->rcItem;
  const int labelWidth = GetColumnWidth(kLabelColumn);
  const int valueWidth = GetColumnWidth(kValueColumn);
  const RECT filled{item.left, item.top, item.left + labelWidth + valueWidth, item.bottom};
  dc->FillSolidRect(&filled, background);
  RECT label{item.left, item.top, item.left + labelWidth, item.bottom};
  dc->DrawText(GetItemText(row, kLabelColumn), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Starts at the label's right edge, so the two cells meet without a gap or an overlap.
  RECT value{label.right, item.top, label.right + valueWidth, item.bottom};
  dc->DrawText(GetItemText(row, kValueColumn), &value, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
