// CWnd: the framework's window object. It is attached to a toolkit window (ui::Window) by
// handle; messages reach it through WindowProc, which looks them up in its handler table
// (ui/MessageMap.h) and otherwise gives them the window's default handling. Key and character
// messages first travel the pre-translation chain from the window to its parents, each of
// which may consume or rewrite them.
#pragma once
#include <string>

#include "ui/CString.h"
#include "ui/MessageMap.h"
#include "ui/WinUser.h"

class CDataExchange;
class CFont;

// The platform's draw-item block for owner-drawn buttons and list rows.
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem;
  std::uintptr_t itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
constexpr UINT ODT_LISTVIEW = 102;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODA_DRAWENTIRE = 0x0001;

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  // The object attached to the window, else a temporary one kept until the window is
  // destroyed or the toolkit is reset (the framework's temporary objects); null for null.
  static CWnd* FromHandle(HWND window);
  // The attached object only (null when none).
  static CWnd* FromHandlePermanent(HWND window);
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  BOOL Attach(HWND window);
  HWND Detach();
  // Attaches this object to the dialog's control with that id (its messages then come here).
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  void SetWindowText(LPCWSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowText(LPWSTR buffer, int bufferMax) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCWSTR text);
  int GetDlgItemText(int id, CString& text) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  // Checks `id` and unchecks the other buttons of first..last.
  void CheckRadioButton(int firstId, int lastId, int id);
  HICON SetIcon(HICON icon, BOOL big);
  HICON GetIcon(BOOL big) const;
  // The font given with SetFont, else the dialog's font (its template's face; the height in
  // pixels, 13/8 of the points). The window keeps the font it is given; it does not own it.
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;

  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
  // Flags: SWP_NOSIZE, SWP_NOZORDER, SWP_NOMOVE; the order is not kept (no screen).
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);

  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC callback);
  BOOL KillTimer(UINT_PTR id);
  CWnd* SetFocus();
  static CWnd* GetFocus();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Data exchange between members and controls: false moves the members into the controls,
  // true reads the controls into the members (DoDataExchange).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  virtual BOOL DestroyWindow();

  // The pre-translation chain: true consumes the message; a handler may rewrite it and answer
  // false, so that the rewritten message travels on to the parents.
  virtual BOOL PreTranslateMessage(MSG* message);
  // Every message sent or posted to the window.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND: reflected to the control first, then this window's table.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual const cadhost::ui::MessageMap* GetMessageMap() const;
  virtual void DoDataExchange(CDataExchange* exchange);
  // Owner drawing of a button or of a list row (WM_DRAWITEM reflected to the control).
  virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
  // Called after the window is gone (WM_NCDESTROY), once no handler of this object is running
  // any more: an object that deletes itself here is never deleted under its own handler.
  virtual void PostNcDestroy();

 protected:
  // The handlers the table names for the common messages call these (default handling).
  LRESULT Default();

 private:
  friend struct CWndAccess;
  LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // Once no handler runs: PostNcDestroy when the window went, then a deletion asked for.
  void runDeferred();
  int handlersRunning_ = 0;
  bool postNcDestroyPending_ = false;
  bool deletePending_ = false;
  UINT currentMessage_ = 0;
  WPARAM currentWParam_ = 0;
  LPARAM currentLParam_ = 0;
};

namespace cadhost::ui {
// Destroys the object's window (when it has one) and deletes the object, at once when none of
// its handlers is running, else when the outermost of them returns: a dialog may end itself
// from its own button handler.
void deleteWindowObject(CWnd* object);
}  // namespace cadhost::ui
