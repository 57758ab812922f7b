// The symbol tables of a DXF file's TABLES section in the order they are written, each by its
// root in the database and its runtime classes. A table's name in the file is the DXF name of
// its records' class.
#pragma once
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "db/AcDbRegAppTable.h"
#include "db/AcDbSymbolTables.h"
#include "db/file/detail/DrawingFileAccess.h"

namespace cadhost::db::file::detail {

struct DxfTable {
  AcDbDrawingFileAccess::Root root;
  AcRxClass* (*tableClass)();
  AcRxClass* (*recordClass)();
};

inline constexpr DxfTable kDxfTables[] = {
    {AcDbDrawingFileAccess::Root::kViewportTable, &AcDbViewportTable::desc, &AcDbViewportTableRecord::desc},
    {AcDbDrawingFileAccess::Root::kLinetypeTable, &AcDbLinetypeTable::desc, &AcDbLinetypeTableRecord::desc},
    {AcDbDrawingFileAccess::Root::kLayerTable, &AcDbLayerTable::desc, &AcDbLayerTableRecord::desc},
    {AcDbDrawingFileAccess::Root::kTextStyleTable, &AcDbTextStyleTable::desc, &AcDbTextStyleTableRecord::desc},
    {AcDbDrawingFileAccess::Root::kRegAppTable, &AcDbRegAppTable::desc, &AcDbRegAppTableRecord::desc},
    {AcDbDrawingFileAccess::Root::kBlockTable, &AcDbBlockTable::desc, &AcDbBlockTableRecord::desc},
};

// A code-0 value that would end or begin a table, a section or the file where it stood: a
// table kept whole holds none after its own 0 TABLE (it ends at its 0 ENDTAB).
inline bool isDxfTableBoundary(int code, std::string_view value) {
  constexpr std::array<std::string_view, 5> kBoundaries{"TABLE", "ENDTAB", "SECTION", "ENDSEC", "EOF"};
  return code == 0 && std::find(kBoundaries.begin(), kBoundaries.end(), value) != kBoundaries.end();
}

// The live records of a table in the order a DXF save writes them (what a proxy-graphics layer
// or linetype index counts); a table open for write elsewhere is read through a notify open.
inline std::vector<AcDbObjectId> liveTableRecords(AcDbObjectId tableId) {
  std::vector<AcDbObjectId> ids;
  AcDbSymbolTable* table = nullptr;
  if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) {
    if (acdbOpenObject(table, tableId, AcDb::kForNotify) != Acad::eOk) return ids;
  }
  AcDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) == Acad::eOk) {
    for (it->start(); !it->done(); it->step()) {
      AcDbObjectId id;
      it->getRecordId(id);
      ids.push_back(id);
    }
    delete it;
  }
  table->close();
  return ids;
}

}  // namespace cadhost::db::file::detail
