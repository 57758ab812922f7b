// Dialog data exchange: members into controls and back.
#include "ui/DataExchange.h"

#include <cwchar>

#include "ui/detail/UiState.h"

using cadhost::ui::Window;
using cadhost::ui::WindowKind;

namespace {
// Covers a missing exchange or dialog as well as an id without a control. The DDX functions return
// on null, leaving the member untouched.
Window* control(CDataExchange* exchange, int id) {
  if (exchange == nullptr || exchange->m_pDlgWnd == nullptr) return nullptr;
  return cadhost::ui::control(exchange->m_pDlgWnd->m_hWnd, id);
}

bool isRadio(const Window& window) {
  return window.kind == WindowKind::kRadioButton || window.kind == WindowKind::kPushLikeRadio;
}
}  // namespace

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
  Window* found = control(exchange, id);
  if (found == nullptr) return;
  if (exchange->m_bSaveAndValidate) {
    value = found->text.c_str();
  } else {
    SetWindowTextW(found->handle, value);
  }
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
  Window* found = control(exchange, id);
  if (found == nullptr) return;
  if (exchange->m_bSaveAndValidate) {
    wchar_t* end = nullptr;
    const long read = std::wcstol(found->text.c_str(), &end, 10);
    // wcstol leaves end at the start of the text when it finds no digits, and the member then
    // becomes 0. Trailing characters are ignored: "12abc" reads as 12.
    value = end == found->text.c_str() ? 0 : static_cast<int>(read);
  } else {
    SetWindowTextW(found->handle, std::to_wstring(value).c_str());
  }
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
  Window* found = control(exchange, id);
  if (found == nullptr) return;
  if (exchange->m_bSaveAndValidate) {
    value = found->check;
  } else {
    found->check = value;
  }
}

// The group is collected anew on each call from the dialog's controls, and the member's value is a
// position in that group, not a control id.
void DDX_Radio(CDataExchange* exchange, int id, int& value) {
  Window* first = control(exchange, id);
  if (first == nullptr) return;
  const std::vector<Window*> siblings = cadhost::ui::controls(first->parent);
  std::vector<Window*> group;
  bool inGroup = false;
  for (Window* sibling : siblings) {
    // The first button is recognised before the style is looked at, since it normally carries
    // WS_GROUP itself and would otherwise end its own group. For A (WS_GROUP), B, C, D (WS_GROUP)
    // the group is A, B, C, and a checked C reads as 2.
    if (sibling == first) {
      inGroup = true;
    } else if (inGroup && (!isRadio(*sibling) || (sibling->style & WS_GROUP) != 0)) {
      break;
    }
    if (inGroup) group.push_back(sibling);
  }
  if (exchange->m_bSaveAndValidate) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i) {
      // The loop runs to the end, so if several buttons are checked the last one gives the value.
      if (group[i]->check == static_cast<int>(BST_CHECKED)) value = static_cast<int>(i);
    }
  } else {
    // Every button of the group is written, which unchecks the others; -1 or an index beyond the
    // group matches none and clears them all.
    for (size_t i = 0; i < group.size(); ++i) group[i]->check = static_cast<int>(i) == value ? 1 : 0;
  }
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& value) {
  Window* found = control(exchange, id);
  if (found == nullptr || found->kind != WindowKind::kCombo) return;
  if (exchange->m_bSaveAndValidate) {
    value = found->selection;
  } else if (value >= 0 && value < static_cast<int>(found->items.size())) {
    found->selection = value;
    found->text = found->items[static_cast<size_t>(value)];
  } else {
    found->selection = -1;
    found->text.clear();
  }
}

void DDX_CBString(CDataExchange* exchange, int id, CString& value) {
  Window* found = control(exchange, id);
  if (found == nullptr || found->kind != WindowKind::kCombo) return;
  if (exchange->m_bSaveAndValidate) {
    value = found->text.c_str();
    return;
  }
  // The first entry equal to the member is chosen. When none matches, the combo keeps its
  // selection and text.
  for (size_t i = 0; i < found->items.size(); ++i) {
    if (found->items[i] == value.str()) {
      found->selection = static_cast<int>(i);
      found->text = found->items[i];
      return;
    }
  }
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& object) {
  // DoDataExchange runs on each UpdateData, so an object that already has a window is left alone;
  // only the first pass attaches it.
  if (object.m_hWnd != nullptr) return;
  Window* found = control(exchange, id);
  if (found != nullptr) object.Attach(found->handle);
}
