// The window model and the platform's window calls over it: making and destroying windows,
// sending and posting messages, focus, enabling, showing, texts and rectangles.
#include <algorithm>

#include "ed/input/InputQueue.h"
#include "ed/AcEdOutput.h"
#include "ui/CListCtrl.h"
#include "ui/CWnd.h"
#include "ui/detail/UiState.h"
#include "win/WinHost.h"

namespace cadhost::ui {

// Keeps the dialogs and controls in one table in the shared toolkit state, keyed by handle, and
// carries out the platform's window calls on it without a screen. A template becomes a dialog
// entry followed by its control entries, and later calls look windows up again by handle.
// SendMessageW is the hub: it passes a message to the attached framework object or, without one,
// to defaultProc, which holds the built-in behaviour of edits, buttons and lists and reports to
// the parent by further messages. Messages run synchronously and a handler may destroy windows, so
// a Window pointer has to be looked up again after a send.
const wchar_t* kindName(WindowKind kind) {
  switch (kind) {
    case WindowKind::kDialog: return L"dialog";
    case WindowKind::kPushButton: return L"push button";
    case WindowKind::kDefaultPushButton: return L"default push button";
    case WindowKind::kCheckBox: return L"check box";
    case WindowKind::kRadioButton: return L"radio button";
    case WindowKind::kPushLikeRadio: return L"picture radio button";
    case WindowKind::kOwnerDrawButton: return L"owner-drawn button";
    case WindowKind::kEdit: return L"edit";
    case WindowKind::kCombo: return L"combo box";
    case WindowKind::kList: return L"list";
    case WindowKind::kStatic: return L"static";
    case WindowKind::kGroup: return L"group box";
  }
  return L"window";
}

// A value outside the listed kinds falls back to a static, which takes no focus and no clicks in
// defaultProc.
WindowKind kindOf(win::DialogControlKind kind) {
  switch (kind) {
    case win::DialogControlKind::kPushButton: return WindowKind::kPushButton;
    case win::DialogControlKind::kDefaultPushButton: return WindowKind::kDefaultPushButton;
    case win::DialogControlKind::kCheckBox: return WindowKind::kCheckBox;
    case win::DialogControlKind::kRadioButton: return WindowKind::kRadioButton;
    case win::DialogControlKind::kPushLikeRadio: return WindowKind::kPushLikeRadio;
    case win::DialogControlKind::kOwnerDrawButton: return WindowKind::kOwnerDrawButton;
    case win::DialogControlKind::kEdit: return WindowKind::kEdit;
    case win::DialogControlKind::kCombo: return WindowKind::kCombo;
    case win::DialogControlKind::kList: return WindowKind::kList;
    case win::DialogControlKind::kStatic: return WindowKind::kStatic;
    case win::DialogControlKind::kGroup: return WindowKind::kGroup;
  }
  return WindowKind::kStatic;
}

// The destroyed flag matters while DestroyWindow is clearing up: the entry is still in the table
// then, but lookups already answer null.
Window* window(HWND handle) {
  auto& windows = detail::uiState().windows;
  const auto found = windows.find(handle);
  return found == windows.end() || found->second->destroyed ? nullptr : found->second.get();
}

// The pointers point into the table's entries, so they hold until the window is destroyed; keep
// the handle instead across anything that sends messages.
std::vector<Window*> windows() {
  std::vector<Window*> live;
  for (auto& [handle, window] : detail::uiState().windows) {
    if (!window->destroyed) live.push_back(window.get());
  }
  // The table is ordered by handle lookup, not by age, so creation order has to be restored from
  // the counter makeWindow hands out.
  std::sort(live.begin(), live.end(), [](const Window* a, const Window* b) { return a->creationOrder < b->creationOrder; });
  return live;
}

// Hidden dialogs are included, since the visible flag is not looked at.
std::vector<Window*> dialogs() {
  std::vector<Window*> found;
  for (Window* candidate : windows()) {
    if (candidate->kind == WindowKind::kDialog) found.push_back(candidate);
  }
  return found;
}

Window* dialogByTemplate(int templateId) {
  const std::vector<Window*> shown = dialogs();
  // Walking backwards finds the newest when one template has been opened more than once.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if ((*it)->id == templateId) return *it;
  }
  return nullptr;
}

std::vector<Window*> controls(HWND dialog) {
  std::vector<Window*> found;
  for (Window* candidate : windows()) {
    // Dialogs have a null parent, so without the null test a null handle would answer the dialogs
    // themselves as controls.
    if (candidate->parent == dialog && dialog != nullptr) found.push_back(candidate);
  }
  return found;
}

// When several controls share an id, the one created first is found and the others cannot be
// reached by id.
Window* control(HWND dialog, int id) {
  for (Window* candidate : controls(dialog)) {
    if (candidate->id == id) return candidate;
  }
  return nullptr;
}

// Multiplying before dividing keeps the fraction until the end: 7 units give 42 / 4 = 10 pixels
// across and 91 / 8 = 11 down.
int dialogUnitsToPixelsX(int units) { return units * 6 / 4; }
int dialogUnitsToPixelsY(int units) { return units * 13 / 8; }

HWND mainWindow() { return adsw_acadMainWnd(); }
HWND focusWindow() { return detail::uiState().focus; }
HWND activeModalDialog() {
  const auto& stack = detail::uiState().modalStack;
  // The innermost modal dialog is the last one pushed.
  return stack.empty() ? nullptr : stack.back();
}
std::vector<HWND> modelessDialogs() {
  std::vector<HWND> found;
  for (Window* dialog : dialogs()) {
    if (dialog->modeless) found.push_back(dialog->handle);
  }
  return found;
}

namespace detail {

namespace {
// The dialog frame: a border of 3 pixels and a caption bar of 22 above the client area.
constexpr int kBorder = 3;
constexpr int kCaption = 22;
// Where every dialog is placed (no screen to centre on).
constexpr POINT kDialogOrigin{100, 100};
}  // namespace

// Adds the window to the table and records its making, but sends no message. The reference stays
// good while further windows are added, because the table holds a pointer to the Window, and ends
// when DestroyWindow erases the entry.
Window& makeWindow(WindowKind kind, int id, std::wstring text, DWORD style, const RECT& rect, HWND parent,
                   HWND owner) {
  UiState& state = uiState();
  auto made = std::make_unique<Window>();
  made->handle = reinterpret_cast<HWND>(state.nextHandle);
  // The counter only moves forward here, so two windows never share a handle.
  state.nextHandle += 4;
  made->kind = kind;
  made->id = id;
  made->text = std::move(text);
  made->style = style;
  // Enabling is read from the style once; later changes go to the flag and leave the style bits as
  // they were.
  made->enabled = (style & WS_DISABLED) == 0;
  made->rect = rect;
  made->parent = parent;
  made->owner = owner;
  made->creationOrder = state.nextOrder++;
  // Taken before the move below, which leaves the local pointer null.
  Window& result = *made;
  state.windows.emplace(result.handle, std::move(made));
  state.windowEvents.push_back({true, result.handle, kindName(kind), id, result.text});
  return result;
}

// A dialog at (100, 100) has its client area at (103, 125), past the border and caption; a control
// has no frame here, so its own corner is the answer.
POINT clientOrigin(const Window& window) {
  if (window.kind == WindowKind::kDialog) return {window.rect.left + kBorder, window.rect.top + kBorder + kCaption};
  return {window.rect.left, window.rect.top};
}

// Builds the dialog first and then its controls in template order, which fixes the order that
// controls() and the radio groups rely on. Attaching an object, the modal stack and the initial
// messages are left to the caller.
Window& makeDialogWindow(const win::DialogTemplate& dialogTemplate, HWND owner, bool modeless) {
  // The template gives the client size and the frame is added around it: 200 by 100 units are 300
  // by 162 pixels inside and 306 by 190 outside.
  const int width = dialogUnitsToPixelsX(dialogTemplate.width) + 2 * kBorder;
  const int height = dialogUnitsToPixelsY(dialogTemplate.height) + 2 * kBorder + kCaption;
  const RECT frame{kDialogOrigin.x, kDialogOrigin.y, kDialogOrigin.x + width, kDialogOrigin.y + height};
  Window& dialog = makeWindow(WindowKind::kDialog, static_cast<int>(dialogTemplate.id), dialogTemplate.caption,
                              WS_VISIBLE, frame, nullptr, owner);
  dialog.modeless = modeless;
  dialog.fontFace = dialogTemplate.fontFace;
  dialog.fontSize = dialogTemplate.fontSize;
  const HWND dialogHandle = dialog.handle;
  const POINT origin = clientOrigin(dialog);
  for (const win::DialogControlTemplate& control : dialogTemplate.controls) {
    // The right and bottom edges are converted from the sum, not from the size, so controls that
    // touch in units also touch in pixels. With x 7 and width 7 the left is 10 and the right 21,
    // while adding two rounded halves would give 20.
    const RECT rect{origin.x + dialogUnitsToPixelsX(control.x), origin.y + dialogUnitsToPixelsY(control.y),
                    origin.x + dialogUnitsToPixelsX(control.x + control.width),
                    origin.y + dialogUnitsToPixelsY(control.y + control.height)};
    Window& made = makeWindow(kindOf(control.kind), control.id, control.text,
                              control.style | WS_CHILD | WS_VISIBLE, rect, dialogHandle, nullptr);
    made.isDefault = control.isDefault || control.kind == win::DialogControlKind::kDefaultPushButton;
    made.visible = true;
  }
  // The map may have grown: answer the dialog afresh.
  return *uiState().windows.at(dialogHandle);
}

// Empty when the current resource handle has no bytes to read, so the caller must test the result
// before making a dialog.
std::optional<win::DialogTemplate> currentTemplate(UINT id) {
  const std::vector<std::uint8_t>* bytes = win::resourceBytes(uiState().resourceHandle);
  if (bytes == nullptr) return std::nullopt;
  return win::findDialogTemplate(*bytes, id);
}

// Climbs the parents, starting with the window itself, so a dialog answers itself. Owners are not
// followed: a dialog owned by another one is still its own answer. Null for a handle that is not
// live.
Window* dialogOf(HWND handle) {
  Window* found = window(handle);
  while (found != nullptr && found->kind != WindowKind::kDialog) found = window(found->parent);
  return found;
}

// Sends WM_COMMAND at once, with the id in the low word and the code in the high one: id 9 with
// EN_CHANGE gives 0x03000009. The parent's handler may destroy the control, so callers must not
// use the reference afterwards. The id is cut to 16 bits, so -1 arrives as 0xFFFF.
void notifyParent(Window& control, UINT code) {
  if (control.parent == nullptr) return;
  SendMessageW(control.parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control.id), static_cast<WORD>(code)),
               reinterpret_cast<LPARAM>(control.handle));
}

namespace {
bool isRadio(const Window& window) {
  return window.kind == WindowKind::kRadioButton || window.kind == WindowKind::kPushLikeRadio;
}
}  // namespace

// Changes the check state before sending BN_CLICKED, so the parent's handler already reads the new
// state. A radio button must be a live control of a dialog, as it is looked up among its parent's
// controls.
void clickButton(Window& button) {
  const HWND handle = button.handle;
  if (button.kind == WindowKind::kCheckBox) {
    // Two states only: checked becomes unchecked, and both other states become checked.
    button.check = button.check == static_cast<int>(BST_CHECKED) ? 0 : 1;
  } else if (isRadio(button)) {
    // The group: the radio buttons around this one, bounded by WS_GROUP and other kinds.
    const std::vector<Window*> siblings = controls(button.parent);
    // From the clicked button the range grows backwards up to and including a button with
    // WS_GROUP, and forwards up to but not including the next one. With radios A (group), B, C, D
    // (group), a click on B covers A to C: B is checked, A and C are cleared and D keeps its
    // state.
    const auto self = std::find(siblings.begin(), siblings.end(), &button);
    auto first = self;
    while (first != siblings.begin() && ((*first)->style & WS_GROUP) == 0 && isRadio(**std::prev(first))) --first;
    auto last = std::next(self);
    while (last != siblings.end() && isRadio(**last) && ((*last)->style & WS_GROUP) == 0) ++last;
    for (auto it = first; it != last; ++it) (*it)->check = *it == &button ? 1 : 0;
  }
  if (Window* still = window(handle)) notifyParent(*still, BN_CLICKED);
}

namespace {

// Setting a text tells the parent nothing; EN_CHANGE comes from typing. An edit's selection
// returns to the start, as old offsets might lie beyond the new text.
void setText(Window& window, std::wstring text) {
  window.text = std::move(text);
  if (window.kind == WindowKind::kEdit) {
    window.selectionStart = 0;
    window.selectionEnd = 0;
  }
}

bool isButton(WindowKind kind) {
  return kind == WindowKind::kPushButton || kind == WindowKind::kDefaultPushButton || kind == WindowKind::kCheckBox ||
         kind == WindowKind::kRadioButton || kind == WindowKind::kPushLikeRadio || kind == WindowKind::kOwnerDrawButton;
}

// Replaces the selection, or inserts at the caret when it is empty: "abcd" with 1 to 3 selected
// becomes "aXd" with the caret at 2 when X is typed, and "ad" with the caret at 1 on backspace.
// Control characters other than backspace are dropped without a notification.
void typeIntoEdit(Window& edit, wchar_t character) {
  const HWND handle = edit.handle;
  // The selection may be stored backwards or reach past the text, so its ends are ordered and
  // clamped before they serve as string positions.
  auto start = static_cast<size_t>(std::clamp(std::min(edit.selectionStart, edit.selectionEnd), 0,
                                              static_cast<int>(edit.text.size())));
  auto end = static_cast<size_t>(std::clamp(std::max(edit.selectionStart, edit.selectionEnd), 0,
                                            static_cast<int>(edit.text.size())));
  if (character == static_cast<wchar_t>(VK_BACK)) {
    // With no selection, backspace takes in the one character before the caret.
    if (start == end && start > 0) --start;
    edit.text.erase(start, end - start);
  } else if (character >= 32) {
    const size_t limit = edit.limit > 0 ? static_cast<size_t>(edit.limit) : 30000;
    // What counts is the length left once the selection is gone, so a full edit still accepts a
    // character over selected text. A refused character beeps, changes nothing and sends no
    // EN_CHANGE.
    if (edit.text.size() - (end - start) >= limit) {
      MessageBeep(0);
      return;
    }
    edit.text.replace(start, end - start, 1, character);
    ++start;
  } else {
    return;
  }
  edit.selectionStart = edit.selectionEnd = static_cast<int>(start);
  if (Window* still = window(handle)) notifyParent(*still, EN_CHANGE);
}

// A click in a list (client pixels in lParam) selects the row under it and tells the parent.
void clickList(Window& list, LPARAM lParam) {
  // Going through short keeps the sign, so a click above the window (0xFFFF) reads as -1 and not
  // as 65535.
  const int y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
  // Rows start below the header: a click at kHeaderHeight + 2 * kRowHeight is row 2. The header
  // gives -1, which would otherwise divide to row 0.
  const int row = y >= CListCtrl::kHeaderHeight ? (y - CListCtrl::kHeaderHeight) / CListCtrl::kRowHeight : -1;
  if (row >= 0 && row < static_cast<int>(list.rows.size())) {
    // Selects one row and clears the others. A click on the header or below the last row skips
    // this and keeps the selection, yet the parent is still notified.
    for (size_t r = 0; r < list.rows.size(); ++r) list.rows[r].selected = static_cast<int>(r) == row;
  }
  list.invalid = true;
  if (list.parent != nullptr) {
    // The header lives on this stack frame, so a handler may read it during the send but must not
    // keep its address.
    NMHDR header;
    header.hwndFrom = list.handle;
    header.idFrom = static_cast<UINT_PTR>(list.id);
    header.code = NM_CLICK;
    SendMessageW(list.parent, WM_NOTIFY, static_cast<WPARAM>(list.id), reinterpret_cast<LPARAM>(&header));
  }
}

}  // namespace

// The behaviour of a window whose object does not step in; unlisted messages answer 0. Cases that
// send messages can lose the window on the way and do not touch it afterwards without a new
// lookup.
LRESULT defaultProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      setText(window, lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      // The size in wParam counts the terminator: "button" with a size of 4 copies "but" and
      // answers 3.
      const size_t count = std::min(window.text.size(), static_cast<size_t>(wParam - 1));
      window.text.copy(buffer, count);
      buffer[count] = L'\0';
      return static_cast<LRESULT>(count);
    }
    case WM_SETFOCUS:
      if (window.kind == WindowKind::kEdit) notifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (window.kind == WindowKind::kEdit) notifyParent(window, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      // Dialogs, statics and group boxes do not take the focus from a click.
      if (window.kind != WindowKind::kDialog && window.kind != WindowKind::kStatic &&
          window.kind != WindowKind::kGroup) {
        const HWND handle = window.handle;
        SetFocus(handle);
        // The focus messages may have destroyed the window, so the list is looked up again before
        // its rows are touched.
        Window* still = ui::window(handle);
        if (still != nullptr && still->kind == WindowKind::kList) clickList(*still, lParam);
      }
      return 0;
    case WM_LBUTTONUP:
      // The release alone makes the click; no earlier press is remembered or required.
      if (isButton(window.kind)) clickButton(window);
      return 0;
    case WM_CHAR:
      if (window.kind == WindowKind::kEdit) typeIntoEdit(window, static_cast<wchar_t>(wParam));
      return 0;
    case WM_CLOSE:
      if (window.kind == WindowKind::kDialog) {
        // Closing destroys nothing here: it becomes a cancel command, and the dialog's own
        // handling of IDCANCEL decides what follows.
        SendMessageW(window.handle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are not part of it, so 0xF062 also counts as
      // SC_CLOSE.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(window.handle, WM_CLOSE, 0, 0);
      return 0;
    case WM_PAINT:
      window.invalid = false;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETCURSOR:
      return FALSE;
    default:
      return 0;
  }
}

}  // namespace detail
}  // namespace cadhost::ui

using cadhost::ui::Window;
using cadhost::ui::detail::uiState;

// Runs the handler before returning and answers its result. Null, the main window and messages
// other than WM_CHAR to a foreign window are ignored with 0.
LRESULT SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* target = cadhost::ui::window(handle);
  if (target == nullptr) {
    // A foreign window: the document window takes characters as typed input.
    if (message == WM_CHAR && handle != nullptr && handle != cadhost::ui::mainWindow()) {
      auto& typed = uiState().typed;
      // One entry per window gathers the characters, so "a" and "b" sent in turn read as "ab" even
      // when another window was typed into between them.
      auto entry = std::find_if(typed.begin(), typed.end(), [&](const auto& t) { return t.window == handle; });
      if (entry == typed.end()) {
        typed.push_back({handle, {}});
        entry = std::prev(typed.end());
      }
      entry->text += static_cast<wchar_t>(wParam);
      cadhost::ed::input::typeCharacter(static_cast<wchar_t>(wParam));
    }
    return 0;
  }
  // An attached object gets the message first; defaultProc is called directly just for windows
  // without one.
  if (target->object != nullptr) return cadhost::ui::detail::dispatchTo(*target->object, message, wParam, lParam);
  return cadhost::ui::detail::defaultProc(*target, message, wParam, lParam);
}

BOOL PostMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  // A foreign window can be sent characters, so WM_CHAR may be queued for it; other messages to it
  // are refused. A null handle is accepted and queued.
  if (cadhost::ui::window(handle) == nullptr && handle != nullptr && message != WM_CHAR) return FALSE;
  uiState().posted.push_back({handle, message, wParam, lParam});
  return TRUE;
}

// Moves the focus in a fixed order: record, loss message, new focus, gain message. A disabled or
// hidden target is refused, and the answer is the previous window then too, so a caller must ask
// GetFocus to know. Null clears the focus, and a foreign window may take it.
HWND SetFocus(HWND handle) {
  auto& state = uiState();
  const HWND previous = state.focus;
  if (previous == handle) return previous;
  Window* target = cadhost::ui::window(handle);
  if (target != nullptr && (!target->enabled || !target->visible)) return previous;
  // Recorded before the messages, so a change made by one of their handlers comes after this one
  // in the list.
  state.focusChanges.push_back({previous, handle});
  // The state still names the old window here, so GetFocus in the loss handler answers the window
  // that is losing the focus.
  if (cadhost::ui::window(previous) != nullptr) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
  state.focus = handle;
  // Looked up anew because the loss handler may have destroyed the target.
  if (cadhost::ui::window(handle) != nullptr) SendMessageW(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() { return uiState().focus; }
BOOL IsWindow(HWND handle) { return cadhost::ui::window(handle) != nullptr ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND handle) {
  const Window* found = cadhost::ui::window(handle);
  return found != nullptr && found->enabled ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle) {
  const Window* found = cadhost::ui::window(handle);
  if (found == nullptr || !found->visible) return FALSE;
  // A control shows only if its dialog does too; a dialog's owner has no say.
  return found->parent == nullptr ? TRUE : IsWindowVisible(found->parent);
}

// Answers whether the window was disabled before, as the platform does, not whether the call
// succeeded.
BOOL EnableWindow(HWND handle, BOOL enable) {
  Window* found = cadhost::ui::window(handle);
  if (found == nullptr) return FALSE;
  const BOOL wasDisabled = found->enabled ? FALSE : TRUE;
  // The flag is cleared before the focus moves, so the loss handler already sees the window as
  // disabled.
  found->enabled = enable != FALSE;
  // A window disabled while it has the focus loses it to its dialog.
  if (!found->enabled && uiState().focus == handle && found->parent != nullptr) SetFocus(found->parent);
  return wasDisabled;
}

// Any command but SW_HIDE shows the window. The answer is the earlier visibility; no message is
// sent and the focus stays where it is.
BOOL ShowWindow(HWND handle, int command) {
  Window* found = cadhost::ui::window(handle);
  if (found == nullptr) return FALSE;
  const BOOL wasVisible = found->visible ? TRUE : FALSE;
  found->visible = command != SW_HIDE;
  return wasVisible;
}

HWND GetParent(HWND handle) {
  const Window* found = cadhost::ui::window(handle);
  if (found == nullptr) return nullptr;
  // A control answers its dialog, and a dialog, which has no parent, answers its owner.
  return found->parent != nullptr ? found->parent : found->owner;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* found = cadhost::ui::control(dialog, id);
  return found != nullptr ? found->handle : nullptr;
}

// A dialog answers its template id, and a handle that is not live answers 0.
int GetDlgCtrlID(HWND handle) {
  const Window* found = cadhost::ui::window(handle);
  return found != nullptr ? found->id : 0;
}

BOOL SetWindowTextW(HWND handle, LPCWSTR text) {
  if (cadhost::ui::window(handle) == nullptr) return FALSE;
  // Going through WM_SETTEXT lets an attached object see the change; its reply does not affect the
  // answer.
  SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  return TRUE;
}

int GetWindowTextW(HWND handle, LPWSTR buffer, int bufferMax) {
  // A negative size must stop here, as it would become a huge count when cast to WPARAM.
  if (buffer == nullptr || bufferMax <= 0) return 0;
  if (cadhost::ui::window(handle) == nullptr) {
    // The buffer is terminated even without a window, so the caller can read it as an empty text.
    buffer[0] = L'\0';
    return 0;
  }
  return static_cast<int>(SendMessageW(handle, WM_GETTEXT, static_cast<WPARAM>(bufferMax), reinterpret_cast<LPARAM>(buffer)));
}

BOOL GetWindowRect(HWND handle, LPRECT rect) {
  const Window* found = cadhost::ui::window(handle);
  if (found == nullptr || rect == nullptr) return FALSE;
  *rect = found->rect;
  return TRUE;
}

// Client coordinates start at (0, 0), so only the size varies: a dialog framed from (100, 100) to
// (406, 290) answers 300 by 162, exactly the template's client size.
BOOL GetClientRect(HWND handle, LPRECT rect) {
  const Window* found = cadhost::ui::window(handle);
  if (found == nullptr || rect == nullptr) return FALSE;
  const POINT origin = cadhost::ui::detail::clientOrigin(*found);
  // The frame of a dialog is as wide on the right and bottom as on the left.
  const int inset = found->kind == cadhost::ui::WindowKind::kDialog ? origin.x - found->rect.left : 0;
  *rect = RECT{0, 0, found->rect.right - inset - origin.x, found->rect.bottom - inset - origin.y};
  return TRUE;
}

// The rectangle and the erase flag are ignored: the whole window is marked. WM_PAINT clears the
// mark, while the count of invalidations keeps growing.
BOOL InvalidateRect(HWND handle, LPCRECT, BOOL) {
  Window* found = cadhost::ui::window(handle);
  if (found == nullptr) {
    if (handle == nullptr) return FALSE;
    uiState().foreignInvalidations.push_back(handle);
    return TRUE;
  }
  found->invalid = true;
  ++found->invalidations;
  return TRUE;
}

// Order matters: the focus leaves, WM_DESTROY runs while the controls still exist, the controls
// go, and then the window itself gets WM_NCDESTROY and is erased. The controls' destroy events are
// therefore recorded before the dialog's.
BOOL DestroyWindow(HWND handle) {
  Window* found = cadhost::ui::window(handle);
  if (found == nullptr) return FALSE;
  auto& state = uiState();
  // The focus inside the window goes to its owner first (a focused edit sees its focus loss).
  if (state.focus != nullptr) {
    // Climbs from the focused window through its parents, so the focus moves away when it is on
    // the window itself or on one of its controls.
    for (HWND inside = state.focus; inside != nullptr; inside = cadhost::ui::window(inside) ? cadhost::ui::window(inside)->parent : nullptr) {
      if (inside == handle) {
        SetFocus(found->owner != nullptr ? found->owner : found->parent);
        break;
      }
    }
  }
  SendMessageW(handle, WM_DESTROY, 0, 0);
  for (Window* child : cadhost::ui::controls(handle)) DestroyWindow(child->handle);
  // The handlers above may have destroyed this window themselves; finding it gone means the work
  // is already done.
  found = cadhost::ui::window(handle);
  if (found == nullptr) return TRUE;
  // WM_NCDESTROY detaches the object; its PostNcDestroy follows once its handlers returned.
  SendMessageW(handle, WM_NCDESTROY, 0, 0);
  found = cadhost::ui::window(handle);
  if (found == nullptr) return TRUE;
  // Marked before the clean-up below, so code reached from there finds no live window behind the
  // handle.
  found->destroyed = true;
  found->object = nullptr;
  // The focus can still be here if the move above was refused, for example by a disabled owner.
  if (state.focus == handle) state.focus = nullptr;
  // Without this a timer would go on firing for a window that is gone.
  std::erase_if(state.timers, [&](const auto& timer) { return timer.window == handle; });
  // Recorded while the entry still exists, so the event carries the window's last text.
  state.windowEvents.push_back({false, handle, cadhost::ui::kindName(found->kind), found->id, found->text});
  state.temporaries.erase(handle);
  state.paints.erase(handle);
  state.setFonts.erase(handle);
  state.defaultFonts.erase(handle);
  // Comes last because it frees the Window that found points to.
  state.windows.erase(handle);
  return TRUE;
}
