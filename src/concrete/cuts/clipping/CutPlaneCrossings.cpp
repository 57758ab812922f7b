// The crossings of a spatial bar's chain elements with a plane and the split of an arc at them.
//
// The free pieces of the spatial clipping: the crossings of an arc or a segment with a plane
// (nothing within 0.001 above it), the split of an arc at its crossings and ArcPointBetween (the arc point towards
// the chord's middle, else the opposite one; a half circle's middle).
#include "concrete/cuts/clipping/CutPlaneCrossings.h"

#include <cmath>
#include <utility>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// A chain element within this distance of a plane (or below it) does not cross it.
constexpr double kPlaneMargin = 0.001;

bool IsArcEnd(const AcGePoint3d& point, const AcGePoint3d& start, const AcGePoint3d& end) {
  return point.isEqualTo(start) || point.isEqualTo(end);
}

// The angle of a point of the arc: from the arc's reference vector about its normal.
double AngleOnArc(const AcGeCircArc3d& arc, const AcGePoint3d& point) {
  return arc.refVec().angleTo(point - arc.center(), arc.normal());
}

// The part of `arc` from angle `from` to angle `to`.
AcGeCircArc3d SubArc(const AcGeCircArc3d& arc, double from, double to) {
  return AcGeCircArc3d(arc.center(), arc.normal(), arc.refVec(), arc.radius(), from, to);
}

// The point between `first` and `second` on the part of `arc` from angle `from` to `to`.
AcGePoint3d PointOnSubArc(const AcGeCircArc3d& arc, double from, double to, const AcGePoint3d& first,
                          const AcGePoint3d& second) {
  return ArcPointBetween(SubArc(arc, from, to), first, second, arc.center(), arc.radius());
}

}  // namespace

int ArcPlaneCrossings(const AcGePlane& plane, const AcGePoint3d& start, const AcGePoint3d& middle,
                      const AcGePoint3d& end, AcGePoint3dArray& crossings) {
  const AcGeCircArc3d arc(start, middle, end);
  const AcGePlane arcPlane = arc.getPlane();
  if (arcPlane.isParallelTo(plane)) return std::fabs(plane.signedDistanceTo(start)) <= kPlaneMargin ? -1 : 0;
  crossings.setLogicalLength(0);
  AcGeLine3d line;
  if (!arcPlane.intersectWith(plane, line)) return 0;
  int count = 0;
  AcGePoint3d first, second;
  if (!arc.intersectWith(line, count, first, second)) return 0;
  crossings.append(first);
  if (count == 2) crossings.append(second);
  return count;
}

int SegmentPlaneCrossing(const AcGePlane& plane, const AcGePoint3d& start, const AcGePoint3d& end,
                         AcGePoint3dArray& crossings) {
  if (plane.signedDistanceTo(start) < kPlaneMargin && plane.signedDistanceTo(end) < kPlaneMargin) return -1;
  AcGePoint3d crossing;
  if (!plane.intersectWith(AcGeLineSeg3d(start, end), crossing)) return 0;
  if (crossing.isEqualTo(start) || crossing.isEqualTo(end)) return 0;
  crossings.append(crossing);
  return 1;
}

int SplitArcAtCrossings(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end,
                        AcGePoint3dArray crossings, AcGePoint3dArray& pieces) {
  pieces.setLogicalLength(0);
  if (crossings.isEmpty()) return 0;
  if (crossings.length() == 1) {
    if (IsArcEnd(crossings[0], start, end)) return 0;
  } else {
    if (IsArcEnd(crossings[0], start, end) && IsArcEnd(crossings[1], start, end)) return 0;
    for (int k = 0; k < 2; ++k) {
      if (IsArcEnd(crossings[k], start, end)) {
        crossings.removeAt(k);
        break;
      }
    }
  }
  const AcGeCircArc3d arc(start, middle, end);
  const double startAngle = arc.startAng();
  const double endAngle = arc.endAng();
  if (crossings.length() == 1) {
    const AcGePoint3d& y = crossings[0];
    const double angle = AngleOnArc(arc, y);
    pieces.append(PointOnSubArc(arc, startAngle, angle, start, y));
    pieces.append(y);
    pieces.append(PointOnSubArc(arc, angle, endAngle, y, end));
    return 3;
  }
  AcGePoint3d y1 = crossings[0];
  AcGePoint3d y2 = crossings[1];
  if (AngleOnArc(arc, y2) < AngleOnArc(arc, y1)) std::swap(y1, y2);
  const double angle1 = AngleOnArc(arc, y1);
  const double angle2 = AngleOnArc(arc, y2);
  pieces.append(PointOnSubArc(arc, startAngle, angle1, start, y1));
  pieces.append(y1);
  pieces.append(PointOnSubArc(arc, angle1, angle2, y1, y2));
  pieces.append(y2);
  pieces.append(PointOnSubArc(arc, angle2, endAngle, y2, end));
  return 5;
}

bool FirstCrossing(const AcGePoint3dArray& crossings, AcGePoint3dArray& output) {
  if (crossings.isEmpty()) return false;
  output.append(crossings[0]);
  return true;
}

AcGePoint3d ArcPointBetween(const AcGeCircArc3d& arc, const AcGePoint3d& first, const AcGePoint3d& second,
                            const AcGePoint3d& centre, double radius) {
  const AcGePoint3d chordMiddle = first + (second - first) * 0.5;
  const AcGeVector3d towardsMiddle = chordMiddle - centre;
  if (towardsMiddle.isZeroLength()) return arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
  const AcGeVector3d d = towardsMiddle.normal();
  const AcGePoint3d candidate = centre + d * radius;
  return arc.isOn(candidate) ? candidate : centre - d * radius;
}
