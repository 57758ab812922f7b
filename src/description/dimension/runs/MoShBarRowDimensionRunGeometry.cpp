// MoShBarRowDimension: the geometry of one run for the description that labels it: where the
// description is anchored, which way it stands off the dimension line, how long the run is along
// the line and the placement code the description maker chooses its kind by; and the two points
// of the dimension line between which a run lies, for the leaders ending on it.
//
// runGeometry treats an index outside the position systems as a missing system and returns early then;
// runEndPoints maps a position to its entry of the dimension-line geometry (every bar: p - first; by runs: its
// boundary's number), plus one when a start shift leads.
#include <optional>
#include <vector>

#include "common/database/OpenForReadOrNotify.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/drawing/ExtensionLines.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/support/DescriptionSupport.h"

namespace {

// The placement codes of the description maker.
enum PlacementCode : Adesk::Int32 {
  kBesideRun = 0,
  kAlongArc = 1,
  kLeaderFromMiddle = 2,
  kSideDescription = 3,
  kLineDescription = 4,
  kLeaderAtEnd = 5,
  kLeaderOverRange = 6,
};
// Where along the run the anchor of row style 8 lies, and where on the bar's extents.
constexpr double kThirdBarShare = 1.95 / 3.0;
constexpr double kExtentsShare = 0.65;

AcGePoint3d Flat(AcGePoint3d point) {
  point.z = 0.0;
  return point;
}

// The code of an effective row style; none for a style it does not know.
std::optional<Adesk::Int32> CodeOf(Adesk::Int32 style, bool drawnAsArc) {
  if (drawnAsArc) return kAlongArc;
  switch (style) {
    case 0:
    case 1:
    case 8:
    case 9:
    case 10:
    case 11:
      return kBesideRun;
    case 2:
      return kLeaderOverRange;
    case 3:
      return kLeaderFromMiddle;
    case 4:
      return kSideDescription;
    case 5:
      return kLeaderAtEnd;
    case 6:
    case 7:
      return kLineDescription;
    default:
      return std::nullopt;
  }
}

// The point of a bar cut: its origin under its total transform; none when it does not open.
std::optional<AcGePoint3d> CutPoint(const AcDbObjectIdArray& cutIds, Adesk::Int32 index) {
  if (index < 0 || index >= cutIds.length()) return std::nullopt;
  OpenedObject<MoRcBarCut> cut(cutIds[index], AcDb::kForRead);
  if (!cut) return std::nullopt;
  return cut->totalTransform() * AcGePoint3d::kOrigin;
}

}  // namespace

void MoShBarRowDimension::runGeometry(Adesk::Int32& code, AcGePoint3d& anchor, AcGeVector3d& offset,
                                      AcGeVector3d& run, Adesk::Int32 first, Adesk::Int32 last, bool isFirstRun,
                                      bool isLastRun, bool& special) {
  special = false;
  if (style_.rowStyle == 2) {
    first = runs_.firstIndex;
    last = runs_.lastIndex;
    isFirstRun = true;
    isLastRun = true;
  }
  if (lineGeometry_.barPoints.isEmpty()) update(false);
  const bool drawnAsArc = isArcLayout();
  const Adesk::Int32 style = drawnAsArc ? 0 : style_.rowStyle;
  const std::optional<Adesk::Int32> styleCode = CodeOf(style, drawnAsArc);

  const std::vector<RowCutInfo>& records = caches_.lyingPath.cuts;
  if (!runs_.isRow && caches_.firstCutViewKind == 2 && !records.empty()) {
    const RowCutInfo* start = nullptr;
    if (isFirstRun && style_.rowStyle != 4) {
      start = &records.front();
    } else {
      for (const RowCutInfo& record : records) {
        if (record.index == first) {
          start = &record;
          break;
        }
      }
    }
    AcGePoint3d p;
    if (start != nullptr) {
      p = start->barPoint;
      offset = start->direction * style_.extLineBelow;
    }
    const RowCutInfo* finish = nullptr;
    if (isLastRun && style_.rowStyle != 4) {
      finish = &records.back();
    } else {
      for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (record->index == last) {
          finish = &*record;
          break;
        }
      }
    }
    const AcGePoint3d e = finish != nullptr ? finish->barPoint : AcGePoint3d::kOrigin;
    anchor = p;
    run = e - p;
    if (styleCode) code = *styleCode;
    if (style == 3) anchor = p + (e - p) * 0.5;
    if (style == 5 && !isFirstRun && isLastRun) {
      anchor = e;
      run = -run;
    }
    return;
  }

  AcGePoint3d p1;
  AcGePoint3d p2;
  AcGePoint3d p3;
  if (runs_.isRow) {
    if (runs_.cutIds.isEmpty()) return;
    ReadOrNotifyOpened<MoRcBarRowCut> row(runs_.cutIds[0]);
    if (!row) return;
    AcArray<AcGeMatrix3d*> systems;
    row->positionSystems(systems);
    // An index outside the systems counts as a missing system.
    const auto has = [&](Adesk::Int32 p) { return p >= 0 && p < systems.length() && systems[p] != nullptr; };
    if (!has(runs_.firstIndex) || !has(first) || !has(last)) return;
    const AcGeMatrix3d view = row->viewTransform();
    const auto pointOf = [&](Adesk::Int32 p) {
      AcGePoint3d point = (view * *systems[p]) * AcGePoint3d::kOrigin;
      if (!style_.everyBar) {
        AcGePoint3d between;
        if (positionPoint(between, AcArray<Adesk::Int32>(), p, view, systems)) point = between;
      }
      return point;
    };
    p1 = pointOf(runs_.firstIndex);
    p2 = pointOf(first);
    p3 = pointOf(last);
    if (!runs_.uniformBars) {
      p2 = p1 + ProjectVector(p2 - p1, lineGeometry_.barAxis);
      p3 = p1 + ProjectVector(p3 - p1, lineGeometry_.barAxis);
    }
  } else {
    const bool shifts = showsShifts();
    const std::optional<AcGePoint3d> q1 = CutPoint(runs_.cutIds, runs_.firstIndex);
    if (!q1) return;
    const std::optional<AcGePoint3d> q2 = CutPoint(runs_.cutIds, isFirstRun && shifts ? runs_.firstIndex : first);
    if (!q2) return;
    const std::optional<AcGePoint3d> q3 = CutPoint(runs_.cutIds, isLastRun && shifts ? runs_.lastIndex : last);
    if (!q3) return;
    p1 = *q1;
    p2 = *q2;
    p3 = *q3;
  }
  p1 = Flat(p1);
  p2 = Flat(p2);
  p3 = Flat(p3);
  if (!style_.aligned) {
    const AcGeVector3d across = PerpendicularXYClockwise(lineGeometry_.offsetDirection);
    p2 = p1 + ProjectVector(p2 - p1, across);
    p3 = p1 + ProjectVector(p3 - p1, across);
  }
  if (isFirstRun && showsStartShift()) {
    if (style_.everyBar) p1 += lineGeometry_.startShift;
    if (style_.rowStyle != 4) p2 += lineGeometry_.startShift;
  }
  if (isLastRun && showsEndShift() && style_.rowStyle != 4 && !(p3 - p1).isZeroLength()) {
    p3 += ProjectVector(lineGeometry_.endShift, (p3 - p1).normal());
  }
  AcGeVector3d middle = (p2 - p1) + (p3 - p2) / 2.0;
  if (!runs_.uniformBars) middle = ProjectVector(middle, lineGeometry_.barAxis);
  offset = lineGeometry_.offsetDirection * lineGeometry_.offsetDistance;
  run = p3 - p2;
  if (lineGeometry_.barPoints.isEmpty() || !styleCode) return;
  const AcGePoint3d b0 = lineGeometry_.barPoints[0];
  code = *styleCode;
  switch (style) {
    case 2:
    case 4:
    case 6:
    case 7:
      anchor = b0 + (p2 - p1) + offset;
      break;
    case 5:
      if (isFirstRun) {
        anchor = b0 + (p2 - p1) + offset;
      } else {
        anchor = b0 + (p3 - p1) + offset;
        if (isLastRun) run = -run;
      }
      break;
    case 8:
      anchor = b0 + ((p2 - p1) + (p3 - p2) * kThirdBarShare) + offset;
      break;
    default:
      anchor = b0 + middle + offset;
      break;
  }
  if (style != 8 || drawnAsArc || style_.textFollowsLine || runs_.cutIds.isEmpty()) return;
  // Row style 8 with a fixed text angle: the anchor moves onto the first shown bar of the run.
  ReadOrNotifyOpened<MoRcBarRowCut> row(runs_.cutIds[0]);
  if (!row) return;
  const AcArray<Adesk::Int32> flags = row->positionFlags();
  Adesk::Int32 k = first;
  while (k >= 0 && k < flags.length() && flags[k] != 1) ++k;
  if (k < 0 || k >= flags.length() || k > last) return;
  AcArray<AcGeMatrix3d*> systems;
  row->positionSystems(systems);
  if (k >= systems.length() || systems[k] == nullptr) return;
  const AcGeMatrix3d bar = row->viewTransform() * *systems[k];
  AcGePoint3d low;
  AcGePoint3d high;
  if (barExtents(low, high, runs_.firstIndex) == Acad::eOk) {
    low = Flat(bar * low);
    high = Flat(bar * high);
    anchor = low + (high - low) * kExtentsShare;
  }
  special = true;
}

bool MoShBarRowDimension::runEndPoints(AcGePoint3d& start, AcGePoint3d& end, Adesk::Int32 first,
                                       Adesk::Int32 last) {
  static_cast<void>(findRunEndPoints(start, end, first, last));
  return true;
}

bool MoShBarRowDimension::findRunEndPoints(AcGePoint3d& start, AcGePoint3d& end, Adesk::Int32 first,
                                           Adesk::Int32 last) {
  const std::vector<RowCutInfo>& records = caches_.lyingPath.cuts;
  if (!runs_.isRow && caches_.firstCutViewKind == 2 && !records.empty()) {
    bool found = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (records[i].index == first) {
        start = records[i].barPoint;
        found = true;
        break;
      }
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (records[i].index == last) {
        end = records[i + 1 < records.size() ? i + 1 : i].barPoint;
        return found;
      }
    }
    return false;
  }
  AcArray<Adesk::Int32> list;
  positionIndices(list, /*singleRun=*/false);
  ExtLineGeometry geometry;
  computeLineGeometry(geometry, /*fullCircle=*/true);
  const int entries = geometry.starts.length();
  if (entries == 0 || geometry.toLines.length() < entries) return false;
  const auto pointOf = [&](int j) { return geometry.starts[j] + geometry.toLines[j]; };
  if (first < runs_.firstIndex || last > runs_.lastIndex || first >= last) {
    start = pointOf(0);
    end = start;
    for (const AcGeVector3d& vector : lineGeometry_.segmentVectors) end += runs_.uniformBars ? vector : ProjectVector(vector, lineGeometry_.barAxis);
    return true;
  }
  // A start shift drawn as a segment of its own leads the entries with one of its own.
  const bool shiftLeads = !runs_.uniformBars && !style_.everyBar && style_.rowOptionA && style_.rowOptionB && showsStartShift() &&
                          lineGeometry_.startShift.length() > RoundingTolerance();
  const int lead = shiftLeads ? 1 : 0;
  int j1 = 0;
  int j2 = 0;
  if (style_.everyBar) {
    j1 = first - runs_.firstIndex + lead;
    j2 = last - runs_.firstIndex + lead;
  } else {
    const int count = list.length();
    int k = 0;
    while (k < count && list[k] < first) ++k;
    if (k >= count - 1) --k;
    j1 = k;
    int m = std::max(j1, 0);
    while (m < count - 1 && list[m] < last) ++m;
    j2 = m;
    j1 += lead;
    j2 += lead;
  }
  if (j1 < 0) j1 = 0;
  if (j1 > entries - 1) j1 = entries - 1;
  if (j2 > entries - 1) j2 = entries - 1;
  if (j2 < 0) j2 = 0;
  start = pointOf(j1);
  end = pointOf(j2);
  return true;
}

Acad::ErrorStatus MoShBarRowDimension::runEndPoints(AcGePoint3d& start, AcGePoint3d& end, int first, int last) const {
  return const_cast<MoShBarRowDimension*>(this)->findRunEndPoints(start, end, first, last)
             ? Acad::eOk
             : Acad::eNotApplicable;
}
