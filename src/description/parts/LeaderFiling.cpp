// The records of the leaders, each listed once (fileFields) and run by the four walkers.
//
// Node array: DWG Int16 separate marks, Int16 mark kind, Int16 free mark, Int16 attached mark,
// Double mark size, Int32 entries, per entry Int16 1 with the node's record or 0 for an absent
// entry. DXF "MoShRefLineNodeArray": 70 separate marks, 71, 72, 73 the marks, 40 the size, 74
// the entries (handed to the filer as 32 bits, read as 16), per entry 75 1 with the node's
// record or 75 0. Neither carries a class level.
// Node: the number of leaders (DWG Int32, DXF "MoShRefLineNode" 70) and the leaders' records.
// Leader: DWG hard pointer to the object, Int32 points, the points, the mark -26, Int16 23,
// Int16 1 (read and not looked at), Int32 index, Vector3d offset, Boolean relative (true only
// for 1); a record without the mark is older and the value in its place is the index. DXF
// "MoShRefLine": 330 object, 70 points, one 10 per point, 71 index. A binary record of a
// drawing file whose index lies beyond the 16 bits of group 71 is refused.
#include <cmath>
#include <limits>

#include "common/base/ClassHeader.h"
#include "common/filing/DxfItems.h"
#include "common/filing/ExpectedGroup.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/RecordBase.h"
#include "common/geometry/Finite.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "description/parts/MoShRefLineNodeArray.h"
#include "description/parts/PartRecordRules.h"

namespace {

using namespace rebar::filing;
using rebar::description::kPartRecordRules;

constexpr Record<NoBase> kLeaderRecord{kPartRecordRules.withSubclass(MoShRefLine::kDxfSubclass)};
constexpr Record<NoBase> kNodeRecord{kPartRecordRules.withSubclass(MoShRefLineNode::kDxfSubclass)};
constexpr Record<NoBase> kNodeArrayRecord{kPartRecordRules.withSubclass(MoShRefLineNodeArray::kDxfSubclass)};

// Each node-array entry stands behind its group 75: 1 with the node's record, 0 for none.
constexpr OwnRecords kPresentNodes{.presence = 75};

}  // namespace

// ---- leader ----

template <class Walk, class Self>
void MoShRefLine::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  std::int64_t pointCount = self.points_.length();  // the readers take the record's
  Adesk::Int32 mark = kRecordMark;
  Adesk::Boolean relative = self.relative_ ? Adesk::kTrue : Adesk::kFalse;
  walk.field(kHardPointer, self.objectId_, 330);
  walk.field(kInt32Int16, pointCount, 70);
  walk.step(
      self, [](auto& leader, AcDbDwgFiler* filer) { return leader.dwgOutPoints(filer); },
      [&pointCount](auto& leader, AcDbDwgFiler* filer) { return leader.dwgInPoints(filer, pointCount); },
      [](auto& leader, AcDbDxfFiler* filer) { return leader.dxfOutPoints(filer); },
      [&pointCount](auto& leader, AcDbDxfFiler* filer) { return leader.dxfInPoints(filer, pointCount); });
  walk.dwgOnly([&] {
    walk.field(kInt32, mark, 0);
    // An older record ends here: the value read is the index.
    walk.afterRead(self, [&mark](auto& leader) {
      if (mark != kRecordMark) leader.index_ = mark;
    });
    walk.when(mark == kRecordMark, [&] {
      walk.constant(kInt16, kClassHeaderMark, 0);
      walk.constant(kInt16, kVersion, 0);
      walk.field(kInt32, self.index_, 0);
      walk.field(kVector, self.offset_, 0);
      walk.field(kBoolean, relative, 0);
      walk.afterRead(self, [&relative](auto& leader) { leader.relative_ = relative == 1; });
    });
  });
  walk.dxfOnly([&] { walk.field(kInt16, self.index_, 71); });
}

void MoShRefLine::startReading() { *this = MoShRefLine(); }

Acad::ErrorStatus MoShRefLine::dwgOutPoints(AcDbDwgFiler* filer) const {
  for (const AcGePoint3d& point : points_) filer->writePoint3d(point);
  return filer->filerStatus();
}

// A point that is not finite is dropped; the first failed read ends the points.
Acad::ErrorStatus MoShRefLine::dwgInPoints(AcDbDwgFiler* filer, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    AcGePoint3d point;
    if (const Acad::ErrorStatus status = filer->readPoint3d(&point); status != Acad::eOk) return status;
    if (IsFinite(point)) points_.append(point);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLine::dxfOutPoints(AcDbDxfFiler* filer) const {
  for (const AcGePoint3d& point : points_) filer->writePoint3d(AcDb::kDxfXCoord, point);
  return filer->filerStatus();
}

Acad::ErrorStatus MoShRefLine::dxfInPoints(AcDbDxfFiler* filer, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    resbuf item{};
    if (const Acad::ErrorStatus status = rebar::filing::ReadExpectedGroup(filer, AcDb::kDxfXCoord, item);
        status != Acad::eOk) {
      return status;
    }
    const AcGePoint3d point = rebar::filing::PointOf(item);
    if (IsFinite(point)) points_.append(point);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLine::dwgOutFields(AcDbDwgFiler* filer) const { return kLeaderRecord.dwgOut(*this, filer); }

// The index DXF carries in 16 bits: a drawing file's binary record holding one beyond them
// is damaged (its DXF save would read back as another bar, the description's counts changing
// with the form it came from), and refused.
Acad::ErrorStatus MoShRefLine::dwgInFields(AcDbDwgFiler* filer) {
  const Acad::ErrorStatus status = kLeaderRecord.dwgIn(*this, filer, &MoShRefLine::startReading);
  if (status == Acad::eOk && filer->filerType() == AcDb::kFileFiler &&
      (index_ < std::numeric_limits<Adesk::Int16>::min() || index_ > std::numeric_limits<Adesk::Int16>::max())) {
    filer->setFilerStatus(Acad::eFilerError);
    return Acad::eFilerError;
  }
  return status;
}

Acad::ErrorStatus MoShRefLine::dxfOutFields(AcDbDxfFiler* filer) const { return kLeaderRecord.dxfOut(*this, filer); }

Acad::ErrorStatus MoShRefLine::dxfInFields(AcDbDxfFiler* filer) {
  return kLeaderRecord.dxfIn(*this, filer, &MoShRefLine::startReading);
}

// ---- node ----

template <class Walk, class Self>
void MoShRefLineNode::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  std::int64_t leaderCount = self.leaderCount();  // the readers take the record's
  walk.field(kInt32Int16, leaderCount, 70);
  walk.entries(CountFiledBefore(leaderCount), self.leaders_, kOwnRecords);
}

Acad::ErrorStatus MoShRefLineNode::dwgOutFields(AcDbDwgFiler* filer) const { return kNodeRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoShRefLineNode::dwgInFields(AcDbDwgFiler* filer) {
  return kNodeRecord.dwgIn(*this, filer, &MoShRefLineNode::clear);
}

Acad::ErrorStatus MoShRefLineNode::dxfOutFields(AcDbDxfFiler* filer) const { return kNodeRecord.dxfOut(*this, filer); }

Acad::ErrorStatus MoShRefLineNode::dxfInFields(AcDbDxfFiler* filer) {
  return kNodeRecord.dxfIn(*this, filer, &MoShRefLineNode::clear);
}

// ---- node array ----

template <class Walk, class Self>
void MoShRefLineNodeArray::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  std::int64_t entryCount = self.nodeCount();  // the readers take the record's
  walk.field(kInt16, self.separateMarks_, 70);
  walk.field(kInt16, self.markKind_, 71);
  walk.field(kInt16, self.freeMark_, 72);
  walk.field(kInt16, self.attachedMark_, 73);
  walk.field(kDouble, self.markSize_, 40);
  walk.field(kInt32ReadAsInt16, entryCount, 74);
  // The nodes held are deleted once the count is read.
  walk.entries(CountFiledBefore(entryCount), self.nodes_, kPresentNodes);
}

Acad::ErrorStatus MoShRefLineNodeArray::dwgOutFields(AcDbDwgFiler* filer) const {
  return kNodeArrayRecord.dwgOut(*this, filer);
}

Acad::ErrorStatus MoShRefLineNodeArray::dwgInFields(AcDbDwgFiler* filer) { return kNodeArrayRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoShRefLineNodeArray::dxfOutFields(AcDbDxfFiler* filer) const {
  return kNodeArrayRecord.dxfOut(*this, filer);
}

Acad::ErrorStatus MoShRefLineNodeArray::dxfInFields(AcDbDxfFiler* filer) { return kNodeArrayRecord.dxfIn(*this, filer); }
