// Vector steps of the side and line descriptions: a projection that gives nothing onto a
// zero-length vector (a limit or a direction a description does not have moves nothing along
// it), whether a vector points along another, a length signed by that, and the repair of a value
// read that is not finite.
#pragma once
#include <cmath>

#include "common/geometry/Finite.h"
#include "ge/AcGeVector3d.h"

namespace rebar::description {

// The projection of v onto w; the zero vector when w has no length.
inline AcGeVector3d Projected(const AcGeVector3d& v, const AcGeVector3d& w) {
  const double squared = w.dotProduct(w);
  if (squared == 0.0) return AcGeVector3d();
  return w * (w.dotProduct(v) / squared);
}

// v points along w (a zero-length v points nowhere).
inline bool Along(const AcGeVector3d& v, const AcGeVector3d& w) { return v.dotProduct(w) > 0.0; }

// The length of v, negative when v points against w.
inline double SignedLength(const AcGeVector3d& v, const AcGeVector3d& w) {
  return v.dotProduct(w) < 0.0 ? -v.length() : v.length();
}

// The repair of a vector or a length read from a record: one that is not finite becomes zero.
inline void FiniteOrZero(AcGeVector3d& v) {
  if (!IsFinite(v)) v = AcGeVector3d();
}
inline void FiniteOrZero(double& value) {
  if (!std::isfinite(value)) value = 0.0;
}

}  // namespace rebar::description
