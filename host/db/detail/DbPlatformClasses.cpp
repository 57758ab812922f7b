// The database's runtime classes in the class dictionary: abstract bases without a
// pseudo-constructor, concrete classes with one and with their DXF names.
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbXrecord.h"
#include "rx/detail/PlatformClasses.h"

namespace {

using cadhost::rx::PlatformClassRegistrar;

// Describes the database's runtime classes in a table whose entries are constructed during static
// initialisation, so no explicit call here starts it. Each row gives a class and its parent by
// name, and a concrete class adds the address of its own instantiation of this template, which
// makes a default-constructed object on the heap and hands it back as a raw pointer.
template <typename T>
AcRxObject* construct() {
  // The conversion to AcRxObject* gives every instantiation one signature, so all fit the same
  // column; an abstract T does not compile here.
  return new T();
}

// Rows are constructed from top to bottom, and a parent listed here stands above its children;
// keep that order when adding a class. A null constructor goes with a null DXF name. The six
// concrete tables share "TABLE", so that name alone cannot tell a layer table from a linetype
// table, while each constructible record class has its own.
const PlatformClassRegistrar kDbClasses[] = {
    PlatformClassRegistrar({L"AcDbDatabase", L"AcRxObject", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcDbObject", L"AcRxObject", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcDbEntity", L"AcDbObject", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcDbDictionary", L"AcDbObject", &construct<AcDbDictionary>, L"DICTIONARY"}),
    PlatformClassRegistrar({L"AcDbXrecord", L"AcDbObject", &construct<AcDbXrecord>, L"XRECORD"}),
    PlatformClassRegistrar({L"AcDbSymbolTable", L"AcDbObject", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcDbBlockTable", L"AcDbSymbolTable", &construct<AcDbBlockTable>, L"TABLE"}),
    PlatformClassRegistrar({L"AcDbLayerTable", L"AcDbSymbolTable", &construct<AcDbLayerTable>, L"TABLE"}),
    PlatformClassRegistrar({L"AcDbTextStyleTable", L"AcDbSymbolTable", &construct<AcDbTextStyleTable>, L"TABLE"}),
    PlatformClassRegistrar({L"AcDbLinetypeTable", L"AcDbSymbolTable", &construct<AcDbLinetypeTable>, L"TABLE"}),
    PlatformClassRegistrar({L"AcDbViewportTable", L"AcDbSymbolTable", &construct<AcDbViewportTable>, L"TABLE"}),
    PlatformClassRegistrar({L"AcDbRegAppTable", L"AcDbSymbolTable", &construct<AcDbRegAppTable>, L"TABLE"}),
    PlatformClassRegistrar({L"AcDbSymbolTableRecord", L"AcDbObject", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcDbBlockTableRecord", L"AcDbSymbolTableRecord", &construct<AcDbBlockTableRecord>,
                            L"BLOCK_RECORD"}),
    PlatformClassRegistrar({L"AcDbLayerTableRecord", L"AcDbSymbolTableRecord", &construct<AcDbLayerTableRecord>,
                            L"LAYER"}),
    PlatformClassRegistrar({L"AcDbTextStyleTableRecord", L"AcDbSymbolTableRecord",
                            &construct<AcDbTextStyleTableRecord>, L"STYLE"}),
    PlatformClassRegistrar({L"AcDbLinetypeTableRecord", L"AcDbSymbolTableRecord", &construct<AcDbLinetypeTableRecord>,
                            L"LTYPE"}),
    PlatformClassRegistrar({L"AcDbRegAppTableRecord", L"AcDbSymbolTableRecord", &construct<AcDbRegAppTableRecord>,
                            L"APPID"}),
    PlatformClassRegistrar({L"AcDbAbstractViewTableRecord", L"AcDbSymbolTableRecord", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcDbViewportTableRecord", L"AcDbAbstractViewTableRecord",
                            &construct<AcDbViewportTableRecord>, L"VPORT"}),
};

}  // namespace
