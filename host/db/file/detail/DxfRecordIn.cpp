// The record reader filer of the DXF drawing reader.
//
// - Embedded objects (101 "Embedded Object", db/filer/README.md): an object's record may hold another object's
//   fields after the marker; the reader's record filer stops a read at the marker (eEndOfFile, not kept) and
//   atEmbeddedObjectStart takes it. The reader leaves the embedded object's AcDbEntity part to its class (no 67 or
//   proxy-graphics groups are taken out of it); a class that answers a failure after its read stopped at the marker
//   has the marker set aside as a group it does not read. In the binary form an owner writes what it owns as bytes
//   of its own record (tests/host/db/file/EmbeddedObjectTest.cpp: a polyline filed whole with dwgOut into a memory
//   filer and carried as a size-prefixed block).
//
// - Look-ups by name. While a DXF file is read, the record filer remembers which layer, linetype or text style each
//   name found (SymbolLookupMemo of db/AcDbSymbolTable.h); it forgets them whenever the reader fills a table, so the
//   answers are those of a fresh look-up.
#include "db/file/detail/DxfRecordIn.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/TextCodec.h"

#include "db/AcDbDatabase.h"
#include "db/filer/DxfGroupCodes.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/file/detail/DxfTextEncoding.h"
#include "db/file/detail/HandleRange.h"
#include "db/file/detail/PlainDecimal.h"

namespace cadhost::db::file::detail {

namespace {

constexpr int kDxfComment = 999;  // a comment line, which the scanner passes over

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The bits of an integer group; a value fits when it is in the signed or the unsigned range
// of them (writers put flags such as 0xFFFF either way). A wider value would be cut short.
int bitsOf(DxfValueType type) {
  switch (type) {
    case DxfValueType::Int8: return 8;
    case DxfValueType::Int16: return 16;
    case DxfValueType::Int32: return 32;
    default: return 64;
  }
}

// The marker that starts an embedded object (its value is fixed). Asked of every group read.
inline bool isEmbeddedObjectStart(const DxfGroup& group) {
  return group.code == AcDb::kDxfEmbeddedObjectStart && trimmed(group.value) == "Embedded Object";
}

bool fitsIntegerType(DxfValueType type, std::int64_t value) {
  const int bits = bitsOf(type);
  if (bits == 64) return true;
  return value >= -(std::int64_t{1} << (bits - 1)) && value < (std::int64_t{1} << bits);
}

// A binary chunk's value line: pairs of hexadecimal digits, at most the bytes a chunk carries.
bool parseDxfBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
  const std::string_view hex = trimmed(text);
  if (hex.size() % 2 != 0 || hex.size() / 2 > 32767) return false;
  bytes.resize(hex.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned value = 0;
    const auto result = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, value, 16);
    if (result.ec != std::errc() || result.ptr != hex.data() + 2 * i + 2) return false;
    bytes[i] = static_cast<std::uint8_t>(value);
  }
  return true;
}

std::string expectedValue(int code, const char* expected) {
  return std::string("expected ") + expected + " as the value of group " + std::to_string(code);
}

}  // namespace

bool parseDxfInteger(std::string_view text, std::int64_t& value) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseDxfReal(std::string_view text, double& value) {
  if (parsePlainDecimal(text, value)) return true;
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseDxfHandle(std::string_view text, Adesk::UInt64& value) {
  // The usual form: 1 to 16 hexadecimal digits and nothing else.
  if (!text.empty() && text.size() <= 16) {
    Adesk::UInt64 handle = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      const char lower = static_cast<char>(c | 0x20);
      unsigned digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<unsigned>(c - '0');
      } else if (lower >= 'a' && lower <= 'f') {
        digit = static_cast<unsigned>(lower - 'a' + 10);
      } else {
        break;
      }
      handle = handle << 4 | digit;
    }
    if (i == text.size()) {
      value = handle;
      return true;
    }
  }
  text = trimmed(text);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return !text.empty() && text.size() <= 16 && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::optional<std::string> keptDxfGroupFault(int code, std::string_view value) {
  if (code < 1 || code >= kDxfComment) {
    return "group " + std::to_string(code) + " is not one a record holds before its extended data";
  }
  const DxfValueType type = dxfValueType(code);
  if (isDxfIntegerType(type)) {
    std::int64_t number = 0;
    if (!parseDxfInteger(value, number)) return expectedValue(code, "an integer");
    if (!fitsIntegerType(type, number)) {
      return "group " + std::to_string(code) + " holds " + std::to_string(number) + ", more than its " +
             std::to_string(bitsOf(type)) + " bits carry";
    }
    return std::nullopt;
  }
  switch (type) {
    case DxfValueType::Double:
    case DxfValueType::Point: {
      double real = 0.0;
      if (!parseDxfReal(value, real)) return expectedValue(code, type == DxfValueType::Point ? "a coordinate" : "a real");
      if (!std::isfinite(real)) return "group " + std::to_string(code) + " holds a number that is not finite";
      return std::nullopt;
    }
    case DxfValueType::BinaryChunk: {
      std::vector<std::uint8_t> bytes;
      if (!parseDxfBytes(value, bytes)) return expectedValue(code, "hexadecimal bytes");
      return std::nullopt;
    }
    case DxfValueType::ObjectId: {
      Adesk::UInt64 handle = 0;
      if (!parseDxfHandle(value, handle)) return expectedValue(code, "a handle");
      if (!isFileHandle(handle)) return "group " + std::to_string(code) + ": " + handleBeyondRange(handle);
      return std::nullopt;
    }
    default: return std::nullopt;  // text of any kind reads
  }
}

std::wstring dxfWideText(std::string_view line, unsigned codePage) {
  std::wstring text;
  decodeDxfText(line, codePage, text);
  return text;
}

void DxfRecordIn::reset(const std::vector<DxfGroup>* groups) {
  groups_ = groups;
  cursor_ = 0;
  canPushBack_ = false;
  lastWasRead_ = false;
  refused_ = kNone;
  setAside_.clear();
  missingMarker_.reset();
  resetFilerStatus();
}

std::size_t DxfRecordIn::currentLine() const {
  if (groups_ == nullptr || groups_->empty()) return 0;
  return cursor_ < groups_->size() ? (*groups_)[cursor_].line : groups_->back().line;
}

const DxfGroup* DxfRecordIn::groupTheClassRefused() const {
  if (groups_ == nullptr) return nullptr;
  if (refused_ < groups_->size()) return &(*groups_)[refused_];
  // A failure the filer or the class's own check set (a value that does not parse, is not
  // finite, does not fit or is refused) is a damaged value, not a group to set aside; only
  // eBadDxfSequence says a group is not one the class reads.
  const bool valueRefused = status_ != Acad::eOk && status_ != Acad::eBadDxfSequence;
  if (!lastWasRead_ || valueRefused || lastRead_ >= groups_->size()) return nullptr;
  // A subclass marker handed out counts too (one a class met where its own groups stand, such as
  // a damaged marker of an embedded object's part written back before that object): it is set
  // aside with its subclass's groups.
  const DxfGroup& group = (*groups_)[lastRead_];
  return group.code >= AcDb::kDxfXdAsciiString ? nullptr : &group;
}

void DxfRecordIn::setAsideUpTo(std::size_t end) {
  for (; cursor_ < end; ++cursor_) setAside_.push_back(cursor_);
  canPushBack_ = false;
  lastWasRead_ = false;
}

bool DxfRecordIn::refuse(std::size_t at) {
  refused_ = at;
  lastWasRead_ = false;
  const DxfGroup& group = (*groups_)[at];
  setError(Acad::eBadDxfSequence, L"line %zu: group %d is not one its class reads", group.line, group.code);
  return false;
}

int DxfRecordIn::rewindFiler() {
  cursor_ = 0;
  canPushBack_ = false;
  lastWasRead_ = false;
  return 0;
}

bool DxfRecordIn::fail(std::size_t line, int code, const char* expected) {
  setError(Acad::eFilerError, L"line %zu: expected %hs as the value of group %d", line, expected, code);
  return false;
}

// Parsed reals must be finite: NaN and infinity ("nan", "inf") would spread through
// every computation the drawing makes.
bool DxfRecordIn::readReal(const DxfGroup& group, const char* expected, double& value) {
  if (!parseDxfReal(group.value, value)) return fail(group.line, group.code, expected);
  if (std::isfinite(value)) return true;
  setError(Acad::eFilerError, L"line %zu: group %d holds a number that is not finite", group.line, group.code);
  return false;
}

Acad::ErrorStatus DxfRecordIn::readResBuf(resbuf* item) {
  std::memset(&item->resval, 0, sizeof item->resval);
  item->restype = static_cast<short>(AcDb::kDxfInvalid);
  if (status_ != Acad::eOk) return status_;
  const DxfGroup* group = peek();
  if (group == nullptr) {
    status_ = Acad::eEndOfFile;
    return status_;
  }
  const int code = group->code;
  if (!isResbufGroupCode(code)) {
    setError(Acad::eInvalidDxfCode, L"line %zu: group code %d is out of range", group->line, code);
    return status_;
  }
  if (isEmbeddedObjectStart(*group)) {
    // The groups of the embedding object end here (the status is not kept). A class that
    // then answers a failure does not read embedded objects: the marker is the group it
    // refused (groupTheClassRefused), as if it had been handed out.
    lastRead_ = cursor_;
    canPushBack_ = false;
    lastWasRead_ = true;
    return Acad::eEndOfFile;
  }
  lastRead_ = cursor_++;
  canPushBack_ = true;
  lastWasRead_ = true;
  item->restype = static_cast<short>(code);
  ads_u_val& out = item->resval;
  switch (dxfValueType(code)) {
    case DxfValueType::Int8:
    case DxfValueType::Int16:
    case DxfValueType::Int32:
    case DxfValueType::Int64:
    case DxfValueType::Bool: {
      std::int64_t value = 0;
      if (!parseDxfInteger(group->value, value)) {
        fail(group->line, code, "an integer");
        break;
      }
      const DxfValueType type = dxfValueType(code);
      if (!fitsIntegerType(type, value)) {
        setError(Acad::eFilerError, L"line %zu: group %d holds %lld, more than its %d bits carry", group->line, code,
                 static_cast<long long>(value), bitsOf(type));
        break;
      }
      if (type == DxfValueType::Int32) {
        out.rlong = static_cast<Adesk::Int32>(value);
      } else if (type == DxfValueType::Int64) {
        out.mnInt64 = value;
      } else if (type == DxfValueType::Bool) {
        out.rint = value != 0 ? 1 : 0;
      } else if (type == DxfValueType::Int8) {
        out.rint = static_cast<Adesk::Int8>(value);
      } else {
        out.rint = static_cast<Adesk::Int16>(value);
      }
      break;
    }
    case DxfValueType::Double: readReal(*group, "a real", out.rreal); break;
    case DxfValueType::Point: {
      if (!readReal(*group, "a coordinate", out.rpoint[0])) break;
      for (int axis = 1; axis <= 2; ++axis) {
        const DxfGroup* next = peek();
        if (next == nullptr || next->code != code + 10 * axis) break;
        ++cursor_;
        if (!readReal(*next, "a coordinate", out.rpoint[axis])) break;
      }
      break;
    }
    case DxfValueType::BinaryChunk: {
      if (!parseDxfBytes(group->value, readBytes_)) {
        fail(group->line, code, "hexadecimal bytes");
        break;
      }
      out.rbinary.clen = static_cast<short>(readBytes_.size());
      out.rbinary.buf = reinterpret_cast<char*>(readBytes_.data());
      break;
    }
    case DxfValueType::ObjectId: {
      Adesk::UInt64 handle = 0;
      if (!parseDxfHandle(group->value, handle)) {
        fail(group->line, code, "a handle");
        break;
      }
      if (!isFileHandle(handle)) {
        setError(Acad::eFilerError, L"line %zu: group %d: %hs", group->line, code, handleBeyondRange(handle).c_str());
        break;
      }
      AcDbObjectId id;
      if (handle != 0 && database_ != nullptr) database_->getAcDbObjectId(id, /*createIfNotFound=*/true, AcDbHandle(handle));
      dxfAdsNameFromId(out.rlname, id);
      break;
    }
    case DxfValueType::String:
    case DxfValueType::Handle:
    case DxfValueType::Unknown:
      decodeDxfText(group->value, codePage_, readText_);
      out.rstring = readText_.data();
      break;
  }
  return status_;
}

void DxfRecordIn::pushBackItem() {
  if (!canPushBack_) return;
  cursor_ = lastRead_;
  canPushBack_ = false;
}

namespace {

// Asked for each marker a class reads: the name is compared as it goes, without measuring it.
inline bool isMarker(const DxfGroup& group, const ACHAR* subclassName) {
  if (group.code != AcDb::kDxfSubclass) return false;
  const std::string_view value = trimmed(group.value);
  std::size_t i = 0;
  for (; i < value.size(); ++i) {
    if (subclassName[i] == 0 || static_cast<wchar_t>(static_cast<unsigned char>(value[i])) != subclassName[i]) return false;
  }
  return subclassName[i] == 0;
}

}  // namespace

// A marker further on (before the extended data) means the group under the cursor is none
// the class reads: it is refused (the reader sets it aside and reads the record again).
// Only asked when the marker is not next. Extended data under the cursor is no group to set
// aside (kept groups are written back before the extended data): a marker after it is not
// the class's.
bool DxfRecordIn::atSubclassData(const ACHAR* subclassName) {
  lastWasRead_ = false;
  if (subclassName == nullptr || exhausted()) return false;
  if (!isMarker((*groups_)[cursor_], subclassName)) {
    if ((*groups_)[cursor_].code >= AcDb::kDxfXdAsciiString) return false;
    std::size_t at = cursor_ + 1;
    while (at < groups_->size() && (*groups_)[at].code < AcDb::kDxfXdAsciiString && !isMarker((*groups_)[at], subclassName)) {
      ++at;
    }
    if (at >= groups_->size() || !isMarker((*groups_)[at], subclassName)) {
      const DxfGroup& here = (*groups_)[cursor_];
      if (here.code != AcDb::kDxfSubclass && !isEmbeddedObjectStart(here)) missingMarker_ = MissingMarker{cursor_, subclassName};
      return false;
    }
    if (!bulk_) return refuse(cursor_);
    setAsideUpTo(at);
  }
  lastRead_ = cursor_++;
  canPushBack_ = true;
  return true;
}

// Asked once the class's fields are read (AcDbObject::dxfIn): a group before the extended
// data that the class left is refused.
bool DxfRecordIn::atExtendedData() {
  if (exhausted()) return false;
  if ((*groups_)[cursor_].code >= AcDb::kDxfXdAsciiString) return true;
  if (!bulk_) return refuse(cursor_);
  std::size_t end = cursor_;
  while (end < groups_->size() && (*groups_)[end].code < AcDb::kDxfXdAsciiString) ++end;
  setAsideUpTo(end);
  return !exhausted();
}

bool DxfRecordIn::atEmbeddedObjectStart() {
  const DxfGroup* next = peek();
  if (next == nullptr || !isEmbeddedObjectStart(*next)) return false;
  lastRead_ = cursor_++;
  canPushBack_ = true;
  return true;
}

}  // namespace cadhost::db::file::detail
