// Stand-in of the bar-summary dialog library MoRcBarSummary.dll: "showDlgCut", the settings
// dialog of a bar scheme, answered by the drawing script ("::answer showDlgCut 1 Height=0.003"),
// else from answers queued per procedure, and recorded with the
// settings it was given (kept while the module stays loaded).
#include <algorithm>
#include <cwchar>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "interfaces/BarModuleProcedures.h"
#include "interfaces/SchemeCutParams.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

#define SUMMARY_DIALOGS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Answer {
  int result = 0;
  std::vector<std::wstring> values;
};

struct DialogCall {
  HWND parent;
  std::wstring text;
};

struct DialogState {
  std::map<std::string, std::deque<Answer>> answers;  // by procedure name
  std::vector<DialogCall> calls;
};

DialogState& state() {
  static DialogState instance;
  return instance;
}

std::wstring decimal(double value) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.6f", value);
  return buffer;
}

// The settings as the call records them: style, height, width factor, gap factor, colour
// number, RGB colour, diameter flag, segment flag.
std::wstring settingsText(const SchemeCutParams* settings) {
  if (settings == nullptr) return L"(null)";
  std::wstring style(settings->SegTStyle, wcsnlen(settings->SegTStyle, SchemeCutParams::kStyleCapacity));
  return style + L", " + decimal(settings->Height) + L", " + decimal(settings->WFactor) + L", " +
         decimal(settings->GapFactor) + L", " + std::to_wstring(settings->ColACAD) + L", " +
         std::to_wstring(settings->ColRGB) + L", " + std::to_wstring(settings->DrawDiam) + L", " +
         std::to_wstring(settings->DescSeg);
}

// One edit "Field=value" of a confirmed dialog; an unknown field is passed over.
void applyEdit(SchemeCutParams& settings, const std::wstring& edit) {
  const std::size_t equals = edit.find(L'=');
  if (equals == std::wstring::npos) return;
  const std::wstring field = edit.substr(0, equals);
  const std::wstring value = edit.substr(equals + 1);
  const double number = std::wcstod(value.c_str(), nullptr);
  const auto whole = static_cast<Adesk::Int32>(std::wcstol(value.c_str(), nullptr, 10));
  if (field == L"SegTStyle") {
    const std::size_t length = std::min(value.size(), static_cast<std::size_t>(SchemeCutParams::kStyleCapacity - 1));
    std::wmemset(settings.SegTStyle, L'\0', SchemeCutParams::kStyleCapacity);
    std::wmemcpy(settings.SegTStyle, value.data(), length);
  } else if (field == L"Height") {
    settings.Height = number;
  } else if (field == L"WFactor") {
    settings.WFactor = number;
  } else if (field == L"GapFactor") {
    settings.GapFactor = number;
  } else if (field == L"ColACAD") {
    settings.ColACAD = whole;
  } else if (field == L"ColRGB") {
    settings.ColRGB = whole;
  } else if (field == L"DrawDiam") {
    settings.DrawDiam = whole;
  } else if (field == L"DescSeg") {
    settings.DescSeg = whole;
  }
}

}  // namespace

// Recorded as "showDlgCut(STANDARD, 0.002000, 1.000000, 0.400000, 0, 0, 1, 1)" with its parent.
// A queued answer 1 applies its values ("Height=0.003", "SegTStyle=ISO", ...) to the settings
// in place and answers 1; any other answer, or none (0, cancelled), changes nothing.
SUMMARY_DIALOGS_EXPORT int showDlgCut(SchemeCutParams* settings, HWND parent) {
  state().calls.push_back({parent, L"showDlgCut(" + settingsText(settings) + L")"});
  Answer answer;
  if (std::optional<cadhost::win::StandInAnswer> scripted =
          cadhost::win::takeStandInAnswer(bar_summary_dialogs::kShowDlgCutName)) {
    answer.result = scripted->result;
    answer.values = std::move(scripted->values);
  } else {
    std::deque<Answer>& queue = state().answers[bar_summary_dialogs::kShowDlgCutName];
    if (queue.empty()) return 0;
    answer = std::move(queue.front());
    queue.pop_front();
  }
  if (answer.result != 1 || settings == nullptr) return answer.result;
  for (const std::wstring& edit : answer.values) applyEdit(*settings, edit);
  return 1;
}
static_assert(std::is_same_v<decltype(&showDlgCut), bar_summary_dialogs::ShowDlgCutProc>);

// Test side: queues the next answer of a dialog ("showDlgCut"): its result and `count` values.
SUMMARY_DIALOGS_EXPORT void StandInQueueAnswer(const char* procedure, int result, const wchar_t* const* values,
                                               int count) {
  if (procedure == nullptr) return;
  Answer answer;
  answer.result = result;
  for (int i = 0; values != nullptr && i < count; ++i) answer.values.emplace_back(values[i] != nullptr ? values[i] : L"");
  state().answers[procedure].push_back(std::move(answer));
}

// Test side: the dialog calls since the module was loaded or reset.
SUMMARY_DIALOGS_EXPORT int StandInCallCount() { return static_cast<int>(state().calls.size()); }

// Test side: the call at `index` as text, with its parent window; null out of range.
SUMMARY_DIALOGS_EXPORT const wchar_t* StandInCall(int index, HWND* parent) {
  if (index < 0 || index >= StandInCallCount()) return nullptr;
  const DialogCall& call = state().calls[static_cast<std::size_t>(index)];
  if (parent != nullptr) *parent = call.parent;
  return call.text.c_str();
}

// Test side: forgets the recorded calls and every queued answer.
SUMMARY_DIALOGS_EXPORT void StandInReset() {
  state().calls.clear();
  state().answers.clear();
}
