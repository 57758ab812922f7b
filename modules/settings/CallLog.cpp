// The log of what the settings module was asked, one text entry per call such as
// "RozmerProNacteni(2.5,null,-1,0)", and the test-only exports that read, clear and reset it.
// The log keeps the latest calls only (at most kKeptCalls, the older half dropped when it is
// full), so that a long session, which asks the module at every label it lays out, does not
// grow it without end.
#include <cstdarg>
#include <cwchar>
#include <string>
#include <vector>

#include "StandInState.h"

namespace settings_stand_in {
namespace {

constexpr std::size_t kKeptCalls = 10000;

std::vector<std::wstring>& calls() {
  static std::vector<std::wstring> log;
  return log;
}

}  // namespace

void recordCall(const wchar_t* format, ...) {
  wchar_t entry[512];
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vswprintf(entry, sizeof entry / sizeof entry[0], format, arguments);
  va_end(arguments);
  // An entry too long for the buffer is kept cut short rather than lost.
  if (written < 0) entry[sizeof entry / sizeof entry[0] - 1] = L'\0';
  std::vector<std::wstring>& log = calls();
  if (log.size() >= kKeptCalls) log.erase(log.begin(), log.begin() + kKeptCalls / 2);
  log.emplace_back(entry);
}

}  // namespace settings_stand_in

using namespace settings_stand_in;

SETTINGS_EXPORT int StandInCallCount() { return static_cast<int>(calls().size()); }

// The entry at `index`, or null outside the log; valid until the log changes.
SETTINGS_EXPORT const wchar_t* StandInCall(int index) {
  if (index < 0 || index >= static_cast<int>(calls().size())) return nullptr;
  return calls()[static_cast<size_t>(index)].c_str();
}

SETTINGS_EXPORT void StandInClearCalls() { calls().clear(); }

// Every setting back to its default and the log emptied.
SETTINGS_EXPORT void StandInReset() {
  resetUnits();
  resetConcrete();
  resetFormwork();
  calls().clear();
}
