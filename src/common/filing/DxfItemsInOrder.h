// The DXF reader of the cut-view records (the view, its section mark and its scale label): the
// class's subclass marker, then its items in the order of its field list, a missing item costing
// only its own value.
#pragma once
#include "common/filing/RecordFields.h"

namespace rebar::filing {

// Requires the subclass marker `subclassName` (without it: the filer's status, nothing read),
// then runs `list` (called as list(walk) with the reader) over the record's own groups. Each
// entry takes the next group of its code; a group of another code is offered to the entries
// after it (the entry keeps its value), the first of its code taking it. A group no later entry
// takes stays pushed back and the read answers eBadDxfSequence, so a drawing file keeps it as a
// group the class does not read and reads the record again without it. A record that ends
// early leaves the entries after its end as they were. `versionBefore` gates the entries until
// the version is read.
template <class List>
Acad::ErrorStatus ReadDxfItemsInOrder(AcDbDxfFiler* filer, const ACHAR* subclassName, List list,
                                      Adesk::Int32 versionBefore = 0) {
  if (!filer->atSubclassData(subclassName)) return filer->filerStatus();
  DxfFieldReader reader(filer, DxfFieldReader::ItemsInOrder(), versionBefore);
  list(reader);
  return reader.finish();
}

}  // namespace rebar::filing
