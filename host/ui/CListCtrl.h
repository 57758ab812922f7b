// CListCtrl: the list control in report view the dialogs use (single selection, owner-drawn
// fixed rows): columns, rows with a text per column and item data, the selection, hit tests
// and row rectangles. Rows are 16 pixels high below a 20-pixel header.
#pragma once
#include "ui/CWnd.h"

constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr UINT LVIR_BOUNDS = 0;
constexpr UINT LVIR_ICON = 1;
constexpr UINT LVIR_LABEL = 2;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_NOWHERE = 0x0001;

struct LVHITTESTINFO {
  POINT pt;
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;
};

class CListCtrl : public CWnd {
 public:
  static constexpr int kHeaderHeight = 20;
  static constexpr int kRowHeight = 16;

  // Answers the column's index, or -1.
  int InsertColumn(int column, LPCWSTR title, int format = LVCFMT_LEFT, int width = -1);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  int GetColumnCount() const;
  // Answers the row's index, or -1.
  int InsertItem(int item, LPCWSTR text);
  BOOL SetItemText(int item, int subItem, LPCWSTR text);
  CString GetItemText(int item, int subItem) const;
  BOOL SetItemData(int item, std::uintptr_t data);
  std::uintptr_t GetItemData(int item) const;
  int GetItemCount() const;
  BOOL DeleteAllItems();
  // LVIS_SELECTED (single selection: selecting a row deselects the others).
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  // The next row after `start` (-1: from the first) with the flags (LVNI_SELECTED), or -1.
  int GetNextItem(int start, UINT flags) const;
  // The row under a point of the list's client area, or -1 (flags tell where).
  int HitTest(POINT point, UINT* flags = nullptr) const;
  int HitTest(LVHITTESTINFO* info) const;
  // The row's rectangle in client pixels: LVIR_BOUNDS the whole row, LVIR_LABEL its first
  // column (its label), LVIR_ICON none (an empty rectangle at the row's left).
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
};
