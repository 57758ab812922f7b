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
  walk.field(kInt32, self.style_.endMarkKind, 91);
  walk.field(kInt32, self.style_.innerMarkKind, 92);
  walk.field(kDouble, self.style_.markSize, 40);
  walk.field(kInt32, self.style_.rowStyle, 93);
  walk.field(kInt32, self.style_.textMode, 94);
  walk.field(kFlag, self.style_.textFollowsLine, 290);
  walk.field(kFlag, self.style_.aligned, 291);
  walk.field(kInt32, self.style_.distanceKind, 95);
  walk.field(kFlag, self.style_.everyBar, 292);
  walk.list(kSoftPointer, self.runs_.cutIds, 330, kAlways, 96);
  walk.field(kFlag, self.runs_.isRow, 293);
  walk.field(kFlag, self.runs_.uniformBars, 294);
  walk.field(kInt32, self.runs_.firstIndex, 97);
  walk.field(kInt32, self.runs_.lastIndex, 98);
  walk.list(kHardPointer, self.links_.descriptionIds, 340, kAlways, 99);
  walk.list(kHardPointer, self.links_.schemeIds, 341, kAlways, 450);
  walk.list(kInt32, self.links_.descriptionRuns, 452, kAlways, 451);
  walk.step(
      self, [](auto& d, AcDbDwgFiler* filer) { return d.textLayout_.rows.dwgOutFields(filer); },
      [](auto& d, AcDbDwgFiler* filer) { return d.textLayout_.rows.dwgInFields(filer); },
      [](auto& d, AcDbDxfFiler* filer) { return d.textLayout_.rows.dxfOutFields(filer); },
      [](auto& d, AcDbDxfFiler* filer) { return d.textLayout_.rows.dxfInFields(filer); });
  walk.list(kPoint, self.lineGeometry_.barPoints, 10, kAlways, 453);
  walk.field(kFlag, self.keptUnused_.flagAfterBarPoints, 295);
  walk.field(kFlag, self.keptUnused_.flagBeforeSegments, 296);
  walk.list(kVector, self.lineGeometry_.segmentVectors, 11, kAlways, 454);
  walk.field(kVector, self.lineGeometry_.offsetDirection, 12);
  walk.field(kDouble, self.lineGeometry_.offsetDistance, 41);
  walk.field(kVector, self.lineGeometry_.barAxis, 13);
  walk.list(kVector, self.lineGeometry_.pointOffsets, 14, kAlways, 455);
  walk.field(kVector, self.keptUnused_.vectorAfterPointOffsets, 15);
  walk.list(kVector, self.textLayout_.positions, 16, kAlways, 456);
  walk.list(kVector, self.textLayout_.extraOffsets, 17, kAlways, 457);
  walk.field(kHardPointer, self.style_.textStyleId, 342);
  walk.field(kVector, self.lineGeometry_.startShift, 18);
  walk.field(kVector, self.lineGeometry_.endShift, 110);
  walk.list(kInt32, self.runs_.markedPositions, 459, kAlways, 458);
  walk.list(kInt32, self.runs_.addedPositions, 421, kAlways, 420);
  walk.list(kVector, self.keptUnused_.vectorsAfterAddedPositions, 111, kAlways, 422);
  walk.field(kDouble, self.lineGeometry_.lengthScale, 42);
  walk.field(kDouble, self.textLayout_.angle, 43);
  walk.field(kFlag, self.style_.suppressFirstExtLine, 297);
  walk.field(kFlag, self.style_.suppressLastExtLine, 298);
  walk.field(kDouble, self.style_.textHeight, 44);
  walk.field(kDouble, self.style_.widthFactor, 45);
  walk.field(kFlag, self.style_.textAbove, 299);
  walk.field(kDouble, self.style_.textOffset, 46);
  walk.field(kDouble, self.style_.extLineBelow, 47);
  walk.field(kDouble, self.style_.extLineBeyond, 48);
  walk.field(kDouble, self.style_.extLineGap, 140);
  // The soft copy replaces the hard one (a DWG list is emptied when its count is read).
  walk.step(
      self, [](auto&, AcDbDwgFiler*) { return Acad::eOk; }, [](auto&, AcDbDwgFiler*) { return Acad::eOk; },
      [](auto&, AcDbDxfFiler*) { return Acad::eOk; },
      [](auto& d, AcDbDxfFiler*) {
        d.links_.schemeIds.setLogicalLength(0);
        return Acad::eOk;
      });
  walk.list(kSoftPointer, self.links_.schemeIds, 331, kAlways, 423);
  walk.field(kInt32, self.style_.colours.texts, 424);
  walk.field(kInt32, self.style_.colours.line, 425);
  walk.field(kInt32, self.style_.colours.marks, 426);
  walk.field(kInt32, self.style_.colours.extLines, 427);
  walk.entries(kMarkCount, self.lineGeometry_.positionMarks, [&walk](auto& mark) {
    walk.field(kInt32, mark.index, 428);
    walk.field(kInt32, mark.atBar, 429);
  });
  walk.field(kBoolean, self.runs_.singleRun, 280);
  walk.when(version >= kRowDrawFlagsVersion, [&] {
    walk.field(kBoolean, self.style_.rowOptionA, 281);
    walk.field(kBoolean, self.style_.rowOptionB, 282);
  });
  walk.when(version >= kCurvedVersion, [&] { walk.field(kBoolean, self.runs_.curved, 283); });
  walk.when(version >= kConcreteOptionVersion, [&] { walk.field(kBoolean, self.style_.allExtLinesShort, 284); });
}

// What the reader does after the last item: the spare vectors dropped, the curved flag false,
// the `before` flags of the marks false (the next update rebuilds them), the offset repaired.
void MoShBarRowDimension::afterReading() {
  keptUnused_.vectorsAfterAddedPositions.setLogicalLength(0);
  runs_.curved = false;
  for (PositionMark& mark : lineGeometry_.positionMarks) mark.before = false;
  repairOffset();
  acdbRequestReadCompleteNotice(this, &RepairOffsetAfterRead);
}

void MoShBarRowDimension::repairOffset() {
  if (std::isfinite(lineGeometry_.offsetDistance) && IsFinite(lineGeometry_.offsetDirection) && !lineGeometry_.offsetDirection.isZeroLength()) return;
  lineGeometry_.offsetDirection = rowDirection();
  lineGeometry_.offsetDistance = 0.0;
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
  for (AcDbObjectIdArray* ids : {&runs_.cutIds, &links_.descriptionIds, &links_.schemeIds}) ids->setLogicalLength(0);
  for (AcArray<Adesk::Int32>* list : {&links_.descriptionRuns, &runs_.markedPositions, &runs_.addedPositions}) {
    list->setLogicalLength(0);
  }
  for (AcGeVector3dArray* list : {&lineGeometry_.segmentVectors, &lineGeometry_.pointOffsets, &textLayout_.positions, &textLayout_.extraOffsets, &keptUnused_.vectorsAfterAddedPositions}) {
    list->setLogicalLength(0);
  }
  lineGeometry_.barPoints.setLogicalLength(0);
  lineGeometry_.positionMarks.clear();
  DxfFieldReader fields(filer, kFixedOrder);
  fileFields(fields, *this, version);
  afterReading();
  return ReaderAnswer(filer, fields.finish());
}

Acad::ErrorStatus MoShBarRowDimension::audit(AcDbAuditInfo* info) { return AcDbEntity::audit(info); }
