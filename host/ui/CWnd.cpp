// CWnd over the toolkit's windows: attaching, the handler tables, reflection of control
// notifications, data exchange, and destruction with PostNcDestroy and deletion deferred
// until the object's own handlers have returned.
#include "ui/CWnd.h"

#include <algorithm>

#include "ui/CListCtrl.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"
#include "ui/detail/UiState.h"

using cadhost::ui::MessageMap;
using cadhost::ui::MessageMapEntry;
using cadhost::ui::Window;
using cadhost::ui::detail::uiState;

namespace {
// The message a parent sends a control with the control's own WM_COMMAND notification.
constexpr UINT kReflectedCommand = 0x2000 + WM_COMMAND;
}  // namespace

namespace cadhost::ui {

// The search runs from the class's own table to its bases, so a derived entry hides a base entry
// for the same message, and within one table the first match wins.
const MessageMapEntry* MessageMap::findMessage(UINT message) const {
  for (const MessageMap* map = this; map != nullptr; map = map->base_) {
    for (const MessageMapEntry& entry : map->entries_) {
      if (entry.type == MessageMapEntry::Type::kMessage && entry.message == message) return &entry;
    }
  }
  return nullptr;
}

const MessageMapEntry* MessageMap::findCommand(MessageMapEntry::Type type, UINT code, int id) const {
  for (const MessageMap* map = this; map != nullptr; map = map->base_) {
    for (const MessageMapEntry& entry : map->entries_) {
      if (entry.type != type || entry.code != code) continue;
      // A reflected entry sits in the control's own table, so its id needs no check. Other entries
      // match an inclusive id range, where a single id has firstId equal to lastId.
      if (type == MessageMapEntry::Type::kReflect || (id >= entry.firstId && id <= entry.lastId)) return &entry;
    }
  }
  return nullptr;
}

}  // namespace cadhost::ui

// The private parts of CWnd the toolkit's own code works with.
struct CWndAccess {
  static LRESULT dispatch(CWnd& object, UINT message, WPARAM wParam, LPARAM lParam) {
    return object.dispatch(message, wParam, lParam);
  }
  static int& handlersRunning(CWnd& object) { return object.handlersRunning_; }
  static bool& deletePending(CWnd& object) { return object.deletePending_; }
  static void runDeferred(CWnd& object) { object.runDeferred(); }
};

namespace cadhost::ui::detail {
// The toolkit enters an object here and not through WindowProc, so that the handler count and the
// current message are kept for each message.
LRESULT dispatchTo(CWnd& object, UINT message, WPARAM wParam, LPARAM lParam) {
  return CWndAccess::dispatch(object, message, wParam, lParam);
}
}  // namespace cadhost::ui::detail

namespace cadhost::ui {
void deleteWindowObject(CWnd* object) {
  if (object == nullptr) return;
  // The flag is set before the window goes, so that whichever call brings the handler count to
  // zero finds it.
  CWndAccess::deletePending(*object) = true;
  // Holding a handler count while the window goes keeps PostNcDestroy and the deletion for
  // the end of this call, or of the outermost handler of the object that is running.
  ++CWndAccess::handlersRunning(*object);
  if (object->m_hWnd != nullptr) object->DestroyWindow();
  // Called from one of the object's own handlers, the count goes from 1 to 2 and back to 1, and
  // the deletion waits for that handler. With none running it goes 0, 1, 0 and the object is
  // deleted here, so nothing may touch it after this line.
  if (--CWndAccess::handlersRunning(*object) == 0) CWndAccess::runDeferred(*object);
}
}  // namespace cadhost::ui

CWnd::~CWnd() {
  Window* attached = cadhost::ui::window(m_hWnd);
  // A temporary object from FromHandle holds a handle without being the window's object; this test
  // lets it die without taking the window along.
  if (attached != nullptr && attached->object == this) {
    // An object deleted while its window lives: the window is destroyed without it.
    attached->object = nullptr;
    // Both links are cut before the window is destroyed, because the derived parts of the object
    // are already gone and the window's last messages must not reach it. The local copy is what
    // remains to destroy the window by.
    const HWND handle = m_hWnd;
    m_hWnd = nullptr;
    ::DestroyWindow(handle);
  }
}

LRESULT CWnd::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  // While the count is above zero the object is in use, and neither PostNcDestroy nor a deferred
  // deletion runs.
  ++handlersRunning_;
  // A handler may cause further messages to the same object. Saving and restoring the current one
  // lets the outer handler still call Default() with its own message after the nested one returns.
  const UINT savedMessage = currentMessage_;
  const WPARAM savedWParam = currentWParam_;
  const LPARAM savedLParam = currentLParam_;
  currentMessage_ = message;
  currentWParam_ = wParam;
  currentLParam_ = lParam;
  const LRESULT result = WindowProc(message, wParam, lParam);
  currentMessage_ = savedMessage;
  currentWParam_ = savedWParam;
  currentLParam_ = savedLParam;
  if (message == WM_NCDESTROY) {
    // The window is gone: the object is detached, and PostNcDestroy follows once its
    // handlers have returned.
    if (Window* found = cadhost::ui::window(m_hWnd); found != nullptr && found->object == this) found->object = nullptr;
    // With the handle cleared the object can be attached to a new window, which is how a dialog
    // object is shown again by DoModal.
    m_hWnd = nullptr;
    postNcDestroyPending_ = true;
  }
  // The result is already in a local, so nothing after this line reads a member of an object that
  // may be gone.
  if (--handlersRunning_ == 0) runDeferred();  // may delete this object
  return result;
}

void CWnd::runDeferred() {
  // Read before PostNcDestroy, since the object may no longer exist after that call and its
  // members could not be read then.
  const bool deleteAfter = deletePending_;
  if (postNcDestroyPending_) {
    // Cleared before the call: a message dispatched to the object inside PostNcDestroy brings the
    // count back to zero and comes here again, and must not run it a second time.
    postNcDestroyPending_ = false;
    PostNcDestroy();  // may delete this object, when no deletion was asked for
  }
  if (deleteAfter) delete this;
}

CWnd* CWnd::FromHandlePermanent(HWND handle) {
  const Window* found = cadhost::ui::window(handle);
  // A window without an attached object answers null here, where FromHandle would make a temporary
  // one.
  return found != nullptr ? found->object : nullptr;
}

CWnd* CWnd::FromHandle(HWND handle) {
  if (handle == nullptr) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(handle)) return permanent;
  auto& temporaries = uiState().temporaries;
  // One temporary object is kept per handle, so repeated calls give the same pointer. The UI state
  // owns it; callers must not delete it.
  auto& temporary = temporaries[handle];
  if (!temporary) {
    // A temporary object wraps the handle without attaching: the window's messages keep their
    // default handling. It is of the control's class, so that the dialogs may treat it as one.
    const Window* found = cadhost::ui::window(handle);
    // A handle with no window of the toolkit is treated as a dialog and gets a plain CWnd.
    switch (found != nullptr ? found->kind : cadhost::ui::WindowKind::kDialog) {
      case cadhost::ui::WindowKind::kPushButton:
      case cadhost::ui::WindowKind::kDefaultPushButton:
      case cadhost::ui::WindowKind::kCheckBox:
      case cadhost::ui::WindowKind::kRadioButton:
      case cadhost::ui::WindowKind::kPushLikeRadio:
      case cadhost::ui::WindowKind::kOwnerDrawButton:
        temporary = std::make_unique<CButton>();
        break;
      case cadhost::ui::WindowKind::kEdit:
        temporary = std::make_unique<CEdit>();
        break;
      case cadhost::ui::WindowKind::kCombo:
        temporary = std::make_unique<CComboBox>();
        break;
      case cadhost::ui::WindowKind::kList:
        temporary = std::make_unique<CListCtrl>();
        break;
      case cadhost::ui::WindowKind::kStatic:
      case cadhost::ui::WindowKind::kGroup:
        temporary = std::make_unique<CStatic>();
        break;
      case cadhost::ui::WindowKind::kDialog:
        temporary = std::make_unique<CWnd>();
        break;
    }
    // The handle is set directly, not through Attach, so the window's own object pointer stays
    // null and a real object can still be attached later.
    temporary->m_hWnd = handle;
  }
  return temporary.get();
}

BOOL CWnd::Attach(HWND handle) {
  Window* found = cadhost::ui::window(handle);
  // Window and object pair one to one: an unknown handle, a window that already has an object and
  // an object that already has a window are each refused, with nothing changed.
  if (found == nullptr || found->object != nullptr || m_hWnd != nullptr) return FALSE;
  // The temporary object is destroyed here, so pointers FromHandle gave out earlier for this
  // handle are no longer valid. From now on it answers this object.
  uiState().temporaries.erase(handle);
  found->object = this;
  m_hWnd = handle;
  return TRUE;
}

HWND CWnd::Detach() {
  const HWND handle = m_hWnd;
  // The window lives on without an object. The test keeps a temporary object from cutting the link
  // of the object really attached.
  if (Window* found = cadhost::ui::window(handle); found != nullptr && found->object == this) found->object = nullptr;
  m_hWnd = nullptr;
  return handle;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  // Attach makes the checks, so a control that already has an object gives FALSE and keeps it.
  return Attach(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetOwner() const {
  const Window* found = cadhost::ui::window(m_hWnd);
  if (found == nullptr) return nullptr;
  // A window with no owner, such as a control, answers its parent instead.
  return FromHandle(found->owner != nullptr ? found->owner : found->parent);
}

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }

void CWnd::GetWindowText(CString& text) const {
  const Window* found = cadhost::ui::window(m_hWnd);
  text = found != nullptr ? found->text.c_str() : L"";
}

int CWnd::GetWindowText(LPWSTR buffer, int bufferMax) const { return ::GetWindowTextW(m_hWnd, buffer, bufferMax); }

int CWnd::GetWindowTextLength() const {
  const Window* found = cadhost::ui::window(m_hWnd);
  return found != nullptr ? static_cast<int>(found->text.size()) : 0;
}

void CWnd::SetDlgItemText(int id, LPCWSTR text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  const Window* found = cadhost::ui::control(m_hWnd, id);
  text = found != nullptr ? found->text.c_str() : L"";
  return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check) {
  // The state is written straight into the window: no message is sent, and other buttons of a
  // group keep theirs. CheckRadioButton is the one that clears the rest.
  if (Window* found = cadhost::ui::control(m_hWnd, id)) found->check = static_cast<int>(check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
  const Window* found = cadhost::ui::control(m_hWnd, id);
  return found != nullptr ? static_cast<UINT>(found->check) : BST_UNCHECKED;
}

void CWnd::CheckRadioButton(int firstId, int lastId, int id) {
  for (Window* found : cadhost::ui::controls(m_hWnd)) {
    // For the range 100 to 102 and id 101 the states become 0, 1, 0. An id outside the range
    // clears the whole group; controls outside the range are left alone.
    if (found->id >= firstId && found->id <= lastId) found->check = found->id == id ? 1 : 0;
  }
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  Window* found = cadhost::ui::window(m_hWnd);
  if (found == nullptr) return nullptr;
  HICON& slot = big ? found->bigIcon : found->smallIcon;
  // The replaced icon is handed back and not destroyed here. The big and the small icon are kept
  // apart, so setting one leaves the other.
  const HICON previous = slot;
  slot = icon;
  return previous;
}

HICON CWnd::GetIcon(BOOL big) const {
  const Window* found = cadhost::ui::window(m_hWnd);
  if (found == nullptr) return nullptr;
  return big ? found->bigIcon : found->smallIcon;
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }

void CWnd::ScreenToClient(LPPOINT point) const {
  const Window* found = cadhost::ui::window(m_hWnd);
  if (found == nullptr || point == nullptr) return;
  // The origin is the screen position of the client area's corner: with it at (100, 50), the
  // screen point (130, 70) becomes (30, 20).
  const POINT origin = cadhost::ui::detail::clientOrigin(*found);
  point->x -= origin.x;
  point->y -= origin.y;
}

void CWnd::ScreenToClient(LPRECT rect) const {
  if (rect == nullptr) return;
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  // Both corners move by the same offset, so the size is kept. Without a window the points, and so
  // the rectangle, stay as they were.
  ScreenToClient(&topLeft);
  ScreenToClient(&bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::ClientToScreen(LPPOINT point) const {
  const Window* found = cadhost::ui::window(m_hWnd);
  if (found == nullptr || point == nullptr) return;
  const POINT origin = cadhost::ui::detail::clientOrigin(*found);
  point->x += origin.x;
  point->y += origin.y;
}

void CWnd::ClientToScreen(LPRECT rect) const {
  if (rect == nullptr) return;
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  ClientToScreen(&topLeft);
  ClientToScreen(&bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

namespace {
// Moves a window (and a dialog's controls with it) to the screen rectangle.
void placeWindow(HWND handle, const RECT& rect) {
  Window* found = cadhost::ui::window(handle);
  if (found == nullptr) return;
  // The shift has to be taken before the old rectangle is overwritten.
  const int dx = rect.left - found->rect.left;
  const int dy = rect.top - found->rect.top;
  found->rect = rect;
  // Controls store their rectangles in screen pixels and do not follow the dialog by themselves.
  // If its left edge goes from 100 to 130, a control at 110 goes to 140. Controls are moved, not
  // resized.
  for (Window* child : cadhost::ui::controls(handle)) {
    child->rect = RECT{child->rect.left + dx, child->rect.top + dy, child->rect.right + dx, child->rect.bottom + dy};
  }
}

// A child's rectangle given in its parent's client pixels, in screen pixels.
RECT toScreen(HWND handle, int x, int y, int width, int height) {
  const Window* found = cadhost::ui::window(handle);
  const Window* parent = found != nullptr ? cadhost::ui::window(found->parent) : nullptr;
  // Without a parent the origin is (0, 0), so a top-level window's coordinates count as screen
  // pixels already.
  const POINT origin = parent != nullptr ? cadhost::ui::detail::clientOrigin(*parent) : POINT{0, 0};
  return RECT{origin.x + x, origin.y + y, origin.x + x + width, origin.y + y + height};
}
}  // namespace

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
  placeWindow(m_hWnd, toScreen(m_hWnd, x, y, width, height));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  // The platform's RECT holds edges, while the other overload wants a size: left 10 and right 50
  // give a width of 40.
  if (rect != nullptr) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
  const Window* found = cadhost::ui::window(m_hWnd);
  if (found == nullptr || placement == nullptr) return FALSE;
  *placement = WINDOWPLACEMENT{};
  placement->showCmd = found->visible ? SW_SHOW : SW_HIDE;
  placement->rcNormalPosition = found->rect;
  return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
  if (cadhost::ui::window(m_hWnd) == nullptr || placement == nullptr) return FALSE;
  // The rectangle is in screen pixels, as GetWindowPlacement gives it, for a child too, so it goes
  // to placeWindow without conversion.
  placeWindow(m_hWnd, placement->rcNormalPosition);
  return TRUE;
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int width, int height, UINT flags) {
  const Window* found = cadhost::ui::window(m_hWnd);
  if (found == nullptr) return FALSE;
  RECT rect = found->rect;
  if (found->parent != nullptr) ScreenToClient(&rect);  // a child moves in its parent's client pixels
  const int currentWidth = rect.right - rect.left;
  const int currentHeight = rect.bottom - rect.top;
  if ((flags & SWP_NOMOVE) == 0) {
    rect.left = x;
    rect.top = y;
  }
  // With SWP_NOSIZE the width and height arguments are ignored and the present size is used
  // instead.
  if ((flags & SWP_NOSIZE) != 0) {
    width = currentWidth;
    height = currentHeight;
  }
  if (found->parent != nullptr) {
    placeWindow(m_hWnd, toScreen(m_hWnd, rect.left, rect.top, width, height));
  } else {
    placeWindow(m_hWnd, RECT{rect.left, rect.top, rect.left + width, rect.top + height});
  }
  return TRUE;
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() {
  // The paint is sent, not posted, so it is done when this returns. A window not marked invalid
  // gets no message.
  if (Window* found = cadhost::ui::window(m_hWnd); found != nullptr && found->invalid) {
    ::SendMessageW(m_hWnd, WM_PAINT, 0, 0);
  }
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC callback) { return ::SetTimer(m_hWnd, id, elapse, callback); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
// As with ::SetFocus, the answer is the window that had the focus before; it may be a temporary
// object, or null when there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  // One DoDataExchange serves both directions: the flag tells it to move the controls into the
  // members (TRUE) or the members into the controls (FALSE).
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  // The handle is cleared on WM_NCDESTROY, so a second call after the window has gone answers
  // FALSE.
  if (m_hWnd == nullptr) return FALSE;
  // When no handler of the object is running, PostNcDestroy may run inside this call and delete
  // the object, so callers should not use it afterwards unless they know its class keeps it.
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kReflectedCommand) {
    // A notification of this control, reflected by its parent: 1 when handled here.
    const cadhost::ui::MessageMap* map = GetMessageMap();
    const MessageMapEntry* entry =
        map != nullptr ? map->findCommand(MessageMapEntry::Type::kReflect, HIWORD(wParam), LOWORD(wParam)) : nullptr;
    // Answering 0 tells the parent's OnCommand that the control has no handler, and the parent
    // then looks in its own table.
    if (entry == nullptr) return 0;
    // The handler's own result is dropped: having an entry is what counts as handled.
    entry->handler(*this, wParam, lParam);
    return 1;
  }
  if (message == WM_COMMAND) {
    // The message's answer is 0 when handled; the TRUE of OnCommand itself is not passed on.
    if (OnCommand(wParam, lParam)) return 0;
    return DefWindowProc(message, wParam, lParam);
  }
  if (message == WM_NOTIFY) {
    LRESULT result = 0;
    if (OnNotify(wParam, lParam, &result)) return result;
    return DefWindowProc(message, wParam, lParam);
  }
  if (message == WM_DRAWITEM) {
    auto* drawItem = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
    if (drawItem != nullptr) {
      // The parent gets the message, but the control's attached object does the drawing. A control
      // without one falls through to this window's own table.
      if (CWnd* control = FromHandlePermanent(drawItem->hwndItem)) {
        control->DrawItem(drawItem);
        return TRUE;
      }
    }
  }
  if (const cadhost::ui::MessageMap* map = GetMessageMap()) {
    // The handler's result becomes the message's answer, and the default handling is skipped
    // unless the handler calls Default().
    if (const MessageMapEntry* entry = map->findMessage(message)) return entry->handler(*this, wParam, lParam);
  }
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  Window* found = cadhost::ui::window(m_hWnd);
  // With the window gone, as after WM_NCDESTROY, there is nothing to handle the message and the
  // answer is 0.
  return found != nullptr ? cadhost::ui::detail::defaultProc(*found, message, wParam, lParam) : 0;
}

// Repeats the message being dispatched with its original parameters, so it has a meaning only
// while a handler of this object runs.
LRESULT CWnd::Default() { return DefWindowProc(currentMessage_, currentWParam_, currentLParam_); }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word holds the control's id and the high word the notification code: 0x00010065 is id
  // 101 with code 1.
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // The control's own handler of the notification (reflection) comes first.
  const auto controlHandle = reinterpret_cast<HWND>(lParam);
  if (CWnd* control = FromHandlePermanent(controlHandle); control != nullptr && control != this) {
    // Goes through dispatch so that the control counts as in use while its handler runs. A nonzero
    // answer means it took the notification, and this window's table is not asked.
    if (CWndAccess::dispatch(*control, kReflectedCommand, wParam, lParam) != 0) return TRUE;
  }
  if (const cadhost::ui::MessageMap* map = GetMessageMap()) {
    // CDialog::OnCommand calls this before its own defaults, so a table entry for a click on IDOK
    // or IDCANCEL takes the place of OnOK or OnCancel.
    if (const MessageMapEntry* entry = map->findCommand(MessageMapEntry::Type::kCommand, code, id)) {
      entry->handler(*this, wParam, lParam);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr) return FALSE;
  if (const cadhost::ui::MessageMap* map = GetMessageMap()) {
    // The code and id come from the header, not from wParam. The handler's value goes out through
    // `result`, apart from the TRUE, so a handled notification may still answer 0.
    if (const MessageMapEntry* entry =
            map->findCommand(MessageMapEntry::Type::kNotify, header->code, static_cast<int>(header->idFrom))) {
      *result = entry->handler(*this, static_cast<WPARAM>(header->idFrom), lParam);
      return TRUE;
    }
  }
  return FALSE;
}

// A class without a table answers null, which the callers test before searching.
const cadhost::ui::MessageMap* CWnd::GetMessageMap() const { return nullptr; }
void CWnd::DoDataExchange(CDataExchange*) {}
void CWnd::DrawItem(LPDRAWITEMSTRUCT) {}
// The base leaves the object alive. An override may delete it, as runDeferred calls this after the
// last handler has returned.
void CWnd::PostNcDestroy() {}
