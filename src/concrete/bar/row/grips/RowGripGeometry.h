// RowGripGeometry: the small vector steps of the row's grip and stretch code.
#pragma once
#include "ge/AcGeVector3d.h"

namespace row_grips {

// The vector without its part along `normal` (the vector itself for a zero normal).
inline AcGeVector3d ProjectOnPlane(const AcGeVector3d& vector, const AcGeVector3d& normal) {
  const double square = normal.dotProduct(normal);
  if (square == 0.0) return vector;
  return vector - normal * (vector.dotProduct(normal) / square);
}

}  // namespace row_grips
