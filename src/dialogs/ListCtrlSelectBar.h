// CListCtrlSelectBar: the list 1052 of the bar choice dialog, drawing its rows itself: the kind
// and the view letters as pictures (bitmaps 135-137 and 138-140 of the resource library), the
// other columns as centred texts, in the system's colours of a selected or an unselected row.
#pragma once
#include "ui/CListCtrl.h"
#include "ui/Gdi.h"

class CListCtrlSelectBar : public CListCtrl {
 public:
  static constexpr int kColumnCount = 7;
  // The bitmaps of the kind letters "B", "N" and any other, and of the view letters "E", "A"
  // and any other.
  static constexpr UINT kKindBitmaps[3] = {135, 136, 137};
  static constexpr UINT kViewBitmaps[3] = {138, 139, 140};

  // The six pictures from the current resource module (the resource library while the runner's
  // scope lives).
  CListCtrlSelectBar();

  // The seven columns, centred: the kind picture (no title, 30), then the titles of messages
  // 5615-5620 of "MoRcConcrete.fqr" (position 85, view 85, diameter 115, length 85, the two
  // texts 85 each).
  void setUpColumns();
  // One row: its background as wide as the columns, the pictures centred across their columns
  // at the row's top, the texts centred in theirs (the position number from 2 pixels inside).
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 private:
  // The picture of a letter: the first bitmap for `first`, the second for `second`, else the
  // third.
  static CBitmap& pictureOf(const CString& letter, wchar_t first, wchar_t second, CBitmap (&bitmaps)[3]);
  static void drawPicture(CDC& dc, CBitmap& bitmap, int columnLeft, int columnWidth, int top);

  CBitmap kinds_[3];
  CBitmap views_[3];
};
