// The side description's own block, listed once (fileFields) and run by the four walkers, after
// the bar description's record: Int16 23 (read and not looked at), Int16 class version (2; a
// newer one is kept as a proxy, every other is read), Vector3d first limit, Vector3d second
// limit, Vector3d leader direction, Double first leg length, Double second leg length. A vector
// or a length read that is not finite is taken as zero.
// DXF "MoShBarSideDescription": 70 23, 71 version, 10 first limit, 11 second limit, 12 leader
// direction, 40 and 41 the leg lengths. A record without the marker (the bar description's data
// alone, as other programs write it) reads, and the block keeps its values.
#include "common/filing/RecordFields.h"
#include "description/entities/DescriptionVectors.h"
#include "description/entities/MoShBarSideDescription.h"

namespace {

using rebar::description::kFiniteOrZero;
using rebar::filing::DxfFieldReader;

constexpr const wchar_t* kSideSubclass = L"MoShBarSideDescription";
constexpr DxfFieldReader::InOrder kFixedOrder{.onOtherGroup = DxfFieldReader::OnOtherGroup::kStopExpecting};

}  // namespace

template <class Walk, class Self>
void MoShBarSideDescription::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  Adesk::Int16 classNumber = 23;
  Adesk::Int16 version = kClassVersion;
  walk.field(kInt16, classNumber, 70);
  walk.version(kInt16, version, 71, kClassVersion, VersionGroups::kEvery, NewerVersion::kKept,
               WrittenVersion::kNewest);
  walk.field(kVector, self.firstLimit_, 10, kAlways, kFiniteOrZero);
  walk.field(kVector, self.secondLimit_, 11, kAlways, kFiniteOrZero);
  walk.field(kVector, self.leaderDirection_, 12, kAlways, kFiniteOrZero);
  walk.field(kDouble, self.firstLeaderLength_, 40, kAlways, kFiniteOrZero);
  walk.field(kDouble, self.secondLeaderLength_, 41, kAlways, kFiniteOrZero);
}

Acad::ErrorStatus MoShBarSideDescription::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoShBarDescription::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShBarSideDescription::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoShBarDescription::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer, rebar::filing::DwgFieldReader::OnFailure::kStop);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShBarSideDescription::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoShBarDescription::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSideSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShBarSideDescription::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoShBarDescription::dxfInFields(filer); status != Acad::eOk) return status;
  // The bar description's data alone: the block keeps its values.
  if (!filer->atSubclassData(kSideSubclass)) return filer->filerStatus();
  DxfFieldReader fields(filer, kFixedOrder);
  fileFields(fields, *this);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  return fields.finish();
}
