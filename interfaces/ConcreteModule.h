// The concrete-standard module of the product line, MoRcConcrete.dll: its file name and the
// signatures of the procedures the system binds by name. Shared by the system's callers
// (MaxBarLength, the dialog library) and by whatever module stands under that name.
#pragma once
#include <cstdint>

class CWnd;

namespace concrete_module {
constexpr const wchar_t* kFileName = L"MoRcConcrete.dll";
// ReadMaxLength(standard code, diameter in millimetres) -> maximal bar length in stored units,
// 0 for none.
using ReadMaxLengthProc = double (*)(std::int32_t standard, double diameterMillimetres);

// The shape editor of a description mask: (current mask, an empty text, 1, in-circle-or-box,
// without-reference-line, output buffer, its size in characters, the calling dialog, mode 0 for
// a description with position number or 2 for an item-less one). 1: the user confirmed; the
// buffer holds the new mask (first row, optionally a backslash and the second) and both ints
// the new flags (1 set). Any other answer: nothing changed.
using SelDescriptionMaskProc = int (*)(const wchar_t* mask, const wchar_t* emptyText, int one, int* inCircleOrBox,
                                       int* withoutRefLine, wchar_t* output, int outputSize, CWnd* dialog, int mode);
constexpr const char* kSelDescriptionMaskName = "SelDescriptionMask";
// The bar-drawing settings dialog (argument 1): edits the current bar-drawing settings of the
// settings module; the caller reads them again afterwards. The answer is not used.
using BarDrawDlgExProc = int (*)(int mode);
constexpr const char* kBarDrawDlgExName = "BarDrawDlgEx";
// The row style dialog of the bar-row description: edits the same settings. The answer is not used.
using RowDrawStyleDlgProc = int (*)();
constexpr const char* kRowDrawStyleDlgName = "RowDrawStyleDlg";
}  // namespace concrete_module
