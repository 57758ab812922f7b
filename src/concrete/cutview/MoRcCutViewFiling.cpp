// MoRcCutView filing: the DWG and DXF records after the MoRcEntity part, listed once
// (fileFields), the defaults a record of an older version gives to what it lacks, and the
// reader's filter of the bar-cut and formwork-cut lists.
#include <cstdint>

#include "common/base/ClassHeaderFields.h"
#include "common/filing/DxfItems.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/RecordBase.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/ReadCompleteNotice.h"
#include "rx/AcRxClass.h"

namespace {

enum DxfCode : int {
  kTextCode = 1,
  kFirstCornerCode = 10,
  kCutPointCode = 10,
  kCutNormalCode = 11,
  kDepthPointCode = 12,
  kDepthNormalCode = 13,
  kDirectionCode = 14,
  kOriginCode = 15,
  kXAxisCode = 16,
  kYAxisCode = 17,
  kZAxisCode = 18,
  kAnchorOffsetCode = 19,
  kScaleCode = 40,
  kVersionCode = 70,
  kOffsetCountCode = 72,
  kShowVerticesCode = 280,
  kFirstOptionCode = 281,
  kLabelFlagCode = 285,
  kFormworkCode = 330,
  kLabelCode = 331,
  kFormworkCutCode = 332,
  kMarkCode = 334,
};

// Record versions that brought fields.
constexpr Adesk::Int32 kOptionsVersion = 1;
constexpr Adesk::Int32 kNameVersion = 2;
constexpr Adesk::Int32 kTitleVersion = 3;
constexpr Adesk::Int32 kFilterVersion = 4;
constexpr Adesk::Int32 kLayerKeyVersion = 5;

// An empty text read is no text.
void EmptyAsNone(std::optional<std::wstring>& text) {
  if (text && text->empty()) text.reset();
}

// The image offsets: DWG a UInt32 count (bounded by the stream) and a vector each; DXF the
// count under 72 and a 10 group each. Reading empties the list first and ends at the first
// failed read with the filer's status, keeping what was read.
struct ImageOffsets {
  using Count = rebar::filing::BoundedUInt32CountKind<3 * sizeof(double)>;

  Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const std::vector<AcGeVector3d>& list) const {
    filer->writeUInt32(static_cast<Adesk::UInt32>(list.size()));
    for (const AcGeVector3d& offset : list) filer->writeVector3d(offset);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, std::vector<AcGeVector3d>& list) const {
    list.clear();
    std::int64_t count = 0;
    if (const Acad::ErrorStatus status = Count::dwgRead(filer, count); status != Acad::eOk) return status;
    for (std::int64_t i = 0; i < count; ++i) {
      AcGeVector3d offset;
      if (filer->readVector3d(&offset) != Acad::eOk) return filer->filerStatus();
      list.push_back(offset);
    }
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, const std::vector<AcGeVector3d>& list) const {
    filer->writeInt16(rebar::filing::Code(kOffsetCountCode), static_cast<Adesk::Int16>(list.size()));
    for (const AcGeVector3d& offset : list) filer->writeVector3d(rebar::filing::Code(kFirstCornerCode), offset);
    return filer->filerStatus();
  }
  // In order: without the count group (pushed back) the list stays; the offsets follow it up to
  // the first group of another code (pushed back).
  Acad::ErrorStatus dxfRead(AcDbDxfFiler* filer, std::vector<AcGeVector3d>& list) const {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
    if (item.restype != kOffsetCountCode) {
      filer->pushBackItem();
      return Acad::eOk;
    }
    list.clear();
    for (int i = 0, count = item.resval.rint; i < count; ++i) {
      if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
      if (item.restype != kFirstCornerCode) {
        filer->pushBackItem();
        return Acad::eOk;
      }
      list.push_back(rebar::filing::VectorOf(item));
    }
    return Acad::eOk;
  }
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

// Keeps the ids whose object is of `wanted`, does not open, or is a proxy (its class missing).
void KeepOfClass(AcDbObjectIdArray& ids, const AcRxClass* wanted) {
  const AcRxClass* proxy = AcDbProxyEntity::desc();
  if (wanted == nullptr) return;
  AcDbObjectIdArray kept;
  for (const AcDbObjectId& id : ids) {
    const AcRxClass* cls = ClassOfId(id);
    if (cls != nullptr && !cls->isDerivedFrom(wanted) && (proxy == nullptr || !cls->isDerivedFrom(proxy))) continue;
    kept.append(id);
  }
  ids = kept;
}


// The first failed DWG read ends the record; the DXF items are read in order, a missing one
// costing only its value.
constexpr rebar::filing::Record<MoRcEntity> kRecord{{
    .subclass = MoRcCutView::kDxfSubclass,
    .dwgFailure = rebar::filing::DwgFieldReader::OnFailure::kStop,
    .dxfReading = rebar::filing::DxfReading::kItemsInOrder,
}};
}  // namespace

template <class Walk, class Self>
void MoRcCutView::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.recordVersion_, kRecordVersion);
  // DXF: the mark and the version under 70 twice, always the newest version written.
  walk.dxfOnly([&] {
    walk.constant(kInt16, kClassHeaderMark, kVersionCode);
    walk.version(kInt16, self.recordVersion_, kVersionCode, kRecordVersion, VersionGroups::kEvery,
                 NewerVersion::kKept, WrittenVersion::kNewest);
  });
  walk.step(self, &MoRcCutView::writeNothing, &MoRcCutView::takeVersionDefaults, &MoRcCutView::writeNothingDxf,
            &MoRcCutView::takeVersionDefaultsDxf);
  walk.field(kBoolean, self.showVertices_, kShowVerticesCode, kOptionsVersion);
  walk.field(kInt8, self.option1_, kFirstOptionCode, kOptionsVersion);
  walk.field(kInt8, self.option2_, kFirstOptionCode + 1, kOptionsVersion);
  walk.field(kInt8, self.option3_, kFirstOptionCode + 2, kOptionsVersion);
  walk.field(kInt8, self.option4_, kFirstOptionCode + 3, kOptionsVersion);
  walk.field(kText, self.name_, kTextCode, kNameVersion, EmptyAsNone);
  walk.field(kInt8, self.labelFlag_, kLabelFlagCode, kNameVersion);
  walk.field(kText, self.titlePrefix_, kTextCode, kTitleVersion, EmptyAsNone);
  walk.field(kText, self.titleText_, kTextCode, kTitleVersion, EmptyAsNone);
  walk.dwgOnly([&] {
    walk.field(kBool, self.drawFilterFlag_, 0, kFilterVersion);
    walk.field(kText, self.layerKey_, 0, kLayerKeyVersion, EmptyAsNone);
  });
  for (int corner = 0; corner < 4; ++corner) {
    walk.field(kPoint, self.limitCorners_[static_cast<std::size_t>(corner)], kFirstCornerCode + corner);
    walk.afterRead(self, &MoRcCutView::markLimitsRead);
  }
  walk.field(kSoftPointer, self.formworkId_, kFormworkCode);
  walk.field(kSoftPointer, self.titleTextId_, kLabelCode);
  walk.field(kSoftPointer, self.scaleTextId_, kLabelCode, kOptionsVersion);
  walk.field(kSoftPointer, self.formworkCutId_, kFormworkCutCode);
  walk.field(kSoftPointer, self.markId_, kMarkCode);
  walk.field(kPoint, self.cutPoint_, kCutPointCode);
  walk.field(kVector, self.cutNormal_, kCutNormalCode);
  walk.field(kPoint, self.depthPoint_, kDepthPointCode);
  walk.field(kVector, self.depthNormal_, kDepthNormalCode);
  walk.field(kVector, self.viewDirection_, kDirectionCode);
  walk.idList(self.barCutIds_, kIdArraySoftPointer);
  walk.idList(self.formworkCutIds_, kIdArraySoftPointer);
  walk.idList(self.imageIds_, kIdArraySoftPointer);
  walk.idList(self.markIds_, kIdArraySoftPointer);
  walk.part(ImageOffsets{}, self.imageOffsets_);
  walk.field(kPoint, self.viewOrigin_, kOriginCode);
  walk.field(kVector, self.viewX_, kXAxisCode);
  walk.field(kVector, self.viewY_, kYAxisCode);
  walk.field(kVector, self.viewZ_, kZAxisCode);
  walk.field(kDouble, self.scale_, kScaleCode);
  walk.field(kVector, self.anchorOffset_, kAnchorOffsetCode);
}

MoRcCutView::MoRcCutView(const MoRcCutView& source) : MoRcCutView() {
  rebar::filing::CopyFields(source, *this, [](auto& walk, auto& self) { fileFields(walk, self); });
  drawFilterFlag_ = source.drawFilterFlag_;
  anchorIndex_ = source.anchorIndex_;
  hasLimits_ = source.hasLimits_;
  limitCorners_ = source.limitCorners_;
  // The copy owns copies of the pending images: each view deletes those it still holds.
  for (const AcDbEntity* image : source.pendingImages_) {
    AcRxObject* copy = image != nullptr ? image->clone() : nullptr;
    if (AcDbEntity* entity = AcDbEntity::cast(copy)) {
      pendingImages_.push_back(entity);
    } else {
      delete copy;
    }
  }
  if (source.movedDescriptionIds_ != nullptr && !source.movedDescriptionIds_->isEmpty()) {
    movedDescriptionIds_ = std::make_unique<AcDbObjectIdArray>(*source.movedDescriptionIds_);
  }
  // The copy's lists are never missing, whatever the source held.
  for (std::unique_ptr<AcDbObjectIdArray>* list : {&markIds_, &barCutIds_, &formworkCutIds_, &imageIds_}) {
    if (*list == nullptr) *list = std::make_unique<AcDbObjectIdArray>();
  }
  indexBarCuts();
}

Acad::ErrorStatus MoRcCutView::writeNothing(AcDbDwgFiler*) const { return Acad::eOk; }

Acad::ErrorStatus MoRcCutView::writeNothingDxf(AcDbDxfFiler*) const { return Acad::eOk; }

Acad::ErrorStatus MoRcCutView::takeVersionDefaults(AcDbDwgFiler*) {
  applyVersionDefaults(/*dwg=*/true);
  return Acad::eOk;
}

// DXF carries neither the draw filter nor the layer key: the receiver keeps its own.
Acad::ErrorStatus MoRcCutView::takeVersionDefaultsDxf(AcDbDxfFiler*) {
  applyVersionDefaults(/*dwg=*/false);
  return Acad::eOk;
}

void MoRcCutView::applyVersionDefaults(bool dwg) {
  const Adesk::UInt32 version = recordVersion_;
  if (version < kOptionsVersion) {
    const Adesk::Int32 filter = drawFilterFlag_;
    displayOptionsFromSettings();
    if (!dwg) drawFilterFlag_ = filter;
  }
  // The name is read afresh (none when it does not read); older records have none.
  name_.reset();
  if (version < kNameVersion) labelFlag_ = 0;
  if (version < kTitleVersion) {
    titlePrefix_.reset();
    titleText_.reset();
  }
  if (dwg && version < kFilterVersion && version >= kOptionsVersion) drawFilterFlag_ = 0;
  if (dwg && version < kLayerKeyVersion) layerKey_.reset();
}

void MoRcCutView::markLimitsRead() { hasLimits_ = true; }

void MoRcCutView::filterListsRead() {
  KeepOfClass(*barCutIds_, MoRcBarCut::desc());
  AcDbObjectIdArray once;
  for (const AcDbObjectId& id : *formworkCutIds_) {
    if (!once.contains(id)) once.append(id);
  }
  KeepOfClass(once, MoRcFormworkCut::desc());
  *formworkCutIds_ = once;
}

// Filtered at the record, the lists keep an entry whose object the file brings later; filtered
// again once the file is read, a drawing reopens with the same lists from either form.
void MoRcCutView::filterListsAfterRead(AcDbObject* object, const std::vector<std::uint8_t>&) {
  auto* view = static_cast<MoRcCutView*>(object);
  view->filterListsRead();
  view->indexBarCuts();
}

Acad::ErrorStatus MoRcCutView::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoRcCutView::dwgInFields(AcDbDwgFiler* filer) {
  // What the id translation reads is a copy's own record, its ids just mapped (the write check is
  // any reader's): the parts it left unchanged are its source's, let go of (keepCopiedParts); its
  // lists are the source's, filtered when that was read, and are not filtered again.
  const bool idsInFlux = filer->filerType() == AcDb::kIdXlateFiler;
  if (const Acad::ErrorStatus status = kRecord.readBase(*this, filer); status != Acad::eOk) return status;
  const PartsBeforeTranslation before = partsBeforeTranslation();
  hasLimits_ = false;
  rebar::filing::DwgFieldReader fields(filer, kRecord.rules().dwgFailure);
  fileFields(fields, *this);
  for (std::unique_ptr<AcDbObjectIdArray>* list : {&markIds_, &barCutIds_, &formworkCutIds_, &imageIds_}) {
    if (*list == nullptr) *list = std::make_unique<AcDbObjectIdArray>();
  }
  if (idsInFlux && !fields.stopped()) keepCopiedParts(before);
  if (!idsInFlux) filterListsRead();
  indexBarCuts();
  acdbRequestReadCompleteNotice(this, &MoRcCutView::filterListsAfterRead);
  if (fields.stopped() || filer->filerStatus() != Acad::eOk) return fields.finish();
  alignToFormworkCut();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }

Acad::ErrorStatus MoRcCutView::dxfInFields(AcDbDxfFiler* filer) {
  if (const std::optional<Acad::ErrorStatus> ended = kRecord.readDxfBase(*this, filer)) return *ended;
  // The lists as they stand; the layer key and the filter are not the record's.
  hasLimits_ = false;
  const std::optional<std::wstring> layerKey = layerKey_;
  const Adesk::Int32 filter = drawFilterFlag_;
  const Acad::ErrorStatus status = kRecord.readDxfFields(*this, filer);
  for (std::unique_ptr<AcDbObjectIdArray>* list : {&markIds_, &barCutIds_, &formworkCutIds_, &imageIds_}) {
    if (*list == nullptr) *list = std::make_unique<AcDbObjectIdArray>();
  }
  indexBarCuts();
  acdbRequestReadCompleteNotice(this, &MoRcCutView::filterListsAfterRead);
  layerKey_ = layerKey;
  drawFilterFlag_ = filter;
  return status;
}
