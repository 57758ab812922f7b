// The side description's own block, listed once (fileFields) and filed in DWG only, after the
// bar description's record: Int16 23 (read and not looked at), Int16 class version (2; a newer
// one is kept as a proxy, every other is read), Vector3d first limit, Vector3d second limit,
// Vector3d leader direction, Double first leg length, Double second leg length. The DXF record
// is the bar description's: a description read from DXF keeps the values of its construction.
// A vector or a length read that is not finite is taken as zero.
#include "common/filing/RecordFields.h"
#include "description/entities/DescriptionVectors.h"
#include "description/entities/MoShBarSideDescription.h"

namespace {

constexpr auto kFiniteOrZero = [](auto& value) { rebar::description::FiniteOrZero(value); };

}  // namespace

template <class Walk, class Self>
void MoShBarSideDescription::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  Adesk::Int16 classNumber = 23;
  Adesk::Int16 version = kClassVersion;
  walk.dwgOnly([&] {
    walk.field(kInt16, classNumber, 0);
    walk.version(kInt16, version, 0, kClassVersion, VersionGroups::kEvery, NewerVersion::kKept,
                 WrittenVersion::kNewest);
    walk.field(kVector, self.firstLimit_, 0, kAlways, kFiniteOrZero);
    walk.field(kVector, self.secondLimit_, 0, kAlways, kFiniteOrZero);
    walk.field(kVector, self.leaderDirection_, 0, kAlways, kFiniteOrZero);
    walk.field(kDouble, self.firstLeaderLength_, 0, kAlways, kFiniteOrZero);
    walk.field(kDouble, self.secondLeaderLength_, 0, kAlways, kFiniteOrZero);
  });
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
