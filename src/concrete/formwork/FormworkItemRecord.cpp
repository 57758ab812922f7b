// The formwork's item record: its 96-byte image and its DWG fields.
//
// The 96-byte item record, its little-endian image (DXF) and its 88-byte DWG fields.
#include "concrete/formwork/FormworkItemRecord.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {
// Converts one item record between its members and two stored forms. The image places each value
// at a fixed offset, with numbers split into bytes by shifts, so the layout does not depend on the
// machine's byte order. The DWG form is a plain sequence led by the version, and dwgIn must read
// in exactly the order dwgOut writes. Changing an offset or that order makes stored records
// unreadable.
constexpr std::size_t kKeyOffset = 0;
constexpr std::size_t kItemValuesOffset = 8;
// The seven doubles from offset 8 end here (8 + 7 * 8 = 64). A kind takes 4 bytes, so 68 to 71 are
// padding that puts the next double at 72.
constexpr std::size_t kKindAOffset = 64;
constexpr std::size_t kExtraValueOffset = 72;
constexpr std::size_t kKindBOffset = 80;
constexpr std::size_t kKindCOffset = 84;
constexpr std::size_t kVersionOffset = 88;

void PutUInt32(unsigned char* target, std::uint32_t value) {
  // Lowest byte first: 513 is stored as 1, 2, 0, 0, and GetUInt32 rebuilds it as 1 + 2 * 256.
  for (int i = 0; i < 4; ++i) target[i] = static_cast<unsigned char>(value >> (8 * i));
}
std::uint32_t GetUInt32(const unsigned char* source) {
  std::uint32_t value = 0;
  // Each byte is widened to unsigned before the shift, since a top byte of 128 or more would not
  // fit a signed int.
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(source[i]) << (8 * i);
  return value;
}
void PutDouble(unsigned char* target, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) target[i] = static_cast<unsigned char>(bits >> (8 * i));
}
double GetDouble(const unsigned char* source) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(source[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

// The kinds are filed in DWG as their 4 bytes, little-endian, not as a filer integer.
Acad::ErrorStatus WriteRawInt32(AcDbDwgFiler* filer, Adesk::Int32 value) {
  unsigned char bytes[4];
  PutUInt32(bytes, static_cast<std::uint32_t>(value));
  return filer->writeBytes(bytes, sizeof bytes);
}
Acad::ErrorStatus ReadRawInt32(AcDbDwgFiler* filer, Adesk::Int32& value) {
  unsigned char bytes[4] = {};
  const Acad::ErrorStatus status = filer->readBytes(bytes, sizeof bytes);
  // On a failed read the kind keeps its earlier value.
  if (status == Acad::eOk) value = static_cast<Adesk::Int32>(GetUInt32(bytes));
  return status;
}
}  // namespace

FormworkItemRecord::Image FormworkItemRecord::toImage() const {
  // Zeroed first, so the padding bytes no field covers are the same in every image.
  Image image{};
  PutDouble(image.data() + kKeyOffset, key);
  for (std::size_t i = 0; i < itemValues.size(); ++i) PutDouble(image.data() + kItemValuesOffset + 8 * i, itemValues[i]);
  PutUInt32(image.data() + kKindAOffset, static_cast<std::uint32_t>(kindA));
  PutDouble(image.data() + kExtraValueOffset, extraValue);
  PutUInt32(image.data() + kKindBOffset, static_cast<std::uint32_t>(kindB));
  PutUInt32(image.data() + kKindCOffset, static_cast<std::uint32_t>(kindC));
  PutUInt32(image.data() + kVersionOffset, version);
  return image;
}

// Reads up to byte 91 with no length check, so the caller must supply a full image. The version is
// taken as it stands, unlike in dwgIn.
FormworkItemRecord FormworkItemRecord::fromImage(const unsigned char* image) {
  FormworkItemRecord record;
  record.key = GetDouble(image + kKeyOffset);
  for (std::size_t i = 0; i < record.itemValues.size(); ++i) {
    record.itemValues[i] = GetDouble(image + kItemValuesOffset + 8 * i);
  }
  record.kindA = static_cast<Adesk::Int32>(GetUInt32(image + kKindAOffset));
  record.extraValue = GetDouble(image + kExtraValueOffset);
  record.kindB = static_cast<Adesk::Int32>(GetUInt32(image + kKindBOffset));
  record.kindC = static_cast<Adesk::Int32>(GetUInt32(image + kKindCOffset));
  record.version = GetUInt32(image + kVersionOffset);
  return record;
}

Acad::ErrorStatus FormworkItemRecord::dwgIn(AcDbDwgFiler* filer) {
  if (filer->readUInt32(&version) != Acad::eOk) return filer->filerStatus();
  // Tested before any other field is read, because a newer record may be laid out differently.
  if (version > kRecordVersion) return Acad::eMakeMeProxy;
  filer->readDouble(&key);
  for (double& value : itemValues) filer->readDouble(&value);
  ReadRawInt32(filer, kindA);
  filer->readDouble(&extraValue);
  ReadRawInt32(filer, kindB);
  ReadRawInt32(filer, kindC);
  // The single reads are not tested; the filer's own status reports the outcome for all of them.
  return filer->filerStatus();
}

Acad::ErrorStatus FormworkItemRecord::dwgOut(AcDbDwgFiler* filer) const {
  // Writes the current version, not the member, since the fields below follow the current layout.
  filer->writeUInt32(kRecordVersion);
  filer->writeDouble(key);
  for (const double value : itemValues) filer->writeDouble(value);
  WriteRawInt32(filer, kindA);
  filer->writeDouble(extraValue);
  WriteRawInt32(filer, kindB);
  WriteRawInt32(filer, kindC);
  return filer->filerStatus();
}
