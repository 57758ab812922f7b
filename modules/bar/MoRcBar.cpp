// Stand-in of the bar module "MoRcBar.dll": "ErrBar" asks a numbered question of the concrete
// resource library through the host's message box (recorded, answered by script). It keeps a
// record of what it was asked for as long as it stays loaded.
#include <string>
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

// ---- BmWarningDlg: may an equal variable-length set be reused? ----

namespace {

struct BmWarningCall {
  HWND owner;
  double diameterTimes1000;
  std::wstring grade;
  std::wstring itemNumber;
};

struct BmWarningScript {
  std::vector<BmWarningCall> calls;
  std::vector<int> answers;  // taken from the front
};

BmWarningScript& bmWarning() {
  static BmWarningScript script;
  return script;
}

// What an unscripted question answers: register a new set.
constexpr int kBmWarningDefaultAnswer = 2;

}  // namespace

// Records the question (the diameter times 1000 it points to, the grade, the position number
// of the equal set) and answers the next scripted answer: 1 reuse the equal set, 2 register a
// new set, anything else cancel. Unscripted: 2.
MORCBAR_EXPORT int BmWarningDlg(HWND owner, double* diameterTimes1000, const wchar_t* grade,
                                const wchar_t* itemNumber) {
  BmWarningScript& script = bmWarning();
  script.calls.push_back({owner, diameterTimes1000 != nullptr ? *diameterTimes1000 : 0.0,
                          grade != nullptr ? grade : L"", itemNumber != nullptr ? itemNumber : L""});
  if (script.answers.empty()) return kBmWarningDefaultAnswer;
  const int answer = script.answers.front();
  script.answers.erase(script.answers.begin());
  return answer;
}

// Test side: the next answer of BmWarningDlg, appended to its queue.
MORCBAR_EXPORT void BmWarningDlgQueueAnswer(int answer) { bmWarning().answers.push_back(answer); }

MORCBAR_EXPORT int BmWarningDlgCallCount() { return static_cast<int>(bmWarning().calls.size()); }

// The call at `index`: true and what it was given (the texts stay valid until the record is
// cleared), or false when there is no such call.
MORCBAR_EXPORT bool BmWarningDlgCallAt(int index, double* diameterTimes1000, const wchar_t** grade,
                                       const wchar_t** itemNumber) {
  if (index < 0 || index >= BmWarningDlgCallCount()) return false;
  const BmWarningCall& call = bmWarning().calls[static_cast<std::size_t>(index)];
  if (diameterTimes1000 != nullptr) *diameterTimes1000 = call.diameterTimes1000;
  if (grade != nullptr) *grade = call.grade.c_str();
  if (itemNumber != nullptr) *itemNumber = call.itemNumber.c_str();
  return true;
}

// Forgets the calls and the answers not yet given.
MORCBAR_EXPORT void BmWarningDlgReset() { bmWarning() = BmWarningScript{}; }
