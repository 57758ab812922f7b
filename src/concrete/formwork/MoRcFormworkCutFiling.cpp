// MoRcFormworkCut filing: its DWG and DXF records after the owner's, and the check of the
// placed-bar ids that a DWG record brings.
#include <cstdlib>
#include <cstring>

#include "common/base/ClassHeader.h"
#include "common/filing/AnsiStringFiling.h"
#include "common/filing/DxfItems.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/IdArrayFiling.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/file/AcDbProxyEntity.h"

namespace {

enum DxfCode : int {
  kNameCode = 1,
  kReferenceCode = 10,
  kXAxisCode = 11,
  kYAxisCode = 12,
  kZAxisCode = 13,
  kAreaCode = 40,
  kDepthCode = 41,
  kTypeCode = 70,
  kFormworkCode = 340,
};

using rebar::filing::PointOf;
using rebar::filing::VectorOf;

// The class of the id's object, borrowed through a notify open; null when it does not open
// (not read yet, or gone).
const AcRxClass* ClassOfId(AcDbObjectId id) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForNotify, /*openErased=*/true) != Acad::eOk) return nullptr;
  const AcRxClass* cls = object->isA();
  object->close();
  return cls;
}

}  // namespace

void MoRcFormworkCut::dropForeignBarIds() {
  const AcRxClass* placedBar = MoRcBarReference::desc();
  const AcRxClass* proxy = AcDbProxyEntity::desc();
  if (barReferenceIds_ == nullptr || placedBar == nullptr || proxy == nullptr) return;
  AcDbObjectIdArray kept;
  for (const AcDbObjectId& id : *barReferenceIds_) {
    if (!id.isValid()) continue;
    const AcRxClass* cls = ClassOfId(id);
    if (cls != nullptr && !cls->isDerivedFrom(placedBar) && !cls->isDerivedFrom(proxy)) continue;
    kept.append(id);
  }
  *barReferenceIds_ = kept;
}

Acad::ErrorStatus MoRcFormworkCut::dwgInFields(AcDbDwgFiler* filer) {
  if (filer->filerType() != AcDb::kIdXlateFiler) assertWriteEnabled();
  name_.reset();
  barReferenceIds_.reset();
  freeSnapshot();
  if (const Acad::ErrorStatus status = MoRcOwner::dwgInFields(filer); status != Acad::eOk) return status;
  classVersion_ = ReadClassHeader(filer).version;
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (classVersion_ != kClassVersion) return Acad::eMakeMeProxy;
  filer->readPoint3d(&reference_);
  filer->readVector3d(&xAxis_);
  filer->readVector3d(&yAxis_);
  filer->readVector3d(&zAxis_);
  filer->readDouble(&reinforcementArea_);
  filer->readDouble(&depth_);
  filer->readHardPointerId(&formworkId_);
  unsigned char typeBytes[4] = {};
  if (filer->readBytes(typeBytes, sizeof typeBytes) == Acad::eOk) {
    const Adesk::UInt32 bits = static_cast<Adesk::UInt32>(typeBytes[0]) | static_cast<Adesk::UInt32>(typeBytes[1]) << 8 |
                               static_cast<Adesk::UInt32>(typeBytes[2]) << 16 |
                               static_cast<Adesk::UInt32>(typeBytes[3]) << 24;
    type_ = static_cast<Adesk::Int32>(bits);
  }
  wchar_t* name = nullptr;
  DwgInAnsiString(filer, name);
  if (name != nullptr) {
    name_ = name;
    std::free(name);
  }
  AcDbObjectIdArray* ids = nullptr;
  DwgInIdArray(ids, filer, kIdArraySoftPointer);
  barReferenceIds_.reset(ids != nullptr ? ids : new AcDbObjectIdArray());
  dropForeignBarIds();
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormworkCut::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcOwner::dwgOutFields(filer); status != Acad::eOk) return status;
  WriteClassHeader(filer, classVersion_);
  filer->writePoint3d(reference_);
  filer->writeVector3d(xAxis_);
  filer->writeVector3d(yAxis_);
  filer->writeVector3d(zAxis_);
  filer->writeDouble(reinforcementArea_);
  filer->writeDouble(depth_);
  filer->writeHardPointerId(formworkId_);
  const auto bits = static_cast<Adesk::UInt32>(type_);
  const unsigned char typeBytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                      static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
  filer->writeBytes(typeBytes, sizeof typeBytes);
  DwgOutAnsiString(filer, name());
  DwgOutIdArray(barReferenceIds_.get(), filer, kIdArraySoftPointer);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormworkCut::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcOwner::dxfInFields(filer); status != Acad::eOk) return status;
  name_.reset();
  barReferenceIds_.reset();
  freeSnapshot();
  if (!filer->atSubclassData(kDxfSubclass)) {
    barReferenceIds_ = std::make_unique<AcDbObjectIdArray>();
    return Acad::eBadDxfSequence;
  }
  AcDbObjectIdArray* ids = nullptr;
  DxfInIdArray(ids, filer, kIdArraySoftPointer);  // a damaged list leaves an empty one
  barReferenceIds_.reset(ids != nullptr ? ids : new AcDbObjectIdArray());
  // Groups until the end of the object; extended data, which follows, is left for the object.
  resbuf item{};
  while (NextOwnDxfGroup(filer, item)) {
    switch (item.restype) {
      case kNameCode:
        if (item.resval.rstring != nullptr && item.resval.rstring[0] != L'\0') name_ = item.resval.rstring;
        break;
      case kReferenceCode: reference_ = PointOf(item); break;
      case kXAxisCode: xAxis_ = VectorOf(item); break;
      case kYAxisCode: yAxis_ = VectorOf(item); break;
      case kZAxisCode: zAxis_ = VectorOf(item); break;
      case kAreaCode: reinforcementArea_ = item.resval.rreal; break;
      case kDepthCode: depth_ = item.resval.rreal; break;
      case kTypeCode: type_ = static_cast<Adesk::Int32>(item.resval.rint); break;
      case kFormworkCode: {
        AcDbObjectId formwork;
        if (acdbGetObjectId(formwork, item.resval.rlname) != Acad::eOk) return filer->filerStatus();
        formworkId_ = formwork;
        break;
      }
      default: break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormworkCut::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcOwner::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  DxfOutIdArray(barReferenceIds_.get(), filer, kIdArraySoftPointer);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(kReferenceCode), reference_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kXAxisCode), xAxis_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kYAxisCode), yAxis_);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(kZAxisCode), zAxis_);
  filer->writeDouble(static_cast<AcDb::DxfCode>(kAreaCode), reinforcementArea_);
  filer->writeDouble(static_cast<AcDb::DxfCode>(kDepthCode), depth_);
  filer->writeObjectId(static_cast<AcDb::DxfCode>(kFormworkCode), formworkId_);
  filer->writeInt16(static_cast<AcDb::DxfCode>(kTypeCode), static_cast<Adesk::Int16>(type_));
  filer->writeString(static_cast<AcDb::DxfCode>(kNameCode), name_ ? name_->c_str() : L"");
  return filer->filerStatus();
}
