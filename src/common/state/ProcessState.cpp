// The registry of process-wide state resets.
#include "common/state/ProcessState.h"

#include <vector>

namespace {

struct Entry {
  const char* name;
  ProcessStateReset reset;
};

// Made on first use, so that registrations from any translation unit's static objects find
// it whatever the order of their initialisation.
std::vector<Entry>& entries() {
  static std::vector<Entry> registered;
  return registered;
}

}  // namespace

void RegisterProcessStateReset(const char* name, ProcessStateReset reset) {
  if (reset == nullptr) return;
  entries().push_back({name != nullptr ? name : "", reset});
}

void ResetProcessState() {
  for (const Entry& entry : entries()) entry.reset();
}

int ProcessStateResetCount() { return static_cast<int>(entries().size()); }

const char* ProcessStateResetName(int index) {
  if (index < 0 || index >= ProcessStateResetCount()) return nullptr;
  return entries()[static_cast<std::size_t>(index)].name;
}
