// The framework's control classes over the toolkit's controls: buttons (push, check, radio,
// picture and owner-drawn), edits, combo boxes and static texts. Each acts on the control's
// window (ui::Window) as the platform's control messages would.
#pragma once
#include "ui/CWnd.h"

class CButton : public CWnd {
 public:
  // Makes a push button as a child of the parent (a dialog putting a button in place of another);
  // the rectangle is in the parent's client pixels.
  BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const;
  void SetCheck(int check);
  // Picture buttons: the bitmap shown (the previous one answered).
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
};

class CEdit : public CWnd {
 public:
  // Makes the edit as a child of the parent (made on demand, as an in-place editor is); the
  // rectangle is in the parent's client pixels.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Selects characters start..end (end -1: to the end); the caret follows (noScroll ignored).
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  // The most characters typing may put in (0: the platform's maximum).
  void LimitText(int limit = 0);
  // Replaces the selection with the text (as typing does).
  void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);
};

class CComboBox : public CWnd {
 public:
  // Answers the index of the new entry.
  int AddString(LPCWSTR text);
  void ResetContent();
  int GetCount() const;
  // -1 clears the choice; answers the index chosen, or CB_ERR.
  int SetCurSel(int index);
  int GetCurSel() const;
  void GetLBText(int index, CString& text) const;
  int FindStringExact(int startAfter, LPCWSTR text) const;
};
constexpr int CB_ERR = -1;

class CStatic : public CWnd {};
