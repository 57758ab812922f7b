// MoShBarRowDimension: where the dimension line lies while the row jig drags it and when a
// dimension is made without dragging: the offset direction from the row, the distance that puts
// the line through the cursor, and the offset from the first bar's extents.
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/database/OpenForReadOrNotify.h"
#include "common/geometry/NearestPoints.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

namespace {

AcGePoint2d Plan(const AcGePoint3d& point) { return AcGePoint2d(point.x, point.y); }

// The nearest point and the direction there on the first segment of a lying bar's cut: the
// shorter counter-clockwise arc of the cut's radius between its ends (a chord longer than the
// diameter gives the half circle), or the straight segment.
bool NearestOnFirstSegment(const MoShBarRowDimension::RowCutInfo& cut, const AcGePoint2d& point,
                           AcGePoint2d& nearest, AcGeVector2d& direction) {
  const AcGePoint2d start = Plan(cut.segmentStart);
  const AcGePoint2d end = Plan(cut.segmentEnd);
  if (cut.radius > 0.001) {
    const double halfChord = std::fmin(start.distanceTo(end) / 2.0 / cut.radius, 1.0);
    const double sweep = 2.0 * std::asin(halfChord);
    return NearestOnArc2d(AcGeCircArc2d(start, end, std::tan(sweep / 4.0), /*bulgeFlag=*/false), point, nearest,
                          direction);
  }
  return NearestOnSegment2d(AcGeLineSeg2d(start, end), point, nearest, direction);
}

}  // namespace

AcGeVector3d MoShBarRowDimension::lineVector() const {
  AcGeVector3d sum;
  for (const AcGeVector3d& segment : lineGeometry_.segmentVectors) sum += segment;
  return sum;
}

Acad::ErrorStatus MoShBarRowDimension::relayoutFromRow() {
  assertWriteEnabled();
  if (!runs_.isRow || !style_.aligned) {
    const AcGeVector3d direction = runs_.uniformBars ? PerpendicularXYClockwise(lineVector()) : PerpendicularXY(lineGeometry_.barAxis);
    lineGeometry_.offsetDirection = direction.normal();
    lineGeometry_.offsetDistance = 1.0;
    return Acad::eOk;
  }
  if (runs_.cutIds.isEmpty()) return Acad::eNullObjectId;
  AcGeMatrix3d view;
  AcGeVector3d shift;
  std::optional<AcGeMatrix3d> system;
  {
    OpenedObject<MoRcBarRowCut> cut(runs_.cutIds[0], AcDb::kForRead);
    if (!cut) return cut.status();
    view = cut->viewTransform();
    cut->cutPointShiftInView(shift);
    AcArray<AcGeMatrix3d*> systems;
    cut->positionSystems(systems);
    for (Adesk::Int32 i = std::max(runs_.firstIndex, 0); i < runs_.lastIndex && i < systems.length(); ++i) {
      if (systems[i] == nullptr) continue;
      system = *systems[i];
      break;
    }
  }
  if (!system) return Acad::eOk;
  const AcGeMatrix3d placement = view * *system;
  const AcGeVector3d x = placement * AcGeVector3d::kXAxis;
  AcGeVector3d direction = x.isParallelTo(AcGeVector3d::kZAxis) ? placement * AcGeVector3d::kYAxis : x;
  direction += shift;
  direction.z = 0.0;
  lineGeometry_.offsetDirection = direction.normal();
  lineGeometry_.offsetDistance = 1.0;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::offsetToPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  const AcGePoint3d base = basePoint();
  if (runs_.isRow || caches_.firstCutViewKind != 2) {
    lineGeometry_.offsetDistance = lineGeometry_.offsetDirection.normal().dotProduct(point - base);
    return Acad::eOk;
  }
  // A dimension of lying bars: the line through the cursor across the first lying segment.
  const RowCutInfo* cut = nullptr;
  for (const RowCutInfo& candidate : caches_.lyingPath.cuts) {
    if (candidate.index >= 0 && !candidate.segmentStart.isEqualTo(candidate.segmentEnd)) {
      cut = &candidate;
      break;
    }
  }
  if (cut == nullptr) return Acad::eInvalidInput;
  AcGePoint2d nearest;
  AcGeVector2d direction;
  if (!NearestOnFirstSegment(*cut, Plan(point), nearest, direction)) return Acad::eInvalidInput;
  const AcGeVector3d offset = lineGeometry_.offsetDirection;
  const AcGeLine2d alongOffset(Plan(base), AcGeVector2d(offset.x, offset.y));
  const AcGeLine2d acrossSegment(nearest, direction.perpVector());
  AcGePoint2d meeting;
  if (alongOffset.isParallelTo(acrossSegment) || !alongOffset.intersectWith(acrossSegment, meeting)) {
    return Acad::eInvalidInput;
  }
  const AcGeVector3d unit = offset.normal();
  double distance = unit.dotProduct(AcGePoint3d(meeting.x, meeting.y, base.z) - base);
  const double length = offset.length();
  if (length != 1.0 && length != 0.0) distance /= length;
  lineGeometry_.offsetDistance = distance;
  update(true);
  return Acad::eOk;
}

void MoShBarRowDimension::offsetFromBarExtents() {
  AcGePoint3d low;
  AcGePoint3d high;
  if (barExtents(low, high, runs_.firstIndex) != Acad::eOk) return;
  if (runs_.isRow) {
    if (runs_.cutIds.isEmpty()) return;
    ReadOrNotifyOpened<MoRcBarRowCut> cut(runs_.cutIds[0]);
    if (!cut) return;
    AcArray<AcGeMatrix3d*> systems;
    cut->positionSystems(systems);
    if (runs_.firstIndex < 0 || runs_.firstIndex >= systems.length() || systems[runs_.firstIndex] == nullptr) return;
    const AcGeMatrix3d placement = cut->viewTransform() * *systems[runs_.firstIndex];
    low = placement * low;
    high = placement * high;
    low.z = 0.0;
    high.z = 0.0;
  }
  if (low.isEqualTo(high)) return;
  assertWriteEnabled();
  lineGeometry_.offsetDirection = (high - low).normal();
  lineGeometry_.offsetDistance = low.distanceTo(high) / 3.0;
}
