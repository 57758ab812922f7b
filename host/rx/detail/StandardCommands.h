// The host's own commands in the command stack.
#pragma once
#include "base/AdeskTypes.h"

class AcEdCommandStack;

namespace cadhost::rx {
inline constexpr const ACHAR* kStandardCommandGroup = L"ACAD_MAIN";
void registerStandardCommands(AcEdCommandStack& stack);
}  // namespace cadhost::rx
