// MoRcFormworkCut2d filing: the DWG record (with the drawn state in copy filing) and the DXF
// record, listed once (fileFields). The cut leads the DWG record's fields and follows the
// vectors in DXF.
#include <memory>

#include "common/base/ClassHeaderFields.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/RecordBase.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/formwork/owner/OwnerPrivateEntities.h"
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


constexpr rebar::filing::Record<MoRcEntity> kRecord{{
    .subclass = MoRcFormworkCut2d::kDxfSubclass,
    .checks = {.dwgOut = rebar::filing::OpenCheck::kNone, .dxfOut = rebar::filing::OpenCheck::kNone},
    .dwgAnswer = rebar::filing::DwgAnswer::kFilerIgnored,
}};
}  // namespace

template <class Walk, class Self>
void MoRcFormworkCut2d::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.classVersion_, kClassVersion, NewerVersion::kStored);
  walk.dwgOnly([&] { walk.field(kSoftPointer, self.cutId_, kCutCode); });
  walk.field(kPoint, self.origin_, kOriginCode);
  walk.field(kVector, self.xAxis_, kXAxisCode);
  walk.field(kVector, self.yAxis_, kYAxisCode);
  walk.field(kVector, self.zAxis_, kZAxisCode);
  walk.field(kVector, self.scaleVector_, kScaleVectorCode);
  walk.dxfOnly([&] { walk.field(kSoftPointer, self.cutId_, kCutCode); });
  walk.field(kHardPointer, self.cutViewId_, kCutViewCode);
  walk.dwgStep(self, &MoRcFormworkCut2d::writeDrawnState, &MoRcFormworkCut2d::readDrawnState);
}

// The record answers eOk once its version is read, whatever the filer's status.
Acad::ErrorStatus MoRcFormworkCut2d::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoRcFormworkCut2d::writeDrawnState(AcDbDwgFiler* filer) const {
  if (filer->filerType() != AcDb::kCopyFiler) return Acad::eOk;
  filer->writeUInt32(static_cast<Adesk::UInt32>(pointCounts_.size()));
  for (const Adesk::Int32 count : pointCounts_) filer->writeUInt32(static_cast<Adesk::UInt32>(count));
  filer->writeUInt32(static_cast<Adesk::UInt32>(drawn_.size()));
  for (const std::unique_ptr<AcDbEntity>& curve : drawn_) {
    const AcRxClass* cls = curve->isA();
    filer->writeString(cls != nullptr ? cls->name() : L"");
    curve->dwgOutFields(filer);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

// A damaged count ends the drawn state with the stream; the record stays read.
Acad::ErrorStatus MoRcFormworkCut2d::readDrawnState(AcDbDwgFiler* filer) {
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

Acad::ErrorStatus MoRcFormworkCut2d::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }

Acad::ErrorStatus MoRcFormworkCut2d::dxfInFields(AcDbDxfFiler* filer) {
  if (const std::optional<Acad::ErrorStatus> ended = kRecord.readDxfBase(*this, filer)) return *ended;
  // Groups until the end of the object; extended data, which follows, is left for the object.
  // A group no field takes is skipped; an id the drawing does not know ends the record.
  rebar::filing::DxfFieldReader fields(filer);
  resbuf item{};
  while (NextOwnDxfGroup(filer, item)) {
    if (item.restype == kCutCode || item.restype == kCutViewCode) {
      AcDbObjectId id;
      if (acdbGetObjectId(id, item.resval.rlname) != Acad::eOk) return filer->filerStatus();
    }
    fields.take(item, [this](auto& walk) { fileFields(walk, *this); });
  }
  return filer->filerStatus();
}
