// Reading one class's DXF section: groups are handed to the class until a subclass marker,
// a group the class does not take (both pushed back for the next level), or the end of
// the object.
#pragma once
#include "db/AcDbDxfFiler.h"

namespace cadhost::db::detail {

// take(const resbuf&) answers whether it used the group.
template <typename Take>
Acad::ErrorStatus readDxfSection(AcDbDxfFiler* filer, Take take) {
  while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) break;
    if (item.restype == AcDb::kDxfSubclass || !take(item)) {
      filer->pushBackItem();
      break;
    }
  }
  return filer->filerStatus();
}

}  // namespace cadhost::db::detail
