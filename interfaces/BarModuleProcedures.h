// The bar module of the product line and the applications that renumber bar positions: the
// dialogs of "MoRcBar.dll", "FirstFreeItem" of "MoRcBar.arx", "RenameItem" of
// "MoRcItemManager.arx", "replaceAllItems" and the folded bar schemes "droopScheme2Cut" of
// "MoRcBarSummary.arx" and the scheme settings dialog "showDlgCut" of "MoRcBarSummary.dll". Each is loaded by its bare file name for one
// call and freed after it. Shared by the system's callers (src/concrete/bar/insertion/, the
// dialog library) and the modules that stand under those names.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "interfaces/QDItemsList.h"
#include "interfaces/SchemeCutParams.h"
#include "win/WinApi.h"

class AcGePoint3d;

namespace bar_module {
constexpr const wchar_t* kFileName = L"MoRcBar.dll";
constexpr const char* kBarWarningDlgName = "BarWarningDlg";
constexpr const char* kWarningDlgName = "WarningDlg";
constexpr const char* kSelectQDPosNumName = "SelectQDPosNum";
constexpr const char* kBmWarningDlgName = "BmWarningDlg";
// The number is taken and placed bars use it: 1 move the old position to the next number,
// 17 drop the new definition, another value move the old position to the first free number.
using BarWarningDlgProc = int (*)(HWND owner, const wchar_t* numberText);
// The number is taken and no placed bar uses it: 6 or 1 erase the definition filed under it,
// another value drop the new definition.
using WarningDlgProc = int (*)(HWND owner, const wchar_t* numberText);
// The candidate sets of a variable-length bar: the chosen position number, 0 or below none.
using SelectQDPosNumProc = int (*)(HWND owner, QDItemsList* candidates);
// An equal variable-length set exists: 1 reuse it, 2 register a new set, another value cancel.
// The diameter is passed by address, in millimetres times 1000.
using BmWarningDlgProc = int (*)(HWND owner, double* diameterTimes1000, const wchar_t* grade, Adesk::Int32 number);
}  // namespace bar_module

namespace bar_application {
constexpr const wchar_t* kFileName = L"MoRcBar.arx";
constexpr const char* kFirstFreeItemName = "FirstFreeItem";
// True with the first free position number of the working drawing.
using FirstFreeItemProc = bool (*)(Adesk::Int32* number);
}  // namespace bar_application

namespace item_manager {
constexpr const wchar_t* kFileName = L"MoRcItemManager.arx";
constexpr const char* kRenameItemName = "RenameItem";
// True when the position now carries the new number and the old number is free.
using RenameItemProc = bool (*)(Adesk::Int32 oldNumber, Adesk::Int32 newNumber);
}  // namespace item_manager

namespace bar_summary_application {
constexpr const wchar_t* kFileName = L"MoRcBarSummary.arx";
constexpr const char* kReplaceAllItemsName = "replaceAllItems";
// The bar summaries that refer to the old definition refer to the new one from now on. The
// system does not use the answer.
using ReplaceAllItemsProc = bool (*)(const AcDbObjectId* newDefinition, const AcDbObjectId* oldDefinition);
constexpr const char* kDroopScheme2CutName = "droopScheme2Cut";
// Folds the bar scheme of a bar cut: (the cut, a first and a second point, the position index,
// the scheme settings, the owner of the scheme (a description or a bar-row dimension), the
// scheme id in and out). The callers do not use the answer; they link the scheme id that comes
// back to the owner.
using DroopScheme2CutProc = int (*)(const AcDbObjectId* cut, AcGePoint3d* first, AcGePoint3d* second, int index,
                                    SchemeCutParams* settings, const AcDbObjectId* owner, AcDbObjectId* schemeId);
}  // namespace bar_summary_application

namespace bar_summary_dialogs {
constexpr const wchar_t* kFileName = L"MoRcBarSummary.dll";
constexpr const char* kShowDlgCutName = "showDlgCut";
// The settings dialog of the bar scheme, owned by the calling dialog's window: edits the
// settings in place. The answer is not used.
using ShowDlgCutProc = int (*)(SchemeCutParams* settings, HWND parent);
}  // namespace bar_summary_dialogs
