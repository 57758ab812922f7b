// The DWG and DXF records of MoShEllipse, each writer after its reader in the same field
// order. DWG (behind the platform entity's fields): 23, version, centre, normal, first and
// second semi-axis, and from version 2 on start angle, end angle and drawing step; a record of
// an older version is written back at that version. DXF: subclass "MoShEllipse", 10 centre,
// 11 normal, 12 first semi-axis, 13 second semi-axis; the angles and step are not carried.
#include "common/base/ClassHeader.h"
#include "concrete/formwork/geometry/GeometryFamily.h"
#include "concrete/formwork/geometry/MoShEllipse.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
constexpr int kCenterCode = 10;
constexpr int kNormalCode = 11;
constexpr int kFirstAxisCode = 12;
constexpr int kSecondAxisCode = 13;
constexpr int kGroupLimit = 4;
// The first version that files the angles and the drawing step.
constexpr Adesk::UInt32 kAnglesVersion = 2;
}  // namespace

Acad::ErrorStatus MoShEllipse::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  version_ = ReadClassHeader(filer).version;
  if (version_ > kCurrentVersion) return Acad::eMakeMeProxy;
  filer->readPoint3d(&center_);
  filer->readVector3d(&normal_);
  filer->readVector3d(&firstAxis_);
  filer->readVector3d(&secondAxis_);
  if (version_ >= kAnglesVersion) {
    filer->readDouble(&startAngle_);
    filer->readDouble(&endAngle_);
    filer->readDouble(&drawingStep_);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoShEllipse::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  WriteClassHeader(filer, version_);
  filer->writePoint3d(center_);
  filer->writeVector3d(normal_);
  filer->writeVector3d(firstAxis_);
  filer->writeVector3d(secondAxis_);
  if (version_ >= kAnglesVersion) {
    filer->writeDouble(startAngle_);
    filer->writeDouble(endAngle_);
    filer->writeDouble(drawingStep_);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoShEllipse::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return filer->filerStatus();
  int ownReads = 0;
  return formwork_geometry::ReadOwnGroups(filer, kGroupLimit, [this](const resbuf& item) {
    switch (item.restype) {
      case kCenterCode: center_ = formwork_geometry::PointOf(item); return true;
      case kNormalCode: normal_ = formwork_geometry::VectorOf(item); return true;
      case kFirstAxisCode: firstAxis_ = formwork_geometry::VectorOf(item); return true;
      case kSecondAxisCode: secondAxis_ = formwork_geometry::VectorOf(item); return true;
      default: return false;
    }
  }, ownReads);
}

Acad::ErrorStatus MoShEllipse::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(kCenterCode), center_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kNormalCode), normal_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kFirstAxisCode), firstAxis_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kSecondAxisCode), secondAxis_);
  return filer->filerStatus();
}
