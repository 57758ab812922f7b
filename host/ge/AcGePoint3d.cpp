// Points in 3-D space.
#include "ge/AcGePoint3d.h"

#include <cmath>

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"

// Implements point geometry by handing the work on: distances and rotation go through the
// difference vector, and plane projections through AcGePlane. Matrix products all end in
// setToProduct, which alone handles the projective divide.
double AcGePoint3d::distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint).rotateBy(angle, axis);
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) { return setToProduct(m, *this); }

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  double r[4];
  // The four rows are finished before anything is stored, because transformBy passes this same
  // point as p.
  for (int i = 0; i < 4; ++i) r[i] = m.entry[i][0] * p.x + m.entry[i][1] * p.y + m.entry[i][2] * p.z + m.entry[i][3];
  // Affine matrices have a last row (0 0 0 1); a projective one divides.
  if (r[3] != 1.0 && r[3] != 0.0) return set(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
  // A last value of 0 also ends here, undivided, since dividing by it would give no finite point.
  return set(r[0], r[1], r[2]);
}

AcGePoint3d operator*(const AcGeMatrix3d& matrix, const AcGePoint3d& p) { return AcGePoint3d().setToProduct(matrix, p); }

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const { return plane.closestPointTo(*this); }

AcGePoint3d AcGePoint3d::project(const AcGePlane& plane, const AcGeVector3d& projectDirection) const {
  const AcGeVector3d n = plane.normal();
  const double dn = projectDirection.dotProduct(n);
  // The dn test is needed as well: isPerpendicularTo answers false for a zero-length vector, and
  // the division below would then be by zero.
  if (projectDirection.normal().isPerpendicularTo(n) || dn == 0.0) return *this;
  // For (0, 0, 5) onto the XY plane along (1, 0, -1), dn is -1 and the factor 5 / -1 = -5, which
  // gives (5, 0, 0).
  return *this - projectDirection * (plane.signedDistanceTo(*this) / dn);
}

AcGePoint2d AcGePoint3d::convert2d() const { return {x, y}; }

AcGePoint2d AcGePoint3d::convert2d(const AcGePlane& plane) const { return plane.paramOf(*this); }
