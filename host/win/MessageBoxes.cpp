// MessageBoxW without a screen: every box is recorded with the answer it gave; answers come
// from the drawing script (through the toolkit's source), else from the answers queued by a
// test, else from the default answer.
#include <deque>
#include <functional>
#include <optional>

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

void resetMessageBoxes() {
  auto scripted = std::move(script().scripted);
  script() = MessageBoxScript();
  script().scripted = std::move(scripted);
}

}  // namespace cadhost::win

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  auto& script = cadhost::win::script();
  int answer = script.defaultAnswer;
  std::optional<int> scripted = script.scripted ? script.scripted() : std::nullopt;
  if (scripted) {
    answer = *scripted;
  } else if (!script.queued.empty()) {
    answer = script.queued.front();
    script.queued.pop_front();
  }
  // A box without a caption is titled "Error" on the platform.
  script.records.push_back({owner, text != nullptr ? text : L"", caption != nullptr ? caption : L"Error",
                            type, answer});
  return answer;
}
