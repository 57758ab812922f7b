// The characters a drawn text stands for: the length limit and, unless raw, the %% control
// codes (%%d degree, %%p plus/minus, %%c diameter, %%% percent, %%nnn a character by
// code; %%u and %%o toggles that stand for nothing). Shared by measuring and display.
#pragma once
#include <string>

#include "base/AdeskTypes.h"

namespace cadhost::gi {
// len -1: up to the terminator; otherwise at most len characters. A null text is empty.
std::wstring interpretTextCodes(const ACHAR* text, int len, bool raw);
}  // namespace cadhost::gi
