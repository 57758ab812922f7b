// MoRcCutViewScale filing: after the text's part, the class header and the view scale, listed
// once (fileFields). DWG: UInt32 23, UInt32 version, Double view scale. DXF: 100
// "MoRcCutViewScale", 70 23, 70 version, 40 view scale, read in order (ReadDxfItemsInOrder).
#include "common/base/ClassHeader.h"
#include "common/filing/RecordBase.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "db/AcDbDxfFiler.h"

namespace {

enum DxfCode : int {
  kScaleCode = 40,
  kHeaderCode = 70,
};


// The DXF items are read in order, a missing one costing only its value.
constexpr rebar::filing::Record<AcDbText> kRecord{{
    .subclass = MoRcCutViewScale::kDxfSubclass,
    .dxfReading = rebar::filing::DxfReading::kItemsInOrder,
}};
}  // namespace

template <class Walk, class Self>
void MoRcCutViewScale::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  walk.dwgOnly([&] {
    walk.constant(kUInt32, kClassHeaderMark, 0);
    walk.version(kUInt32, self.classVersion_, 0, kClassVersion);
  });
  // The DXF reader takes the version as it stands.
  walk.dxfOnly([&] {
    walk.constant(kUInt32Int16, kClassHeaderMark, kHeaderCode);
    walk.version(kUInt32Int16, self.classVersion_, kHeaderCode, kClassVersion, VersionGroups::kEvery,
                 NewerVersion::kStoredReadInDxf);
  });
  walk.field(kDouble, self.viewScale_, kScaleCode);
}

Acad::ErrorStatus MoRcCutViewScale::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

// A version other than 0 asks for a proxy.
Acad::ErrorStatus MoRcCutViewScale::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoRcCutViewScale::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }

Acad::ErrorStatus MoRcCutViewScale::dxfInFields(AcDbDxfFiler* filer) { return kRecord.dxfIn(*this, filer); }
