// Answers of the product line's stand-in procedures by procedure name: the drawing script's
// answer items first (through the toolkit's source), then the answers a test queued.
#include <deque>
#include <map>
#include <string>

#include "win/WinHost.h"
#include "win/detail/ResetState.h"

namespace cadhost::win {
namespace {

struct StandInAnswers {
  std::function<std::optional<StandInAnswer>(std::string_view)> scripted;
  std::map<std::string, std::deque<StandInAnswer>, std::less<>> queued;
};

// Never destroyed: a stand-in unloaded while the process ends may still ask.
StandInAnswers& answers() {
  static StandInAnswers* instance = new StandInAnswers();
  return *instance;
}

}  // namespace

void queueStandInAnswer(std::string_view procedure, StandInAnswer answer) {
  answers().queued[std::string(procedure)].push_back(std::move(answer));
}

std::optional<StandInAnswer> takeStandInAnswer(std::string_view procedure) {
  if (answers().scripted) {
    if (std::optional<StandInAnswer> scripted = answers().scripted(procedure)) return scripted;
  }
  const auto found = answers().queued.find(procedure);
  if (found == answers().queued.end() || found->second.empty()) return std::nullopt;
  StandInAnswer answer = std::move(found->second.front());
  found->second.pop_front();
  return answer;
}

void setScriptedStandInAnswers(std::function<std::optional<StandInAnswer>(std::string_view)> source) {
  answers().scripted = std::move(source);
}

void resetStandInAnswers() { answers().queued.clear(); }

}  // namespace cadhost::win
