// The suppression lists of a bar cut's end marks.
//
// PlainEndPoints (plain bar ends after a leg longer than 0.01), HookEndPoints (segment ends on a
// hooked end not seen end-on) and EndMarkAllowed, which uses up one entry per suppressed mark and looks only at the
// first two entries.
#include "concrete/cuts/drawing/EndMarkPoints.h"

namespace {

// A bar end with a hook, whose segment ends get no ordinary mark.
bool IsHookEnd(const BarEnd& end) { return end.type == 1 || end.type == 6; }

AcGePoint3d Flattened(const AcGePoint3d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

// A plain end leaves its mark out only after a leg longer than this.
constexpr double kShortestPlainLeg = 0.01;

}  // namespace

AcGePoint3dArray PlainEndPoints(const MoRcBarVertexArray& chain, const BarEnd& firstEnd, const BarEnd& secondEnd) {
  AcGePoint3dArray points;
  const int k = chain.length();
  if (k <= 1) return points;
  const AcGePoint3d first = Flattened(chain.at(0)->secondPoint);
  const AcGePoint3d last = Flattened(chain.at(k - 1)->secondPoint);
  if (firstEnd.type == 0 && first.distanceTo(Flattened(chain.at(1)->secondPoint)) > kShortestPlainLeg) {
    points.append(first);
  }
  if (secondEnd.type == 0 && last.distanceTo(Flattened(chain.at(k - 2)->secondPoint)) > kShortestPlainLeg) {
    points.append(last);
  }
  return points;
}

AcGePoint3dArray HookEndPoints(const MoRcBarVertexArray& chain, const AcGePoint3d segment[2], const BarEnd& firstEnd,
                               const BarEnd& secondEnd, const AcGeMatrix3d& barToView) {
  AcGePoint3dArray points;
  const int k = chain.length();
  if (k <= 1 || segment[0].isEqualTo(segment[1], AcGeTol(1e-5, 1e-5))) return points;
  if (!IsHookEnd(firstEnd) && !IsHookEnd(secondEnd)) return points;
  AcGeVector3d firstDirection = firstEnd.type == 0 ? AcGeVector3d::kIdentity : firstEnd.direction;
  AcGeVector3d secondDirection = secondEnd.type == 0 ? AcGeVector3d::kIdentity : secondEnd.direction;
  firstDirection.transformBy(barToView);
  secondDirection.transformBy(barToView);
  if (firstDirection.isParallelTo(AcGeVector3d::kZAxis) && secondDirection.isParallelTo(AcGeVector3d::kZAxis)) {
    return points;
  }
  for (int i = 0; i < 2; ++i) {
    const AcGePoint3d& p = segment[i];
    AcGePoint3d first = chain.at(0)->secondPoint;
    AcGePoint3d last = chain.at(k - 1)->secondPoint;
    first.z = p.z;
    last.z = p.z;
    const bool atFirst = p.isEqualTo(first);
    const bool atLast = p.isEqualTo(last);
    const bool plainEnd = (atFirst && firstDirection.isZeroLength()) || (atLast && secondDirection.isZeroLength());
    if ((atFirst || atLast) && !plainEnd) points.append(p);
  }
  return points;
}

bool EndMarkAllowed(const AcGePoint3d& point, AcGePoint3dArray& list) {
  if (list.isEmpty()) return true;
  if (list.length() > 1 && point.isEqualTo(list[0])) {
    list.removeAt(0);
    return false;
  }
  const int entry = list.length() == 1 ? 0 : 1;
  if (point.isEqualTo(list[entry])) {
    list.removeAt(entry);
    return false;
  }
  return true;
}
