// MoRcFormworkCut filing: its DWG and DXF records after the owner's, listed once (fileFields),
// and the check of the placed-bar ids that a DWG record brings. The placed-bar list leads the
// DXF record and ends the DWG one.
#include "common/base/ClassHeaderFields.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/IdArrayFiling.h"
#include "common/filing/RecordFields.h"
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

template <class Walk, class Self>
void MoRcFormworkCut::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  walk.dxfOnly([&] { walk.idList(self.barReferenceIds_, kIdArraySoftPointer); });
  FileClassHeader(walk, self.classVersion_, kClassVersion, NewerVersion::kStored);
  walk.field(kPoint, self.reference_, kReferenceCode);
  walk.field(kVector, self.xAxis_, kXAxisCode);
  walk.field(kVector, self.yAxis_, kYAxisCode);
  walk.field(kVector, self.zAxis_, kZAxisCode);
  walk.field(kDouble, self.reinforcementArea_, kAreaCode);
  walk.field(kDouble, self.depth_, kDepthCode);
  walk.field(kHardPointer, self.formworkId_, kFormworkCode);
  walk.field(kInt32Bytes, self.type_, kTypeCode);
  walk.field(kAnsiTextGoOn, self.name_, kNameCode);
  walk.dwgOnly([&] { walk.idList(self.barReferenceIds_, kIdArraySoftPointer); });
}

Acad::ErrorStatus MoRcFormworkCut::dwgInFields(AcDbDwgFiler* filer) {
  if (filer->filerType() != AcDb::kIdXlateFiler) assertWriteEnabled();
  name_.reset();
  barReferenceIds_.reset();
  freeSnapshot();
  if (const Acad::ErrorStatus status = MoRcOwner::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  dropForeignBarIds();  // nothing while no list was read
  return fields.finish();
}

Acad::ErrorStatus MoRcFormworkCut::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcOwner::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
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
  // The list leads the record: read before the groups (a damaged list leaves an empty one), and
  // a later count group is not the list's.
  AcDbObjectIdArray* ids = nullptr;
  DxfInIdArray(ids, filer, kIdArraySoftPointer);
  barReferenceIds_.reset(ids != nullptr ? ids : new AcDbObjectIdArray());
  // Groups until the end of the object; extended data, which follows, is left for the object.
  // A group no field takes is skipped; a formwork the drawing does not know ends the record.
  rebar::filing::DxfFieldReader fields(filer);
  resbuf item{};
  while (NextOwnDxfGroup(filer, item)) {
    if (item.restype == AcDb::kDxfInt32) continue;
    if (item.restype == kFormworkCode) {
      AcDbObjectId formwork;
      if (acdbGetObjectId(formwork, item.resval.rlname) != Acad::eOk) return filer->filerStatus();
    }
    fields.take(item, [this](auto& walk) { fileFields(walk, *this); });
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormworkCut::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcOwner::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}
