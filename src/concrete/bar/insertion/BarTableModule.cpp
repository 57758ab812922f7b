// The bar-table call: a lookup among the loaded modules, never a load.
#include "concrete/bar/insertion/BarTableModule.h"

#include "interfaces/BarTableProcedures.h"
#include "win/WinApi.h"

int ChangeIdFreeLenTbl(AcDbObjectId oldDefinition, AcDbObjectId newDefinition) {
  const HMODULE module = GetModuleHandleW(bar_table_module::kFileName);
  if (module == nullptr) return 0;
  const auto change = reinterpret_cast<bar_table_module::ChangeIdFreeLenTblProc>(
      GetProcAddress(module, bar_table_module::kChangeIdFreeLenTblName));
  if (change == nullptr) return 0;
  return change(&oldDefinition, &newDefinition);
}
