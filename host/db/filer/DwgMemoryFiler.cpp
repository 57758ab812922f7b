// The in-memory DWG filer: typed items to and from a little-endian byte stream, with the
// item log, the persistent status and failure injection.
#include "db/filer/DwgMemoryFiler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/TextCodec.h"

// Turns typed values into untagged bytes in one growing buffer and back, for filing objects in
// memory. Each write or read of an item passes beginOperation(), which counts it and stops it once
// the status has failed; putItem() then stores the bytes or take() fetches them at the shared
// position. The stream does not say what an item is, so items must be read in the order and kinds
// they were written, after a seek back to their start. A failure persists: later items are neither
// written nor read, and reads give zero, null or empty values until the status is reset, as
// clear() does.
static_assert(std::endian::native == std::endian::little,
              "the stream is written as the machine's bytes and must be little-endian");

namespace {

// Indexed by the value of DwgItemKind, so the names must stand in the order of the enumerators,
// and a new kind needs its name at the same place.
constexpr std::array<std::string_view, 25> kKindNames = {
    "Int8",   "UInt8",   "Int16",   "UInt16",  "Int32",   "UInt32",  "Int64",
    "UInt64", "Bool",    "Boolean", "Double",  "Point2d", "Point3d", "Vector2d",
    "Vector3d", "Scale3d", "String", "Bytes",  "BChunk",  "Handle",  "Address",
    "HardOwnershipId", "SoftOwnershipId", "HardPointerId", "SoftPointerId",
};

// An id is filed as the address of its stub, so the bytes mean something only in this process and
// while that stub exists.
Adesk::UInt64 stubValue(const AcDbObjectId& id) {
  return static_cast<Adesk::UInt64>(reinterpret_cast<std::uintptr_t>(id.stub()));
}

}  // namespace

std::string_view dwgItemKindName(DwgItemKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < kKindNames.size() ? kKindNames[index] : std::string_view("?");
}

DwgMemoryFiler::DwgMemoryFiler(AcDb::FilerType type, AcDbDatabase* database)
    : type_(type), database_(database) {}

DwgMemoryFiler::~DwgMemoryFiler() = default;

// The operation count goes back to 0 along with the status, so a failure armed afterwards counts
// from the first new item. The switches for the item log and for refusing numbers that are not
// finite stay as they were set.
void DwgMemoryFiler::clear() {
  bytes_.clear();
  items_.clear();
  position_ = 0;
  status_ = Acad::eOk;
  operations_ = 0;
  armedFailure_.reset();
  refusedNotFinite_ = false;
}

// The stream is replaced and reading starts at its first byte. The status, the operation count and
// an armed failure carry over, so a filer that has failed still refuses to read until it is reset.
// The data must not lie in this filer's own buffer.
void DwgMemoryFiler::assignBytes(const void* data, std::size_t length) {
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes_.assign(first, first + length);
  items_.clear();
  position_ = 0;
}

// Counted from the next operation: after 5 operations, n = 0 fails the very next one and n = 2 the
// one with index 7. A point or a string is one operation, whatever its size. Arming again replaces
// the failure armed before.
void DwgMemoryFiler::failAtItem(std::size_t n, Acad::ErrorStatus status) {
  armedFailure_ = std::make_pair(operations_ + n, status);
}

bool DwgMemoryFiler::beginOperation() {
  // Counted even when the status has already failed, so an armed index is reached after the same
  // number of calls either way.
  const std::size_t index = operations_++;
  if (armedFailure_ && armedFailure_->first == index) {
    status_ = armedFailure_->second;
    // The failure fires once, but its status remains and stops the items that follow.
    armedFailure_.reset();
  }
  return status_ == Acad::eOk;
}

// The parts are laid end to end and logged as one item, so a string's count and its units make a
// single entry.
void DwgMemoryFiler::putItem(DwgItemKind kind,
                             std::initializer_list<std::pair<const void*, std::size_t>> parts) {
  const std::size_t start = position_;
  for (const auto& [data, length] : parts) {
    // An empty part may come with a null pointer, which memcpy must not be given even for no
    // bytes.
    if (length == 0) continue;
    // Appending or writing over: the bytes go where the position is, the stream grown to hold them.
    if (position_ + length > bytes_.size()) bytes_.resize(position_ + length);
    std::memcpy(bytes_.data() + position_, data, length);
    position_ += length;
  }
  // The log holds the whole item's start and length, with any count in front included. Writing
  // over old bytes adds a new entry and leaves the earlier ones.
  if (keepsItemLog_) {
    items_.push_back({kind, static_cast<Adesk::Int64>(start), static_cast<Adesk::Int64>(position_ - start)});
  }
}

bool DwgMemoryFiler::take(void* out, std::size_t length) {
  // Compared with what is left rather than by adding to the position, which a huge length could
  // overflow. The position never passes the end, so the subtraction cannot wrap. With 3 bytes
  // left, a 4-byte read fills its target with zeros and stays where it is.
  if (length > bytes_.size() - position_) {
    if (length != 0) std::memset(out, 0, length);
    status_ = Acad::eEndOfFile;
    return false;
  }
  if (length != 0) std::memcpy(out, bytes_.data() + position_, length);
  position_ += length;
  return true;
}

// The value goes out as its own bytes, so the type chosen by the caller fixes the width: an Int16
// takes 2 bytes and a UInt64 takes 8. The kind goes only to the log, not to the stream.
template <typename T>
Acad::ErrorStatus DwgMemoryFiler::writeScalar(DwgItemKind kind, T value) {
  if (beginOperation()) putItem(kind, {{&value, sizeof value}});
  return status_;
}

// The caller's value is always set, to zero when the operation was refused or the stream ran out,
// so it never keeps what it held before.
template <typename T>
Acad::ErrorStatus DwgMemoryFiler::readScalar(T* value) {
  T read{};
  if (beginOperation()) take(&read, sizeof read);
  *value = status_ == Acad::eOk ? read : T{};
  return status_;
}

// N comes from the braced list the caller passes, so a point is tested and written as a whole. One
// coordinate that is not finite refuses all of them before any byte is stored.
template <std::size_t N>
Acad::ErrorStatus DwgMemoryFiler::writeDoubles(DwgItemKind kind, const double (&values)[N]) {
  if (!beginOperation()) return status_;
  if (refusesNotFinite_ && !std::all_of(values, values + N, [](double v) { return std::isfinite(v); })) {
    // A file never holds NaN or infinity (its reader refuses them): the write is refused.
    status_ = Acad::eInvalidInput;
    refusedNotFinite_ = true;
    return status_;
  }
  putItem(kind, {{values, N * sizeof(double)}});
  return status_;
}

// Takes at most three values, the size of the local array. They are set together or not at all: a
// point read from a file as (1, NaN, 3) gives three zeros and puts the position back before its 24
// bytes.
Acad::ErrorStatus DwgMemoryFiler::readDoubles(std::initializer_list<double*> values) {
  std::array<double, 3> read{};
  const std::size_t start = position_;
  // The finite test applies only when a file is being read. Other filings hand NaN and infinity
  // back as they were written.
  if (beginOperation() && take(read.data(), values.size() * sizeof(double)) &&
      (type_ == AcDb::kFileFiler || readsDrawingFile_) &&
      !std::all_of(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(values.size()),
                   [](double v) { return std::isfinite(v); })) {
    // A coordinate, length or angle of a file is a finite number; NaN or infinity is damage.
    position_ = start;
    status_ = Acad::eFilerError;
    // Set beside the status so that this cause can be told from other failures.
    refusedNotFinite_ = true;
  }
  std::size_t i = 0;
  for (double* out : values) *out = status_ == Acad::eOk ? read[i++] : 0.0;
  return status_;
}

// All four kinds of id give the same 8 bytes; whether it owns or points, hard or soft, shows only
// in the item log.
Acad::ErrorStatus DwgMemoryFiler::writeId(DwgItemKind kind, const AcDbObjectId& id) {
  return writeScalar(kind, stubValue(id));
}

Acad::ErrorStatus DwgMemoryFiler::readId(AcDbObjectId* id) {
  Adesk::UInt64 value = 0;
  // After a failure the value is 0, which becomes the null id.
  readScalar(&value);
  *id = AcDbObjectId(reinterpret_cast<AcDbStub*>(static_cast<std::uintptr_t>(value)));
  return status_;
}

// Ids.
Acad::ErrorStatus DwgMemoryFiler::readHardOwnershipId(AcDbHardOwnershipId* id) { return readId(id); }
Acad::ErrorStatus DwgMemoryFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id) {
  return writeId(DwgItemKind::HardOwnershipId, id);
}
Acad::ErrorStatus DwgMemoryFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id) { return readId(id); }
Acad::ErrorStatus DwgMemoryFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id) {
  return writeId(DwgItemKind::SoftOwnershipId, id);
}
Acad::ErrorStatus DwgMemoryFiler::readHardPointerId(AcDbHardPointerId* id) { return readId(id); }
Acad::ErrorStatus DwgMemoryFiler::writeHardPointerId(const AcDbHardPointerId& id) {
  return writeId(DwgItemKind::HardPointerId, id);
}
Acad::ErrorStatus DwgMemoryFiler::readSoftPointerId(AcDbSoftPointerId* id) { return readId(id); }
Acad::ErrorStatus DwgMemoryFiler::writeSoftPointerId(const AcDbSoftPointerId& id) {
  return writeId(DwgItemKind::SoftPointerId, id);
}

// Integers.
Acad::ErrorStatus DwgMemoryFiler::readInt8(Adesk::Int8* value) { return readScalar(value); }
Acad::ErrorStatus DwgMemoryFiler::writeInt8(Adesk::Int8 value) { return writeScalar(DwgItemKind::Int8, value); }
Acad::ErrorStatus DwgMemoryFiler::readUInt8(Adesk::UInt8* value) { return readScalar(value); }
Acad::ErrorStatus DwgMemoryFiler::writeUInt8(Adesk::UInt8 value) { return writeScalar(DwgItemKind::UInt8, value); }
Acad::ErrorStatus DwgMemoryFiler::readInt16(Adesk::Int16* value) { return readScalar(value); }
Acad::ErrorStatus DwgMemoryFiler::writeInt16(Adesk::Int16 value) { return writeScalar(DwgItemKind::Int16, value); }
Acad::ErrorStatus DwgMemoryFiler::readUInt16(Adesk::UInt16* value) { return readScalar(value); }
Acad::ErrorStatus DwgMemoryFiler::writeUInt16(Adesk::UInt16 value) {
  return writeScalar(DwgItemKind::UInt16, value);
}
Acad::ErrorStatus DwgMemoryFiler::readInt32(Adesk::Int32* value) { return readScalar(value); }
Acad::ErrorStatus DwgMemoryFiler::writeInt32(Adesk::Int32 value) { return writeScalar(DwgItemKind::Int32, value); }
Acad::ErrorStatus DwgMemoryFiler::readUInt32(Adesk::UInt32* value) { return readScalar(value); }
Acad::ErrorStatus DwgMemoryFiler::writeUInt32(Adesk::UInt32 value) {
  return writeScalar(DwgItemKind::UInt32, value);
}
Acad::ErrorStatus DwgMemoryFiler::readInt64(Adesk::Int64* value) { return readScalar(value); }
Acad::ErrorStatus DwgMemoryFiler::writeInt64(Adesk::Int64 value) { return writeScalar(DwgItemKind::Int64, value); }
Acad::ErrorStatus DwgMemoryFiler::readUInt64(Adesk::UInt64* value) { return readScalar(value); }
Acad::ErrorStatus DwgMemoryFiler::writeUInt64(Adesk::UInt64 value) {
  return writeScalar(DwgItemKind::UInt64, value);
}
// A failed read gives handle 0.
Acad::ErrorStatus DwgMemoryFiler::readAcDbHandle(AcDbHandle* value) {
  Adesk::UInt64 raw = 0;
  readScalar(&raw);
  *value = AcDbHandle(raw);
  return status_;
}
Acad::ErrorStatus DwgMemoryFiler::writeAcDbHandle(const AcDbHandle& value) {
  return writeScalar(DwgItemKind::Handle, value.value());
}

// Truth values: Bool is one byte, Boolean int-sized and true only when it is 1.
Acad::ErrorStatus DwgMemoryFiler::readBool(bool* value) {
  Adesk::UInt8 raw = 0;
  readScalar(&raw);
  *value = raw != 0;
  return status_;
}
Acad::ErrorStatus DwgMemoryFiler::writeBool(bool value) {
  return writeScalar(DwgItemKind::Bool, static_cast<Adesk::UInt8>(value ? 1 : 0));
}
// Takes 4 bytes where readBool() takes 1, so the two cannot stand in for each other. A stored 2
// reads as false here.
Acad::ErrorStatus DwgMemoryFiler::readBoolean(Adesk::Boolean* value) {
  Adesk::Int32 raw = 0;
  readScalar(&raw);
  *value = raw == 1 ? Adesk::kTrue : Adesk::kFalse;
  return status_;
}
Acad::ErrorStatus DwgMemoryFiler::writeBoolean(Adesk::Boolean value) {
  return writeScalar(DwgItemKind::Boolean, static_cast<Adesk::Int32>(value));
}

// Doubles and the geometry made of them.
Acad::ErrorStatus DwgMemoryFiler::readDouble(double* value) { return readDoubles({value}); }
Acad::ErrorStatus DwgMemoryFiler::writeDouble(double value) { return writeDoubles(DwgItemKind::Double, {value}); }
Acad::ErrorStatus DwgMemoryFiler::readPoint2d(AcGePoint2d* value) { return readDoubles({&value->x, &value->y}); }
Acad::ErrorStatus DwgMemoryFiler::writePoint2d(const AcGePoint2d& value) {
  return writeDoubles(DwgItemKind::Point2d, {value.x, value.y});
}
Acad::ErrorStatus DwgMemoryFiler::readPoint3d(AcGePoint3d* value) {
  return readDoubles({&value->x, &value->y, &value->z});
}
Acad::ErrorStatus DwgMemoryFiler::writePoint3d(const AcGePoint3d& value) {
  return writeDoubles(DwgItemKind::Point3d, {value.x, value.y, value.z});
}
Acad::ErrorStatus DwgMemoryFiler::readVector2d(AcGeVector2d* value) { return readDoubles({&value->x, &value->y}); }
Acad::ErrorStatus DwgMemoryFiler::writeVector2d(const AcGeVector2d& value) {
  return writeDoubles(DwgItemKind::Vector2d, {value.x, value.y});
}
Acad::ErrorStatus DwgMemoryFiler::readVector3d(AcGeVector3d* value) {
  return readDoubles({&value->x, &value->y, &value->z});
}
Acad::ErrorStatus DwgMemoryFiler::writeVector3d(const AcGeVector3d& value) {
  return writeDoubles(DwgItemKind::Vector3d, {value.x, value.y, value.z});
}
// The factors are checked only for being finite; a factor of 0 is read as it stands.
Acad::ErrorStatus DwgMemoryFiler::readScale3d(AcGeScale3d* value) {
  return readDoubles({&value->sx, &value->sy, &value->sz});
}
Acad::ErrorStatus DwgMemoryFiler::writeScale3d(const AcGeScale3d& value) {
  return writeDoubles(DwgItemKind::Scale3d, {value.sx, value.sy, value.sz});
}

// Strings: a count of UTF-16 units, then the units.
Acad::ErrorStatus DwgMemoryFiler::writeString(const ACHAR* value) {
  if (!beginOperation()) return status_;
  // The unit buffer is a member so that its room serves the next string too; it must be emptied
  // first because the conversion appends.
  units_.clear();
  if (value != nullptr) cadhost::base::appendUtf16(value, units_);
  const auto count = static_cast<Adesk::UInt32>(units_.size());
  putItem(DwgItemKind::String, {{&count, sizeof count}, {units_.data(), units_.size() * sizeof(std::uint16_t)}});
  return status_;
}

// The view brings its own length, so text with a null character inside is written whole, where
// writeString() stops at the first one. The layout is the same, and either reader takes both.
Acad::ErrorStatus DwgMemoryFiler::writeWholeText(std::wstring_view text) {
  if (!beginOperation()) return status_;
  units_.clear();
  cadhost::base::appendUtf16(text, units_);
  const auto count = static_cast<Adesk::UInt32>(units_.size());
  putItem(DwgItemKind::String, {{&count, sizeof count}, {units_.data(), units_.size() * sizeof(std::uint16_t)}});
  return status_;
}

Acad::ErrorStatus DwgMemoryFiler::readWholeText(std::wstring& text) {
  text.clear();
  if (!beginOperation()) return status_;
  // Remembered so that a count that cannot be right leaves the position at the item's start, not
  // behind the count. With 10 bytes left after it, at most 5 units fit, and a count of 6 is
  // refused.
  const std::size_t start = position_;
  Adesk::UInt32 count = 0;
  if (!take(&count, sizeof count)) return status_;
  // A damaged count cannot make us allocate more than the stream holds.
  if (count > (bytes_.size() - position_) / sizeof(std::uint16_t)) {
    position_ = start;
    status_ = Acad::eEndOfFile;
    return status_;
  }
  units_.resize(count);
  // Cannot fall short, since the count was held against the remaining bytes above.
  take(units_.data(), units_.size() * sizeof(std::uint16_t));
  text = cadhost::base::fromUtf16(units_.data(), units_.size());
  return status_;
}

// The caller receives an array made with new[] and owns it. An empty string gives an array holding
// just the terminator; null means the read failed.
Acad::ErrorStatus DwgMemoryFiler::readString(ACHAR** value) {
  *value = nullptr;
  std::wstring text;
  if (readWholeText(text) != Acad::eOk) return status_;
  auto copy = std::make_unique<ACHAR[]>(text.size() + 1);
  // Copies by length, the terminator included, so a null character inside the text does not cut
  // the copy short.
  std::wmemcpy(copy.get(), text.c_str(), text.size() + 1);
  *value = copy.release();
  return status_;
}

// Raw bytes and binary chunks.
Acad::ErrorStatus DwgMemoryFiler::writeBytes(const void* buffer, Adesk::UIntPtr length) {
  if (!beginOperation()) return status_;
  if (buffer == nullptr && length != 0) {
    status_ = Acad::eInvalidInput;
    return status_;
  }
  putItem(DwgItemKind::Bytes, {{buffer, length}});
  return status_;
}

// The buffer is zeroed on failure in both branches: take() does it when the stream is too short,
// the other branch when the operation was refused.
Acad::ErrorStatus DwgMemoryFiler::readBytes(void* buffer, Adesk::UIntPtr length) {
  if (beginOperation()) {
    take(buffer, length);
  } else if (length != 0) {
    std::memset(buffer, 0, length);
  }
  return status_;
}

// Unlike writeBytes(), this puts the length in front. The chunk's own length is a signed short, so
// a negative one is refused before it is widened to the 4 bytes stored.
Acad::ErrorStatus DwgMemoryFiler::writeBChunk(const ads_binary& value) {
  if (!beginOperation()) return status_;
  if (value.clen < 0 || (value.buf == nullptr && value.clen != 0)) {
    status_ = Acad::eInvalidInput;
    return status_;
  }
  const auto length = static_cast<Adesk::UInt32>(value.clen);
  putItem(DwgItemKind::BChunk, {{&length, sizeof length}, {value.buf, length}});
  return status_;
}

Acad::ErrorStatus DwgMemoryFiler::readBChunk(ads_binary* value) {
  // Emptied first, so each early return leaves a chunk with no buffer for the caller to release.
  value->clen = 0;
  value->buf = nullptr;
  if (!beginOperation()) return status_;
  const std::size_t start = position_;
  Adesk::UInt32 length = 0;
  if (!take(&length, sizeof length)) return status_;
  // Tested before anything is allocated, so a damaged length costs no memory. Both refusals put
  // the position back in front of the length.
  if (length > bytes_.size() - position_) {
    position_ = start;
    status_ = Acad::eEndOfFile;
    return status_;
  }
  if (length > static_cast<Adesk::UInt32>(SHRT_MAX)) {  // no chunk this long can be written
    position_ = start;
    status_ = Acad::eInvalidInput;
    return status_;
  }
  if (length != 0) {
    // The buffer is made with new[] and passes to the caller. An empty chunk gets none and keeps
    // its null pointer.
    auto copy = std::make_unique<char[]>(length);
    take(copy.get(), length);
    value->buf = copy.release();
  }
  value->clen = static_cast<short>(length);
  return status_;
}

// Addresses: the pointer value in 8 bytes.
Acad::ErrorStatus DwgMemoryFiler::readAddress(void** value) {
  Adesk::UInt64 raw = 0;
  readScalar(&raw);
  *value = reinterpret_cast<void*>(static_cast<std::uintptr_t>(raw));
  return status_;
}
// Always widened to 8 bytes, so the item's size does not depend on the width of a pointer.
Acad::ErrorStatus DwgMemoryFiler::writeAddress(const void* value) {
  return writeScalar(DwgItemKind::Address, static_cast<Adesk::UInt64>(reinterpret_cast<std::uintptr_t>(value)));
}

// Method 0 counts from the start, 1 from the position and 2 from the end. In a stream of 100 bytes
// at position 40, method 1 with 60 lands on 100, the end, where writing appends; with -50 it would
// reach -10 and is refused. A refusal is only returned: the position and the filer's status stay
// as they were, and no operation is counted.
Acad::ErrorStatus DwgMemoryFiler::seek(Adesk::Int64 offset, int method) {
  Adesk::Int64 base = 0;
  switch (method) {
    case 0: base = 0; break;
    case 1: base = static_cast<Adesk::Int64>(position_); break;
    case 2: base = static_cast<Adesk::Int64>(bytes_.size()); break;
    default: return Acad::eInvalidInput;
  }
  Adesk::Int64 target = 0;
  // An offset near the limit of 64 bits could wrap round to a target that looks valid, so the sum
  // is checked before the range is.
  if (__builtin_add_overflow(base, offset, &target)) return Acad::eInvalidInput;
  // Keeps the position within the stream, which take() relies on when it subtracts it from the
  // size.
  if (target < 0 || target > static_cast<Adesk::Int64>(bytes_.size())) return Acad::eInvalidInput;
  position_ = static_cast<std::size_t>(target);
  return Acad::eOk;
}
