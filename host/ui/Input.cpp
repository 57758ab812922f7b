// Input without a user: posted messages, the pre-translation chain and the dialog keys,
// timers on the virtual clock, the cursor, and focus handed back to the editor.
// A key or character travels the pre-translation chain from the control to its dialog and the
// dialog's owners (each may consume or rewrite it); then Enter clicks the default push button, Esc
// is Cancel and Tab moves the focus on.
#include <algorithm>

#include "ui/CDialog.h"
#include "ui/detail/UiState.h"

using cadhost::ui::Window;
using cadhost::ui::WindowKind;

namespace cadhost::ui {
namespace detail {

bool isForeign(HWND handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  return handle != nullptr && (value < 0x30000 || value >= uiState().nextHandle);
}

void runPostedMessages() {
  auto& posted = uiState().posted;
  while (!posted.empty()) {
    const Posted next = posted.front();
    posted.pop_front();
    SendMessageW(next.window, next.message, next.wParam, next.lParam);
  }
}

namespace {
bool takesFocus(const Window& control) {
  return control.kind != WindowKind::kStatic && control.kind != WindowKind::kGroup && control.enabled &&
         control.visible;
}
}  // namespace

Window* nextTabStop(Window& dialog, HWND from) {
  const std::vector<Window*> all = controls(dialog.handle);
  if (all.empty()) return nullptr;
  const auto current = std::find_if(all.begin(), all.end(), [&](const Window* w) { return w->handle == from; });
  const size_t start = current == all.end() ? all.size() - 1 : static_cast<size_t>(current - all.begin());
  for (size_t step = 1; step <= all.size(); ++step) {
    Window* candidate = all[(start + step) % all.size()];
    if (takesFocus(*candidate)) return candidate;
  }
  return nullptr;
}

namespace {

// Enter clicks the default push button (IDOK when the dialog names none), Esc is IDCANCEL,
// Tab moves the focus on; true when the key was one of them.
bool dialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  Window* dialog = dialogOf(message.hwnd);
  if (dialog == nullptr) return false;
  const HWND dialogHandle = dialog->handle;
  switch (message.wParam) {
    case VK_RETURN: {
      int id = IDOK;
      HWND button = nullptr;
      for (Window* control : controls(dialogHandle)) {
        if (control->isDefault) {
          id = control->id;
          button = control->handle;
          break;
        }
      }
      if (button == nullptr) button = GetDlgItem(dialogHandle, IDOK);
      if (button != nullptr && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return true;
      }
      SendMessageW(dialogHandle, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
      return true;
    }
    case VK_ESCAPE:
      SendMessageW(dialogHandle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialogHandle, IDCANCEL)));
      return true;
    case VK_TAB:
      if (Window* next = nextTabStop(*dialog, uiState().focus)) SetFocus(next->handle);
      return true;
    default:
      return false;
  }
}

}  // namespace

void deliverInput(MSG message) {
  message.time = uiState().clock;
  message.pt = uiState().cursor;
  // The chain: from the window to its dialog and the dialog's owners; each may consume the
  // message or rewrite it for the next.
  for (HWND link = message.hwnd; link != nullptr;) {
    const Window* linkWindow = window(link);
    if (linkWindow == nullptr) break;
    const HWND next = linkWindow->parent != nullptr ? linkWindow->parent : linkWindow->owner;
    if (CWnd* object = CWnd::FromHandlePermanent(link)) {
      if (object->PreTranslateMessage(&message)) return;
    }
    link = next;
  }
  if (dialogKey(message)) return;
  SendMessageW(message.hwnd, message.message, message.wParam, message.lParam);
}

void scriptError(const std::wstring& origin, const std::wstring& item, const std::wstring& message) {
  UiState& state = uiState();
  state.errors.push_back({origin, item, message});
  const ScriptError error = state.errors.back();
  if (scriptErrorHandler()) scriptErrorHandler()(error);
  // The dialog that waits is cancelled, as a user closing it would.
  if (!state.modalStack.empty()) {
    if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(state.modalStack.back()))) {
      dialog->EndDialog(IDCANCEL);
    }
  }
}

}  // namespace detail

using detail::uiState;

DWORD clockMs() { return uiState().clock; }

void advanceClock(DWORD milliseconds) {
  auto& state = uiState();
  const DWORD target = state.clock + milliseconds;
  for (;;) {
    auto& timers = state.timers;
    const auto due = std::min_element(timers.begin(), timers.end(), [](const auto& a, const auto& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (due == timers.end() || due->due > target) break;
    state.clock = due->due;
    due->due += std::max<UINT>(due->period, 1);
    const HWND handle = due->window;
    const UINT_PTR id = due->id;
    SendMessageW(handle, WM_TIMER, id, 0);
    detail::runPostedMessages();
  }
  state.clock = target;
}

namespace {
bool contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}
}  // namespace

void moveCursor(POINT point) {
  uiState().cursor = point;
  // The newest dialog under the point, then its newest control there.
  const std::vector<Window*> shown = dialogs();
  Window* under = nullptr;
  for (auto it = shown.rbegin(); it != shown.rend() && under == nullptr; ++it) {
    if (IsWindowVisible((*it)->handle) && contains((*it)->rect, point)) under = *it;
  }
  if (under == nullptr) return;
  const std::vector<Window*> inside = controls(under->handle);
  for (auto it = inside.rbegin(); it != inside.rend(); ++it) {
    if ((*it)->visible && contains((*it)->rect, point)) {
      under = *it;
      break;
    }
  }
  const HWND handle = under->handle;
  const POINT origin = detail::clientOrigin(*under);
  // The control asks its dialog for the cursor when it sets none itself.
  if (SendMessageW(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)) == FALSE) {
    if (const HWND parent = GetParent(handle); parent != nullptr && window(parent) != nullptr) {
      SendMessageW(parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
  }
  SendMessageW(handle, WM_MOUSEMOVE, 0,
               MAKELPARAM(static_cast<WORD>(point.x - origin.x), static_cast<WORD>(point.y - origin.y)));
}

POINT cursorPosition() { return uiState().cursor; }

}  // namespace cadhost::ui

using cadhost::ui::detail::uiState;

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT elapse, TIMERPROC) {
  if (cadhost::ui::window(handle) == nullptr) return 0;
  auto& timers = uiState().timers;
  std::erase_if(timers, [&](const auto& timer) { return timer.window == handle && timer.id == id; });
  timers.push_back({handle, id, elapse, uiState().clock + std::max<UINT>(elapse, 1), uiState().nextTimerOrder++});
  return id;
}

BOOL KillTimer(HWND handle, UINT_PTR id) {
  return std::erase_if(uiState().timers, [&](const auto& timer) { return timer.window == handle && timer.id == id; }) > 0
             ? TRUE
             : FALSE;
}

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = uiState().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  uiState().cursor = POINT{x, y};
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = uiState().cursorShape;
  uiState().cursorShape = cursor;
  return previous;
}
