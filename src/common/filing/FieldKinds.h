// The kinds of a record's fields (RecordFields.h): how one value is written to and read from
// each form. A kind is a tag passed with the field (walk.field(kDouble, self.length_, 40));
// the member's own type may be wider than the filed one (an Int32 filed as Int16 keeps its low
// 16 bits). A DWG read always stores what the filer gave, which is the empty value when the
// read fails. A kind whose kStopsOnFailure is true ends a DWG record at a failed read with the
// read's own status.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "base/AcDbObjectId.h"
#include "base/AcDbResbuf.h"
#include "common/filing/AnsiStringFiling.h"
#include "common/filing/DxfItems.h"
#include "common/filing/FilingLimits.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace rebar::filing {

// The DWG side of a scalar kind: the value filed as `Filed` through the filer's write and read.
template <class Filed, Acad::ErrorStatus (AcDbDwgFiler::*DwgWrite)(Filed),
          Acad::ErrorStatus (AcDbDwgFiler::*DwgRead)(Filed*)>
struct DwgScalar {
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return (filer->*DwgWrite)(static_cast<Filed>(member));
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    Filed value = static_cast<Filed>(member);  // as a read straight into the member
    const Acad::ErrorStatus status = (filer->*DwgRead)(&value);
    member = static_cast<T>(value);
    return status;
  }
};

// Int16 in both forms (DXF reads the group's short).
struct Int16Kind : DwgScalar<Adesk::Int16, &AcDbDwgFiler::writeInt16, &AcDbDwgFiler::readInt16> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt16(Code(code), static_cast<Adesk::Int16>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint);
  }
};

// A flag filed as Int16 in both forms, as the member stands; the readers take a value of 1 and
// above as true (1) and any other as false (0).
struct Int16FlagKind {
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return filer->writeInt16(static_cast<Adesk::Int16>(member));
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    Adesk::Int16 value = 0;
    const Acad::ErrorStatus status = filer->readInt16(&value);
    member = static_cast<T>(value > 0 ? 1 : 0);
    return status;
  }
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt16(Code(code), static_cast<Adesk::Int16>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint > 0 ? 1 : 0);
  }
};

// Int32 in both forms.
struct Int32Kind : DwgScalar<Adesk::Int32, &AcDbDwgFiler::writeInt32, &AcDbDwgFiler::readInt32> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt32(Code(code), static_cast<Adesk::Int32>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rlong);
  }
};

// A signed 32-bit value filed as UInt32 in DWG and as Int32 in DXF.
struct UInt32Kind : DwgScalar<Adesk::UInt32, &AcDbDwgFiler::writeUInt32, &AcDbDwgFiler::readUInt32> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt32(Code(code), static_cast<Adesk::Int32>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rlong);
  }
};

// A byte: UInt8 in DWG; in DXF an Int16 group of which the reader keeps the low 8 bits.
struct ByteKind : DwgScalar<Adesk::UInt8, &AcDbDwgFiler::writeUInt8, &AcDbDwgFiler::readUInt8> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt16(Code(code), static_cast<Adesk::Int16>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint & 0xFF);
  }
};

struct DoubleKind : DwgScalar<double, &AcDbDwgFiler::writeDouble, &AcDbDwgFiler::readDouble> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeDouble(Code(code), member);
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = item.resval.rreal;
  }
};

// The DXF side of the flag kinds: a bool group whose short value the reader stores as it stands.
struct DxfBoolGroup {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeBool(Code(code), member != 0);
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint);
  }
};

// A flag held in an integer or bool member: Boolean in DWG (read back as 0 or 1), a bool group
// in DXF whose short value the reader stores as it stands.
struct FlagKind : DxfBoolGroup {
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return filer->writeBoolean(member != 0 ? Adesk::kTrue : Adesk::kFalse);
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    Adesk::Boolean value = Adesk::kFalse;
    const Acad::ErrorStatus status = filer->readBoolean(&value);
    member = static_cast<T>(value ? 1 : 0);
    return status;
  }
};

struct PointKind {
  static constexpr bool kReadsInPlace = true;
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const AcGePoint3d& member) {
    return filer->writePoint3d(member);
  }
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, AcGePoint3d& member) { return filer->readPoint3d(&member); }
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const AcGePoint3d& member) {
    return filer->writePoint3d(Code(code), member);
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = PointOf(item);
  }
};

struct VectorKind {
  static constexpr bool kReadsInPlace = true;
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const AcGeVector3d& member) {
    return filer->writeVector3d(member);
  }
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, AcGeVector3d& member) {
    return filer->readVector3d(&member);
  }
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const AcGeVector3d& member) {
    return filer->writeVector3d(Code(code), member);
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = VectorOf(item);
  }
};

// A wide string, held as std::wstring or std::optional<std::wstring> (none filed as ""): the
// filer's string in both forms; a null string read is the empty one.
struct TextKind {
  static const wchar_t* TextOf(const std::wstring& member) { return member.c_str(); }
  static const wchar_t* TextOf(const std::optional<std::wstring>& member) {
    return member ? member->c_str() : L"";
  }
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return filer->writeString(TextOf(member));
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    ACHAR* text = nullptr;
    const Acad::ErrorStatus status = filer->readString(&text);
    member = std::wstring(text != nullptr ? text : L"");
    delete[] text;
    return status;
  }
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeString(Code(code), TextOf(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = std::wstring(item.resval.rstring != nullptr ? item.resval.rstring : L"");
  }
};

// Object ids: a hard or a soft pointer in DWG, an id group in DXF.
struct HardPointerKind {
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return filer->writeHardPointerId(member);
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    AcDbHardPointerId id(member);
    const Acad::ErrorStatus status = filer->readHardPointerId(&id);
    member = id;
    return status;
  }
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeObjectId(Code(code), member);
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = T(IdOf(item));
  }
};

struct SoftPointerKind {
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return filer->writeSoftPointerId(member);
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    AcDbSoftPointerId id(member);
    const Acad::ErrorStatus status = filer->readSoftPointerId(&id);
    member = id;
    return status;
  }
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeObjectId(Code(code), member);
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = T(IdOf(item));
  }
};

// An integer filed as Int16 in DWG and as Int32 in DXF.
struct Int16Int32Kind : DwgScalar<Adesk::Int16, &AcDbDwgFiler::writeInt16, &AcDbDwgFiler::readInt16> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt32(Code(code), static_cast<Adesk::Int32>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rlong);
  }
};

// An integer filed as UInt32 in DWG and as Int16 in DXF (the reader takes the group's short).
struct UInt32Int16Kind : DwgScalar<Adesk::UInt32, &AcDbDwgFiler::writeUInt32, &AcDbDwgFiler::readUInt32> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt16(Code(code), static_cast<Adesk::Int16>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint);
  }
};

// An integer filed as a Boolean in DWG and as an Int8 group in DXF, both written as it stands
// (not made 0 or 1). Read, it is true only when the stored value is 1, in both forms, as the
// DWG filer reads a Boolean: a 2 reads as 0 from either, so both forms give back one drawing.
struct BooleanKind : DwgScalar<Adesk::Boolean, &AcDbDwgFiler::writeBoolean, &AcDbDwgFiler::readBoolean> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt8(Code(code), static_cast<Adesk::Int8>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint == 1 ? 1 : 0);
  }
};

// A flag stored as a byte: Int8 in both forms; a stored value below 1 reads as 0, any other
// as 1.
struct FlagByteKind {
  template <class T>
  static T FromStored(Adesk::Int8 stored) {
    return static_cast<T>(stored < 1 ? 0 : 1);
  }
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return filer->writeInt8(static_cast<Adesk::Int8>(member));
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    Adesk::Int8 stored = 0;
    const Acad::ErrorStatus status = filer->readInt8(&stored);
    member = FromStored<T>(stored);
    return status;
  }
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt8(Code(code), static_cast<Adesk::Int8>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = FromStored<T>(static_cast<Adesk::Int8>(item.resval.rint));
  }
};

// An integer filed as Int8 in both forms, as it stands (the DXF reader takes the group's short).
struct Int8Kind : DwgScalar<Adesk::Int8, &AcDbDwgFiler::writeInt8, &AcDbDwgFiler::readInt8> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt8(Code(code), static_cast<Adesk::Int8>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint);
  }
};

// A truth value filed as the one-byte Bool in DWG and as a bool group in DXF, whose short
// value the reader stores as it stands.
struct BoolKind : DxfBoolGroup {
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return filer->writeBool(member != 0);
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    bool value = member != 0;
    const Acad::ErrorStatus status = filer->readBool(&value);
    member = static_cast<T>(value);
    return status;
  }
};

// A flag a record can only clear: Int8 in both forms; a stored value below 1 clears the
// member, any other leaves it as it was (a failed DWG read gives 0 and clears it).
struct ClearingFlagKind {
  template <class T>
  static void Take(Adesk::Int8 stored, T& member) {
    if (stored < 1) member = static_cast<T>(0);
  }
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return filer->writeInt8(static_cast<Adesk::Int8>(member));
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    Adesk::Int8 stored = 0;
    const Acad::ErrorStatus status = filer->readInt8(&stored);
    Take(stored, member);
    return status;
  }
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt8(Code(code), static_cast<Adesk::Int8>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    if (item.resval.rint < 1) member = static_cast<T>(0);
  }
};

// An optional text held as a unique_ptr or a std::optional (empty for none): a code-page
// string in DWG (AnsiStringFiling.h), the filer's string in DXF ("" for none). A DWG read that
// fails ends the record with its status; a text the reader gives back is kept even then. A DXF
// group of an empty text leaves the member as it was.
struct AnsiTextKind {
  static constexpr bool kStopsOnFailure = true;
  template <class T>
  static const wchar_t* TextOf(const T& member) {
    return member ? member->c_str() : nullptr;
  }
  template <class T>
  static void Store(T& member, const wchar_t* text) {
    if constexpr (requires { member.emplace(text); }) {
      member.emplace(text);
    } else {
      member = std::make_unique<std::wstring>(text);
    }
  }
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return DwgOutAnsiString(filer, TextOf(member));
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    wchar_t* read = nullptr;
    const Acad::ErrorStatus status = DwgInAnsiString(filer, read);
    if (read != nullptr) {
      Store(member, read);
      std::free(read);
    }
    return status;
  }
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    const wchar_t* text = TextOf(member);
    return filer->writeString(Code(code), text != nullptr ? text : L"");
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    if (item.resval.rstring != nullptr && item.resval.rstring[0] != L'\0') Store(member, item.resval.rstring);
  }
};

// kAnsiText in a record whose DWG reader goes on after a failed read of the text (the filer's
// status is answered at the end).
struct AnsiTextGoOnKind : AnsiTextKind {
  static constexpr bool kStopsOnFailure = false;
};

// kAnsiTextGoOn whose DXF reader takes the group as it stands: an empty group is read as the
// empty text, not passed over.
struct AnsiTextAsItStandsKind : AnsiTextGoOnKind {
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    Store(member, item.resval.rstring != nullptr ? item.resval.rstring : L"");
  }
};

// An integer filed as Int32 in DWG and as Int16 in DXF (the reader takes the group's short).
struct Int32Int16Kind : DwgScalar<Adesk::Int32, &AcDbDwgFiler::writeInt32, &AcDbDwgFiler::readInt32> {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt16(Code(code), static_cast<Adesk::Int16>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint);
  }
};

// An integer filed as Int32 in DWG; in DXF handed to the filer as an Int32 group under a code
// that holds 16 bits, and read as the group's short.
struct Int32ReadAsInt16Kind : Int32Int16Kind {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt32(Code(code), static_cast<Adesk::Int32>(member));
  }
};

// An optional text held as a std::optional (empty for none): in DWG a code-page string whose
// characters the code page cannot hold are escaped ("\U+" and four hexadecimal digits,
// AnsiStringFiling.h), none filed as length 0 and read back as none; in DXF the filer's string.
struct EscapedTextKind {
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    return DwgOutEscapedString(filer, member ? member->c_str() : nullptr);
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    wchar_t* read = nullptr;
    const Acad::ErrorStatus status = DwgInEscapedString(filer, read);
    // (Assigned whole: a reset followed by an emplace makes GCC 12 at -O3 warn of the string
    // the reset destroyed.)
    if (read != nullptr) {
      member = T(std::in_place, read);
      std::free(read);
    } else {
      member = T();
    }
    return status;
  }
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeString(Code(code), member ? member->c_str() : L"");
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member.emplace(item.resval.rstring != nullptr ? item.resval.rstring : L"");
  }
};

// An integer filed as its four bytes, low first, in DWG (a failed read leaves the member as it
// was) and as Int16 in DXF (the reader takes the group's short).
struct Int32BytesKind {
  template <class T>
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const T& member) {
    const auto bits = static_cast<Adesk::UInt32>(member);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    return filer->writeBytes(bytes, sizeof bytes);
  }
  template <class T>
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, T& member) {
    unsigned char bytes[4] = {};
    const Acad::ErrorStatus status = filer->readBytes(bytes, sizeof bytes);
    if (status == Acad::eOk) {
      const Adesk::UInt32 bits = static_cast<Adesk::UInt32>(bytes[0]) | static_cast<Adesk::UInt32>(bytes[1]) << 8 |
                                 static_cast<Adesk::UInt32>(bytes[2]) << 16 |
                                 static_cast<Adesk::UInt32>(bytes[3]) << 24;
      member = static_cast<T>(static_cast<Adesk::Int32>(bits));
    }
    return status;
  }
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt16(Code(code), static_cast<Adesk::Int16>(member));
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint);
  }
};

// A flag held in an integer: Int8 in DWG, a bool group in DXF; both readers store the value as
// it stands.
struct Int8FlagKind : DwgScalar<Adesk::Int8, &AcDbDwgFiler::writeInt8, &AcDbDwgFiler::readInt8>, DxfBoolGroup {};

// kFlag whose DXF reader also makes the group's value 0 or 1.
struct FlagZeroOneKind : FlagKind {
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rint != 0 ? 1 : 0);
  }
};

// A flag held in a bool or an integer: Boolean in DWG (read back as 0 or 1), an Int32 group of
// 0 or 1 in DXF, read as 1 for any value but 0.
struct FlagInt32Kind : FlagKind {
  template <class T>
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, int code, const T& member) {
    return filer->writeInt32(Code(code), member != 0 ? 1 : 0);
  }
  template <class T>
  static void dxfRead(const resbuf& item, T& member) {
    member = static_cast<T>(item.resval.rlong != 0 ? 1 : 0);
  }
};

// ---- count kinds: the count of a list of entries (walk.entries) ----

// A count filed as UInt32 in DWG and, in DXF, by its size: up to 127 as an Int8 group 280,
// above as an Int32 group 90. The DXF reader takes the count from either group; a group of
// another code gives none.
struct SmallOrLargeCountKind {
  static constexpr int kSmallCode = 280;
  static constexpr int kLargeCode = 90;
  static constexpr std::int64_t kLargestSmall = 127;
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, std::int64_t count) {
    return filer->writeUInt32(static_cast<Adesk::UInt32>(count));
  }
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, std::int64_t& count) {
    Adesk::UInt32 read = 0;
    const Acad::ErrorStatus status = filer->readUInt32(&read);
    count = read;
    return status;
  }
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, std::int64_t count) {
    if (count <= kLargestSmall) return filer->writeInt8(Code(kSmallCode), static_cast<Adesk::Int8>(count));
    return filer->writeInt32(Code(kLargeCode), static_cast<Adesk::Int32>(count));
  }
  // False for a group of another code.
  static bool dxfRead(const resbuf& item, std::int64_t& count) {
    if (item.restype == kSmallCode) count = item.resval.rint;
    if (item.restype == kLargeCode) count = item.resval.rlong;
    return item.restype == kSmallCode || item.restype == kLargeCode;
  }
};

// The DXF side of a count filed as an Int32 group 90, taken as it stands.
struct Int32CountGroup {
  static constexpr int kCode = 90;
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, std::int64_t count) {
    return filer->writeInt32(Code(kCode), static_cast<Adesk::Int32>(count));
  }
  // False for a group of another code.
  static bool dxfRead(const resbuf& item, std::int64_t& count) {
    if (item.restype == kCode) count = item.resval.rlong;
    return item.restype == kCode;
  }
};

// A count filed as UInt32 in DWG, bounded by the stream: a count whose entries of `EntryBytes`
// each would not fit in what is left of it is refused with kDamagedCount (also the filer's
// status) before any entry is read. In DXF an Int32 group 90.
template <std::size_t EntryBytes>
struct BoundedUInt32CountKind : Int32CountGroup {
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, std::int64_t count) {
    return filer->writeUInt32(static_cast<Adesk::UInt32>(count));
  }
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, std::int64_t& count) {
    Adesk::UInt32 read = 0;
    if (const Acad::ErrorStatus status = filer->readUInt32(&read); status != Acad::eOk) return status;
    if (!ByteCountFits(filer, Adesk::UInt64{read} * EntryBytes)) {
      filer->setFilerStatus(kDamagedCount);
      return kDamagedCount;
    }
    count = read;
    return Acad::eOk;
  }
};

// True for a kind that a reader stopping at the first failure reads in place (the filer's
// empty value stays in the member when the read fails).
template <class Kind>
constexpr bool ReadsInPlace() {
  if constexpr (requires { Kind::kReadsInPlace; }) {
    return Kind::kReadsInPlace;
  } else {
    return false;
  }
}

// True for a kind whose failed DWG read ends the record.
template <class Kind>
constexpr bool StopsOnFailure() {
  if constexpr (requires { Kind::kStopsOnFailure; }) {
    return Kind::kStopsOnFailure;
  } else {
    return false;
  }
}

inline constexpr Int16Kind kInt16{};
inline constexpr Int32Kind kInt32{};
inline constexpr UInt32Kind kUInt32{};
inline constexpr ByteKind kByte{};
inline constexpr DoubleKind kDouble{};
inline constexpr FlagKind kFlag{};
inline constexpr Int16Int32Kind kInt16Int32{};
inline constexpr UInt32Int16Kind kUInt32Int16{};
inline constexpr Int16FlagKind kInt16Flag{};
inline constexpr BooleanKind kBoolean{};
inline constexpr FlagByteKind kFlagByte{};
inline constexpr Int8Kind kInt8{};
inline constexpr BoolKind kBool{};
inline constexpr ClearingFlagKind kClearingFlag{};
inline constexpr PointKind kPoint{};
inline constexpr VectorKind kVector{};
inline constexpr TextKind kText{};
inline constexpr AnsiTextKind kAnsiText{};
inline constexpr AnsiTextGoOnKind kAnsiTextGoOn{};
inline constexpr AnsiTextAsItStandsKind kAnsiTextAsItStands{};
inline constexpr Int32BytesKind kInt32Bytes{};
inline constexpr Int32Int16Kind kInt32Int16{};
inline constexpr Int32ReadAsInt16Kind kInt32ReadAsInt16{};
inline constexpr EscapedTextKind kEscapedText{};
inline constexpr HardPointerKind kHardPointer{};
inline constexpr SoftPointerKind kSoftPointer{};
inline constexpr Int8FlagKind kInt8Flag{};
inline constexpr FlagZeroOneKind kFlagZeroOne{};
inline constexpr FlagInt32Kind kFlagInt32{};
inline constexpr SmallOrLargeCountKind kSmallOrLargeCount{};
// The count of a list whose entries file `EntryBytes` each in DWG.
template <std::size_t EntryBytes>
inline constexpr BoundedUInt32CountKind<EntryBytes> kBoundedUInt32Count{};

}  // namespace rebar::filing
