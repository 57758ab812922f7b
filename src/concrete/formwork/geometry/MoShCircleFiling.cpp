// The DWG and DXF records of MoShCircle, each writer after its reader in the same field order.
// DWG (behind the platform entity's fields): 23, version, centre, normal, radius vector. DXF:
// subclass "MoShCircle", 10 centre, 11 normal, 12 radius vector.
#include "common/base/ClassHeader.h"
#include "concrete/formwork/geometry/GeometryFamily.h"
#include "concrete/formwork/geometry/MoShCircle.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
// The reader's switch and the DXF writer share these codes, so changing one moves both sides
// together, but files already written under the old code would no longer match.
constexpr int kCenterCode = 10;
constexpr int kNormalCode = 11;
constexpr int kRadiusVectorCode = 12;
// One group for each of the three codes above; a further field needs its code, its case in the
// reader and a higher limit.
constexpr int kGroupLimit = 3;
}  // namespace

Acad::ErrorStatus MoShCircle::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  // The version is stored before it is tested and decides whether the fields behind it can be
  // understood. A newer one stops here with centre, normal and radius vector unread, and
  // eMakeMeProxy asks the platform to keep the object as a proxy.
  version_ = ReadClassHeader(filer).version;
  if (version_ > kCurrentVersion) return Acad::eMakeMeProxy;
  filer->readPoint3d(&center_);
  filer->readVector3d(&normal_);
  filer->readVector3d(&radiusVector_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoShCircle::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // Writes the version held by the object, not kCurrentVersion, so a record read at an older
  // version keeps that number when saved.
  WriteClassHeader(filer, version_);
  filer->writePoint3d(center_);
  filer->writeVector3d(normal_);
  filer->writeVector3d(radiusVector_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoShCircle::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  // Without the subclass marker no group is consumed and the three members keep their values; the
  // result is whatever the filer reports.
  if (!filer->atSubclassData(kDxfSubclass)) return filer->filerStatus();
  int ownReads = 0;
  // The callback answers true for a group it stored and false for a foreign code: 11 sets normal_
  // and gives true, 40 changes nothing and gives false. Matching by code makes the order of the
  // three groups irrelevant.
  return formwork_geometry::ReadOwnGroups(filer, kGroupLimit, [this](const resbuf& item) {
    switch (item.restype) {
      case kCenterCode: center_ = formwork_geometry::PointOf(item); return true;
      case kNormalCode: normal_ = formwork_geometry::VectorOf(item); return true;
      case kRadiusVectorCode: radiusVector_ = formwork_geometry::VectorOf(item); return true;
      default: return false;
    }
  }, ownReads);
}

Acad::ErrorStatus MoShCircle::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  // The marker must precede the groups, because dxfInFields looks for it before reading any of
  // them. No version is written, so version_ does not survive a DXF round trip.
  filer->writeSubclassMarker(kDxfSubclass);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(kCenterCode), center_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kNormalCode), normal_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kRadiusVectorCode), radiusVector_);
  return filer->filerStatus();
}
