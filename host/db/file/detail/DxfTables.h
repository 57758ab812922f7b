// The symbol tables of a DXF file's TABLES section in the order they are written, each by its
// root in the database and its runtime classes. A table's name in the file is the DXF name of
// its records' class.
#pragma once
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

}  // namespace cadhost::db::file::detail
