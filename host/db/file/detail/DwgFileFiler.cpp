// Ids as handles in the binary drawing form.
#include "db/file/detail/DwgFileFiler.h"

#include <cstdint>
#include <vector>

#include "base/TextCodec.h"
#include "db/AcDbDatabase.h"
#include "db/file/detail/HandleRange.h"

namespace cadhost::db::file::detail {

Acad::ErrorStatus DwgFileFiler::writeHandleId(DwgItemKind kind, const AcDbObjectId& id) {
  const Adesk::UInt64 handle = id.isValid() ? id.handle().value() : 0;
  if (beginOperation()) putItem(kind, {{&handle, sizeof handle}});
  return filerStatus();
}

Acad::ErrorStatus DwgFileFiler::readHandleId(AcDbObjectId* id) {
  Adesk::UInt64 handle = 0;
  if (beginOperation()) take(&handle, sizeof handle);
  id->setNull();
  if (filerStatus() == Acad::eOk && !isFileHandle(handle)) {
    if (handleBeyondRange_ == 0) handleBeyondRange_ = handle;
    setFilerStatus(Acad::eFilerError);
  }
  if (filerStatus() == Acad::eOk && handle != 0 && database() != nullptr) {
    database()->getAcDbObjectId(*id, /*createIfNotFound=*/true, AcDbHandle(handle));
  }
  return filerStatus();
}

Acad::ErrorStatus DwgFileFiler::writeWholeText(std::wstring_view text) {
  std::vector<std::uint16_t> units;
  cadhost::base::appendUtf16(text, units);
  const auto count = static_cast<Adesk::UInt32>(units.size());
  if (beginOperation()) putItem(DwgItemKind::String, {{&count, sizeof count}, {units.data(), units.size() * 2}});
  return filerStatus();
}

Acad::ErrorStatus DwgFileFiler::readWholeText(std::wstring& text) {
  text.clear();
  if (!beginOperation()) return filerStatus();
  const Adesk::Int64 start = tell();
  Adesk::UInt32 count = 0;
  if (!take(&count, sizeof count)) return filerStatus();
  // A damaged count cannot make us allocate more than the stream holds.
  if (count > (bytes().size() - static_cast<std::size_t>(tell())) / sizeof(std::uint16_t)) {
    seek(start, 0);  // (from the start: the cursor as readString leaves it)
    setFilerStatus(Acad::eEndOfFile);
    return filerStatus();
  }
  std::vector<std::uint16_t> units(count);
  take(units.data(), units.size() * sizeof(std::uint16_t));
  text = cadhost::base::fromUtf16(units.data(), units.size());
  return filerStatus();
}

}  // namespace cadhost::db::file::detail
