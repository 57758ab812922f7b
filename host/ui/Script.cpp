// The drawing script's UI items: reading a line after the prefix ("::click 129 1000"),
// carrying it out on the dialogs, answering message boxes and stand-ins in script order, and
// the hooks that hand the leading UI items to the modeless dialogs while the editor waits.
// While DoModal runs, it takes the script's items itself until its dialog ends. While the editor
// waits for a prompt, a selection or a jig sample, posted messages run, the modeless dialogs are
// asked (0x7101) whether one keeps the focus, else the editor takes it back, and the leading UI
// items go to the dialogs shown; text they type into the document window reaches the prompt first.
// Message boxes and stand-ins take ::msgbox and ::answer items when such an item is next in the
// script (else the answers a test queued in win/WinHost.h, else the default). A UI item for a
// dialog not shown or a disabled or hidden control, an editor item while a modal dialog waits, the
// script ending inside a modal dialog, or an answer no one asks for is a script error naming the
// line: the dialog that waits is cancelled, tests fail (tests/support/ScriptErrors.h) and cadhost
// reports it.
#include <cwctype>
#include <optional>

#include "ed/input/InputQueue.h"
#include "base/TextCodec.h"
#include "ui/CListCtrl.h"
#include "ui/Snapshot.h"
#include "ui/detail/UiState.h"
#include "win/WinHost.h"

namespace cadhost::ui::detail {
namespace {

using ed::input::InputItem;

// The words of an item: separated by blanks; "double quotes" keep blanks and may be empty.
std::vector<std::wstring> words(std::wstring_view text) {
  std::vector<std::wstring> found;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::iswspace(text[i])) ++i;
    if (i >= text.size()) break;
    std::wstring word;
    if (text[i] == L'"') {
      ++i;
      while (i < text.size() && text[i] != L'"') word += text[i++];
      ++i;
    } else {
      while (i < text.size() && !std::iswspace(text[i])) word += text[i++];
    }
    found.push_back(std::move(word));
  }
  return found;
}

std::optional<int> integer(const std::wstring& word) {
  if (word.empty()) return std::nullopt;
  size_t used = 0;
  try {
    const long value = std::stol(word, &used, 10);
    if (used != word.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The dialog's control with that id: a child of the dialog, else a child of a child (an edit
// made over a list cell).
Window* findControl(HWND dialog, int id) {
  if (Window* child = control(dialog, id)) return child;
  for (Window* child : controls(dialog)) {
    if (Window* grandchild = control(child->handle, id)) return grandchild;
  }
  return nullptr;
}

std::wstring itemText(const InputItem& item) { return std::wstring(ed::input::kUiPrefix) + item.text; }

// Carries out one item; the message of what went wrong, or nothing.
class ItemRun {
 public:
  explicit ItemRun(const InputItem& item) : item_(item), words_(words(item.text)) {}

  std::optional<std::wstring> run() {
    if (words_.empty()) return L"an empty UI item";
    const std::wstring& verb = words_[0];
    if (verb == L"wait") return wait();
    if (verb == L"cursor") return cursor();
    if (verb == L"msgbox" || verb == L"answer") return L"no message box or stand-in asks for this answer";
    const bool closeBox = verb == L"close";
    if (words_.size() < (closeBox ? 2u : 3u) && verb != L"snapshot") return L"the item names no dialog or control";
    const std::optional<int> dialogId = integer(words_[1]);
    if (!dialogId) return L"\"" + words_[1] + L"\" is no dialog number";
    dialog_ = dialogByTemplate(*dialogId);
    if (dialog_ == nullptr) return L"dialog " + words_[1] + L" is not shown";
    if (closeBox) {
      SendMessageW(dialog_->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return std::nullopt;
    }
    if (verb == L"snapshot") return snapshot();
    const std::optional<int> controlId = integer(words_[2]);
    if (!controlId) return L"\"" + words_[2] + L"\" is no control number";
    control_ = findControl(dialog_->handle, *controlId);
    if (control_ == nullptr) return L"dialog " + words_[1] + L" has no control " + words_[2];
    if (!IsWindowVisible(control_->handle)) return L"control " + words_[2] + L" is hidden";
    if (!IsWindowEnabled(control_->handle) || !IsWindowEnabled(dialog_->handle)) {
      return L"control " + words_[2] + L" is disabled";
    }
    if (verb == L"click") return click();
    if (verb == L"check") return check();
    if (verb == L"choose") return choose();
    if (verb == L"text") return text();
    if (verb == L"key") return key();
    if (verb == L"char") return character();
    return L"\"" + verb + L"\" is no UI item";
  }

 private:
  std::optional<std::wstring> wait() {
    const std::optional<int> ms = words_.size() == 2 ? integer(words_[1]) : std::nullopt;
    if (!ms || *ms < 0) return L"a wait takes a number of milliseconds";
    advanceClock(static_cast<DWORD>(*ms));
    return std::nullopt;
  }

  std::optional<std::wstring> cursor() {
    const size_t comma = words_.size() == 2 ? words_[1].find(L',') : std::wstring::npos;
    const std::optional<int> x = comma != std::wstring::npos ? integer(words_[1].substr(0, comma)) : std::nullopt;
    const std::optional<int> y = comma != std::wstring::npos ? integer(words_[1].substr(comma + 1)) : std::nullopt;
    if (!x || !y) return L"a cursor move takes the screen point x,y";
    moveCursor(POINT{*x, *y});
    return std::nullopt;
  }

  // A click with the mouse at the client point (the control's middle unless given).
  void clickAt(std::optional<POINT> at = std::nullopt) {
    const HWND handle = control_->handle;
    const POINT point = at ? *at
                           : POINT{(control_->rect.right - control_->rect.left) / 2,
                                   (control_->rect.bottom - control_->rect.top) / 2};
    const LPARAM where = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    SendMessageW(handle, WM_LBUTTONDOWN, 0, where);
    if (window(handle) != nullptr) SendMessageW(handle, WM_LBUTTONUP, 0, where);
  }

  std::optional<std::wstring> snapshot() {
    if (words_.size() != 3 || words_[2].empty()) return L"a snapshot names the dialog and a file name";
    std::string error;
    if (!writeSnapshot(dialog_->handle, base::toUtf8(words_[2], base::Utf8Form::kStandard), error)) {
      return base::fromUtf8(error, base::Utf8Form::kStandard);
    }
    return std::nullopt;
  }

  std::optional<std::wstring> click() {
    if (words_.size() != 3) return L"a click names a dialog and a control";
    clickAt();
    return std::nullopt;
  }

  std::optional<std::wstring> check() {
    const std::optional<int> state = words_.size() == 4 ? integer(words_[3]) : std::nullopt;
    if (!state || *state < 0 || *state > 1) return L"a check takes 0 or 1";
    const bool radio = control_->kind == WindowKind::kRadioButton || control_->kind == WindowKind::kPushLikeRadio;
    if (control_->kind != WindowKind::kCheckBox && !radio) return L"control " + words_[2] + L" is no check box";
    if (radio && *state == 0) return L"a radio button is cleared by checking another";
    if (control_->check != *state) clickAt();
    return std::nullopt;
  }

  std::optional<std::wstring> choose() {
    if (words_.size() < 4 || words_.size() > 5) return L"a choice takes an entry and, in a list, a column";
    if (control_->kind == WindowKind::kCombo) {
      std::optional<int> index = integer(words_[3]);
      if (!index) {
        const auto found = std::find(control_->items.begin(), control_->items.end(), words_[3]);
        if (found != control_->items.end()) index = static_cast<int>(found - control_->items.begin());
      }
      if (!index || *index < 0 || *index >= static_cast<int>(control_->items.size())) {
        return L"combo box " + words_[2] + L" holds no entry \"" + words_[3] + L"\"";
      }
      control_->selection = *index;
      control_->text = control_->items[static_cast<size_t>(*index)];
      notifyParent(*control_, CBN_SELCHANGE);
      return std::nullopt;
    }
    if (control_->kind == WindowKind::kList) {
      const std::optional<int> row = integer(words_[3]);
      const std::optional<int> column = words_.size() == 5 ? integer(words_[4]) : std::optional<int>(0);
      if (!row || *row < 0 || *row >= static_cast<int>(control_->rows.size())) return L"the list has no row " + words_[3];
      if (!column || *column < 0 || *column >= static_cast<int>(control_->columns.size())) {
        return L"the list has no column " + (words_.size() == 5 ? words_[4] : L"0");
      }
      int left = 0;
      for (int c = 0; c < *column; ++c) left += control_->columns[static_cast<size_t>(c)].width;
      const int middle = left + control_->columns[static_cast<size_t>(*column)].width / 2;
      clickAt(POINT{middle, CListCtrl::kHeaderHeight + *row * CListCtrl::kRowHeight + CListCtrl::kRowHeight / 2});
      return std::nullopt;
    }
    return L"control " + words_[2] + L" is no combo box or list";
  }

  // Focus to the control first, as a user clicking into it gives.
  void focusControl() {
    if (uiState().focus != control_->handle) SetFocus(control_->handle);
  }

  std::optional<std::wstring> text() {
    if (control_->kind != WindowKind::kEdit) return L"control " + words_[2] + L" is no edit";
    // The text is the rest of the line after the control number (quotes taken off).
    const std::vector<std::wstring> all = words(item_.text);
    std::wstring value;
    for (size_t i = 3; i < all.size(); ++i) value += (i > 3 ? L" " : L"") + all[i];
    const HWND handle = control_->handle;
    focusControl();
    if (Window* still = window(handle)) {
      SetWindowTextW(handle, value.c_str());
      if ((still = window(handle)) != nullptr) {
        still->selectionStart = still->selectionEnd = static_cast<int>(still->text.size());
        notifyParent(*still, EN_CHANGE);
      }
    }
    return std::nullopt;
  }

  std::optional<std::wstring> key() {
    if (words_.size() != 4) return L"a key names a dialog, a control and the key";
    const std::wstring& name = words_[3];
    UINT message = WM_KEYDOWN;
    WPARAM code = 0;
    if (name == L"Enter") {
      code = VK_RETURN;
    } else if (name == L"Esc") {
      code = VK_ESCAPE;
    } else if (name == L"Tab") {
      code = VK_TAB;
    } else if (name == L"CtrlDown") {
      code = VK_CONTROL;
    } else if (name == L"CtrlUp") {
      code = VK_CONTROL;
      message = WM_KEYUP;
    } else {
      return L"\"" + name + L"\" is no key (Enter, Esc, Tab, CtrlDown, CtrlUp)";
    }
    focusControl();
    if (window(control_->handle) == nullptr) return std::nullopt;
    MSG msg;
    msg.hwnd = control_->handle;
    msg.message = message;
    msg.wParam = code;
    deliverInput(msg);
    return std::nullopt;
  }

  std::optional<std::wstring> character() {
    if (words_.size() != 4 || words_[3].empty()) return L"a character item names the characters typed";
    const HWND handle = control_->handle;
    focusControl();
    for (const wchar_t typed : words_[3]) {
      if (window(handle) == nullptr) break;
      MSG msg;
      msg.hwnd = handle;
      msg.message = WM_CHAR;
      msg.wParam = static_cast<WPARAM>(typed);
      deliverInput(msg);
    }
    return std::nullopt;
  }

  const InputItem& item_;
  std::vector<std::wstring> words_;
  Window* dialog_ = nullptr;
  Window* control_ = nullptr;
};

void runUiItem(const InputItem& item) {
  if (std::optional<std::wstring> failure = ItemRun(item).run()) scriptError(item.origin, itemText(item), *failure);
  runPostedMessages();
}

// The answer of a message-box item ("::msgbox yes"), or nothing when the front item is none.
std::optional<int> scriptedMessageBoxAnswer() {
  const std::optional<InputItem> front = ed::input::frontItem();
  if (!front || front->kind != InputItem::Kind::kUi) return std::nullopt;
  const std::vector<std::wstring> parts = words(front->text);
  if (parts.empty() || parts[0] != L"msgbox") return std::nullopt;
  ed::input::takeUiItem();
  static const std::pair<const wchar_t*, int> kNames[] = {
      {L"ok", IDOK}, {L"cancel", IDCANCEL}, {L"yes", IDYES}, {L"no", IDNO}};
  if (parts.size() == 2) {
    for (const auto& [name, answer] : kNames) {
      if (parts[1] == name) return answer;
    }
    if (const std::optional<int> number = integer(parts[1])) return number;
  }
  scriptError(front->origin, itemText(*front), L"a message-box answer is ok, cancel, yes, no or a number");
  return std::nullopt;
}

// The answer of a stand-in item for that procedure ("::answer SelDescriptionMask 1 …").
std::optional<win::StandInAnswer> scriptedStandInAnswer(std::string_view procedure) {
  const std::optional<InputItem> front = ed::input::frontItem();
  if (!front || front->kind != InputItem::Kind::kUi) return std::nullopt;
  const std::vector<std::wstring> parts = words(front->text);
  if (parts.size() < 2 || parts[0] != L"answer") return std::nullopt;
  if (parts[1] != std::wstring(procedure.begin(), procedure.end())) return std::nullopt;
  ed::input::takeUiItem();
  const std::optional<int> result = parts.size() >= 3 ? integer(parts[2]) : std::nullopt;
  if (!result) {
    scriptError(front->origin, itemText(*front), L"a stand-in answer gives the procedure's result as a number");
    return std::nullopt;
  }
  return win::StandInAnswer{*result, std::vector<std::wstring>(parts.begin() + 3, parts.end())};
}

// Before the editor takes its focus back from a modeless dialog it asks them all: one that
// answers the keep-focus query keeps it.
void editorTakesFocus() {
  UiState& state = uiState();
  if (!state.modalStack.empty()) return;
  const Window* dialog = dialogOf(state.focus);
  if (dialog == nullptr || !dialog->modeless) return;
  for (const HWND modeless : modelessDialogs()) {
    if (SendMessageW(modeless, WM_ACAD_KEEPFOCUS, 0, 0) != 0) return;
  }
  SetFocus(mainWindow());
}

// While the editor waits: posted messages, the leading UI items for the dialogs shown.
void beforeEditorTakes() {
  runPostedMessages();
  editorTakesFocus();
  while (std::optional<InputItem> item = ed::input::takeUiItem()) runUiItem(*item);
}

void unanswered(const InputItem& item) {
  scriptError(item.origin, itemText(item), L"no dialog takes this item");
}

}  // namespace

bool runNextModalItem(HWND dialog) {
  const std::optional<InputItem> front = ed::input::frontItem();
  const Window* waiting = window(dialog);
  const std::wstring name = L"dialog " + std::to_wstring(waiting != nullptr ? waiting->id : 0);
  if (!front) {
    scriptError(L"", L"", L"the script ends while " + name + L" waits");
    return false;
  }
  if (front->kind != InputItem::Kind::kUi) {
    scriptError(front->origin, ed::input::describe(*front), L"an editor item while " + name + L" waits");
    return false;
  }
  runUiItem(*ed::input::takeUiItem());
  return true;
}

}  // namespace cadhost::ui::detail

namespace cadhost::ui {

void installScriptHooks() {
  ed::input::setToolkitHooks({detail::beforeEditorTakes, detail::unanswered});
  win::setScriptedMessageBoxAnswers(detail::scriptedMessageBoxAnswer);
  win::setScriptedStandInAnswers(detail::scriptedStandInAnswer);
}

namespace {
// The hooks are in place from the moment the host library is loaded.
[[maybe_unused]] const bool kHooksInstalled = (installScriptHooks(), true);
}  // namespace

}  // namespace cadhost::ui
