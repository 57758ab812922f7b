// Vectors in the plane; the same tolerance rule as the 3-D vectors.
#include "ge/AcGeVector2d.h"

#include <cmath>

#include "ge/detail/GeMath.h"

// Implements lengths, angles and direction tests for plane vectors. The direction tests first
// reject vectors that are zero-length under the tolerance, then compare the sine or cosine between
// unit vectors with equalVector, so the lengths of the inputs don't affect the result.
double AcGeVector2d::length() const { return std::sqrt(lengthSqrd()); }

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
  if (isZeroLength(tol)) return *this;
  const double len = length();
  return {x / len, y / len};
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) { return *this = normal(tol); }

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  // A zero-length vector is parallel to nothing, not even itself.
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs((*this / length()).crossProduct(v / v.length())) <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  // The dot product rules out opposite vectors, which isParallelTo accepts.
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs((*this / length()).dotProduct(v / v.length())) <= tol.equalVector();
}

// atan2 gives -pi/2 for (0, -1); normalizeAngle turns that into 3pi/2.
double AcGeVector2d::angle() const { return ge_detail::normalizeAngle(std::atan2(y, x)); }

double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
  // fabs drops the turning direction, so (1, 0) to (0, -1) gives pi/2, not -pi/2.
  return std::atan2(std::fabs(crossProduct(v)), dotProduct(v));
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return set(x * c - y * s, x * s + y * c);
}
