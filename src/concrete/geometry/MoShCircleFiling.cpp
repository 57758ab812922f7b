// The DWG and DXF records of MoShCircle, listed once (fileFields).
// DWG (behind the platform entity's fields): 23, version, centre, normal, radius vector. DXF:
// subclass "MoShCircle", 10 centre, 11 normal, 12 radius vector.
#include "common/base/ClassHeaderFields.h"
#include "common/filing/RecordFields.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShCircle.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
constexpr int kCenterCode = 10;
constexpr int kNormalCode = 11;
constexpr int kRadiusVectorCode = 12;
constexpr int kGroupLimit = 3;
}  // namespace

template <class Walk, class Self>
void MoShCircle::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.version_, kCurrentVersion, NewerVersion::kStored);
  walk.field(kPoint, self.center_, kCenterCode);
  walk.field(kVector, self.normal_, kNormalCode);
  walk.field(kVector, self.radiusVector_, kRadiusVectorCode);
}

Acad::ErrorStatus MoShCircle::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShCircle::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShCircle::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return filer->filerStatus();
  rebar::filing::DxfFieldReader fields(filer);
  int ownReads = 0;
  return formwork_geometry::ReadOwnGroups(filer, kGroupLimit, [&](const resbuf& item) {
    return fields.take(item, [this](auto& walk) { fileFields(walk, *this); });
  }, ownReads);
}

Acad::ErrorStatus MoShCircle::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}
