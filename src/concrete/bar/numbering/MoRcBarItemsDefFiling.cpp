// The DWG and DXF records of the position-number lists (both list classes file these), each
// writer after its reader in the same field order.
#include <cstdint>
#include <vector>

#include "base/AcDbResbuf.h"
#include "common/filing/FilingLimits.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr int kEntryBytes = 4;
// DXF group codes of the record.
constexpr int kCountCode = 90;  // number of entries
constexpr int kEntryCode = 91;  // one entry
// The largest entry count a DXF record may announce: as many as fit in a filed byte block.
constexpr Adesk::Int32 kMaxDxfEntries = static_cast<Adesk::Int32>(rebar::filing::kMaxFiledBytes / kEntryBytes);

Adesk::Int32 entryFromBytes(const std::uint8_t* bytes) {
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                              (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  return static_cast<Adesk::Int32>(value);
}

void entryToBytes(Adesk::Int32 entry, std::uint8_t* bytes) {
  const auto value = static_cast<std::uint32_t>(entry);
  for (int i = 0; i < kEntryBytes; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

// Reading: b <= 0 gives an empty list; otherwise b bytes are read and the list gets b / 4
// entries (left-over bytes are read and ignored). A count the stream cannot hold is refused
// and the list is left as it was.
Acad::ErrorStatus MoRcBarItemsDef::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dwgInFields(filer); status != Acad::eOk) return status;
  Adesk::Int32 byteCount = 0;
  if (filer->readInt32(&byteCount) != Acad::eOk) return filer->filerStatus();
  if (byteCount <= 0) {
    numbers_.removeAll();
    return filer->filerStatus();
  }
  if (!rebar::filing::ByteCountFits(filer, static_cast<Adesk::UInt64>(byteCount))) {
    filer->setFilerStatus(rebar::filing::kDamagedCount);
    return rebar::filing::kDamagedCount;
  }
  std::vector<std::uint8_t> block(static_cast<std::size_t>(byteCount));
  if (filer->readBytes(block.data(), block.size()) != Acad::eOk) return filer->filerStatus();
  numbers_.removeAll();
  for (std::size_t offset = 0; offset + kEntryBytes <= block.size(); offset += kEntryBytes) {
    numbers_.append(entryFromBytes(block.data() + offset));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarItemsDef::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dwgOutFields(filer); status != Acad::eOk) return status;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(numbers_.length()) * kEntryBytes);
  for (int i = 0; i < numbers_.length(); ++i) {
    entryToBytes(numbers_[i], block.data() + static_cast<std::size_t>(i) * kEntryBytes);
  }
  filer->writeInt32(static_cast<Adesk::Int32>(block.size()));
  if (!block.empty()) filer->writeBytes(block.data(), block.size());
  return filer->filerStatus();
}

// Reading: without the subclass marker the read ends with the filer's status. The list is
// emptied; the first group must be 90 (else pushed back, status 50); the list is sized to
// the count and filled with 0, then each entry must come as a 91 (else pushed back, status
// 50, the entries not yet read staying 0). A filer error ends the read with its status.
Acad::ErrorStatus MoRcBarItemsDef::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return filer->filerStatus();
  numbers_.removeAll();
  resbuf item{};
  if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
  if (item.restype != kCountCode) {
    filer->pushBackItem();
    return Acad::eBadDxfNumberList;
  }
  const Adesk::Int32 count = item.resval.rlong;
  if (count < 0 || count > kMaxDxfEntries) {
    return filer->setError(rebar::filing::kDamagedCount, L"\nError: position number count %d out of range", count);
  }
  numbers_.setLogicalLength(count);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
    if (item.restype != kEntryCode) {
      filer->pushBackItem();
      return Acad::eBadDxfNumberList;
    }
    numbers_[i] = item.resval.rlong;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarItemsDef::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  filer->writeInt32(static_cast<AcDb::DxfCode>(kCountCode), numbers_.length());
  for (const Adesk::Int32 entry : numbers_) filer->writeInt32(static_cast<AcDb::DxfCode>(kEntryCode), entry);
  return filer->filerStatus();
}
