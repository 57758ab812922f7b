// The bar-row dimension's record, listed once (fileFields) and run by the four walkers.
//
// DWG, after the platform entity's fields: UInt32 23, 1 and 23, 0 (the base levels), Int32 23,
// Int32 version 12 (9 to 12 are read; a record whose class pair follows the platform's fields
// directly is read alike; another version is kept as a proxy), then the items below in order.
// Booleans are read as true for 1. The scheme list is filed twice, hard pointers first, soft
// pointers later; the soft copy is what the dimension keeps. The spare vectors are read and
// dropped; the curved flag reads back false. A read offset that is not usable is repaired.
//
// DXF (the same items in the same order, under the marker "MoShBarRowDimension", so that a
// drawing exchanged as DXF keeps its dimensions): 70 version, then the groups named in the
// list; every list is a count group followed by one group per entry. A record without the
// marker holds only the platform's entity data: it reads, and the dimension holds no cuts.
#include <cmath>
#include <cstdint>

#include "common/base/ClassHeader.h"
#include "common/filing/DxfItems.h"
#include "common/filing/ExpectedGroup.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/RecordFields.h"
#include "common/geometry/Finite.h"
#include "db/file/ReadCompleteNotice.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

using rebar::filing::DxfFieldReader;

constexpr DxfFieldReader::InOrder kFixedOrder{.onOtherGroup = DxfFieldReader::OnOtherGroup::kStopExpecting};

// The version from which the row-drawing flags, the curved flag and the concrete option are filed.
constexpr Adesk::Int32 kRowDrawFlagsVersion = 10;
constexpr Adesk::Int32 kCurvedVersion = 11;
constexpr Adesk::Int32 kConcreteOptionVersion = 12;

// The count of the mark records: Int32 in DWG (each record two Int32, so a count whose records
// cannot be in what is left of the stream is a damaged record), Int32 group 90 in DXF.
struct MarkCountKind : rebar::filing::Int32CountGroup {
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, std::int64_t count) {
    return filer->writeInt32(static_cast<Adesk::Int32>(count));
  }
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, std::int64_t& count) {
    Adesk::Int32 read = 0;
    if (const Acad::ErrorStatus status = filer->readInt32(&read); status != Acad::eOk) return status;
    if (read < 0 || !rebar::filing::ByteCountFits(filer, Adesk::UInt64(read) * 8u)) {
      filer->setFilerStatus(rebar::filing::kDamagedCount);
      return rebar::filing::kDamagedCount;
    }
    count = read;
    return Acad::eOk;
  }
};
constexpr MarkCountKind kMarkCount{};

Acad::ErrorStatus ReaderAnswer(AcDbDxfFiler* filer, Acad::ErrorStatus walked) {
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  return walked;
}

// A dimension read from a drawing file, once every object of the file is there: the offset
// repair asks its cuts, which the file may bring after it.
void RepairOffsetAfterRead(AcDbObject* object, const std::vector<std::uint8_t>&) {
  if (auto* dimension = MoShBarRowDimension::cast(object)) dimension->repairOffset();
}

}  // namespace

template <class Walk, class Self>
void MoShBarRowDimension::fileFields(Walk& walk, Self& self, Adesk::Int32 version) {
  using namespace rebar::filing;
  walk.field(kInt32, self.endMarkKind_, 91);
  walk.field(kInt32, self.innerMarkKind_, 92);
  walk.field(kDouble, self.markSize_, 40);
  walk.field(kInt32, self.rowStyle_, 93);
  walk.field(kInt32, self.textMode_, 94);
  walk.field(kFlag, self.textFollowsLine_, 290);
  walk.field(kFlag, self.aligned_, 291);
  walk.field(kInt32, self.distanceKind_, 95);
  walk.field(kFlag, self.everyBar_, 292);
  walk.list(kSoftPointer, self.cutIds_, 330, kAlways, 96);
  walk.field(kFlag, self.isRow_, 293);
  walk.field(kFlag, self.uniformBars_, 294);
  walk.field(kInt32, self.firstIndex_, 97);
  walk.field(kInt32, self.lastIndex_, 98);
  walk.list(kHardPointer, self.descriptionIds_, 340, kAlways, 99);
  walk.list(kHardPointer, self.schemeIds_, 341, kAlways, 450);
  walk.list(kInt32, self.descriptionIndices_, 452, kAlways, 451);
  walk.step(
      self, [](auto& d, AcDbDwgFiler* filer) { return d.texts_.dwgOutFields(filer); },
      [](auto& d, AcDbDwgFiler* filer) { return d.texts_.dwgInFields(filer); },
      [](auto& d, AcDbDxfFiler* filer) { return d.texts_.dxfOutFields(filer); },
      [](auto& d, AcDbDxfFiler* filer) { return d.texts_.dxfInFields(filer); });
  walk.list(kPoint, self.barPoints_, 10, kAlways, 453);
  walk.field(kFlag, self.reservedFlag1_, 295);
  walk.field(kFlag, self.reservedFlag2_, 296);
  walk.list(kVector, self.segmentVectors_, 11, kAlways, 454);
  walk.field(kVector, self.offsetDirection_, 12);
  walk.field(kDouble, self.offsetDistance_, 41);
  walk.field(kVector, self.barAxis_, 13);
  walk.list(kVector, self.pointOffsets_, 14, kAlways, 455);
  walk.field(kVector, self.auxVector_, 15);
  walk.list(kVector, self.textVectors_, 16, kAlways, 456);
  walk.list(kVector, self.textOffsets_, 17, kAlways, 457);
  walk.field(kHardPointer, self.textStyleId_, 342);
  walk.field(kVector, self.startShift_, 18);
  walk.field(kVector, self.endShift_, 110);
  walk.list(kInt32, self.markedPositions_, 459, kAlways, 458);
  walk.list(kInt32, self.addedPositions_, 421, kAlways, 420);
  walk.list(kVector, self.spareVectors_, 111, kAlways, 422);
  walk.field(kDouble, self.lengthScale_, 42);
  walk.field(kDouble, self.textAngle_, 43);
  walk.field(kFlag, self.suppressFirstExtLine_, 297);
  walk.field(kFlag, self.suppressLastExtLine_, 298);
  walk.field(kDouble, self.textHeight_, 44);
  walk.field(kDouble, self.widthFactor_, 45);
  walk.field(kFlag, self.textAbove_, 299);
  walk.field(kDouble, self.textOffset_, 46);
  walk.field(kDouble, self.extLineBelow_, 47);
  walk.field(kDouble, self.extLineBeyond_, 48);
  walk.field(kDouble, self.extLineGap_, 140);
  // The soft copy replaces the hard one (a DWG list is emptied when its count is read).
  walk.step(
      self, [](auto&, AcDbDwgFiler*) { return Acad::eOk; }, [](auto&, AcDbDwgFiler*) { return Acad::eOk; },
      [](auto&, AcDbDxfFiler*) { return Acad::eOk; },
      [](auto& d, AcDbDxfFiler*) {
        d.schemeIds_.setLogicalLength(0);
        return Acad::eOk;
      });
  walk.list(kSoftPointer, self.schemeIds_, 331, kAlways, 423);
  walk.field(kInt32, self.lineDescValue1_, 424);
  walk.field(kInt32, self.lineDescValue2_, 425);
  walk.field(kInt32, self.lineDescValue3_, 426);
  walk.field(kInt32, self.lineDescValue4_, 427);
  walk.entries(kMarkCount, self.positionMarks_, [&walk](auto& mark) {
    walk.field(kInt32, mark.index, 428);
    walk.field(kInt32, mark.atBar, 429);
  });
  walk.field(kBoolean, self.singleRun_, 280);
  walk.when(version >= kRowDrawFlagsVersion, [&] {
    walk.field(kBoolean, self.rowDrawFlag1_, 281);
    walk.field(kBoolean, self.rowDrawFlag2_, 282);
  });
  walk.when(version >= kCurvedVersion, [&] { walk.field(kBoolean, self.curved_, 283); });
  walk.when(version >= kConcreteOptionVersion, [&] { walk.field(kBoolean, self.concreteOption_, 284); });
}

// What the reader does after the last item: the spare vectors dropped, the curved flag false,
// the `before` flags of the marks false (the next update rebuilds them), the offset repaired.
void MoShBarRowDimension::afterReading() {
  spareVectors_.setLogicalLength(0);
  curved_ = false;
  for (PositionMark& mark : positionMarks_) mark.before = false;
  repairOffset();
  acdbRequestReadCompleteNotice(this, &RepairOffsetAfterRead);
}

void MoShBarRowDimension::repairOffset() {
  if (std::isfinite(offsetDistance_) && IsFinite(offsetDirection_) && !offsetDirection_.isZeroLength()) return;
  offsetDirection_ = rowDirection();
  offsetDistance_ = 0.0;
}

Acad::ErrorStatus MoShBarRowDimension::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoShDimension::dwgOutFields(filer); status != Acad::eOk) {
    return filer->filerStatus();
  }
  filer->writeInt32(kClassHeaderMark);
  filer->writeInt32(kClassVersion);
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this, kClassVersion);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  // The class pair: after the two base levels (the first pair's version is 1), or straight
  // after the platform's fields in an older record.
  Adesk::Int32 mark = 0;
  Adesk::Int32 version = 0;
  filer->readInt32(&mark);
  filer->readInt32(&version);
  if (version == 1) {
    for (int pair = 0; pair < 2; ++pair) {
      filer->readInt32(&mark);
      filer->readInt32(&version);
    }
  }
  if (version < kOldestVersion || version > kClassVersion) return Acad::eMakeMeProxy;
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this, version);
  afterReading();
  // The record is taken as read; a failed filer keeps its own status.
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoShDimension::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  filer->writeInt16(rebar::filing::Code(70), static_cast<Adesk::Int16>(kClassVersion));
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this, kClassVersion);
  return fields.finish();
}

Acad::ErrorStatus MoShBarRowDimension::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoShDimension::dxfInFields(filer); status != Acad::eOk) return status;
  // Only the platform's entity data: nothing of the dimension to read.
  if (!filer->atSubclassData(kDxfSubclass)) return filer->filerStatus();
  resbuf item{};
  if (const Acad::ErrorStatus status = rebar::filing::ReadExpectedGroup(filer, 70, item); status != Acad::eOk) {
    return status;
  }
  const Adesk::Int32 version = item.resval.rint;
  if (version < kOldestVersion || version > kClassVersion) return Acad::eMakeMeProxy;
  // Every list is emptied before its entries are read.
  for (AcDbObjectIdArray* ids : {&cutIds_, &descriptionIds_, &schemeIds_}) ids->setLogicalLength(0);
  for (AcArray<Adesk::Int32>* list : {&descriptionIndices_, &markedPositions_, &addedPositions_}) {
    list->setLogicalLength(0);
  }
  for (AcGeVector3dArray* list : {&segmentVectors_, &pointOffsets_, &textVectors_, &textOffsets_, &spareVectors_}) {
    list->setLogicalLength(0);
  }
  barPoints_.setLogicalLength(0);
  positionMarks_.clear();
  DxfFieldReader fields(filer, kFixedOrder);
  fileFields(fields, *this, version);
  afterReading();
  return ReaderAnswer(filer, fields.finish());
}

Acad::ErrorStatus MoShBarRowDimension::audit(AcDbAuditInfo* info) { return AcDbEntity::audit(info); }
