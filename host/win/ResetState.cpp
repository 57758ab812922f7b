// Returns the Windows subset's scripts, injections and records to the start state.
#include "win/WinHost.h"
#include "win/detail/ResetState.h"

namespace cadhost::win {

void resetScriptsAndRecords() {
  resetInjections();
  clearLoadAttempts();
  resetMessageBoxes();
  resetStandInAnswers();
  resetCodePageSetting();
  setApplicationFolder({});
}

}  // namespace cadhost::win
