// Stand-in of the bar module "MoRcBar.dll": "ErrBar" asks a numbered question of the concrete
// resource library through the host's message box (recorded, answered by script). It keeps a
// record of what it was asked for as long as it stays loaded.
#include <vector>

#include "win/WinApi.h"

#define MORCBAR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct ErrBarCall {
  HWND owner;
  int messageNumber;
  int flag;
};

std::vector<ErrBarCall>& calls() {
  static std::vector<ErrBarCall> records;
  return records;
}

constexpr int kTextCapacity = 500;
constexpr const wchar_t* kCaption = L"MoRcBar";
constexpr int kQuestionFlag = 1;

}  // namespace

// Shows string `messageNumber` of "MoRcConcrete.fqr": with flag 1 as a Yes/No question
// (question icon), otherwise as a message with the exclamation icon. Answers the button; −1
// when the text cannot be loaded (nothing is shown then).
MORCBAR_EXPORT int ErrBar(HWND owner, int messageNumber, int flag) {
  calls().push_back({owner, messageNumber, flag});
  HMODULE strings = LoadLibraryW(L"MoRcConcrete.fqr");
  if (strings == nullptr) return -1;
  wchar_t text[kTextCapacity];
  const int length = LoadStringW(strings, static_cast<UINT>(messageNumber), text, kTextCapacity);
  FreeLibrary(strings);
  if (length <= 0) return -1;
  const UINT type = flag == kQuestionFlag ? MB_YESNO | MB_ICONQUESTION : MB_OK | MB_ICONEXCLAMATION;
  return MessageBoxW(owner, text, kCaption, type);
}

// Test-side record: the calls of ErrBar since the module was loaded or the record cleared.
MORCBAR_EXPORT int ErrBarCallCount() { return static_cast<int>(calls().size()); }

// The call at `index`: true and its arguments, or false when there is no such call.
MORCBAR_EXPORT bool ErrBarCallAt(int index, HWND* owner, int* messageNumber, int* flag) {
  if (index < 0 || index >= ErrBarCallCount()) return false;
  const ErrBarCall& call = calls()[static_cast<std::size_t>(index)];
  if (owner != nullptr) *owner = call.owner;
  if (messageNumber != nullptr) *messageNumber = call.messageNumber;
  if (flag != nullptr) *flag = call.flag;
  return true;
}

MORCBAR_EXPORT void ErrBarClearCalls() { calls().clear(); }
