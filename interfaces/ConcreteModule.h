// The concrete-standard module of the product line, MoRcConcrete.dll: its file name and the
// signature of the procedure the system binds by name. Shared by the system's caller
// (MaxBarLength) and by whatever module stands under that name.
#pragma once
#include <cstdint>

namespace concrete_module {
constexpr const wchar_t* kFileName = L"MoRcConcrete.dll";
// ReadMaxLength(standard code, diameter in millimetres) -> maximal bar length in stored units,
// 0 for none.
using ReadMaxLengthProc = double (*)(std::int32_t standard, double diameterMillimetres);
}  // namespace concrete_module
