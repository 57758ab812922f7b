// The bar-table application of the product line, MoShBarTable.arx: its file name and the one
// procedure the system calls, only while the application is already loaded. Shared by the
// system's caller (ChangeIdFreeLenTbl) and by whatever module stands under that name.
#pragma once
#include "base/AcDbObjectId.h"

namespace bar_table_module {
constexpr const wchar_t* kFileName = L"MoShBarTable.arx";
constexpr const char* kChangeIdFreeLenTblName = "changeIdFreeLenTbl";
// changeIdFreeLenTbl(old bar-definition id, new bar-definition id), both by address: the
// table of free lengths follows a placed bar to its new definition. The integer answer is
// the module's own; the system passes it back unread.
using ChangeIdFreeLenTblProc = int (*)(const AcDbObjectId* oldDefinition, const AcDbObjectId* newDefinition);
}  // namespace bar_table_module
