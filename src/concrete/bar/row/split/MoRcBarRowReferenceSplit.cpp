// MoRcBarRowReference: splitting a row at a station of its path. The bars before the station
// stay in this row, those after it move into a new row posted to the same owner; a part of one
// bar becomes a single placed bar unless one-bar rows are kept. A variable row's guide curves
// are cut at the station too, and the new row takes their rests. A split that fails after the
// path was cut brings the row back from its record as it was (guide curves included) and
// erases what it had posted.
//
// Splitting (MoRcBarRowReferenceSplit*.cpp). Three operations find where to split and hand the station to
// splitAtDistance. splitByLine lets every given shape point run along a track from bar to bar: the path moved
// through the point when the bars keep the path's stations (a fixed angle or a straight path), else the path's
// parallel through the point; for a variable definition the track runs through that vertex of each bar's own shape,
// projected on the plane of the cutting line. The plane through the cutting line along the view direction crosses
// each track; a crossing inside a track competes for the smallest station, a crossing at a track's end takes the
// place of whatever was found before. A station on a parallel or on a vertex track is carried to the path across the
// bar's plane there. A station at a path end splits nothing: the row answers with its own id. splitByCurve refuses a
// row of a variable definition; it runs two tracks through the corners of the bar's extents seen along the view
// direction, takes the nearest crossing past each track's start with the curve seen in its own plane, turns a
// centred kind to kind 0, splits, and moves the result ids (nulls too) to the end of the caller's list.
// splitAtPoints finds the first station past the path's start whose bar passes through one of the points (line
// segments: the segment turned a quarter turn; arcs: the chord turned, or seen along the row normal the radius
// through the point; a fixed angle seen along the row normal: the direction in which the row's shape starts).
// splitAtDistance cuts the path (a variable row its guide curves first) at the station: the bars before it stay in
// the row, those after it go to a copy of the row (cuts dropped, variants and bar vectors handed on bar by bar; a
// variable row copied by filing first, then taking the rests of its guide curves) posted through the row's owner,
// its insertion point moved by the station's offset from the path start and a fixed angle kept absolute. Each part
// ends with one sub-row (1, gap) per gap; a bar standing at the station belongs to the second part. A part of one
// bar becomes a single bar unless one-bar rows are kept; a row left without bars is erased. makeSingleBar makes that
// bar with the row's entity properties at the bar's placement; a bar of a variable definition gets a definition of
// its own (its variant, filed under the next free number), moved to where the variant's first vertex was and
// aligned, and is posted through the row's owner. Before the path is cut the row files its record (guide curves
// included) into a memory filer: when a later step fails, whatever was posted is erased and the row reads its record
// back (its placement kind too), so a failed split answers false with the drawing as it was; the linked cuts hear of
// the change only after everything succeeded.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/row/split/RowSplitTracks.h"
#include "concrete/bar/polylines/PolylineSplitting.h"
#include "concrete/bar/polylines/PolylineTangents.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/entities/AcDbPolyline.h"

namespace {

using row_split::kStationTolerance;

// The intervals of the sub-rows, one entry per gap between two bars.
std::vector<double> GapsOf(const AcGeDoubleArray* subRows) {
  std::vector<double> gaps;
  for (int i = 0; subRows != nullptr && i + 1 < subRows->length(); i += 2) {
    const long count = std::lround(subRows->at(i));
    for (long k = 0; k < count; ++k) gaps.push_back(subRows->at(i + 1));
  }
  return gaps;
}

// The gaps on either side of a station and the offsets that the cut leaves at it; -1 marks an
// offset that was not set.
struct GapPartition {
  std::vector<double> first;
  std::vector<double> second;
  double firstEndOffset = -1.0;
  double secondStartOffset = -1.0;
  double lastStationBefore = 0.0;
  bool firstHoldsBars = false;
  // A bar stands at or beyond the station (its start offset may be 0, or below 0 within the
  // tolerance when the station lies just beyond the first bar).
  bool secondHoldsBars = false;
};

GapPartition PartitionGaps(const std::vector<double>& gaps, double startOffset, double station) {
  GapPartition parts;
  if (startOffset > station || std::fabs(startOffset - station) <= kStationTolerance) {
    parts.second = gaps;
    parts.secondStartOffset = startOffset - station;
    parts.secondHoldsBars = true;
    return parts;
  }
  parts.firstHoldsBars = true;
  double barStation = startOffset;
  bool reached = false;
  for (const double gap : gaps) {
    if (reached) {
      parts.second.push_back(gap);
      continue;
    }
    const double next = barStation + gap;
    if (next < station) {
      parts.first.push_back(gap);
      barStation = next;
    } else {
      parts.secondStartOffset = next - station;
      parts.firstEndOffset = gap - (next - station);
      parts.secondHoldsBars = true;
      reached = true;
    }
  }
  parts.lastStationBefore = barStation;
  return parts;
}

// The variant list and bar vectors of the row before the split, handed out bar by bar.
struct BarLists {
  AcArray<Adesk::Int32> variants;
  AcGeVector3dArray vectors;
  int next = 0;

  void handTo(MoRcBarRowReference& row) {
    if (next < variants.length()) {
      AcArray<Adesk::Int32> one;
      one.append(variants.at(next));
      row.appendPositions(one);
    }
    if (next < vectors.length()) row.appendBarVector(vectors.at(next));
    ++next;
  }
};

// One sub-row (count 1) per gap, not merged.
void AppendGaps(MoRcBarRowReference& row, const std::vector<double>& gaps, BarLists& lists) {
  for (const double gap : gaps) {
    lists.handTo(row);
    AcGeDoubleArray values;
    values.append(1.0);
    values.append(gap);
    row.appendSubRowValues(values);
  }
  lists.handTo(row);
}

// Erases (or deletes, when it never reached the drawing) an entity the split had made.
void Withdraw(AcDbObjectId id) {
  if (id.isNull()) return;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) == Acad::eOk) {
    object->erase();
    object->close();
  }
}

// The parts of a variable row's guide curves beyond the station, with their codes; the curves
// are deleted with it.
struct GuideRests {
  AcDbVoidPtrArray first;
  AcDbVoidPtrArray second;
  AcArray<Adesk::Int32> firstCodes;
  AcArray<Adesk::Int32> secondCodes;

  GuideRests() = default;
  GuideRests(const GuideRests&) = delete;
  GuideRests& operator=(const GuideRests&) = delete;
  ~GuideRests() {
    for (void* curve : first) delete static_cast<AcDbObject*>(curve);
    for (void* curve : second) delete static_cast<AcDbObject*>(curve);
  }
};

// The new row of a split, a copy of `row` without its cuts. A variable row is copied by filing
// first, so that the copy is a variable row whatever the record's layout; it then takes the
// guide-curve rests as its own, along the path part it is given here.
std::unique_ptr<MoRcBarRowReference> NewRowOf(MoRcBarRowReference& row, const AcDbPolyline* path,
                                              const GuideRests* rests) {
  std::unique_ptr<MoRcBarRowReference> newRow;
  if (auto* variableRow = MoRcBarRowVarReference::cast(&row); variableRow != nullptr) {
    const auto temporary =
        std::make_unique<MoRcBarRowVarReference>(static_cast<const MoRcBarRowReference&>(*variableRow));
    newRow = std::make_unique<MoRcBarRowVarReference>(*temporary, /*dropCuts=*/true, 1.0);
  } else {
    newRow = std::make_unique<MoRcBarRowReference>(row, /*dropCuts=*/true, 1.0);
  }
  newRow->clearPositions();
  newRow->clearBarVectors();
  const AcGeVector3d referenceDirection = row.referenceDirection();
  const AcGeVector3d normal = row.rowNormal();
  if (path != nullptr) newRow->setPath(path, &referenceDirection, &normal);
  if (rests != nullptr) {
    // The copy holds this row's parts before the station: the curves given take the rests'
    // places; the fillers, which the cut leaves whole, stay.
    auto* variableRow = MoRcBarRowVarReference::cast(newRow.get());
    if (variableRow->setBarShapes(rests->first, rests->firstCodes, false) != Acad::eOk ||
        variableRow->setBarShapes(rests->second, rests->secondCodes, false) != Acad::eOk) {
      return nullptr;
    }
  }
  return newRow;
}

}  // namespace

bool MoRcBarRowReference::splitAtDistance(const AcGeVector3d& /*viewDirection*/, const AcGePoint3d& pathStart,
                                          const AcGePoint3d& splitPoint, double station, AcDbObjectId& newRowId,
                                          AcDbObjectId& firstBarId, AcDbObjectId& secondBarId,
                                          bool keepOneBarRows) {
  if (!isWriteEnabled() && !objectId().isNull() && upgradeOpen() != Acad::eOk) return false;
  if (path_ == nullptr) return false;
  AcGeVector3d startTangent;
  const bool turnFixedAngle = fixedAngle_ >= 0.0;
  if (turnFixedAngle) {
    AcGePoint3d first;
    path_->getPointAt(0, first);
    GetPolylineTangentAtPoint(path_.get(), first, startTangent);
  }

  const GapPartition parts = PartitionGaps(GapsOf(subRows_.get()), startOffset(false), station);
  BarLists lists;
  positionList(lists.variants);
  if (barVectors_ != nullptr) lists.vectors = *barVectors_;
  const int barCount = static_cast<int>(parts.first.size() + parts.second.size()) + (parts.firstHoldsBars ? 2 : 1);
  // With variants the last bar is counted from the first part; a first part without bars has
  // none to count from, and the second part's bar is bar 0.
  const int lastBar = lists.variants.isEmpty() || !parts.firstHoldsBars ? barCount - 1
                                                                         : static_cast<int>(parts.first.size()) + 1;

  // The placements of the last bar and of bar 0, taken before the path is cut.
  struct BarPlacement {
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
  };
  BarPlacement lastPlacement;
  BarPlacement firstPlacement;
  AcGeMatrix3d unused;
  placementMatrix(lastBar, unused, &lastPlacement.origin, &lastPlacement.x, &lastPlacement.y, &lastPlacement.z);
  placementMatrix(0, unused, &firstPlacement.origin, &firstPlacement.x, &firstPlacement.y, &firstPlacement.z);

  // The row as it is now, read back when a later step fails.
  AcDbDeepCloneFiler record;
  dwgOutFields(&record);
  AcDbObjectId madeNewRow;
  AcDbObjectId madeFirstBar;
  AcDbObjectId madeSecondBar;
  const auto restore = [&]() {
    Withdraw(madeNewRow);
    Withdraw(madeFirstBar);
    Withdraw(madeSecondBar);
    record.rewind();
    dwgInFields(&record);
    return false;
  };

  // A variable row's guide curves are cut first; this row keeps the parts before the station.
  auto* variableRow = MoRcBarRowVarReference::cast(this);
  std::unique_ptr<GuideRests> rests;
  if (variableRow != nullptr) {
    rests = std::make_unique<GuideRests>();
    AcDbPolyline* untouched = nullptr;
    if (variableRow->splitShapesAt(splitPoint, untouched, rests->first, rests->second, rests->firstCodes,
                                   rests->secondCodes) != Acad::eOk) {
      return restore();
    }
  }
  AcDbPolyline* firstPath = nullptr;
  AcDbPolyline* secondPath = nullptr;
  if (SplitPolylineAtPoint(splitPoint, *path_, firstPath, secondPath, rowNormal_, false) != Acad::eOk) {
    return restore();
  }
  std::unique_ptr<AcDbPolyline> secondPart(secondPath);
  if (firstPath != nullptr) path_.reset(firstPath);
  clearSubRows();

  // A bar standing exactly at the station belongs to the second part: it is kept, not lost.
  const bool makeNewRow = !parts.second.empty() || (keepOneBarRows && parts.secondHoldsBars);
  std::unique_ptr<MoRcBarRowReference> newRow;
  if (makeNewRow) {
    newRow = NewRowOf(*this, secondPart.get(), rests.get());
    if (newRow == nullptr) return restore();
  } else if (parts.secondHoldsBars) {
    if (makeSingleBar(lastPlacement.origin, lastPlacement.x, lastPlacement.y, lastPlacement.z, lastBar,
                      madeSecondBar) != Acad::eOk) {
      return restore();
    }
  }

  const bool keepThisRow = !parts.first.empty() || (keepOneBarRows && parts.firstHoldsBars);
  if (keepThisRow) {
    clearPositions();
    clearBarVectors();
    AppendGaps(*this, parts.first, lists);
    const double endOffset = parts.firstEndOffset >= 0.0 ? parts.firstEndOffset : station - parts.lastStationBefore;
    setOffset(endOffset, false);
  } else if (parts.firstHoldsBars) {
    ++lists.next;
    if (makeSingleBar(firstPlacement.origin, firstPlacement.x, firstPlacement.y, firstPlacement.z, 0,
                      madeFirstBar) != Acad::eOk) {
      return restore();
    }
  }

  if (newRow != nullptr) {
    AppendGaps(*newRow, parts.second, lists);
    newRow->setOffset(parts.secondStartOffset, true);
    AcGePoint3d insertion;
    MoRcBarReference::position(insertion, -1);
    newRow->setPosition(insertion + (splitPoint - pathStart));
    if (turnFixedAngle && newRow->path_ != nullptr) {
      AcGePoint3d newStart;
      newRow->path_->getPointAt(0, newStart);
      AcGeVector3d newTangent;
      if (GetPolylineTangentAtPoint(newRow->path_.get(), newStart, newTangent) == Acad::eOk) {
        newRow->setFixedAngle(fixedAngle_ + newTangent.angleTo(startTangent, newRow->rowNormal_));
      }
    }
    MoRcBarRowReference* posted = newRow.release();
    AcDbObjectId postedId;
    if (postToOwner(posted, postedId) != Acad::eOk) {
      if (posted->objectId().isNull()) {
        delete posted;
      } else {
        madeNewRow = posted->objectId();
        if (posted->isWriteEnabled() || posted->isReadEnabled()) posted->close();
      }
      return restore();
    }
    if (postedId.isNull()) {
      // An owner without a bar list posts the row and leaves it open.
      postedId = posted->objectId();
      posted->close();
    }
    madeNewRow = postedId;
  }

  // The linked cuts hear of the change only once nothing can fail any more.
  if (keepThisRow) ownerChanged(nullptr, true);
  if (!keepThisRow && !objectId().isNull()) erase();
  newRowId = madeNewRow;
  firstBarId = madeFirstBar;
  secondBarId = madeSecondBar;
  return true;
}
