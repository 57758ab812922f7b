// MoRcBarCut: the marks at the ends of the drawn segments (dots, ticks, caps, crosses and the
// hook of a stored edge-on segment). Each routine walks the segments itself; a plain bar end,
// or a segment end on a hooked bar end, changes or drops the mark (EndMarkPoints.h).
//
// Dots (filled or hollow) or ticks, half-circle or square caps, crosses and the hook of a stored edge-on segment,
// each routine walking the segments itself. A single point's marks turn with the cut view's X axis (zero when the
// view does not open).
#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cuts/drawing/EndMarkPoints.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "common/database/OpenedObject.h"

namespace {

constexpr Adesk::Int32 kMarkPoint = 2;

AcGeVector3d TurnedLeft(const AcGeVector3d& v) { return AcGeVector3d(-v.y, v.x, v.z); }

void Line(DrawTarget& target, const AcGePoint3d& from, const AcGePoint3d& to) {
  const AcGePoint3d points[2] = {from, to};
  target.polyline(2, points);
}

}  // namespace

AcGeVector3d MoRcBarCut::singlePointDirection() const {
  OpenedCutView view(viewId_, AcDb::kForRead);
  if (!view) return AcGeVector3d::kIdentity;
  AcGePoint3d origin;
  AcGeVector3d viewX, viewY, viewZ;
  BarCutViewsOf().viewSystem(*view, origin, viewX, viewY, viewZ);
  return viewX.normal() * (drawnWidth_ / 2.0);
}

void MoRcBarCut::drawHook(const AcGePoint3d& point, const AcGeVector3d& direction, DrawTarget& target) {
  const AcGeVector3d side = TurnedLeft(direction);
  const AcGePoint3d barb[3] = {point - 3.0 * direction - side, point, point - 3.0 * direction + side};
  target.polyline(3, barb);
  const AcGePoint3d back[3] = {point - direction, point, point - 3.0 * direction + side};
  target.polyline(3, back);
}

void MoRcBarCut::drawEndDots(DrawTarget& target, bool filled, bool codedShape, bool suppressed) {
  const AcGeMatrix3d barToView = viewMatrix_ * barMatrix_;
  AcGePoint3dArray list = codedShape ? AcGePoint3dArray() : PlainEndPoints(*viewVertices_, barEnds_[0], barEnds_[1]);
  bool fresh = list.isEmpty();
  target.subEntityTraits().setFillType(filled ? kAcGiFillAlways : kAcGiFillNever);
  AcGePoint3d points[2];
  AcGeVector3d direction;
  for (int index = 0;;) {
    if (fresh) list.setLogicalLength(0);
    int count = 2;
    const Acad::ErrorStatus status = segmentAt(points, direction, index, false);
    if (status == status::kRefusedOrUnavailable) break;
    if (status == status::kSinglePoint) {
      count = 1;
      list.setLogicalLength(0);
      fresh = true;
    }
    if (fresh) list = HookEndPoints(*viewVertices_, points, barEnds_[0], barEnds_[1], barToView);
    for (int i = 0; i < count; ++i) {
      const AcGePoint3d& p = points[i];
      if (lineMode_ == 2 && i == 1 && endPointsValid_) {
        drawHook(p, direction, target);
      } else if (status != Acad::eOk || wideLines_ || lineMode_ != 1) {
        if (EndMarkAllowed(p, list)) {
          drawDot(target, p);
        } else if (lineMode_ == 2) {
          // A tick along the segment at a plain end.
          if (i == 0) {
            Line(target, points[0], points[0] + direction);
          } else {
            Line(target, points[1], points[1] - direction);
          }
        } else {
          const AcGeVector3d side = TurnedLeft(direction);
          Line(target, p + side, p - side);
        }
      } else if (!suppressed && EndMarkAllowed(p, list)) {
        drawDot(target, p);
      }
      recordDrawnPoint(p, kMarkPoint);
    }
    if (endPointsValid_) break;
  }
}

void MoRcBarCut::drawEndCaps(DrawTarget& target) {
  const AcGeMatrix3d barToView = viewMatrix_ * barMatrix_;
  AcGePoint3dArray list = PlainEndPoints(*viewVertices_, barEnds_[0], barEnds_[1]);
  bool fresh = list.isEmpty();
  AcGePoint3d points[2];
  AcGeVector3d direction;
  for (int index = 0;;) {
    if (fresh) list.setLogicalLength(0);
    const Acad::ErrorStatus status = segmentAt(points, direction, index, false);
    if (status == status::kRefusedOrUnavailable) break;
    if (status == status::kSinglePoint) {
      direction = singlePointDirection();
      list.setLogicalLength(0);
      fresh = true;
    }
    if (fresh) list = HookEndPoints(*viewVertices_, points, barEnds_[0], barEnds_[1], barToView);
    const AcGeVector3d side = TurnedLeft(direction);
    for (int i = 0; i < 2; ++i) {
      const AcGePoint3d& p = points[i];
      bool drawn = false;
      if (lineMode_ == 2 && i == 1 && endPointsValid_) {
        drawHook(p, direction, target);
        drawn = true;
      } else if (wideLines_) {
        if (EndMarkAllowed(p, list)) {
          // A half circle bulging backwards at the first end, forwards at the second.
          target.arcThrough(p + side, p + (2.0 * i - 1.0) * direction, p - side, kAcGiArcSimple);
        } else {
          Line(target, p + side, p - side);
        }
        drawn = true;
      } else if (lineMode_ == 1 && status == status::kSinglePoint) {
        if (EndMarkAllowed(p, list)) {
          drawDot(target, p);
          drawn = true;
        }
      }
      if (drawn) recordDrawnPoint(p, kMarkPoint);
    }
  }
}

void MoRcBarCut::drawEndCrosses(DrawTarget& target) {
  const AcGeMatrix3d barToView = viewMatrix_ * barMatrix_;
  AcGePoint3dArray list = PlainEndPoints(*viewVertices_, barEnds_[0], barEnds_[1]);
  bool fresh = list.isEmpty();
  AcGePoint3d points[2];
  AcGeVector3d direction;
  for (int index = 0;;) {
    if (fresh) list.setLogicalLength(0);
    int count = 2;
    const Acad::ErrorStatus status = segmentAt(points, direction, index, false);
    if (status == status::kRefusedOrUnavailable) break;
    if (status == status::kSinglePoint) {
      count = 1;
      direction = TurnedLeft(singlePointDirection());
      list.setLogicalLength(0);
      fresh = true;
    }
    if (fresh) list = HookEndPoints(*viewVertices_, points, barEnds_[0], barEnds_[1], barToView);
    const AcGeVector3d hookDirection = direction;
    for (int i = 0; i < count; ++i) {
      const AcGePoint3d& p = points[i];
      if (lineMode_ == 2 && i > 0 && endPointsValid_) {
        drawHook(p, hookDirection, target);
      } else if (EndMarkAllowed(p, list)) {
        Line(target, p + direction, p - direction);
        direction = TurnedLeft(direction);
        Line(target, p + direction, p - direction);
      } else {
        continue;
      }
      recordDrawnPoint(p, kMarkPoint);
    }
  }
}
