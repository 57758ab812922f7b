// The companion cut-view application, MoRcCutView.arx: its file name and the export the system
// calls, only while the application is loaded already. Shared by the system's caller
// (UngetObjectDocData) and by the module that stands under that name.
#pragma once
#include <cstdint>

#include "base/AdeskTypes.h"

namespace cut_view_module {
constexpr const wchar_t* kFileName = L"MoRcCutView.arx";
constexpr const char* kUngetObjectDocDataName = "morcUngetObjectDocData";
// morcUngetObjectDocData(pointer, pointer-sized value): what the module does with them is its
// own affair; the system passes both through and hands back the answer.
using UngetObjectDocDataProc = Adesk::Int32 (*)(void* data, std::intptr_t value);
}  // namespace cut_view_module
