// CListCtrlSelectBar: the columns and the owner drawing of the bar choice list.
#include "dialogs/ListCtrlSelectBar.h"

#include <algorithm>

#include "common/status/MessageNumbers.h"
#include "dialogs/DialogMessages.h"

namespace {

// One entry for each list column. The index in the table is also the column index that
// setUpColumns inserts and DrawItem tests.
struct Column {
  int title;  // message number, 0 for none
  int width;  // pixels
  int flags;  // LoadDialogString's: the first title loads the message library, the last frees it
};
// The order matters twice: DrawItem draws columns 0 and 2 as pictures, and setUpColumns walks the
// table from front to back, so the load flag must sit on the first entry with a title and the free
// flag on the last. The widths add up to 570 pixels.
constexpr Column kColumns[CListCtrlSelectBar::kColumnCount] = {
    {0, 30, 0},
    {message::kBarListPositionColumn, 85, kDialogStringLoad},
    {message::kBarListViewColumn, 85, 0},
    {message::kBarListDiameterColumn, 115, 0},
    {message::kBarListLengthColumn, 85, 0},
    {message::kBarListText1Column, 85, 0},
    {message::kBarListText2Column, 85, kDialogStringFree},
};
// Characters of a column title.
constexpr std::size_t kMostTitleCharacters = 30;
// The position number's text starts this far inside its column.
constexpr int kPositionInset = 2;

}  // namespace

CListCtrlSelectBar::CListCtrlSelectBar() {
  // Both sets share one index rule with pictureOf: 0 and 1 belong to the two named letters, 2 to
  // any other text.
  for (int i = 0; i < 3; ++i) {
    kinds_[i].LoadBitmap(kKindBitmaps[i]);
    views_[i].LoadBitmap(kViewBitmaps[i]);
  }
}

void CListCtrlSelectBar::setUpColumns() {
  for (int column = 0; column < kColumnCount; ++column) {
    const Column& c = kColumns[column];
    std::wstring title;
    if (c.title != 0) {
      // An empty title must not come back as null here, because wcslen below reads the pointer at
      // once.
      const wchar_t* text = LoadDialogString(c.title, /*nullWhenEmpty=*/false, c.flags);
      title.assign(text, std::min(wcslen(text), kMostTitleCharacters));
    }
    InsertColumn(column, title.c_str(), LVCFMT_CENTER, c.width);
  }
}

CBitmap& CListCtrlSelectBar::pictureOf(const CString& letter, wchar_t first, wchar_t second, CBitmap (&bitmaps)[3]) {
  // The whole cell text is compared, case included. For the kinds, "B" gives bitmaps[0] and "N"
  // bitmaps[1], while "b", "BN" or an empty cell gives bitmaps[2].
  const std::wstring text = letter.GetString();
  if (text == std::wstring(1, first)) return bitmaps[0];
  if (text == std::wstring(1, second)) return bitmaps[1];
  return bitmaps[2];
}

void CListCtrlSelectBar::drawPicture(CDC& dc, CBitmap& bitmap, int columnLeft, int columnWidth, int top) {
  BITMAP size;
  // A picture that did not load has no handle; its cell then shows just the row's background.
  if (bitmap.GetSafeHandle() == nullptr || bitmap.GetBitmap(&size) == 0) return;
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* previous = memory.SelectObject(&bitmap);
  const int width = static_cast<int>(size.bmWidth);
  // The picture is copied unscaled: one 16 pixels wide in a 30 pixel column starts (30 - 16) / 2 =
  // 7 pixels from the column's left edge.
  dc.BitBlt(columnLeft + (columnWidth - width) / 2, top, width, static_cast<int>(size.bmHeight), &memory, 0, 0,
            SRCCOPY);
  // The bitmap must leave the memory context before that context is destroyed; GDI lets a bitmap
  // be selected into one context at a time, and the next row selects it again.
  memory.SelectObject(previous);
}

void CListCtrlSelectBar::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  if (dc == nullptr) return;
  const int row = static_cast<int>(drawItem->itemID);
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  const COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  dc->SetTextColor(text);
  dc->SetBkColor(background);
  dc->SetBkMode(OPAQUE);

  const RECT& item = drawItem->rcItem;
  int width = 0;
  // The current widths are used rather than those of kColumns, so the background and the cells
  // follow a column that was resized.
  for (int column = 0; column < kColumnCount; ++column) width += GetColumnWidth(column);
  const RECT filled{item.left, item.top, item.left + width, item.bottom};
  // Filled before the cells are drawn, as it would otherwise cover their pictures and texts.
  dc->FillSolidRect(&filled, background);

  int left = item.left;
  for (int column = 0; column < kColumnCount; ++column) {
    const int columnWidth = GetColumnWidth(column);
    const CString cell = GetItemText(row, column);
    if (column == 0) {
      drawPicture(*dc, pictureOf(cell, L'B', L'N', kinds_), left, columnWidth, item.top);
    } else if (column == 2) {
      drawPicture(*dc, pictureOf(cell, L'E', L'A', views_), left, columnWidth, item.top);
    } else {
      RECT cellRect{left + (column == 1 ? kPositionInset : 0), item.top, left + columnWidth, item.bottom};
      dc->DrawText(cell, &cellRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    left += columnWidth;
  }
}
