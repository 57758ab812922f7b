// MoRcCutViewMark filing: the DWG and DXF records, listed once (fileFields). The DWG record opens
// with the class header (23 and the version); the DXF record with 70 23 and 70 version, then the
// same items in the same order, read in order (ReadDxfItemsInOrder). Read from a drawing file,
// the mark resolves its linetypes again once the file is read whole.
#include <string>
#include <vector>

#include "common/base/ClassHeaderFields.h"
#include "common/filing/RecordBase.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "db/AcDbDxfFiler.h"
#include "db/file/ReadCompleteNotice.h"

namespace {

enum DxfCode : int {
  kTextCode = 1,
  kPointCode = 10,
  kValueCode = 40,
  kFlagCode = 70,
  kViewCode = 330,
  kLinetypeCode = 340,
};

// The linetypes by their names once the drawing file is read whole: while its record is read,
// the linetype table may not hold the drawing's records yet (a damaged list, whose records the
// reader puts back after the last record; a drawing the reader completes with CONTINUOUS), and
// the ids found then would draw otherwise than the same drawing read again from a save.
void ResolveLinetypesAfterRead(AcDbObject* object, const std::vector<std::uint8_t>&) {
  static_cast<MoRcCutViewMark*>(object)->resolveLinetypes();
}

// A text of a record longer than the mark keeps is cut to it.
void CutToLongest(std::wstring& text) {
  if (text.size() > MoRcCutViewMark::kMaxTextLength) text.resize(MoRcCutViewMark::kMaxTextLength);
}


// The DXF items are read in order, a missing one costing only its value.
constexpr rebar::filing::Record<MoRcEntity> kRecord{{
    .subclass = MoRcCutViewMark::kDxfSubclass,
    .dxfReading = rebar::filing::DxfReading::kItemsInOrder,
}};
}  // namespace

template <class Walk, class Self>
void MoRcCutViewMark::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.classVersion_, kClassVersion, NewerVersion::kKept, WrittenVersion::kNewest);
  walk.dxfOnly([&] {
    walk.constant(kUInt32Int16, kClassHeaderMark, kFlagCode);
    walk.version(kUInt32Int16, self.classVersion_, kFlagCode, kClassVersion, VersionGroups::kEvery,
                 NewerVersion::kStoredReadInDxf, WrittenVersion::kNewest);
  });
  walk.field(kSoftPointer, self.hostViewId_, kViewCode);
  walk.field(kSoftPointer, self.cutViewId_, kViewCode);
  walk.field(kInt16Flag, self.shown_, kFlagCode);
  walk.field(kPoint, self.startPoint_, kPointCode);
  walk.field(kPoint, self.endPoint_, kPointCode);
  walk.field(kPoint, self.startTextPosition_, kPointCode);
  walk.field(kPoint, self.endTextPosition_, kPointCode);
  walk.field(kDouble, self.lineWidth_, kValueCode);
  walk.field(kDouble, self.endPieceLength_, kValueCode);
  walk.field(kText, self.linetypeName_, kTextCode, kAlways, CutToLongest);
  walk.field(kVector, self.lineDirection_, kPointCode);
  walk.field(kHardPointer, self.linetypeId_, kLinetypeCode);
  walk.field(kInt16Flag, self.wholeLine_, kFlagCode);
  walk.field(kInt16, self.arrowKind_, kFlagCode);
  walk.field(kDouble, self.arrowSize_, kValueCode);
  walk.field(kInt16Flag, self.showArrows_, kFlagCode);
  walk.field(kText, self.text_, kTextCode, kAlways, CutToLongest);
  walk.field(kText, self.textStyleName_, kTextCode, kAlways, CutToLongest);
  walk.field(kVector, self.textDirection_, kPointCode);
  walk.field(kDouble, self.textHeight_, kValueCode);
  walk.field(kDouble, self.textWidthFactor_, kValueCode);
  walk.field(kInt16, self.textOrientation_, kFlagCode);
  walk.field(kInt16Flag, self.showTexts_, kFlagCode);
  walk.field(kVector, self.viewDirection_, kPointCode);
  // A DXF read resolves the linetypes from the names here; whether a name is missing does not
  // end the read.
  const auto nothing = [](const auto&, auto*) { return Acad::eOk; };
  walk.step(self, nothing, nothing, nothing, [](auto& mark, AcDbDxfFiler*) {
    mark.resolveLinetypes();
    return Acad::eOk;
  });
  walk.field(kDouble, self.linetypeScale_, kValueCode, 1);
}

Acad::ErrorStatus MoRcCutViewMark::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoRcCutViewMark::dwgInFields(AcDbDwgFiler* filer) {
  const Acad::ErrorStatus status = kRecord.dwgIn(*this, filer);
  // Read from a file, the names may name other linetypes than the ids did.
  if (status == Acad::eOk && filer->filerType() == AcDb::kFileFiler) {
    resolveLinetypes();
    acdbRequestReadCompleteNotice(this, &ResolveLinetypesAfterRead);
  }
  return status;
}

Acad::ErrorStatus MoRcCutViewMark::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }

// The version read gates the last item.
Acad::ErrorStatus MoRcCutViewMark::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus status = kRecord.dxfIn(*this, filer, nullptr, static_cast<Adesk::Int32>(classVersion_));
  if (status == Acad::eOk) acdbRequestReadCompleteNotice(this, &ResolveLinetypesAfterRead);
  return status;
}
