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
// "MoShRefLine": 330 object, 70 points, one 10 per point, 71 index.
#include <cmath>

#include "common/base/ClassHeader.h"
#include "common/filing/DxfItems.h"
#include "common/filing/ExpectedGroup.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/RecordFields.h"
#include "common/geometry/Finite.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "description/parts/MoShRefLineNodeArray.h"

namespace {

using rebar::filing::DxfFieldReader;

constexpr DxfFieldReader::InOrder kFixedOrder{.onOtherGroup = DxfFieldReader::OnOtherGroup::kStopExpecting};

// Whether a node-array entry holds a node: its own small list, run before each entry's node.
template <class Walk>
void FileEntryPresence(Walk& walk, Adesk::Int16& present) {
  walk.field(rebar::filing::kInt16, present, 75);
}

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

Acad::ErrorStatus MoShRefLine::dwgOutFields(AcDbDwgFiler* filer) const {
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShRefLine::dwgInFields(AcDbDwgFiler* filer) {
  startReading();
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShRefLine::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShRefLine::dxfInFields(AcDbDxfFiler* filer) {
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  startReading();
  DxfFieldReader fields(filer, kFixedOrder);
  fileFields(fields, *this);
  return rebar::filing::ExpectingReaderAnswer(filer, fields.finish());
}

// ---- node ----

template <class Walk, class Self>
void MoShRefLineNode::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  std::int64_t leaderCount = self.leaderCount();  // the readers take the record's
  walk.field(kInt32Int16, leaderCount, 70);
  walk.step(
      self, [](auto& node, AcDbDwgFiler* filer) { return node.dwgOutLeaders(filer); },
      [&leaderCount](auto& node, AcDbDwgFiler* filer) { return node.dwgInLeaders(filer, leaderCount); },
      [](auto& node, AcDbDxfFiler* filer) { return node.dxfOutLeaders(filer); },
      [&leaderCount](auto& node, AcDbDxfFiler* filer) { return node.dxfInLeaders(filer, leaderCount); });
}

Acad::ErrorStatus MoShRefLineNode::dwgOutLeaders(AcDbDwgFiler* filer) const {
  for (int i = 0; i < leaderCount(); ++i) {
    if (const Acad::ErrorStatus status = leaderAt(i).dwgOutFields(filer); status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

// Each leader is read into a new one and kept once it read; the first that fails ends the node.
Acad::ErrorStatus MoShRefLineNode::dwgInLeaders(AcDbDwgFiler* filer, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    auto leader = std::make_unique<MoShRefLine>();
    if (const Acad::ErrorStatus status = leader->dwgInFields(filer); status != Acad::eOk) return status;
    appendLeader(std::move(leader));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNode::dxfOutLeaders(AcDbDxfFiler* filer) const {
  for (int i = 0; i < leaderCount(); ++i) {
    if (const Acad::ErrorStatus status = leaderAt(i).dxfOutFields(filer); status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

// A leader answering eOk over a failed filer is not kept either.
Acad::ErrorStatus MoShRefLineNode::dxfInLeaders(AcDbDxfFiler* filer, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    auto leader = std::make_unique<MoShRefLine>();
    if (const Acad::ErrorStatus status = leader->dxfInFields(filer); status != Acad::eOk) return status;
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    appendLeader(std::move(leader));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNode::dwgOutFields(AcDbDwgFiler* filer) const {
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShRefLineNode::dwgInFields(AcDbDwgFiler* filer) {
  clear();
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShRefLineNode::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShRefLineNode::dxfInFields(AcDbDxfFiler* filer) {
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  clear();
  DxfFieldReader fields(filer, kFixedOrder);
  fileFields(fields, *this);
  return rebar::filing::ExpectingReaderAnswer(filer, fields.finish());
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
  walk.step(
      self, [](auto& nodes, AcDbDwgFiler* filer) { return nodes.dwgOutNodes(filer); },
      [&entryCount](auto& nodes, AcDbDwgFiler* filer) { return nodes.dwgInNodes(filer, entryCount); },
      [](auto& nodes, AcDbDxfFiler* filer) { return nodes.dxfOutNodes(filer); },
      [&entryCount](auto& nodes, AcDbDxfFiler* filer) { return nodes.dxfInNodes(filer, entryCount); });
}

Acad::ErrorStatus MoShRefLineNodeArray::dwgOutNodes(AcDbDwgFiler* filer) const {
  for (int i = 0; i < nodeCount(); ++i) {
    Adesk::Int16 present = nodeAt(i) != nullptr ? 1 : 0;
    rebar::filing::DwgFieldWriter entry(filer);
    FileEntryPresence(entry, present);
    if (const Acad::ErrorStatus status = entry.finish(); status != Acad::eOk) return status;
    if (present == 0) continue;
    if (const Acad::ErrorStatus status = nodeAt(i)->dwgOutFields(filer); status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

// The nodes held are deleted once the count is read; each present entry is read into a new
// node, kept once it read; the first that fails ends the entries.
Acad::ErrorStatus MoShRefLineNodeArray::dwgInNodes(AcDbDwgFiler* filer, std::int64_t count) {
  clear();
  for (std::int64_t i = 0; i < count; ++i) {
    Adesk::Int16 present = 0;
    rebar::filing::DwgFieldReader entry(filer);
    FileEntryPresence(entry, present);
    if (const Acad::ErrorStatus status = entry.finish(); status != Acad::eOk) return status;
    if (present == 0) {
      appendNode(nullptr);
      continue;
    }
    auto node = std::make_unique<MoShRefLineNode>();
    if (const Acad::ErrorStatus status = node->dwgInFields(filer); status != Acad::eOk) return status;
    appendNode(std::move(node));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNodeArray::dxfOutNodes(AcDbDxfFiler* filer) const {
  for (int i = 0; i < nodeCount(); ++i) {
    Adesk::Int16 present = nodeAt(i) != nullptr ? 1 : 0;
    rebar::filing::DxfFieldWriter entry(filer);
    FileEntryPresence(entry, present);
    if (const Acad::ErrorStatus status = entry.finish(); status != Acad::eOk) return status;
    if (present == 0) continue;
    if (const Acad::ErrorStatus status = nodeAt(i)->dxfOutFields(filer); status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNodeArray::dxfInNodes(AcDbDxfFiler* filer, std::int64_t count) {
  clear();
  for (std::int64_t i = 0; i < count; ++i) {
    Adesk::Int16 present = 0;
    DxfFieldReader entry(filer, kFixedOrder);
    FileEntryPresence(entry, present);
    if (const Acad::ErrorStatus status = entry.finish(); status != Acad::eOk) return status;
    if (present == 0) {
      appendNode(nullptr);
      continue;
    }
    auto node = std::make_unique<MoShRefLineNode>();
    if (const Acad::ErrorStatus status = node->dxfInFields(filer); status != Acad::eOk) return status;
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    appendNode(std::move(node));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNodeArray::dwgOutFields(AcDbDwgFiler* filer) const {
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShRefLineNodeArray::dwgInFields(AcDbDwgFiler* filer) {
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShRefLineNodeArray::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShRefLineNodeArray::dxfInFields(AcDbDxfFiler* filer) {
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  DxfFieldReader fields(filer, kFixedOrder);
  fileFields(fields, *this);
  return rebar::filing::ExpectingReaderAnswer(filer, fields.finish());
}
