// The vector helpers: tolerance, quarter turn, projection and UCS rotation.
#include "common/geometry/VectorHelpers.h"

#include "common/geometry/Angles.h"
#include "ed/AcEdView.h"

// Small stateless vector helpers; only the UCS conversion depends on something outside its
// arguments, the current UCS.
AcGeTol PointTolerance() { return AcGeTol(1e-5, 1e-5); }

AcGeVector3d PerpendicularXY(const AcGeVector3d& vector) {
  return vector.rotatedBy(rebar::kPi / 2.0, AcGeVector3d::kZAxis);
}

AcGeVector3d PerpendicularXYClockwise(const AcGeVector3d& vector) {
  return vector.rotatedBy(-(rebar::kPi / 2.0), AcGeVector3d::kZAxis);
}

AcGeVector3d ProjectVector(const AcGeVector3d& v, const AcGeVector3d& w) {
  // Without this test the division below would be by zero or nearly so.
  if (w.isZeroLength()) return v;
  // For v = (3,4,0) and w = (2,0,0) the factor is 6 / 4 = 1.5, giving (3,0,0).
  return w * (w.dotProduct(v) / w.dotProduct(w));
}

bool UcsToWcsVector(const AcGeVector3d& ucsVector, AcGeVector3d& wcsVector) {
  const ads_point from = {ucsVector.x, ucsVector.y, ucsVector.z};
  ads_point to = {0.0, 0.0, 0.0};
  const bool converted = acdbUcs2Wcs(from, to, /*displacement=*/Adesk::kTrue) != Adesk::kFalse;
  wcsVector.set(to[0], to[1], to[2]);
  return converted;
}
