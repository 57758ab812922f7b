// Handler tables ("message maps"): a window class lists the messages, commands and control
// notifications it handles, each with the member that handles it, and names its base class's
// table; a message is looked up from the most derived table to the base.
//
//   const MessageMap* MyDialog::GetMessageMap() const {
//     static const MessageMap map(CDialog::GetMessageMap(), {
//         onCommand(1000, &MyDialog::OnShape),
//         onMessage(WM_TIMER, &MyDialog::OnTimer),
//     });
//     return &map;
//   }
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "ui/WinUser.h"

class CWnd;

namespace cadhost::ui {

struct MessageMapEntry {
  enum class Type {
    kMessage,   // a window message
    kCommand,   // WM_COMMAND from a control (or menu) with that id and notification code
    kNotify,    // WM_NOTIFY from a control with that id and code
    kReflect,   // a control's own WM_COMMAND notification, reflected back to it by its parent
  };
  Type type = Type::kMessage;
  UINT message = 0;  // kMessage
  UINT code = 0;     // kCommand, kNotify, kReflect: the notification code
  int firstId = 0;   // kCommand, kNotify: the control ids handled
  int lastId = 0;
  std::function<LRESULT(CWnd&, WPARAM, LPARAM)> handler;
};

class MessageMap {
 public:
  MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries)
      : base_(base), entries_(entries) {}
  // The first entry for a message (kMessage), a command or notification (by code and id), or
  // a reflected notification, in this table or its bases; null when none.
  const MessageMapEntry* findMessage(UINT message) const;
  const MessageMapEntry* findCommand(MessageMapEntry::Type type, UINT code, int id) const;

 private:
  const MessageMap* base_;
  std::vector<MessageMapEntry> entries_;
};

// A window message handled by a member taking the message's parameters and answering its result.
template <class T>
MessageMapEntry onMessage(UINT message, LRESULT (T::*member)(WPARAM, LPARAM)) {
  MessageMapEntry entry;
  entry.type = MessageMapEntry::Type::kMessage;
  entry.message = message;
  entry.handler = [member](CWnd& window, WPARAM wParam, LPARAM lParam) {
    return (static_cast<T&>(window).*member)(wParam, lParam);
  };
  return entry;
}

// A command (a click: BN_CLICKED, the code unless given) from the control with that id.
template <class T>
MessageMapEntry onCommand(int id, void (T::*member)(), UINT code = BN_CLICKED) {
  MessageMapEntry entry;
  entry.type = MessageMapEntry::Type::kCommand;
  entry.code = code;
  entry.firstId = id;
  entry.lastId = id;
  entry.handler = [member](CWnd& window, WPARAM, LPARAM) {
    (static_cast<T&>(window).*member)();
    return LRESULT{0};
  };
  return entry;
}

// A command from any control of the id range, handled with the id.
template <class T>
MessageMapEntry onCommandRange(int firstId, int lastId, void (T::*member)(UINT), UINT code = BN_CLICKED) {
  MessageMapEntry entry;
  entry.type = MessageMapEntry::Type::kCommand;
  entry.code = code;
  entry.firstId = firstId;
  entry.lastId = lastId;
  entry.handler = [member](CWnd& window, WPARAM wParam, LPARAM) {
    (static_cast<T&>(window).*member)(LOWORD(wParam));
    return LRESULT{0};
  };
  return entry;
}

// A WM_NOTIFY notification from the control with that id.
template <class T>
MessageMapEntry onNotify(UINT code, int id, void (T::*member)(NMHDR*, LRESULT*)) {
  MessageMapEntry entry;
  entry.type = MessageMapEntry::Type::kNotify;
  entry.code = code;
  entry.firstId = id;
  entry.lastId = id;
  entry.handler = [member](CWnd& window, WPARAM, LPARAM lParam) {
    LRESULT result = 0;
    (static_cast<T&>(window).*member)(reinterpret_cast<NMHDR*>(lParam), &result);
    return result;
  };
  return entry;
}

// A control's own notification (EN_KILLFOCUS …) reflected back to it: the parent does not
// see a notification its control handles so.
template <class T>
MessageMapEntry onReflect(UINT code, void (T::*member)()) {
  MessageMapEntry entry;
  entry.type = MessageMapEntry::Type::kReflect;
  entry.code = code;
  entry.handler = [member](CWnd& window, WPARAM, LPARAM) {
    (static_cast<T&>(window).*member)();
    return LRESULT{0};
  };
  return entry;
}

}  // namespace cadhost::ui
