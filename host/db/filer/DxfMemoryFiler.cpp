// The in-memory DXF filer: typed writers store groups by their code's type, readers hand
// them out one at a time as result buffers, narrowing integers to the code's width.
#include "db/filer/DxfMemoryFiler.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

// The marker that starts an embedded object (its value is fixed).
bool isEmbeddedObjectStart(const DxfPair& pair) {
  // The code is tested first, so std::get runs only on a group whose code is a text code, where
  // appendPair lets in nothing but a string.
  return pair.code == AcDb::kDxfEmbeddedObjectStart && std::get<std::wstring>(pair.value) == L"Embedded Object";
}

// Numbers the alternatives of DxfPair::Value in their order, because appendPair compares these
// values with the variant's index(). Reordering one means reordering the other.
enum StorageIndex : std::size_t { kInteger = 0, kReal, kPoint, kText, kBytes, kId };

std::size_t storageFor(DxfValueType type) {
  switch (type) {
    case DxfValueType::Int8:
    case DxfValueType::Int16:
    case DxfValueType::Int32:
    case DxfValueType::Int64:
    case DxfValueType::Bool: return kInteger;
    case DxfValueType::Double: return kReal;
    case DxfValueType::Point: return kPoint;
    case DxfValueType::BinaryChunk: return kBytes;
    case DxfValueType::ObjectId: return kId;
    case DxfValueType::String:
    case DxfValueType::Handle:
    case DxfValueType::Unknown: break;
  }
  // Handles are kept as hexadecimal text, and codes outside every range as plain text: 85 lies
  // between 60-79 and 90-99, so it is Unknown and takes a string.
  return kText;
}

// Reals and points are the only alternatives that can hold NaN or infinity; integers, text, bytes
// and ids pass.
bool isFinite(const DxfPair::Value& value) {
  if (const auto* real = std::get_if<double>(&value)) return std::isfinite(*real);
  if (const auto* p = std::get_if<AcGePoint3d>(&value)) {
    return std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z);
  }
  return true;
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::wstring hexText(Adesk::UInt64 value) {
  // 64 bits need at most 16 hexadecimal digits and a terminator, so 24 is enough. There are no
  // leading zeros: 255 gives "FF" and 0 gives "0".
  wchar_t buffer[24];
  std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%llX", static_cast<unsigned long long>(value));
  return buffer;
}

}  // namespace

bool DxfPair::operator==(const DxfPair& other) const {
  // With the indexes known to be equal, the std::get calls on the other value below cannot throw.
  if (code != other.code || value.index() != other.value.index()) return false;
  if (const auto* real = std::get_if<double>(&value)) return sameBits(*real, std::get<double>(other.value));
  if (const auto* point = std::get_if<AcGePoint3d>(&value)) {
    const auto& o = std::get<AcGePoint3d>(other.value);
    return sameBits(point->x, o.x) && sameBits(point->y, o.y) && sameBits(point->z, o.z);
  }
  return value == other.value;
}

// An ads_name carries the id's stub pointer in its first element; the second is ignored here and
// written as 0 by the inverse below.
AcDbObjectId dxfIdFromAdsName(const ads_name name) {
  return AcDbObjectId(reinterpret_cast<AcDbStub*>(static_cast<std::uintptr_t>(name[0])));
}

void dxfAdsNameFromId(ads_name name, const AcDbObjectId& id) {
  name[0] = static_cast<Adesk::Int64>(reinterpret_cast<std::uintptr_t>(id.stub()));
  name[1] = 0;
}

DxfMemoryFiler::DxfMemoryFiler(AcDb::FilerType type, AcDbDatabase* database) : type_(type), database_(database) {}

DxfMemoryFiler::~DxfMemoryFiler() = default;

// Keeps the rule the readers rest on: a group's value has the storage its code calls for, so their
// std::get calls, chosen by code, do not throw. Code 70 with an integer is accepted, with text
// refused. The filer's status is neither consulted nor changed here.
Acad::ErrorStatus DxfMemoryFiler::appendPair(DxfPair pair) {
  if (pair.value.index() != storageFor(dxfValueType(pair.code))) return Acad::eInvalidDxfCode;
  pairs_.push_back(std::move(pair));
  return Acad::eOk;
}

void DxfMemoryFiler::clear() {
  pairs_.clear();
  rewindFiler();
  resetFilerStatus();
}

// The status is left alone, so after a read past the end resetFilerStatus is needed as well before
// readResBuf delivers groups again.
int DxfMemoryFiler::rewindFiler() {
  cursor_ = 0;
  lastRead_.reset();
  return 0;
}

void DxfMemoryFiler::resetFilerStatus() {
  status_ = Acad::eOk;
  clearErrorMessage();
}

// Reading.

Acad::ErrorStatus DxfMemoryFiler::readResBuf(resbuf* item) {
  // Done before any check, so that every early return leaves a zeroed value and an invalid code
  // instead of the previous group's data.
  std::memset(&item->resval, 0, sizeof item->resval);
  item->restype = static_cast<short>(AcDb::kDxfInvalid);
  if (status_ != Acad::eOk) return status_;
  const DxfPair* pair = peek();
  if (pair == nullptr) {
    // Running out of groups is a lasting status, unlike the stop at an embedded object below.
    status_ = Acad::eEndOfFile;
    return status_;
  }
  // restype is a short: a wider code would come out as another group, its value typed by this one.
  if (!isResbufGroupCode(pair->code)) {
    setError(Acad::eInvalidDxfCode, L"group code %d is out of range", pair->code);
    return status_;
  }
  // The refused group is not consumed: the cursor moves only after all checks have passed.
  if (type_ == AcDb::kFileFiler && !isFinite(pair->value)) {
    setError(Acad::eFilerError, L"group %d holds a number that is not finite", pair->code);
    return status_;
  }
  // The marker ends the enclosing object's data: the caller gets eEndOfFile, but the status stays
  // eOk and the cursor stays on the marker, so atEmbeddedObjectStart can step over it and reading
  // goes on. Forgetting the last read makes a pushBackItem at this point do nothing.
  if (isEmbeddedObjectStart(*pair)) {
    lastRead_.reset();
    return Acad::eEndOfFile;
  }
  // Remembers the index of the group being delivered: with the cursor at 4, lastRead_ becomes 4
  // and the cursor 5, and pushBackItem would return it to 4.
  lastRead_ = cursor_++;
  item->restype = static_cast<short>(pair->code);
  ads_u_val& out = item->resval;
  // Integers are stored at 64 bits and cut to the code's width only here: 70000 written under code
  // 70 is read as 4464 (70000 - 65536).
  switch (dxfValueType(pair->code)) {
    case DxfValueType::Int8: out.rint = static_cast<Adesk::Int8>(std::get<std::int64_t>(pair->value)); break;
    case DxfValueType::Int16: out.rint = static_cast<Adesk::Int16>(std::get<std::int64_t>(pair->value)); break;
    case DxfValueType::Int32: out.rlong = static_cast<Adesk::Int32>(std::get<std::int64_t>(pair->value)); break;
    case DxfValueType::Int64: out.mnInt64 = std::get<std::int64_t>(pair->value); break;
    case DxfValueType::Bool: out.rint = std::get<std::int64_t>(pair->value) != 0 ? 1 : 0; break;
    case DxfValueType::Double: out.rreal = std::get<double>(pair->value); break;
    case DxfValueType::Point: {
      const auto& p = std::get<AcGePoint3d>(pair->value);
      out.rpoint[0] = p.x;
      out.rpoint[1] = p.y;
      out.rpoint[2] = p.z;
      break;
    }
    case DxfValueType::BinaryChunk:
      // The buffer handed out belongs to the filer and is overwritten by the next binary chunk
      // read, so a caller must copy what it wants to keep and must not free it. Text below works
      // the same way through readText_.
      readBytes_ = std::get<std::vector<std::uint8_t>>(pair->value);
      out.rbinary.clen = static_cast<short>(readBytes_.size());
      out.rbinary.buf = reinterpret_cast<char*>(readBytes_.data());
      break;
    case DxfValueType::ObjectId: dxfAdsNameFromId(out.rlname, std::get<AcDbObjectId>(pair->value)); break;
    case DxfValueType::String:
    case DxfValueType::Handle:
    case DxfValueType::Unknown:
      readText_ = std::get<std::wstring>(pair->value);
      out.rstring = readText_.data();
      break;
  }
  return status_;
}

// Undoes one step only; a second call in a row does nothing. It also takes back a marker consumed
// by atSubclassData or atEmbeddedObjectStart, since both record lastRead_.
void DxfMemoryFiler::pushBackItem() {
  if (!lastRead_) return;
  cursor_ = *lastRead_;
  lastRead_.reset();
}

// Looks without consuming, so the group that starts the next object is still there for its reader.
bool DxfMemoryFiler::atEndOfObject() {
  const DxfPair* next = peek();
  return next == nullptr || next->code == AcDb::kDxfStart;
}

// Consumes the marker only when the name matches. On a mismatch the cursor stays, and the caller
// may try another name on the same group.
bool DxfMemoryFiler::atSubclassData(const ACHAR* subclassName) {
  const DxfPair* next = peek();
  if (next == nullptr || next->code != AcDb::kDxfSubclass || subclassName == nullptr) return false;
  if (std::get<std::wstring>(next->value) != subclassName) return false;
  lastRead_ = cursor_++;
  return true;
}

// Every code from kDxfXdAsciiString upward counts, and nothing is consumed.
bool DxfMemoryFiler::atExtendedData() {
  const DxfPair* next = peek();
  return next != nullptr && next->code >= AcDb::kDxfXdAsciiString;
}

bool DxfMemoryFiler::atEmbeddedObjectStart() {
  const DxfPair* next = peek();
  if (next == nullptr || !isEmbeddedObjectStart(*next)) return false;
  lastRead_ = cursor_++;
  return true;
}

// Writing.

Acad::ErrorStatus DxfMemoryFiler::store(int code, DxfPair::Value value) {
  // The first failure sticks: later writes store nothing and return it, so a caller may check once
  // after a series of writes.
  if (status_ != Acad::eOk) return status_;
  if (appendPair({code, std::move(value)}) != Acad::eOk) {
    setError(Acad::eInvalidDxfCode, L"group code %d cannot carry this value", code);
  }
  return status_;
}

// Lets an integer be written under a real code: 3 under code 40 is stored as 3.0, where the plain
// integer would be refused for its storage. There is no opposite conversion, so a double under
// code 70 fails with eInvalidDxfCode.
Acad::ErrorStatus DxfMemoryFiler::storeInteger(int code, std::int64_t value) {
  if (dxfValueType(code) == DxfValueType::Double) return store(code, static_cast<double>(value));
  return store(code, value);
}

// Takes the value from the same union member that readResBuf fills for the code's type, so a group
// read from one filer can be written to another. The two switches must change together.
Acad::ErrorStatus DxfMemoryFiler::writeResBuf(const resbuf& item) {
  const int code = item.restype;
  const ads_u_val& in = item.resval;
  switch (dxfValueType(code)) {
    case DxfValueType::Int8:
    case DxfValueType::Int16:
    case DxfValueType::Bool: return store(code, std::int64_t{in.rint});
    case DxfValueType::Int32: return store(code, std::int64_t{in.rlong});
    case DxfValueType::Int64: return store(code, std::int64_t{in.mnInt64});
    case DxfValueType::Double: return store(code, in.rreal);
    case DxfValueType::Point: return store(code, AcGePoint3d(in.rpoint[0], in.rpoint[1], in.rpoint[2]));
    case DxfValueType::BinaryChunk: return writeBinaryChunk(static_cast<AcDb::DxfCode>(code), in.rbinary);
    case DxfValueType::ObjectId: return store(code, dxfIdFromAdsName(in.rlname));
    case DxfValueType::String:
    case DxfValueType::Handle:
    case DxfValueType::Unknown: break;
  }
  return writeString(static_cast<AcDb::DxfCode>(code), in.rstring);
}

// Stores a plain id rebuilt from the stub, the same form dxfIdFromAdsName gives. Only codes typed
// ObjectId accept it, such as 330; 105 holds a handle as text and refuses it.
Acad::ErrorStatus DxfMemoryFiler::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) {
  return store(code, AcDbObjectId(id.stub()));
}

Acad::ErrorStatus DxfMemoryFiler::writeString(AcDb::DxfCode code, const ACHAR* value) {
  // A null pointer is stored as empty text; constructing a std::wstring from null would be
  // undefined.
  return store(code, std::wstring(value != nullptr ? value : L""));
}

Acad::ErrorStatus DxfMemoryFiler::writeInt8(AcDb::DxfCode code, Adesk::Int8 value) { return storeInteger(code, value); }
Acad::ErrorStatus DxfMemoryFiler::writeInt16(AcDb::DxfCode code, Adesk::Int16 value) {
  return storeInteger(code, value);
}
Acad::ErrorStatus DxfMemoryFiler::writeInt32(AcDb::DxfCode code, Adesk::Int32 value) {
  return storeInteger(code, value);
}
Acad::ErrorStatus DxfMemoryFiler::writeInt64(AcDb::DxfCode code, Adesk::Int64 value) {
  return storeInteger(code, value);
}
Acad::ErrorStatus DxfMemoryFiler::writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) {
  return storeInteger(code, value);
}
Acad::ErrorStatus DxfMemoryFiler::writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) {
  return storeInteger(code, value);
}
// The full unsigned value is stored, but an Int32 code reads it back as signed: 4000000000 comes
// out as -294967296.
Acad::ErrorStatus DxfMemoryFiler::writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) {
  return storeInteger(code, value);
}
Acad::ErrorStatus DxfMemoryFiler::writeBool(AcDb::DxfCode code, bool value) { return storeInteger(code, value ? 1 : 0); }
// The number is stored as given; under a code typed Bool, readResBuf turns any non-zero value into
// 1.
Acad::ErrorStatus DxfMemoryFiler::writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) {
  return storeInteger(code, value);
}

// The trailing int is ignored in this and the following writers: reals are kept in full, not
// rounded. NaN and infinity are stored too, and are refused only when a filer of the file kind
// reads them.
Acad::ErrorStatus DxfMemoryFiler::writeDouble(AcDb::DxfCode code, double value, int) { return store(code, value); }
// Points have a single storage form with three coordinates, so 2D values get z = 0 and read back
// like 3D ones.
Acad::ErrorStatus DxfMemoryFiler::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int) {
  return store(code, AcGePoint3d(value.x, value.y, 0.0));
}
Acad::ErrorStatus DxfMemoryFiler::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int) {
  return store(code, value);
}
Acad::ErrorStatus DxfMemoryFiler::writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int) {
  return store(code, AcGePoint3d(value.x, value.y, 0.0));
}
Acad::ErrorStatus DxfMemoryFiler::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int) {
  return store(code, AcGePoint3d(value.x, value.y, value.z));
}
Acad::ErrorStatus DxfMemoryFiler::writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int) {
  return store(code, AcGePoint3d(value.sx, value.sy, value.sz));
}

Acad::ErrorStatus DxfMemoryFiler::writeBinaryChunk(AcDb::DxfCode code, const ads_binary& value) {
  // Checked before the pointer range is formed. Null with length 0 is a valid empty chunk; null
  // with a length, or a negative length, is not.
  if (value.clen < 0 || (value.buf == nullptr && value.clen != 0)) {
    // An earlier failure keeps its status and message.
    if (status_ == Acad::eOk) setError(Acad::eInvalidInput, L"bad binary chunk for group code %d", int{code});
    return status_;
  }
  const auto* first = reinterpret_cast<const std::uint8_t*>(value.buf);
  return store(code, std::vector<std::uint8_t>(first, first + value.clen));
}

// Fits text codes, such as 5 and 105; a code typed ObjectId refuses the string.
Acad::ErrorStatus DxfMemoryFiler::writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& value) {
  return store(code, hexText(value.value()));
}

Acad::ErrorStatus DxfMemoryFiler::writeAdsName(AcDb::DxfCode code, const ads_name value) {
  return store(code, dxfIdFromAdsName(value));
}
