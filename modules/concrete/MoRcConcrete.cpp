// Stand-in of the concrete-standard module MoRcConcrete.dll: ReadMaxLength, the greatest length
// of a bar by its diameter; the three dialogs the dialog library calls (SelDescriptionMask,
// BarDrawDlgEx, RowDrawStyleDlg), answered by the drawing script ("::answer SelDescriptionMask
// 1 ..."), else from answers queued per procedure; and a record of
// every call for tests (StandInCallCount, StandInCall, StandInClearCalls; kept while the
// module stays loaded).
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "interfaces/ConcreteModule.h"
#include "interfaces/SettingsModule.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

#define CONCRETE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct MaxLength {
  double diameter;  // millimetres
  double length;    // metres, the stored unit of lengths
};

// Stock lengths of bars by nominal diameter; the same for every concrete standard.
constexpr MaxLength kMaxLengths[] = {
    {6.0, 12.0},  {8.0, 12.0},  {10.0, 12.0}, {12.0, 12.0}, {14.0, 14.0}, {16.0, 14.0},
    {18.0, 15.0}, {20.0, 15.0}, {22.0, 15.0}, {25.0, 15.0}, {28.0, 15.0}, {32.0, 15.0},
};
constexpr double kDiameterTolerance = 1e-6;

std::vector<std::wstring>& calls() {
  static std::vector<std::wstring> instance;
  return instance;
}

// One answer of a dialog: its result and the values it hands back.
struct Answer {
  int result = 0;
  std::vector<std::wstring> values;
};

std::map<std::string, std::deque<Answer>>& answers() {
  static std::map<std::string, std::deque<Answer>> instance;
  return instance;
}

// The drawing script's answer for the procedure (through the host), else the next answer queued
// here; none (the dialog's default) when both are empty.
bool takeAnswer(const char* procedure, Answer& answer) {
  if (std::optional<cadhost::win::StandInAnswer> scripted = cadhost::win::takeStandInAnswer(procedure)) {
    answer.result = scripted->result;
    answer.values = std::move(scripted->values);
    return true;
  }
  std::deque<Answer>& queue = answers()[procedure];
  if (queue.empty()) return false;
  answer = std::move(queue.front());
  queue.pop_front();
  return true;
}

std::wstring textOrNull(const wchar_t* text) { return text != nullptr ? L"\"" + std::wstring(text) + L"\"" : L"(null)"; }
std::wstring numberOrNull(const int* value) { return value != nullptr ? std::to_wstring(*value) : L"(null)"; }

// A value of an answer as an integer; 0 when it is missing.
int numberValue(const Answer& answer, std::size_t index) {
  return index < answer.values.size() ? static_cast<int>(std::wcstol(answer.values[index].c_str(), nullptr, 10)) : 0;
}

// A settings dialog confirmed with a row style: the current bar-drawing settings of the
// settings module take it. Nothing without an answer or without the settings module.
int editRowStyle(const char* procedure) {
  Answer answer;
  if (!takeAnswer(procedure, answer) || answer.result != 1 || answer.values.empty()) return 0;
  HMODULE settings = LoadLibraryW(settings_module::kFileName);
  if (settings == nullptr) return 0;
  auto barDraw = reinterpret_cast<settings_module::DataBarDrawProc>(GetProcAddress(settings, "getDataBarDraw"));
  FQDataBarDraw* record = barDraw != nullptr ? barDraw() : nullptr;
  if (record != nullptr) record->rowStyle = numberValue(answer, 0);
  FreeLibrary(settings);
  return record != nullptr ? 1 : 0;
}

}  // namespace

// The greatest length of a bar of that diameter (millimetres) under the concrete standard, in
// metres; 0 (no limit known) for a diameter the table lacks or a negative standard code.
CONCRETE_EXPORT double ReadMaxLength(int standard, double diameter) {
  calls().push_back(L"ReadMaxLength(" + std::to_wstring(standard) + L", " + std::to_wstring(diameter) + L")");
  if (standard < 0) return 0.0;
  for (const MaxLength& entry : kMaxLengths) {
    if (std::fabs(entry.diameter - diameter) <= kDiameterTolerance) return entry.length;
  }
  return 0.0;
}

// The type the system binds it with.
static_assert(std::is_same_v<decltype(&ReadMaxLength), concrete_module::ReadMaxLengthProc>);

CONCRETE_EXPORT int StandInCallCount() { return static_cast<int>(calls().size()); }

// The call at `index` as text ("ReadMaxLength(0, 12.000000)"); null out of range.
CONCRETE_EXPORT const wchar_t* StandInCall(int index) {
  if (index < 0 || index >= StandInCallCount()) return nullptr;
  return calls()[static_cast<std::size_t>(index)].c_str();
}

CONCRETE_EXPORT void StandInClearCalls() { calls().clear(); }

// The shape editor of a description mask, recorded as
// "SelDescriptionMask("mask", "", 1, inCircleOrBox, withoutRefLine, 300, mode)". A queued
// answer 1 with the values (mask, inCircleOrBox, withoutRefLine) writes the mask into the
// buffer (cut to its size) and both flags; any other answer, or none (0), changes nothing.
CONCRETE_EXPORT int SelDescriptionMask(const wchar_t* mask, const wchar_t* emptyText, int one, int* inCircleOrBox,
                                       int* withoutRefLine, wchar_t* output, int outputSize, CWnd* /*dialog*/,
                                       int mode) {
  calls().push_back(L"SelDescriptionMask(" + textOrNull(mask) + L", " + textOrNull(emptyText) + L", " +
                    std::to_wstring(one) + L", " + numberOrNull(inCircleOrBox) + L", " +
                    numberOrNull(withoutRefLine) + L", " + std::to_wstring(outputSize) + L", " +
                    std::to_wstring(mode) + L")");
  Answer answer;
  if (!takeAnswer(concrete_module::kSelDescriptionMaskName, answer)) return 0;
  if (answer.result != 1) return answer.result;
  if (output != nullptr && outputSize > 0) {
    const std::wstring text = answer.values.empty() ? std::wstring() : answer.values[0];
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(outputSize - 1));
    std::wmemcpy(output, text.data(), length);
    output[length] = L'\0';
  }
  if (inCircleOrBox != nullptr) *inCircleOrBox = numberValue(answer, 1);
  if (withoutRefLine != nullptr) *withoutRefLine = numberValue(answer, 2);
  return 1;
}
static_assert(std::is_same_v<decltype(&SelDescriptionMask), concrete_module::SelDescriptionMaskProc>);

// The bar-drawing settings dialog, recorded as "BarDrawDlgEx(1)". A queued answer 1 with a row
// style makes it the current settings' row style; otherwise nothing changes.
CONCRETE_EXPORT int BarDrawDlgEx(int mode) {
  calls().push_back(L"BarDrawDlgEx(" + std::to_wstring(mode) + L")");
  return editRowStyle(concrete_module::kBarDrawDlgExName);
}
static_assert(std::is_same_v<decltype(&BarDrawDlgEx), concrete_module::BarDrawDlgExProc>);

// The row style dialog, recorded as "RowDrawStyleDlg()"; answered as BarDrawDlgEx.
CONCRETE_EXPORT int RowDrawStyleDlg() {
  calls().push_back(L"RowDrawStyleDlg()");
  return editRowStyle(concrete_module::kRowDrawStyleDlgName);
}
static_assert(std::is_same_v<decltype(&RowDrawStyleDlg), concrete_module::RowDrawStyleDlgProc>);

// Test side: queues the next answer of a dialog ("SelDescriptionMask", "BarDrawDlgEx",
// "RowDrawStyleDlg"): its result and `count` values; answers are given in the order queued.
CONCRETE_EXPORT void StandInQueueAnswer(const char* procedure, int result, const wchar_t* const* values, int count) {
  if (procedure == nullptr) return;
  Answer answer;
  answer.result = result;
  for (int i = 0; values != nullptr && i < count; ++i) answer.values.emplace_back(values[i] != nullptr ? values[i] : L"");
  answers()[procedure].push_back(std::move(answer));
}

// Test side: forgets every queued answer.
CONCRETE_EXPORT void StandInClearAnswers() { answers().clear(); }
