// Stand-in of the product line's bar application "MoRcBar.arx": "FirstFreeItem" answers the
// first free position number of the working drawing (the first gap of "ITEMS", else the last
// number + 1, 1 for an empty list). A test can queue failures, and reads the answers given
// while the module stays loaded.
#include <type_traits>
#include <vector>

#include "concrete/bar/numbering/ItemNumberList.h"
#include "interfaces/BarModuleProcedures.h"

#define MORCBAR_APP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct State {
  int queuedFailures = 0;
  std::vector<Adesk::Int32> answers;  // one per call; -1 for a call that answered false
};

State& state() {
  static State instance;
  return instance;
}

bool firstFree(Adesk::Int32& number) {
  ItemNumberList numbers;
  Adesk::Int32 start = -1;
  Adesk::Int32 length = -1;
  if (numbers.firstGap(start, length) == 0 && start > 0) {
    number = start;
    return true;
  }
  Adesk::Int32 last = 0;
  const int status = numbers.lastNumber(last);
  if (status == 0) {
    number = last + 1;
    return true;
  }
  if (status == 151) {  // an empty list
    number = 1;
    return true;
  }
  return false;
}

}  // namespace

MORCBAR_APP_EXPORT bool FirstFreeItem(Adesk::Int32* number) {
  Adesk::Int32 found = 0;
  bool answered = false;
  if (state().queuedFailures > 0) {
    --state().queuedFailures;
  } else if (number != nullptr) {
    answered = firstFree(found);
  }
  if (answered) *number = found;
  state().answers.push_back(answered ? found : -1);
  return answered;
}
static_assert(std::is_same_v<decltype(&FirstFreeItem), bar_application::FirstFreeItemProc>);

// Test side: the next call answers false without looking.
MORCBAR_APP_EXPORT void StandInFirstFreeItemQueueFailure() { ++state().queuedFailures; }

// The answers given: the number, or -1 for false.
MORCBAR_APP_EXPORT int StandInFirstFreeItemCallCount() { return static_cast<int>(state().answers.size()); }
MORCBAR_APP_EXPORT Adesk::Int32 StandInFirstFreeItemAnswer(int index) {
  if (index < 0 || index >= StandInFirstFreeItemCallCount()) return -1;
  return state().answers[static_cast<std::size_t>(index)];
}

MORCBAR_APP_EXPORT void StandInFirstFreeItemReset() { state() = State{}; }
