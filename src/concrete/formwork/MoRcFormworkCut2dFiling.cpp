// MoRcFormworkCut2d filing: the DWG record (with the drawn state in copy filing) and the DXF
// record.
#include <memory>

#include "common/base/ClassHeader.h"
#include "common/filing/DxfItems.h"
#include "common/filing/DxfOwnGroups.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/formwork/OwnerPrivateEntities.h"
#include "db/AcDbDxfFiler.h"
#include "rx/AcRxClass.h"

namespace {

enum DxfCode : int {
  kOriginCode = 10,
  kXAxisCode = 11,
  kYAxisCode = 12,
  kZAxisCode = 13,
  kScaleVectorCode = 14,
  kCutCode = 330,
  kCutViewCode = 340,
};

using rebar::filing::VectorOf;

// The next drawn curve of a copy record: its class name, then its own record. Only the curve
// classes an owner may hold are made; null for any other name or a curve that does not read,
// after which nothing more of the stream can be placed (a curve's length is not filed).
std::unique_ptr<AcDbEntity> ReadDrawnCurve(AcDbDwgFiler* filer) {
  ACHAR* name = nullptr;
  if (filer->readString(&name) != Acad::eOk) {
    delete[] name;
    return nullptr;
  }
  const std::unique_ptr<ACHAR[]> className(name);
  std::unique_ptr<AcDbEntity> curve = owner_entities::CreatePrivateEntity(className.get());
  if (curve == nullptr || curve->dwgInFields(filer) != Acad::eOk) return nullptr;
  return curve;
}

}  // namespace

Acad::ErrorStatus MoRcFormworkCut2d::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  WriteClassHeader(filer, classVersion_);
  filer->writeSoftPointerId(AcDbSoftPointerId(cutId_));
  filer->writePoint3d(origin_);
  filer->writeVector3d(xAxis_);
  filer->writeVector3d(yAxis_);
  filer->writeVector3d(zAxis_);
  filer->writeVector3d(scaleVector_);
  filer->writeHardPointerId(AcDbHardPointerId(cutViewId_));
  if (filer->filerType() == AcDb::kCopyFiler) {
    filer->writeUInt32(static_cast<Adesk::UInt32>(pointCounts_.size()));
    for (const Adesk::Int32 count : pointCounts_) filer->writeUInt32(static_cast<Adesk::UInt32>(count));
    filer->writeUInt32(static_cast<Adesk::UInt32>(drawn_.size()));
    for (const std::unique_ptr<AcDbEntity>& curve : drawn_) {
      const AcRxClass* cls = curve->isA();
      filer->writeString(cls != nullptr ? cls->name() : L"");
      curve->dwgOutFields(filer);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::dwgInFields(AcDbDwgFiler* filer) {
  if (filer->filerType() != AcDb::kIdXlateFiler) assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgInFields(filer); status != Acad::eOk) return status;
  classVersion_ = ReadClassHeader(filer).version;
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (classVersion_ != kClassVersion) return Acad::eMakeMeProxy;
  AcDbSoftPointerId cut;
  filer->readSoftPointerId(&cut);
  cutId_ = cut;
  filer->readPoint3d(&origin_);
  filer->readVector3d(&xAxis_);
  filer->readVector3d(&yAxis_);
  filer->readVector3d(&zAxis_);
  filer->readVector3d(&scaleVector_);
  AcDbHardPointerId cutView;
  filer->readHardPointerId(&cutView);
  cutViewId_ = cutView;
  if (filer->filerType() != AcDb::kCopyFiler) return Acad::eOk;

  deleteEntities();
  Adesk::UInt32 countCount = 0;
  filer->readUInt32(&countCount);
  if (countCount > 0) {
    pointCounts_.clear();
    // One at a time: a damaged count ends with the stream, not with a huge allocation.
    for (Adesk::UInt32 i = 0; i < countCount; ++i) {
      Adesk::UInt32 count = 0;
      if (filer->readUInt32(&count) != Acad::eOk) return Acad::eOk;
      pointCounts_.push_back(static_cast<Adesk::Int32>(count));
    }
  }
  Adesk::UInt32 curveCount = 0;
  if (filer->readUInt32(&curveCount) != Acad::eOk) return Acad::eOk;
  for (Adesk::UInt32 i = 0; i < curveCount; ++i) {
    std::unique_ptr<AcDbEntity> curve = ReadDrawnCurve(filer);
    if (curve == nullptr) break;
    drawn_.push_back(std::move(curve));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(kOriginCode), origin_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kXAxisCode), xAxis_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kYAxisCode), yAxis_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kZAxisCode), zAxis_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kScaleVectorCode), scaleVector_);
  filer->writeObjectId(static_cast<AcDb::DxfCode>(kCutCode), cutId_);
  filer->writeObjectId(static_cast<AcDb::DxfCode>(kCutViewCode), cutViewId_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormworkCut2d::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  // Groups until the end of the object; extended data, which follows, is left for the object.
  resbuf item{};
  while (NextOwnDxfGroup(filer, item)) {
    switch (item.restype) {
      case kOriginCode: origin_.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]); break;
      case kXAxisCode: xAxis_ = VectorOf(item); break;
      case kYAxisCode: yAxis_ = VectorOf(item); break;
      case kZAxisCode: zAxis_ = VectorOf(item); break;
      case kScaleVectorCode: scaleVector_ = VectorOf(item); break;
      case kCutCode:
      case kCutViewCode: {
        AcDbObjectId id;
        if (acdbGetObjectId(id, item.resval.rlname) != Acad::eOk) return filer->filerStatus();
        (item.restype == kCutCode ? cutId_ : cutViewId_) = id;
        break;
      }
      default: break;
    }
  }
  return filer->filerStatus();
}
