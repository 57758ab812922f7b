// The DWG and DXF records of MoShArc, each writer after its reader in the same field order.
// DWG (behind the platform entity's fields): 23, version, centre, normal, reference vector,
// radius, start angle, end angle. DXF: subclass "MoShArc", 10 centre, 11 normal, 12 reference
// vector, 140 radius, 141 start angle, 142 end angle. Both readers normalise the angles and
// refuse angles that are no finite number.
#include <cmath>

#include "common/base/ClassHeader.h"
#include "concrete/formwork/geometry/GeometryFamily.h"
#include "concrete/formwork/geometry/MoShArc.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
// Reads and writes the arc's record in DWG, where position alone identifies a value, and in DXF,
// where a group code does. Both readers let the platform entity read its part first, collect the
// arc's values in a local MoShArc, normalise the angles there and only then copy the geometry over
// with set. A record refused on the way therefore leaves the arc's geometry as it was. The version
// travels in the DWG record only; the DXF methods neither write nor change it.
constexpr int kCenterCode = 10;
constexpr int kNormalCode = 11;
constexpr int kReferenceCode = 12;
constexpr int kRadiusCode = 140;
constexpr int kStartAngleCode = 141;
constexpr int kEndAngleCode = 142;
// At most this many groups are read; all of them the arc's own answers eInvalidDxfCode.
constexpr int kGroupLimit = 8;
}  // namespace

Acad::ErrorStatus MoShArc::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  // Kept because the next line overwrites the member before the rest of the record has been
  // checked.
  const Adesk::UInt32 versionBefore = version_;
  version_ = ReadClassHeader(filer).version;
  // A record newer than this class is not read further; the status asks the host to keep the
  // object as a proxy.
  if (version_ > kCurrentVersion) return Acad::eMakeMeProxy;
  MoShArc read;
  filer->readPoint3d(&read.center_);
  filer->readVector3d(&read.normal_);
  filer->readVector3d(&read.referenceVector_);
  filer->readDouble(&read.radius_);
  filer->readDouble(&read.startAngle_);
  filer->readDouble(&read.endAngle_);
  // One check covers the six reads above, so no value from a failed read reaches the arc.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (!read.normalizeAngles()) {
    // The geometry is still only in the local arc, so the version is the one member of this class
    // to put back.
    version_ = versionBefore;
    return Acad::eInvalidInput;
  }
  set(read.center_, read.normal_, read.referenceVector_, read.radius_, read.startAngle_, read.endAngle_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoShArc::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // Writes the version the arc holds, which is not necessarily kCurrentVersion.
  WriteClassHeader(filer, version_);
  filer->writePoint3d(center_);
  filer->writeVector3d(normal_);
  filer->writeVector3d(referenceVector_);
  // Radius, start and end angle are three doubles in a row without codes. Swapping two here, but
  // not in dwgInFields, would still read without an error and give a different arc.
  filer->writeDouble(radius_);
  filer->writeDouble(startAngle_);
  filer->writeDouble(endAngle_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoShArc::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  // Without the arc's subclass marker nothing of the arc is changed, and the filer's own status is
  // the answer.
  if (!filer->atSubclassData(kDxfSubclass)) return filer->filerStatus();
  MoShArc read;
  // Starts from the present values, unlike the DWG reader, so a group absent from the record
  // leaves its value as it is. With only group 140 present, just the radius changes, apart from
  // the angles being normalised again.
  read.set(center_, normal_, referenceVector_, radius_, startAngle_, endAngle_);
  int ownReads = 0;
  const Acad::ErrorStatus status =
      formwork_geometry::ReadOwnGroups(filer, kGroupLimit, [&read](const resbuf& item) {
        // Groups may come in any order, and a repeated code overwrites the earlier value.
        switch (item.restype) {
          case kCenterCode: read.center_ = formwork_geometry::PointOf(item); return true;
          case kNormalCode: read.normal_ = formwork_geometry::VectorOf(item); return true;
          case kReferenceCode: read.referenceVector_ = formwork_geometry::VectorOf(item); return true;
          case kRadiusCode: read.radius_ = item.resval.rreal; return true;
          case kStartAngleCode: read.startAngle_ = item.resval.rreal; return true;
          case kEndAngleCode: read.endAngle_ = item.resval.rreal; return true;
          // False marks a group that is not one of the arc's six.
          default: return false;
        }
      }, ownReads);
  if (status != Acad::eOk) return status;
  // Six codes plus one repeat make 7 groups and pass; an eighth group of the arc's own refuses the
  // record, even if all its values are good.
  if (ownReads == kGroupLimit) return Acad::eInvalidDxfCode;
  // Checked after all groups are in, since the start and end angle are brought into range
  // together.
  if (!read.normalizeAngles()) return Acad::eInvalidInput;
  set(read.center_, read.normal_, read.referenceVector_, read.radius_, read.startAngle_, read.endAngle_);
  return Acad::eOk;
}

Acad::ErrorStatus MoShArc::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  // These codes are the constants the reader switches on, so a code changed at the top changes
  // both sides, and records written earlier no longer match.
  filer->writePoint3d(static_cast<AcDb::DxfCode>(kCenterCode), center_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kNormalCode), normal_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kReferenceCode), referenceVector_);
  filer->writeDouble(static_cast<AcDb::DxfCode>(kRadiusCode), radius_);
  filer->writeDouble(static_cast<AcDb::DxfCode>(kStartAngleCode), startAngle_);
  filer->writeDouble(static_cast<AcDb::DxfCode>(kEndAngleCode), endAngle_);
  return filer->filerStatus();
}
