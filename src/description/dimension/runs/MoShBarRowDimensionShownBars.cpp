// MoShBarRowDimension: which bars of the dimensioned cuts are drawn. A bar row cut keeps one
// shown flag per position (1 drawn), a separate bar cut its visibility; the dimension computes
// the flags from its runs, writes them into the cuts, shows the bars the user picks, claims one
// bar per run, and thins the row out by its row style. A stored flag list may be shorter than
// the row: flags are read and written only within the list.
//
// The shown flags are kept by position (entry p belongs to position p: the row cut's position for a row, the
// index in the cut list for separate cuts; a position beyond the list counts as shown), and are read and written only
// within the flag list a cut keeps.
#include <algorithm>

#include "common/database/OpenForReadOrNotify.h"
#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/runs/IndexRunIterator.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

// The boundary class whose spacing before is shorter than the one after.
constexpr Adesk::Int32 kShorterBefore = 3;

// A row cut's shown flags, or, when it keeps none, 1 for every position with a system.
AcArray<Adesk::Int32> FlagsOrDefault(const MoRcBarRowCut& row) {
  // A stored list comes back at its own length, even when shorter than the row. The default has
  // one entry per position system, 0 at a null one, so SetFlag can then reach the whole row.
  AcArray<Adesk::Int32> flags = row.positionFlags();
  if (!flags.isEmpty()) return flags;
  AcArray<AcGeMatrix3d*> systems;
  row.positionSystems(systems);
  for (const AcGeMatrix3d* system : systems) flags.append(system != nullptr ? 1 : 0);
  return flags;
}

// Only the value 1 reads as drawn, and a position outside the list reads as not drawn, so callers
// may ask for p - 1 or p + 1 at either end without a bounds check.
bool Shown(const AcArray<Adesk::Int32>& flags, Adesk::Int32 p) { return p >= 0 && p < flags.length() && flags[p] == 1; }

void SetFlag(AcArray<Adesk::Int32>& flags, Adesk::Int32 p, Adesk::Int32 value) {
  if (p >= 0 && p < flags.length()) flags[p] = value;
}

void MakeVisible(MoRcBarCut& cut, bool visible) {
  cut.setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible);
}

}  // namespace

// Works on the caller's flags in place. The first pass rewrites the entries from firstIndex up to
// but not including lastIndex: with range 0..10, runs 0, 4, 10 and marks 0, 4 it sets 0 and 4,
// clears the rest of 0..9 and leaves 10 as passed in. The second pass only adds bars.
void MoShBarRowDimension::flagsFromRuns(AcArray<Adesk::Int32>& flags, const AcArray<Adesk::Int32>& runs,
                                        const MoRcBarRowCut& row, bool companions) const {
  for (Adesk::Int32 p = runs_.firstIndex; p < runs_.lastIndex; ++p) {
    SetFlag(flags, p, runs.contains(p) && runs_.markedPositions.contains(p) ? 1 : 0);
  }
  if (!companions || style_.textMode >= 2) return;
  AcArray<AcGeMatrix3d*> systems;
  row.positionSystems(systems);
  const AcGeMatrix3d view = row.viewTransform();
  // An isolated shown boundary, after the first shown bar, takes the neighbour across its
  // shorter spacing.
  bool firstFound = false;
  for (Adesk::Int32 p = 0; p < flags.length(); ++p) {
    if (flags[p] != 1) continue;
    if (!firstFound) {
      firstFound = true;
      continue;
    }
    int j = 0;
    // The neighbour tests read flags already changed in this pass. If 4 stands alone and takes 5,
    // the walk reaches 5 next, finds 4 shown and skips it, so companions do not spread along the
    // row. The find also yields j, the index in runs that the classification needs.
    if (p == runs_.lastIndex || Shown(flags, p - 1) || Shown(flags, p + 1) || !runs.find(p, j)) continue;
    if (classifyBoundary(runs, j, view, systems) == kShorterBefore) {
      SetFlag(flags, p + 1, 1);
    } else {
      SetFlag(flags, p - 1, 1);
    }
  }
}

// The cuts are opened for read and stay unchanged; only runs_.positionFlags is updated. With
// several row cuts flags ends up as the last cut's list, while runs_.positionFlags keeps the first
// one's.
Acad::ErrorStatus MoShBarRowDimension::collectRowFlags(AcArray<Adesk::Int32>& flags) {
  if (runs_.cutIds.isEmpty()) return status::kRefusedOrUnavailable;
  AcArray<Adesk::Int32> runs;
  AcGeDoubleArray spacings;
  collectRuns(runs, &spacings, /*addAddedPositions=*/false, /*addShownPositions=*/false);
  flags.setLogicalLength(0);
  if (!runs_.isRow) {
    // Zeros before firstIndex keep entry p on cut p. With range 2..5 and runs 2 and 5 the list
    // becomes 0, 0, 1, 0, 0, 1; it ends at lastIndex, so later cuts have no entry.
    for (Adesk::Int32 p = 0; p < runs_.firstIndex; ++p) flags.append(0);
    for (Adesk::Int32 p = runs_.firstIndex; p <= runs_.lastIndex; ++p) flags.append(runs.contains(p) ? 1 : 0);
    runs_.positionFlags = flags;
    return Acad::eOk;
  }
  for (int i = 0; i < runs_.cutIds.length(); ++i) {
    OpenedObject<MoRcBarRowCut> row(runs_.cutIds[i], AcDb::kForRead);
    if (!row) return row.status();
    AcArray<Adesk::Int32> computed = FlagsOrDefault(*row);
    flagsFromRuns(computed, runs, *row, /*companions=*/true);
    flags = computed;
    if (i == 0) runs_.positionFlags = computed;
  }
  return Acad::eOk;
}

// Writes into the cuts, unlike collectRowFlags. A row cut that cannot be opened ends the work, and
// the row cuts before it keep their new flags; a separate cut that cannot be opened is passed
// over.
Acad::ErrorStatus MoShBarRowDimension::syncCutFlags() {
  assertWriteEnabled();
  if (runs_.cutIds.isEmpty()) return status::kRefusedOrUnavailable;
  AcArray<Adesk::Int32> runs;
  AcGeDoubleArray spacings;
  collectRuns(runs, &spacings, /*addAddedPositions=*/false, /*addShownPositions=*/false);
  if (!runs_.isRow) {
    // Separate cuts are only hidden here: a boundary cut keeps the visibility it has.
    for (Adesk::Int32 p = std::max(runs_.firstIndex, 0); p <= runs_.lastIndex && p < runs_.cutIds.length(); ++p) {
      if (runs.contains(p)) continue;
      OpenedObject<MoRcBarCut> cut(runs_.cutIds[p], AcDb::kForWrite);
      if (cut) MakeVisible(*cut, false);
    }
    // Read back from the cuts rather than taken from runs, since cuts outside the range and
    // boundary cuts keep their own visibility. A cut that cannot be opened adds a 1, which keeps
    // entry p on cut p.
    runs_.positionFlags.setLogicalLength(0);
    for (const AcDbObjectId& id : runs_.cutIds) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      runs_.positionFlags.append(!cut || cut->visibility() == AcDb::kVisible ? 1 : 0);
    }
    return Acad::eOk;
  }
  for (int i = 0; i < runs_.cutIds.length(); ++i) {
    OpenedObject<MoRcBarRowCut> row(runs_.cutIds[i], AcDb::kForWrite);
    if (!row) return row.status();
    AcArray<Adesk::Int32> flags = FlagsOrDefault(*row);
    flagsFromRuns(flags, runs, *row, /*companions=*/!style_.everyBar);
    row->setPositionFlags(&flags);
    if (i == 0) runs_.positionFlags = flags;
  }
  return Acad::eOk;
}

// Gives the first cut's flags with the dimensioned range cleared, without writing the cut. With
// three stored flags, six systems and range 1..4, entries 3 and 4 are appended as 0 and entry 5 as
// 1; then 1..4 are cleared, so only entry 0 keeps its stored value.
Acad::ErrorStatus MoShBarRowDimension::clearedRangeFlags(AcArray<Adesk::Int32>& flags) {
  if (runs_.cutIds.isEmpty()) return Acad::eNullObjectId;
  ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[0]);
  if (!cut) return cut.status();
  const MoRcBarRowCut* row = MoRcBarRowCut::cast(cut.get());
  if (row == nullptr) return status::kNothingDone;
  flags = row->positionFlags();
  AcArray<AcGeMatrix3d*> systems;
  row->positionSystems(systems);
  for (Adesk::Int32 p = flags.length(); p < systems.length(); ++p) {
    flags.append(p >= runs_.firstIndex && p <= runs_.lastIndex ? 0 : 1);
  }
  for (Adesk::Int32 p = runs_.firstIndex; p <= runs_.lastIndex; ++p) SetFlag(flags, p, 0);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::rowCutPositionFlags(AcArray<Adesk::Int32>& flags) const {
  if (!runs_.isRow) return status::kNothingDone;
  if (runs_.cutIds.isEmpty()) return Acad::eNullObjectId;
  OpenedObject<MoRcBarRowCut> row(runs_.cutIds[0], AcDb::kForRead);
  if (!row) return row.status();
  flags = row->positionFlags();
  return Acad::eOk;
}

// The base list is made first and the picks go on top, so a pick can only add a bar. Row cuts use
// pickedPositions, separate cuts pickedCutIds; the other argument goes unread.
Acad::ErrorStatus MoShBarRowDimension::showPickedPositions(const AcDbObjectIdArray& pickedCutIds,
                                                           const AcArray<Adesk::Int32>& pickedPositions,
                                                           bool fromRuns) {
  assertWriteEnabled();
  AcArray<Adesk::Int32> flags;
  if (fromRuns) {
    if (const Acad::ErrorStatus es = collectRowFlags(flags); es != Acad::eOk) return es;
  } else if (runs_.isRow) {
    if (const Acad::ErrorStatus es = clearedRangeFlags(flags); es != Acad::eOk) return es;
  } else {
    for (int i = 0; i < runs_.cutIds.length(); ++i) flags.append(0);
  }
  if (runs_.isRow) {
    for (const Adesk::Int32 p : pickedPositions) SetFlag(flags, p, 1);
    for (const AcDbObjectId& id : runs_.cutIds) {
      OpenedObject<MoRcBarRowCut> row(id, AcDb::kForWrite);
      if (!row) return row.status();
      row->setPositionFlags(&flags);
    }
    return Acad::eOk;
  }
  // The second bound matters with fromRuns, where the list ends at lastIndex: cuts after it keep
  // their visibility.
  for (int i = 0; i < runs_.cutIds.length() && i < flags.length(); ++i) {
    OpenedObject<MoRcBarCut> cut(runs_.cutIds[i], AcDb::kForWrite);
    if (!cut) return cut.status();
    MakeVisible(*cut, pickedCutIds.contains(runs_.cutIds[i]) || flags[i] == 1);
  }
  return Acad::eOk;
}

// The shown flags are computed before anything is written, because keepShown must see the bars the
// runs show and not the ones this call sets. With run 4..9, position 6 and 4 and 9 shown, the
// result is 4, 6 and 9 with keepShown and only 6 without.
Acad::ErrorStatus MoShBarRowDimension::claimRun(AcDbObjectId cutId, Adesk::Int32 position, IndexRunIterator& iterator,
                                                bool keepShown) {
  assertWriteEnabled();
  if (runs_.cutIds.isEmpty()) return status::kRefusedOrUnavailable;
  AcArray<Adesk::Int32> shown;
  if (const Acad::ErrorStatus es = collectRowFlags(shown); es != Acad::eOk) return es;
  Adesk::Int32 start = 0;
  Adesk::Int32 end = 0;
  if (runs_.isRow) {
    for (int i = 0; i < runs_.cutIds.length(); ++i) {
      if (position < runs_.firstIndex || position > runs_.lastIndex) return Acad::eNotApplicable;
      // The run is claimed once; its start and end then serve the other row cuts too.
      if (i == 0) {
        if (!iterator.claimRunContaining(position, &start, &end, nullptr, nullptr)) return Acad::eNotApplicable;
        runs_.addedPositions.append(position);
      }
      OpenedObject<MoRcBarRowCut> row(runs_.cutIds[i], AcDb::kForWrite);
      if (!row) return row.status();
      AcArray<Adesk::Int32> flags = FlagsOrDefault(*row);
      for (Adesk::Int32 j = start; j <= end; ++j) SetFlag(flags, j, j == position || (keepShown && Shown(shown, j)) ? 1 : 0);
      row->setPositionFlags(&flags);
      if (i == 0) runs_.positionFlags = flags;
    }
    return Acad::eOk;
  }
  int index = 0;
  // A cut outside the list or the range is no error: eOk comes back with no run claimed and no cut
  // changed.
  if (!runs_.cutIds.find(cutId, index) || index < runs_.firstIndex || index > runs_.lastIndex) return Acad::eOk;
  if (!iterator.claimRunContaining(index, &start, &end, nullptr, nullptr)) return Acad::eNotApplicable;
  runs_.positionFlags.setLogicalLength(0);
  for (Adesk::Int32 k = 0; k < start; ++k) runs_.positionFlags.append(0);
  for (Adesk::Int32 k = start; k <= end && k < runs_.cutIds.length(); ++k) {
    OpenedObject<MoRcBarCut> cut(runs_.cutIds[k], AcDb::kForWrite);
    if (!cut) return cut.status();
    const bool visible = k == index || (keepShown && Shown(shown, k));
    MakeVisible(*cut, visible);
    runs_.positionFlags.append(visible ? 1 : 0);
    if (visible) runs_.addedPositions.append(index);
  }
  return Acad::eOk;
}

// Returns false only when there is no cut or one cannot be opened; a row style without a
// procedure, or separate cuts, give true with no flags written. The three lists are emptied in
// each case, so old marks do not outlive a change of style.
bool MoShBarRowDimension::computeMarks() {
  assertWriteEnabled();
  caches_.positionPoints.setLogicalLength(0);
  lineGeometry_.barPoints.setLogicalLength(0);
  runs_.addedPositions.setLogicalLength(0);
  enum class Procedure { kNone, kBoundaries, kMiddle, kThird };
  Procedure procedure = Procedure::kNone;
  bool ends = false;
  // Styles sharing a procedure differ in ends: 6 and 11 keep the interval's end bars beside the
  // middle ones, 7 and 10 do not; 9 keeps them beside the third, 8 does not.
  switch (style_.rowStyle) {
    case 5:
      procedure = Procedure::kBoundaries;
      break;
    case 6:
    case 11:
      procedure = Procedure::kMiddle;
      ends = true;
      break;
    case 7:
    case 10:
      procedure = Procedure::kMiddle;
      break;
    case 8:
      procedure = Procedure::kThird;
      break;
    case 9:
      procedure = Procedure::kThird;
      ends = true;
      break;
    default:
      return true;
  }
  if (runs_.cutIds.isEmpty()) return false;
  AcArray<Adesk::Int32> runs;
  AcGeDoubleArray spacings;
  collectRuns(runs, &spacings, /*addAddedPositions=*/false, /*addShownPositions=*/false);
  const int n = runs.length();
  if (!runs_.isRow) return true;
  OpenedObject<MoRcBarRowCut> row(runs_.cutIds[0], AcDb::kForWrite);
  if (!row) return false;
  AcArray<Adesk::Int32> flags = FlagsOrDefault(*row);
  if (procedure == Procedure::kBoundaries) {
    for (Adesk::Int32 k = 0; k < flags.length(); ++k) flags[k] = runs.contains(k) ? 1 : 0;
    row->setPositionFlags(&flags);
    row->setVisibility(AcDb::kInvisible, true);
    row->recordGraphicsModified(true);
    return true;
  }
  if (procedure == Procedure::kMiddle) {
    // Pairs of entries, two at a time: every other interval is left as it is.
    for (int i = 0; i < n - 1; i += 2) {
      const Adesk::Int32 from = runs[i];
      const Adesk::Int32 to = runs[i + 1];
      // The half is rounded down: 0..10 gives 5 and keeps 4, 5 and 6. For 3..4 mid is 3 and equals
      // from, so lower is false and position 2, outside the interval, is not added; 3 and 4 stay.
      const Adesk::Int32 mid = from + (to - from) / 2;
      const bool lower = from < mid;
      const bool upper = mid < to;
      for (Adesk::Int32 m = from; m <= to; ++m) {
        const bool keep = m == mid || (lower && m == mid - 1) || (upper && m == mid + 1) || (ends && (m == from || m == to));
        SetFlag(flags, m, keep ? 1 : 0);
      }
      runs_.addedPositions.append(mid);
      if (lower) runs_.addedPositions.append(mid - 1);
      if (upper) runs_.addedPositions.append(mid + 1);
    }
    row->setPositionFlags(&flags);
    row->recordGraphicsModified(true);
    return true;
  }
  for (int i = 0; i + 1 < n; ++i) {
    const Adesk::Int32 from = runs[i];
    const Adesk::Int32 to = runs[i + 1];
    // The third is rounded down: 0..9 gives 3, and an interval under three steps gives its own
    // start. Neighbouring intervals share a bar and the later one writes it last: with runs 0, 9,
    // 11 and no ends, bar 9 is cleared, then set as the third of 9..11.
    const Adesk::Int32 third = from + (to - from) / 3;
    for (Adesk::Int32 m = from; m <= to; ++m) {
      SetFlag(flags, m, m == third || (ends && (m == from || m == to)) ? 1 : 0);
    }
    runs_.addedPositions.append(third);
  }
  // The first cut is still open for write and the loop opens it again, so it has to be closed
  // first. The list built from it goes into every cut.
  row.close();
  for (const AcDbObjectId& id : runs_.cutIds) {
    OpenedObject<MoRcBarRowCut> cut(id, AcDb::kForWrite);
    if (!cut) return false;
    cut->setPositionFlags(&flags);
    cut->recordGraphicsModified(true);
  }
  return true;
}
