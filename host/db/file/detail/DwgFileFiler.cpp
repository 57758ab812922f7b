// Ids as handles in the binary drawing form.
#include "db/file/detail/DwgFileFiler.h"

#include <cstdint>
#include <vector>

#include "base/TextCodec.h"
#include "db/AcDbDatabase.h"
#include "db/file/detail/HandleRange.h"

namespace cadhost::db::file::detail {

// Carries every kind of id through one pair of methods as the same eight bytes: an invalid id goes
// out as 0, and 0 comes back as null.
Acad::ErrorStatus DwgFileFiler::writeHandleId(DwgItemKind kind, const AcDbObjectId& id) {
  const Adesk::UInt64 handle = id.isValid() ? id.handle().value() : 0;
  if (beginOperation()) putItem(kind, {{&handle, sizeof handle}});
  return filerStatus();
}

Acad::ErrorStatus DwgFileFiler::readHandleId(AcDbObjectId* id) {
  Adesk::UInt64 handle = 0;
  if (beginOperation()) take(&handle, sizeof handle);
  id->setNull();
  // Runs before the lookup, since that would reserve an id for the handle; the failed status skips
  // it and the id stays null.
  if (filerStatus() == Acad::eOk && !isFileHandle(handle)) {
    if (handleBeyondRange_ == 0) handleBeyondRange_ = handle;
    setFilerStatus(Acad::eFilerError);
  }
  if (filerStatus() == Acad::eOk && handle != 0 && database() != nullptr) {
    database()->getAcDbObjectId(*id, /*createIfNotFound=*/true, AcDbHandle(handle));
  }
  return filerStatus();
}

}  // namespace cadhost::db::file::detail
