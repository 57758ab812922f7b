// The system's process-wide state (work records, caches of the last operation, lists kept
// between commands) and the one reset that puts all of it back as it was when the library
// was loaded. Each holder of such state registers its own reset here once, when the library
// is loaded; the test fixtures call ResetProcessState() before every case.
#pragma once

// A reset of one holder of process-wide state; `name` says which (for diagnostics).
using ProcessStateReset = void (*)();

// Adds a reset; resets run in the order they were registered. A null reset is ignored.
void RegisterProcessStateReset(const char* name, ProcessStateReset reset);

// Runs every registered reset, in registration order.
void ResetProcessState();

// The names of the registered resets, in order (for diagnostics and tests).
int ProcessStateResetCount();
const char* ProcessStateResetName(int index);

// Registers a reset when a namespace-scope object of this type is made (at library load):
//   const ProcessStateRegistration kRegistration("GlobalStruct", &ResetGlobalStruct);
struct ProcessStateRegistration {
  ProcessStateRegistration(const char* name, ProcessStateReset reset) { RegisterProcessStateReset(name, reset); }
};
