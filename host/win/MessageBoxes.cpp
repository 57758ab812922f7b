// MessageBoxW without a screen: every box is recorded with the answer it gave; answers come
// from the drawing script (through the toolkit's source), else from the answers queued by a
// test, else from the default answer.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "win/WinApi.h"
#include "win/WinHost.h"
#include "win/detail/ResetState.h"

namespace cadhost::win {
namespace {

struct MessageBoxScript {
  std::function<std::optional<int>()> scripted;  // kept across resets: the toolkit installs it once
  std::deque<int> queued;
  int defaultAnswer = IDOK;
  std::vector<MessageBoxRecord> records;
  std::function<void(const MessageBoxRecord&)> listener;
};

// Never destroyed, so that boxes shown while the process ends are still answered.
MessageBoxScript& script() {
  static MessageBoxScript* instance = new MessageBoxScript();
  return *instance;
}

}  // namespace

void queueMessageBoxAnswer(int answer) { script().queued.push_back(answer); }
void setDefaultMessageBoxAnswer(int answer) { script().defaultAnswer = answer; }
const std::vector<MessageBoxRecord>& recordedMessageBoxes() { return script().records; }
void clearRecordedMessageBoxes() { script().records.clear(); }

void setScriptedMessageBoxAnswers(std::function<std::optional<int>()> source) {
  script().scripted = std::move(source);
}

void setMessageBoxListener(std::function<void(const MessageBoxRecord&)> listener) {
  script().listener = std::move(listener);
}

std::wstring messageBoxAnswerName(int answer) {
  switch (answer) {
    case IDOK:
      return L"ok";
    case IDCANCEL:
      return L"cancel";
    case IDYES:
      return L"yes";
    case IDNO:
      return L"no";
    default:
      return std::to_wstring(answer);
  }
}

void resetMessageBoxes() {
  auto scripted = std::move(script().scripted);
  auto listener = std::move(script().listener);
  script() = MessageBoxScript();
  script().scripted = std::move(scripted);
  script().listener = std::move(listener);
}

}  // namespace cadhost::win

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  auto& script = cadhost::win::script();
  int answer = script.defaultAnswer;
  bool defaulted = false;
  std::optional<int> scripted = script.scripted ? script.scripted() : std::nullopt;
  if (scripted) {
    answer = *scripted;
  } else if (!script.queued.empty()) {
    answer = script.queued.front();
    script.queued.pop_front();
  } else {
    defaulted = true;
  }
  // A box without a caption is titled "Error" on the platform.
  script.records.push_back({owner, text != nullptr ? text : L"", caption != nullptr ? caption : L"Error",
                            type, answer, defaulted});
  if (script.listener) script.listener(script.records.back());
  return answer;
}
