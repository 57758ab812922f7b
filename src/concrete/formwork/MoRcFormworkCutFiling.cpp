// MoRcFormworkCut filing: its DWG and DXF records after the owner's, listed once (fileFields),
// and the check of the placed-bar ids that a DWG record brings. The placed-bar list leads the
// DXF record and ends the DWG one.
#include <memory>
#include <utility>

#include "common/base/ClassHeaderFields.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/IdArrayFiling.h"
#include "common/filing/RecordBase.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/ReadCompleteNotice.h"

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


// While a drawing file is written, the placed-bar list holds only its live entries; the full
// list comes back when the write is done. The cut keeps the id of a bar erased without telling
// it (a bar whose owner link names another cut, or none) so that an undo of this session finds
// it listed; a file has no such undo, and DXF writes a link to an erased object as none, which
// a read drops: the drawing opened again would save another list.
class LiveBarList {
 public:
  LiveBarList(const std::unique_ptr<AcDbObjectIdArray>& list, AcDb::FilerType type)
      : list_(const_cast<std::unique_ptr<AcDbObjectIdArray>&>(list)) {
    if (type != AcDb::kFileFiler || list_ == nullptr) return;
    auto live = std::make_unique<AcDbObjectIdArray>();
    for (const AcDbObjectId& id : *list_) {
      if (!id.isErased()) live->append(id);
    }
    if (live->length() == list_->length()) return;
    held_ = std::exchange(list_, std::move(live));
  }
  ~LiveBarList() {
    if (held_ != nullptr) list_ = std::move(held_);
  }
  LiveBarList(const LiveBarList&) = delete;
  LiveBarList& operator=(const LiveBarList&) = delete;

 private:
  std::unique_ptr<AcDbObjectIdArray>& list_;
  std::unique_ptr<AcDbObjectIdArray> held_;  // the full list while the live one is written
};

// The DWG reader lets go of the name, the bar list and the snapshot before its base's part, the
// DXF reader after it.
constexpr rebar::filing::Record<MoRcOwner> kRecord{{
    .subclass = MoRcFormworkCut::kDxfSubclass,
    .checks = {.dwgOut = rebar::filing::OpenCheck::kNone, .dxfOut = rebar::filing::OpenCheck::kNone},
    .dwgEmptying = rebar::filing::Emptying::kBeforeBase,
    .dxfEmptying = rebar::filing::Emptying::kBeforeMarker,
}};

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

void MoRcFormworkCut::dropForeignBarIdsAfterRead(AcDbObject* object, const std::vector<std::uint8_t>&) {
  static_cast<MoRcFormworkCut*>(object)->dropForeignBarIds();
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

void MoRcFormworkCut::letGoOfRecord() {
  name_.reset();
  barReferenceIds_.reset();
  freeSnapshot();
}

Acad::ErrorStatus MoRcFormworkCut::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = kRecord.readBase(*this, filer, &MoRcFormworkCut::letGoOfRecord);
      status != Acad::eOk) {
    return status;
  }
  const Acad::ErrorStatus status = kRecord.readFields(*this, filer);
  dropForeignBarIds();  // nothing while no list was read
  acdbRequestReadCompleteNotice(this, &MoRcFormworkCut::dropForeignBarIdsAfterRead);
  return status;
}

Acad::ErrorStatus MoRcFormworkCut::dwgOutFields(AcDbDwgFiler* filer) const {
  const LiveBarList live(barReferenceIds_, filer->filerType());
  return kRecord.dwgOut(*this, filer);
}

Acad::ErrorStatus MoRcFormworkCut::dxfInFields(AcDbDxfFiler* filer) {
  bool baseRead = false;
  if (const std::optional<Acad::ErrorStatus> ended = kRecord.readDxfBase(*this, filer, [&baseRead](MoRcFormworkCut& cut) {
        baseRead = true;
        cut.letGoOfRecord();
      })) {
    // Without the marker the cut holds an empty bar list.
    if (baseRead) barReferenceIds_ = std::make_unique<AcDbObjectIdArray>();
    return *ended;
  }
  // The list leads the record: read before the groups (a damaged list leaves an empty one), and
  // a later count group is not the list's.
  AcDbObjectIdArray* ids = nullptr;
  DxfInIdArray(ids, filer, kIdArraySoftPointer);
  barReferenceIds_.reset(ids != nullptr ? ids : new AcDbObjectIdArray());
  // Groups until the end of the object; extended data, which follows, is left for the object.
  // A group no field takes is pushed back and ends the record (a drawing file keeps it, with
  // what follows, as groups the class does not read, and writes them back where they stood);
  // a formwork the drawing does not know ends the record.
  rebar::filing::DxfFieldReader fields(filer);
  resbuf item{};
  while (NextOwnDxfGroup(filer, item)) {
    if (item.restype == AcDb::kDxfInt32) continue;
    if (item.restype == kFormworkCode) {
      AcDbObjectId formwork;
      if (acdbGetObjectId(formwork, item.resval.rlname) != Acad::eOk) return filer->filerStatus();
    }
    if (!fields.take(item, [this](auto& walk) { fileFields(walk, *this); })) {
      filer->pushBackItem();
      acdbRequestReadCompleteNotice(this, &MoRcFormworkCut::dropForeignBarIdsAfterRead);
      return Acad::eInvalidDxfCode;
    }
  }
  acdbRequestReadCompleteNotice(this, &MoRcFormworkCut::dropForeignBarIdsAfterRead);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormworkCut::dxfOutFields(AcDbDxfFiler* filer) const {
  const LiveBarList live(barReferenceIds_, filer->filerType());
  return kRecord.dxfOut(*this, filer);
}
