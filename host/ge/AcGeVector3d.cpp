// Vectors in 3-D space. Direction tests compare the sine (parallel, codirectional) or the
// cosine (perpendicular) of the angle between the unit vectors with tol.equalVector().
#include "ge/AcGeVector3d.h"

#include <cmath>

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeVector2d.h"
#include "ge/detail/GeMath.h"

// Implements the 3-D vector operations, with length and isZeroLength underneath most of them.
// Direction tests work on unit copies, while the projections divide by dot products and so accept
// normals and directions that are not unit length. Degenerate input is answered early, by false or
// by an unchanged or zero vector, before a division can go wrong.
double AcGeVector3d::length() const { return std::sqrt(lengthSqrd()); }

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  if (isZeroLength(tol)) return *this;
  const double len = length();
  return {x / len, y / len, z / len};
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) { return *this = normal(tol); }

AcGeVector3d AcGeVector3d::perpVector() const {
  const double len = length();
  // Without this return a zero vector would reach the last line with perp zero too, and 0 / 0
  // would fill the result with NaN.
  if (len == 0.0) return {};
  const double limit = len / 64.0;
  // Z is used only when x or y is at least 1/64 of the length, which keeps the cross product well
  // away from zero. For (0, 0, 1) both are below the limit, so Y x Z gives (1, 0, 0).
  const AcGeVector3d axis = (std::fabs(x) < limit && std::fabs(y) < limit) ? kYAxis : kZAxis;
  const AcGeVector3d perp = axis.crossProduct(*this);
  // The cross product is shorter than this vector unless the axis is at right angles to it, so it
  // is scaled back to len.
  return perp * (len / perp.length());
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  const AcGeVector3d a = *this / length();
  const AcGeVector3d b = v / v.length();
  // The sine is also near 0 for opposite vectors, so they count as parallel.
  return a.crossProduct(b).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  const AcGeVector3d a = *this / length();
  const AcGeVector3d b = v / v.length();
  return std::fabs(a.dotProduct(b)) <= tol.equalVector();
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  // atan2 of |a x b| and a . b: exact at 0 and pi, accurate near both.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& refVector) const {
  const double angle = angleTo(v);
  // The sign tells on which side of refVector the turn runs. From X to Y about -Z the product is
  // -1, so pi/2 becomes 3pi/2. Parallel and opposite vectors give 0 here and keep their angle of 0
  // or pi.
  if (crossProduct(v).dotProduct(refVector) >= 0.0) return angle;
  const double turned = ge_detail::kTwoPi - angle;
  // A tiny angle can vanish in the subtraction and leave exactly 2pi; returning 0 keeps the range
  // half open.
  return turned >= ge_detail::kTwoPi ? 0.0 : turned;
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  const double axisLength = axis.length();
  // A zero axis defines no rotation, so the vector stays as it is.
  if (axisLength == 0.0) return *this;
  // The rotation formula below holds only for a unit axis. With axis (0, 0, 5) and a quarter turn,
  // k is (0, 0, 1) and (1, 0, 0) becomes (0, 1, 0) within rounding.
  const AcGeVector3d k = axis / axisLength;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
  return *this;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) { return setToProduct(m, *this); }

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  // The result is built in r first because transformBy passes this vector as v; storing x early
  // would spoil the other two rows.
  const AcGeVector3d r(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
                       m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
                       m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
  return *this = r;
}

AcGeVector3d operator*(const AcGeMatrix3d& matrix, const AcGeVector3d& v) {
  return AcGeVector3d().setToProduct(matrix, v);
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const {
  const double nn = planeNormal.lengthSqrd();
  if (nn == 0.0) return *this;
  // Dividing by the squared length allows a normal of any length: (1, 2, 3) with normal (0, 0, 2)
  // has factor 6 / 4 = 1.5 and gives (1, 2, 0).
  return *this - planeNormal * (dotProduct(planeNormal) / nn);
}

AcGeVector3d AcGeVector3d::project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection,
                                   const AcGeTol& tol) const {
  // The zero-length checks are separate because isPerpendicularTo returns false for such vectors,
  // which alone would let them through to the division.
  if (!projectDirection.normal(tol).isPerpendicularTo(planeNormal, tol) && !projectDirection.isZeroLength(tol) &&
      !planeNormal.isZeroLength(tol)) {
    // Taking (0, 0, 2) along (1, 0, 1) with normal (0, 0, 1) gives factor 2 and the result (-2, 0,
    // 0).
    return *this - projectDirection * (dotProduct(planeNormal) / projectDirection.dotProduct(planeNormal));
  }
  return *this;
}

AcGeVector2d AcGeVector3d::convert2d() const { return {x, y}; }

AcGeVector2d AcGeVector3d::convert2d(const AcGePlane& plane) const {
  // The origin is fetched only because getCoordSystem returns all three; a vector has no position,
  // so it plays no part.
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  return {dotProduct(u), dotProduct(v)};
}
