// The settings module's records back at their start values, as a process of its own starts
// with them: the tool tests share one process, and a script's dialogs change the current
// settings (the row dialog writes a row style, a re-created dimension stores its options as the
// defaults of new ones), which the dimensions made afterwards take.
#pragma once
#include "interfaces/SettingsModule.h"
#include "support/LoadedModule.h"

namespace tool_tests {

inline void StartSettings() {
  const testing_support::LoadedModule settings(settings_module::kFileName);
  if (auto* reset = settings.procedure<void()>("StandInReset")) reset();
}

}  // namespace tool_tests
