// Stand-in of the bar module "MoRcBar.dll": "ErrBar" asks a numbered question of the concrete
// resource library through the host's message box (recorded, answered by script). It keeps a
// record of what it was asked for as long as it stays loaded.
#include <cwchar>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "interfaces/BarCandidateList.h"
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

namespace {

// One row of a candidate list as SelectQDPosNum was handed it.
struct CandidateRow {
  std::int32_t number;
  double diameter;
  double length;
  std::wstring grade;
  std::wstring elements;
};

struct SelectQDPosNumState {
  std::deque<std::int32_t> answers;  // scripted; 0 (none chosen) when empty
  std::vector<std::vector<CandidateRow>> calls;
};

SelectQDPosNumState& selectState() {
  static SelectQDPosNumState state;
  return state;
}

}  // namespace

// Records the rows of the candidate list and answers the next scripted number (0 when none
// is scripted: nothing chosen).
MORCBAR_EXPORT std::int32_t SelectQDPosNum(HWND, QDItemsList* candidates) {
  std::vector<CandidateRow> rows;
  for (const QDItemsList* row = candidates; row != nullptr; row = row->next) {
    rows.push_back({row->number, row->diameter, row->length, row->grade != nullptr ? row->grade : L"",
                    row->elements != nullptr ? row->elements : L""});
  }
  SelectQDPosNumState& state = selectState();
  state.calls.push_back(std::move(rows));
  if (state.answers.empty()) return 0;
  const std::int32_t answer = state.answers.front();
  state.answers.pop_front();
  return answer;
}
static_assert(std::is_same_v<decltype(&SelectQDPosNum), bar_module::SelectQDPosNumProc>);

// Test-side script and record of SelectQDPosNum.
MORCBAR_EXPORT void SelectQDPosNumScriptAnswer(std::int32_t number) { selectState().answers.push_back(number); }
MORCBAR_EXPORT int SelectQDPosNumCallCount() { return static_cast<int>(selectState().calls.size()); }
MORCBAR_EXPORT int SelectQDPosNumRowCount(int call) {
  const auto& calls = selectState().calls;
  if (call < 0 || call >= static_cast<int>(calls.size())) return -1;
  return static_cast<int>(calls[static_cast<std::size_t>(call)].size());
}
// Row `row` of call `call`: true with its values (texts cut to `capacity` characters with the
// NUL), false when there is no such row.
MORCBAR_EXPORT bool SelectQDPosNumRowAt(int call, int row, std::int32_t* number, double* diameter, double* length,
                                        wchar_t* grade, wchar_t* elements, int capacity) {
  if (SelectQDPosNumRowCount(call) <= row || row < 0 || capacity < 1) return false;
  const CandidateRow& found = selectState().calls[static_cast<std::size_t>(call)][static_cast<std::size_t>(row)];
  *number = found.number;
  *diameter = found.diameter;
  *length = found.length;
  std::wcsncpy(grade, found.grade.c_str(), static_cast<std::size_t>(capacity - 1));
  grade[capacity - 1] = L'\0';
  std::wcsncpy(elements, found.elements.c_str(), static_cast<std::size_t>(capacity - 1));
  elements[capacity - 1] = L'\0';
  return true;
}
MORCBAR_EXPORT void SelectQDPosNumReset() {
  selectState().answers.clear();
  selectState().calls.clear();
}
