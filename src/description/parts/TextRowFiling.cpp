// The records of the text rows, each listed once (fileFields) and run by the four walkers.
//
// A row: DWG Int32 23, Int32 version (2), Vector3d offset, the text as an escaped code-page
// string, the kind as four bytes, and from version 2 the angle. DXF "DescString": 70 23, 71 2,
// 10 offset, 72 the text's length with its terminator (0 for none), 1 the text only when 72 is
// above 0, 73 kind; the angle is not in the DXF record.
// The block: DWG Int32 23, Int32 0, Vector3d, UInt32 count, the rows; DXF "DescStringArray":
// 70 23, 71 0, 10 the vector, 72 the count, the rows. Versions are read and not checked.
#include <algorithm>
#include <cwchar>

#include "common/base/ClassHeader.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/RecordBase.h"
#include "description/parts/DescString.h"
#include "description/parts/DescStringArray.h"
#include "description/parts/PartRecordRules.h"

namespace {

using namespace rebar::filing;
using rebar::description::kPartRecordRules;

constexpr Record<NoBase> kRowRecord{kPartRecordRules.withSubclass(DescString::kDxfSubclass)};
constexpr Record<NoBase> kBlockRecord{kPartRecordRules.withSubclass(DescStringArray::kDxfSubclass)};

// Group 72 of a row: the text's length with its terminator, unsigned 16-bit (held at 0xFFFF
// for a text too long for it, so that it never reads as "no text"); 0 for none.
Adesk::UInt16 FiledTextLength(const wchar_t* text) {
  if (text == nullptr) return 0;
  return static_cast<Adesk::UInt16>(std::min<std::size_t>(std::wcslen(text) + 1, 0xFFFF));
}

}  // namespace

// ---- one row ----

template <class Walk, class Self>
void DescString::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  Adesk::Int32 version = kVersion;  // the readers take the record's
  Adesk::UInt16 textLength = FiledTextLength(self.text());
  walk.constant(kInt32Int16, kClassHeaderMark, 70);
  walk.field(kInt32Int16, version, 71);
  walk.field(kVector, self.offset_, 10);
  walk.dwgOnly([&] { walk.field(kEscapedText, self.text_, 1); });
  walk.dxfOnly([&] {
    walk.field(kInt16, textLength, 72);
    walk.when(textLength > 0, [&] { walk.field(kText, self.text_, 1); });
  });
  walk.field(kInt32Bytes, self.kind_, 73);
  walk.dwgOnly([&] { walk.when(version >= 2, [&] { walk.field(kDouble, self.angle_, 40); }); });
}

Acad::ErrorStatus DescString::dwgOutFields(AcDbDwgFiler* filer) const { return kRowRecord.dwgOut(*this, filer); }

Acad::ErrorStatus DescString::dwgInFields(AcDbDwgFiler* filer) {
  return kRowRecord.dwgIn(*this, filer, &DescString::emptyText);
}

Acad::ErrorStatus DescString::dxfOutFields(AcDbDxfFiler* filer) const { return kRowRecord.dxfOut(*this, filer); }

Acad::ErrorStatus DescString::dxfInFields(AcDbDxfFiler* filer) {
  return kRowRecord.dxfIn(*this, filer, &DescString::emptyText);
}

void DescString::emptyText() { text_.reset(); }

// ---- the block of rows ----

template <class Walk, class Self>
void DescStringArray::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  std::int64_t count = self.count();  // the readers take the record's
  walk.constant(kInt32Int16, kClassHeaderMark, 70);
  walk.constant(kInt32Int16, kVersion, 71);
  walk.field(kVector, self.offset_, 10);
  walk.field(kUInt32Int16, count, 72);
  // Each row read into a row of its own and appended once it read; the first that fails ends
  // the block with its answer, the rows before it kept.
  walk.entries(CountFiledBefore(count), self.rows_, kOwnRecords);
}

Acad::ErrorStatus DescStringArray::dwgOutFields(AcDbDwgFiler* filer) const {
  return kBlockRecord.dwgOut(*this, filer);
}

Acad::ErrorStatus DescStringArray::dwgInFields(AcDbDwgFiler* filer) {
  return kBlockRecord.dwgIn(*this, filer, &DescStringArray::clear);
}

Acad::ErrorStatus DescStringArray::dxfOutFields(AcDbDxfFiler* filer) const {
  return kBlockRecord.dxfOut(*this, filer);
}

Acad::ErrorStatus DescStringArray::dxfInFields(AcDbDxfFiler* filer) {
  return kBlockRecord.dxfIn(*this, filer, &DescStringArray::clear);
}
