// Records without subclass markers (DXF R12 and the programs that write its form): the
// markers their groups belong under are put in before the classes read them, so that one
// reader serves every version. A table as data: per DXF name, the markers in order and the
// group codes each takes (the last one without codes takes the rest); an entity's common
// groups go under AcDbEntity first.
#pragma once
#include <string_view>
#include <vector>

#include "db/file/detail/DxfGroupScanner.h"

namespace cadhost::db::file::detail {

// True for the group codes of an entity's common part (layer, linetype, colour, ...).
bool isEntityCommonGroup(int code);

// True when the groups hold no subclass marker.
bool isMarkerless(const std::vector<DxfGroup>& body);

// Puts the markers of the record's kind into a marker-less body (the groups after the head):
// `entity` for a record of an entity section; otherwise the DXF name is a symbol table
// record's (its table's name) or "TABLE" for a table's own record. A kind the table does not
// know keeps its groups as they are (a proxy keeps the record whole anyway). The markers put
// in point into static text.
void addSubclassMarkers(std::string_view dxfName, bool entity, std::vector<DxfGroup>& body);

}  // namespace cadhost::db::file::detail
