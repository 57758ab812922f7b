// The hit tests of the outline distances (see OutlineHitTests.h).
#include "concrete/bar/placed/OutlineHitTests.h"

#include <cmath>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeTol.h"

namespace {

// Two measured distances closer than this count as one: the outline runs parallel to the
// bar segment.
constexpr double kEqualDistances = 1e-6;

// Distances agree within the equal-point tolerance of a default tolerance object, whatever
// the process-wide tolerance is set to.
bool sameDistance(double a, double b) { return std::fabs(a - b) < AcGeTol().equalPoint(); }

}  // namespace

Acad::ErrorStatus OutlineRayHit(const AcGePoint3d& origin, const AcGeVector3d& direction,
                                const AcGePoint3d& outlineStart, const AcGePoint3d& outlineEnd, double& distance,
                                OutlineHitMode mode) {
  const AcGeLine3d ray(origin, direction);
  const AcGeLineSeg3d outline(outlineStart, outlineEnd);
  AcGePoint3d hit;
  if (!ray.intersectWith(outline, hit)) return Acad::eInvalidInput;
  // A zero offset (a hit at the origin) is codirectional with nothing.
  if (!(hit - origin).isCodirectionalTo(direction)) return Acad::eInvalidInput;
  const double found = hit.distanceTo(origin);
  if (mode == OutlineHitMode::kMeasure) {
    distance = found;
    return Acad::eOk;
  }
  return sameDistance(found, distance) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus OutlineSegmentHit(const AcGePoint3d& first, const AcGePoint3d& second, const AcGeVector3d& direction,
                                    const AcGePoint3d& outlineStart, const AcGePoint3d& outlineEnd, double& distance,
                                    OutlineHitMode mode) {
  const AcGeLine3d fromFirst(first, direction);
  const AcGeLine3d fromSecond(second, direction);
  const AcGeLineSeg3d outline(outlineStart, outlineEnd);
  AcGePoint3d unused;
  if (!fromFirst.intersectWith(outline, unused) && !fromSecond.intersectWith(outline, unused)) return Acad::eInvalidInput;
  // The distances are taken to the outline's unbounded line, so that a segment reaching only
  // part of the way along the bar still counts.
  const AcGeLine3d outlineLine(outlineStart, outlineEnd);
  AcGePoint3d firstHit;
  AcGePoint3d secondHit;
  if (!fromFirst.intersectWith(outlineLine, firstHit) || !fromSecond.intersectWith(outlineLine, secondHit)) {
    return Acad::eInvalidInput;
  }
  const double firstDistance = firstHit.distanceTo(first);
  const double secondDistance = secondHit.distanceTo(second);
  if (mode == OutlineHitMode::kMeasure) {
    // Either side of the segment is taken: the caller asks along the cover direction and an
    // outline behind the bar at the same distance is accepted as well.
    if (std::fabs(firstDistance - secondDistance) > kEqualDistances) return Acad::eInvalidInput;
    distance = firstDistance;
    return Acad::eOk;
  }
  if (!sameDistance(firstDistance, distance) || !sameDistance(secondDistance, distance)) return Acad::eInvalidInput;
  return (firstHit - first).isCodirectionalTo(direction) ? Acad::eOk : Acad::eInvalidInput;
}
