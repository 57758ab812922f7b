// EditedShapePoints: the small vector and line steps the shape editors of springs, rings and
// the closed shapes share, and the last step before their points go back to the definition.
#pragma once
#include "ge/AcGeLine3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "concrete/bar/shapes/UnitScaling.h"

namespace edited_shape {

// The vector without its component along `direction` (unchanged for a zero direction).
inline AcGeVector3d WithoutComponentAlong(const AcGeVector3d& vector, const AcGeVector3d& direction) {
  return vector.orthoProject(direction);
}

// The vector's component along `direction` (zero for a zero direction).
inline AcGeVector3d ComponentAlong(const AcGeVector3d& vector, const AcGeVector3d& direction) {
  return vector - vector.orthoProject(direction);
}

// Where the unbounded line through `a` along `aDirection` meets the one through `b` along
// `bDirection`; false when they do not meet (parallel, skew or a zero direction).
inline bool LinesMeet(const AcGePoint3d& a, const AcGeVector3d& aDirection, const AcGePoint3d& b,
                      const AcGeVector3d& bDirection, AcGePoint3d& meeting) {
  if (aDirection.isZeroLength() || bDirection.isZeroLength()) return false;
  return AcGeLine3d(a, aDirection).intersectWith(AcGeLine3d(b, bDirection), meeting);
}

// The points as the definition takes them: moved so that point 0 lies on the definition's
// origin (every move of point 0 went into the new insertion point already), then taken back
// from drawing units.
inline void RebaseAndScaleBack(AcGePoint3dArray& points) {
  if (!points.isEmpty() && !points[0].isEqualTo(AcGePoint3d::kOrigin) &&
      points[0].distanceTo(AcGePoint3d::kOrigin) > 0.0) {
    const AcGeVector3d shift = points[0].asVector();
    for (int i = 0; i < points.length(); ++i) points[i] -= shift;
  }
  ScalePointsByUnits(points, /*toDrawingUnits=*/false);
}

}  // namespace edited_shape
