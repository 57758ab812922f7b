// Stand-ins of the four dialogs of "MoRcBar.dll" that the bar library asks: each answers a
// drawing script's answer for it ("::answer BarWarningDlg 1", through the host), else the next
// answer queued for it by a test (0 when its queue is empty), and records what it was given, as
// long as the module stays loaded.
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "interfaces/BarModuleProcedures.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

#define MORCBAR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct DialogCall {
  HWND owner;
  std::wstring text;  // "Procedure(arguments)"
};

struct DialogState {
  std::map<std::string, std::deque<int>> answers;  // by procedure name
  std::vector<DialogCall> calls;
};

DialogState& state() {
  static DialogState instance;
  return instance;
}

int answerOf(const char* procedure) {
  if (const std::optional<cadhost::win::StandInAnswer> scripted = cadhost::win::takeStandInAnswer(procedure)) {
    return scripted->result;
  }
  std::deque<int>& queue = state().answers[procedure];
  if (queue.empty()) return 0;
  const int answer = queue.front();
  queue.pop_front();
  return answer;
}

std::wstring textOrNull(const wchar_t* text) { return text != nullptr ? text : L"(null)"; }

// A double as "%.6f" would write it.
std::wstring decimalText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

int answerCall(HWND owner, const char* procedure, std::wstring arguments) {
  state().calls.push_back({owner, std::wstring(procedure, procedure + std::char_traits<char>::length(procedure)) +
                                      L"(" + arguments + L")"});
  return answerOf(procedure);
}

}  // namespace

// Recorded as "BarWarningDlg(12)".
MORCBAR_EXPORT int BarWarningDlg(HWND owner, const wchar_t* numberText) {
  return answerCall(owner, bar_module::kBarWarningDlgName, textOrNull(numberText));
}
static_assert(std::is_same_v<decltype(&BarWarningDlg), bar_module::BarWarningDlgProc>);

// Recorded as "WarningDlg(12)".
MORCBAR_EXPORT int WarningDlg(HWND owner, const wchar_t* numberText) {
  return answerCall(owner, bar_module::kWarningDlgName, textOrNull(numberText));
}
static_assert(std::is_same_v<decltype(&WarningDlg), bar_module::WarningDlgProc>);

// Recorded with one "[number, diameter, length, grade, elements]" per row of the list, e.g.
// "SelectQDPosNum([4, 12.000000, 1000.000000, B500, Wall][12, 12.000000, 0.000000, B500, Wall, ...])".
MORCBAR_EXPORT int SelectQDPosNum(HWND owner, QDItemsList* candidates) {
  std::wstring rows;
  for (const QDItemsList* row = candidates; row != nullptr; row = row->next) {
    rows += L"[" + std::to_wstring(row->number) + L", " + decimalText(row->diameter) + L", " +
            decimalText(row->length) + L", " + textOrNull(row->grade) + L", " + textOrNull(row->elements) + L"]";
  }
  return answerCall(owner, bar_module::kSelectQDPosNumName, rows);
}
static_assert(std::is_same_v<decltype(&SelectQDPosNum), bar_module::SelectQDPosNumProc>);

// Recorded as "BmWarningDlg(12000.000000, B500, 7)" (the diameter as given, times 1000).
MORCBAR_EXPORT int BmWarningDlg(HWND owner, double* diameterTimes1000, const wchar_t* grade, Adesk::Int32 number) {
  const std::wstring diameter = diameterTimes1000 != nullptr ? decimalText(*diameterTimes1000) : L"(null)";
  return answerCall(owner, bar_module::kBmWarningDlgName,
                    diameter + L", " + textOrNull(grade) + L", " + std::to_wstring(number));
}
static_assert(std::is_same_v<decltype(&BmWarningDlg), bar_module::BmWarningDlgProc>);

// Test side: queues the next answer of a dialog ("BarWarningDlg", "WarningDlg",
// "SelectQDPosNum", "BmWarningDlg"); answers are given in the order queued.
MORCBAR_EXPORT void StandInBarQueueAnswer(const char* procedure, int answer) {
  if (procedure != nullptr) state().answers[procedure].push_back(answer);
}

// The dialog calls since the module was loaded or the record cleared.
MORCBAR_EXPORT int StandInBarDialogCallCount() { return static_cast<int>(state().calls.size()); }

// The call at `index` as text, with its owner window; null out of range.
MORCBAR_EXPORT const wchar_t* StandInBarDialogCall(int index, HWND* owner) {
  if (index < 0 || index >= StandInBarDialogCallCount()) return nullptr;
  const DialogCall& call = state().calls[static_cast<std::size_t>(index)];
  if (owner != nullptr) *owner = call.owner;
  return call.text.c_str();
}

// Forgets the recorded calls and every queued answer.
MORCBAR_EXPORT void StandInBarDialogReset() {
  state().calls.clear();
  state().answers.clear();
}
