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
  for (const AcGeVector3d& segment : segmentVectors_) sum += segment;
  return sum;
}

Acad::ErrorStatus MoShBarRowDimension::relayoutFromRow() {
  assertWriteEnabled();
  if (!isRow_ || !aligned_) {
    const AcGeVector3d direction = uniformBars_ ? PerpendicularXYClockwise(lineVector()) : PerpendicularXY(barAxis_);
    offsetDirection_ = direction.normal();
    offsetDistance_ = 1.0;
    return Acad::eOk;
  }
  if (cutIds_.isEmpty()) return Acad::eNullObjectId;
  AcGeMatrix3d view;
  AcGeVector3d shift;
  std::optional<AcGeMatrix3d> system;
  {
    OpenedObject<MoRcBarRowCut> cut(cutIds_[0], AcDb::kForRead);
    if (!cut) return cut.status();
    view = cut->viewTransform();
    cut->cutPointShiftInView(shift);
    AcArray<AcGeMatrix3d*> systems;
    cut->positionSystems(systems);
    for (Adesk::Int32 i = std::max(firstIndex_, 0); i < lastIndex_ && i < systems.length(); ++i) {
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
  offsetDirection_ = direction.normal();
  offsetDistance_ = 1.0;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::offsetToPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  const AcGePoint3d base = basePoint();
  if (isRow_ || axisSource_ != 2) {
    offsetDistance_ = offsetDirection_.normal().dotProduct(point - base);
    return Acad::eOk;
  }
  // A dimension of lying bars: the line through the cursor across the first lying segment.
  const RowCutInfo* cut = nullptr;
  for (const RowCutInfo& candidate : geometry_.cuts) {
    if (candidate.index >= 0 && !candidate.segmentStart.isEqualTo(candidate.segmentEnd)) {
      cut = &candidate;
      break;
    }
  }
  if (cut == nullptr) return Acad::eInvalidInput;
  AcGePoint2d nearest;
  AcGeVector2d direction;
  if (!NearestOnFirstSegment(*cut, Plan(point), nearest, direction)) return Acad::eInvalidInput;
  const AcGeVector3d offset = offsetDirection_;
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
  offsetDistance_ = distance;
  update(true);
  return Acad::eOk;
}

void MoShBarRowDimension::offsetFromBarExtents() {
  AcGePoint3d low;
  AcGePoint3d high;
  if (barExtents(low, high, firstIndex_) != Acad::eOk) return;
  if (isRow_) {
    if (cutIds_.isEmpty()) return;
    ReadOrNotifyOpened<MoRcBarRowCut> cut(cutIds_[0]);
    if (!cut) return;
    AcArray<AcGeMatrix3d*> systems;
    cut->positionSystems(systems);
    if (firstIndex_ < 0 || firstIndex_ >= systems.length() || systems[firstIndex_] == nullptr) return;
    const AcGeMatrix3d placement = cut->viewTransform() * *systems[firstIndex_];
    low = placement * low;
    high = placement * high;
    low.z = 0.0;
    high.z = 0.0;
  }
  if (low.isEqualTo(high)) return;
  assertWriteEnabled();
  offsetDirection_ = (high - low).normal();
  offsetDistance_ = low.distanceTo(high) / 3.0;
}
