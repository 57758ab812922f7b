// The own groups of an object's DXF record.
#include "common/filing/DxfOwnGroups.h"

bool NextOwnDxfGroup(AcDbDxfFiler* filer, resbuf& item) {
  if (filer->atEndOfObject()) return false;
  item = resbuf{};
  if (filer->readItem(&item) != Acad::eOk) return false;
  if (item.restype >= AcDb::kDxfXdAsciiString) {
    filer->pushBackItem();
    return false;
  }
  return true;
}
