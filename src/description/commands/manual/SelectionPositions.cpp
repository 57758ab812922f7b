// The (cut, position) pairs of a selection set, read from the host's selection records.
#include "description/commands/manual/SelectionPositions.h"

#include "common/database/OpenForReadOrNotify.h"
#include "common/errors/AssertionBox.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/manual/PickedCuts.h"
#include "description/scout/BarCutScout.h"
#include "ed/input/AcEdSelectionSets.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Turns the host's record of how each entity was selected into (cut, bar position) pairs.
// CollectCutsFromSelection walks the set and hands each entity's record to GetBarsFromRow, which
// checks the cut, reads the points the selection method left behind and asks a CBarCutScout which
// bars they met. The answers are merged through AddPairs, so a pair the two lists hold already is
// not added again. The readers only walk along a record; the collector's loop obtains it and
// releases it.
constexpr const wchar_t* kSourcePath = L"DragBubble";

// The selection methods of a record.
enum Method { kNoMethod = 0, kPick = 1, kWindow = 2, kCrossing = 3, kFence = 4 };
// Entries before a pick's point, and before the first point entry of a polygon and a fence.
constexpr int kPickPointSkip = 6;
constexpr int kPolygonSkip = 8;
constexpr int kFenceSkip = 4;

// Stops at the end of the list, so a record that is too short gives null. ReadPoint answers null
// as malformed, while NextPointOf takes it as the end of the points.
const resbuf* Skip(const resbuf* entry, int count) {
  for (int i = 0; i < count && entry != nullptr; ++i) entry = entry->rbnext;
  return entry;
}

// The point at `entry` (an RT3DPOINT) with its optional view direction after it, moved onto
// z = 0 along that direction; the entry after what was read goes to `next`.
Acad::ErrorStatus ReadPoint(const resbuf* entry, AcGePoint3d& point, const resbuf** next) {
  if (entry == nullptr || entry->restype != RT3DPOINT) return status::kRefusedOrUnavailable;
  point = AcGePoint3d(entry->resval.rpoint[0], entry->resval.rpoint[1], entry->resval.rpoint[2]);
  entry = entry->rbnext;
  if (entry != nullptr && entry->restype == RT3DPOINT) {
    const AcGeVector3d view(entry->resval.rpoint[0], entry->resval.rpoint[1], entry->resval.rpoint[2]);
    // The step along the view that uses up the height: point (10, 0, 5) seen along (1, 0, 1) moves
    // by 5 / 1 = 5 times the view and lands on (5, 0, 0). A view with z = 0 runs parallel to the
    // plane and would divide by zero, so such a point is not moved here.
    if (point.z != 0.0 && view.z != 0.0) point -= view * (point.z / view.z);
    entry = entry->rbnext;
  }
  // Clears the rounding rest of the projection, and flattens a point that had no usable view
  // direction by simply dropping its height.
  point.z = 0.0;
  if (next != nullptr) *next = entry;
  return Acad::eOk;
}

// One point entry (RTLB, the RTSHORT, the point, its view direction, RTLE) appended; `entry`
// moves past it. kNoMoreEntities when no entry starts there.
Acad::ErrorStatus NextPointOf(const resbuf*& entry, AcGePoint3dArray& points) {
  if (entry == nullptr || entry->restype != RTLB) return status::kNoMoreEntities;
  AcGePoint3d point;
  const resbuf* after = nullptr;
  // On a failed read `entry` stays where it was and nothing is appended.
  const Acad::ErrorStatus read = ReadPoint(Skip(entry, 2), point, &after);
  if (read != Acad::eOk) return read;
  points.append(point);
  while (after != nullptr && after->restype != RTLE) after = after->rbnext;
  // A record that ends without its RTLE leaves `entry` null, which the next call reports as the
  // end of the list and not as an error.
  entry = after != nullptr ? after->rbnext : nullptr;
  return Acad::eOk;
}

// The end of the list is the normal way out and becomes eOk, so a record without any point entry
// also gives eOk with nothing appended. A malformed entry stops the reading, and the points before
// it stay in the array.
Acad::ErrorStatus PointsFrom(const resbuf* entry, AcGePoint3dArray& points) {
  for (;;) {
    const Acad::ErrorStatus read = NextPointOf(entry, points);
    if (read == status::kNoMoreEntities) return Acad::eOk;
    if (read != Acad::eOk) return read;
  }
}

void InvalidRecord() { FQ_ASSERTION_BOX(L"Invalid resbuf data", kSourcePath, kSourcePath); }

// The position number of the cut's definition (its base's for a variable length one).
std::optional<int> CutItemNumber(MoRcBarCut* cut) {
  OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
  if (!definition) return std::nullopt;
  if (auto* yard = MoRcBarYardDefinition::cast(definition.get())) {
    // The same holder is opened again on the base, so the base's id is taken from `yard` first and
    // `yard` must not be used after this line.
    if (definition.open(yard->baseDefinitionId(), AcDb::kForRead) != Acad::eOk) return std::nullopt;
  }
  int number = 0;
  definition->getItemNumber(number);
  return number;
}

}  // namespace

Acad::ErrorStatus PickPointOf(const resbuf* entry, AcGePoint3d& point) {
  return ReadPoint(Skip(entry, kPickPointSkip), point, nullptr);
}

Acad::ErrorStatus PolygonPointsOf(const resbuf* entry, AcGePoint3dArray& points) {
  return PointsFrom(Skip(entry, kPolygonSkip), points);
}

Acad::ErrorStatus FencePointsOf(const resbuf* entry, AcGePoint3dArray& points) {
  return PointsFrom(Skip(entry, kFenceSkip), points);
}

Acad::ErrorStatus GetBarsFromRow(const resbuf* entry, AcDbObjectId entity, AcArray<int>* positions,
                                 const int* itemNumber) {
  OpenedObject<MoRcBarCut> cut;
  const Acad::ErrorStatus opened = OpenForReadOrNotify(cut, entity, /*alsoWhileUndoHolds=*/false);
  // Kept apart from the other failures because a selection may well hold other entities; the
  // collector passes over this answer without a message.
  if (opened == Acad::eNotThatKindOfClass) return status::kNothingDone;
  if (opened != Acad::eOk) {
    FQ_ASSERTION_BOX(L"Cannot open an object", kSourcePath, kSourcePath);
    return opened;
  }
  // The number is compared before the record is looked at, so a cut of another number is refused
  // silently even when its record is malformed.
  if (itemNumber != nullptr) {
    const std::optional<int> number = CutItemNumber(cut.get());
    if (!number || *number != *itemNumber) return status::kRefusedOrUnavailable;
  }
  auto* row = MoRcBarRowCut::cast(cut.get());
  if (row == nullptr) {
    // A single cut has no positions to choose from; -1 stands in the parallel list for it, and the
    // record is not needed.
    positions->append(-1);
    return Acad::eOk;
  }
  const resbuf* method = entry != nullptr ? entry->rbnext : nullptr;
  if (method == nullptr || method->restype != RTSHORT) {
    InvalidRecord();
    return status::kRefusedOrUnavailable;
  }
  const CBarCutScout scout(cut.get());
  AcArray<Adesk::Int32> bars;
  AcGePoint3dArray points;
  Acad::ErrorStatus read = Acad::eOk;
  switch (method->resval.rint) {
    // There is no point to go by, so each position that has a system counts: systems {A, null, B}
    // give the positions 0 and 2.
    case kNoMethod: {
      AcArray<AcGeMatrix3d*> systems;
      row->positionSystems(systems);
      for (int i = 0; i < systems.length(); ++i) {
        if (systems[i] != nullptr) bars.append(i);
      }
      break;
    }
    case kPick:
    case kFence: {
      if (method->resval.rint == kPick) {
        AcGePoint3d point;
        // After a failed read the point still goes through the loop below, but the check behind
        // the switch returns before any bar found that way reaches `positions`.
        read = PickPointOf(entry, point);
        points.append(point);
      } else {
        read = FencePointsOf(entry, points);
      }
      // The nearest bar to each point.
      for (const AcGePoint3d& point : points) {
        AcGePoint3d nearest;
        Adesk::Int32 bar = -1;
        // Several fence points may lie nearest to the same bar: hits 2, 2, 3 give the bars 2 and
        // 3.
        if (scout.nearestPoint(point, nearest, nullptr, &bar, nullptr, entity) == Acad::eOk && !bars.contains(bar)) {
          bars.append(bar);
        }
      }
      break;
    }
    case kWindow:
      read = PolygonPointsOf(entry, points);
      if (read == Acad::eOk) scout.barsInsidePolygon(points, bars);
      break;
    case kCrossing:
      read = PolygonPointsOf(entry, points);
      if (read == Acad::eOk) scout.barsCrossingPolygon(points, bars);
      break;
    default:
      FQ_ASSERTION_BOX(L"Unknown selection type", kSourcePath, kSourcePath);
      return status::kRefusedOrUnavailable;
  }
  if (read != Acad::eOk) {
    InvalidRecord();
    return status::kRefusedOrUnavailable;
  }
  // For a row cut `positions` is written only here, after every check, so a refused record leaves
  // the caller's list unchanged.
  for (const Adesk::Int32 bar : bars) positions->append(bar);
  return Acad::eOk;
}

bool CollectCutsFromSelection(const ads_name selection, AcDbObjectIdArray* cuts, AcArray<int>* positions,
                              const int* itemNumber) {
  Adesk::Int32 length = 0;
  if (acedSSLength(selection, &length) != RTNORM) {
    FQ_ASSERTION_BOX(L"Error in ads_sslength", kSourcePath, kSourcePath);
    return false;
  }
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name name{};
    if (acedSSName(selection, i, name) != RTNORM) {
      FQ_ASSERTION_BOX(L"Error in ads_ssname", kSourcePath, kSourcePath);
      // An entity that cannot be read is reported and left out; the rest of the set is still
      // collected and the answer stays true.
      continue;
    }
    resbuf* record = nullptr;
    if (acedSSNameX(&record, selection, i) != RTNORM) {
      FQ_ASSERTION_BOX(L"Error in ads_ssnamex", kSourcePath, kSourcePath);
      continue;
    }
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) {
      FQ_ASSERTION_BOX(L"Error in acdbGetObjectId", kSourcePath, kSourcePath);
      // The record was already obtained, so this early way on has to release it as the end of the
      // loop body does.
      acutRelRb(record);
      continue;
    }
    AcArray<int> found;
    const Acad::ErrorStatus answer = GetBarsFromRow(record, id, &found, itemNumber);
    if (answer == Acad::eOk) {
      AddPairs(*cuts, *positions, id, found);
    } else if (answer != status::kNothingDone && answer != status::kRefusedOrUnavailable) {
      FQ_ASSERTION_BOX(L"Error in GetBarsFromRow", kSourcePath, kSourcePath);
    }
    acutRelRb(record);
  }
  return true;
}
