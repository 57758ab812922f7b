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
#include "common/filing/ExpectedGroup.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/RecordFields.h"
#include "description/parts/DescString.h"
#include "description/parts/DescStringArray.h"

namespace {

using rebar::filing::DxfFieldReader;

// The DXF readers read in order, refusing a group of another code.
constexpr DxfFieldReader::InOrder kFixedOrder{.onOtherGroup = DxfFieldReader::OnOtherGroup::kStopExpecting};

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

Acad::ErrorStatus DescString::dwgOutFields(AcDbDwgFiler* filer) const {
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus DescString::dwgInFields(AcDbDwgFiler* filer) {
  text_.reset();
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus DescString::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus DescString::dxfInFields(AcDbDxfFiler* filer) {
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  text_.reset();
  DxfFieldReader fields(filer, kFixedOrder);
  fileFields(fields, *this);
  return rebar::filing::ExpectingReaderAnswer(filer, fields.finish());
}

// ---- the block of rows ----

template <class Walk, class Self>
void DescStringArray::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  std::int64_t count = self.count();  // the readers take the record's
  walk.constant(kInt32Int16, kClassHeaderMark, 70);
  walk.constant(kInt32Int16, kVersion, 71);
  walk.field(kVector, self.offset_, 10);
  walk.field(kUInt32Int16, count, 72);
  walk.step(
      self, [](auto& rows, AcDbDwgFiler* filer) { return rows.dwgOutRows(filer); },
      [&count](auto& rows, AcDbDwgFiler* filer) { return rows.dwgInRows(filer, count); },
      [](auto& rows, AcDbDxfFiler* filer) { return rows.dxfOutRows(filer); },
      [&count](auto& rows, AcDbDxfFiler* filer) { return rows.dxfInRows(filer, count); });
}

Acad::ErrorStatus DescStringArray::dwgOutRows(AcDbDwgFiler* filer) const {
  for (int i = 0; i < count(); ++i) {
    if (const Acad::ErrorStatus status = at(i).dwgOutFields(filer); status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

// Each row is read into a row of its own and appended once it read; a count never sizes an
// allocation, and the first row that fails ends the block.
Acad::ErrorStatus DescStringArray::dwgInRows(AcDbDwgFiler* filer, std::int64_t rowCount) {
  for (std::int64_t i = 0; i < rowCount; ++i) {
    DescString row;
    if (const Acad::ErrorStatus status = row.dwgInFields(filer); status != Acad::eOk) return status;
    append(row);
  }
  return Acad::eOk;
}

Acad::ErrorStatus DescStringArray::dxfOutRows(AcDbDxfFiler* filer) const {
  for (int i = 0; i < count(); ++i) {
    if (const Acad::ErrorStatus status = at(i).dxfOutFields(filer); status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

// A row answering other than eOk ends the block with that answer; one that answers eOk over a
// failed filer is not kept and ends the block with the filer's status.
Acad::ErrorStatus DescStringArray::dxfInRows(AcDbDxfFiler* filer, std::int64_t rowCount) {
  for (std::int64_t i = 0; i < rowCount; ++i) {
    DescString row;
    if (const Acad::ErrorStatus status = row.dxfInFields(filer); status != Acad::eOk) return status;
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    append(row);
  }
  return Acad::eOk;
}

Acad::ErrorStatus DescStringArray::dwgOutFields(AcDbDwgFiler* filer) const {
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus DescStringArray::dwgInFields(AcDbDwgFiler* filer) {
  clear();
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus DescStringArray::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus DescStringArray::dxfInFields(AcDbDxfFiler* filer) {
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  clear();
  DxfFieldReader fields(filer, kFixedOrder);
  fileFields(fields, *this);
  return rebar::filing::ExpectingReaderAnswer(filer, fields.finish());
}
