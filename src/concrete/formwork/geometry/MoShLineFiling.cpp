// The DWG and DXF records of MoShLine, each writer after its reader in the same field order.
// DWG: the two base levels, then 23, the class version, start, end, normal. DXF: subclass
// "MoShLine", 10 start, 11 end, 210 normal; no version.
#include "common/base/ClassHeader.h"
#include "concrete/formwork/geometry/GeometryFamily.h"
#include "concrete/formwork/geometry/MoShLine.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
constexpr int kStartCode = 10;
constexpr int kEndCode = 11;
constexpr int kNormalCode = 210;
// The reader takes exactly this many groups behind the subclass marker.
constexpr int kGroupsRead = 3;
}  // namespace

Acad::ErrorStatus MoShLine::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = MoShEntity::dwgInFields(filer); status != Acad::eOk) return status;
  const ClassHeader header = ReadClassHeader(filer);
  version_ = header.version;
  if (version_ > kCurrentVersion) return Acad::eMakeMeProxy;
  filer->readPoint3d(&start_);
  filer->readPoint3d(&end_);
  filer->readVector3d(&normal_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoShLine::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoShEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  WriteClassHeader(filer, version_);
  filer->writePoint3d(start_);
  filer->writePoint3d(end_);
  filer->writeVector3d(normal_);
  return filer->filerStatus();
}

// Exactly three groups are read; one of another code is consumed and ignored.
Acad::ErrorStatus MoShLine::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = MoShEntity::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  for (int read = 0; read < kGroupsRead; ++read) {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) break;
    switch (item.restype) {
      case kStartCode: start_ = formwork_geometry::PointOf(item); break;
      case kEndCode: end_ = formwork_geometry::PointOf(item); break;
      case kNormalCode: normal_ = formwork_geometry::VectorOf(item); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoShLine::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoShEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(kStartCode), start_);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(kEndCode), end_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kNormalCode), normal_);
  return filer->filerStatus();
}
