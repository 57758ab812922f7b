// Vectors in the plane: arithmetic, lengths, angles and direction tests with a tolerance
// (defaulting to AcGeContext::gTol).
#pragma once
#include "base/AcArray.h"
#include "ge/AcGeTol.h"

class AcGeVector2d {
 public:
  AcGeVector2d() = default;
  constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}
  static const AcGeVector2d kIdentity;  // the zero vector
  static const AcGeVector2d kXAxis;
  static const AcGeVector2d kYAxis;

  bool operator==(const AcGeVector2d& o) const { return x == o.x && y == o.y; }
  bool operator!=(const AcGeVector2d& o) const { return !(*this == o); }
  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }

  AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator-() const { return {-x, -y}; }
  AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
  AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
  AcGeVector2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGeVector2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  AcGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  AcGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }

  AcGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
  AcGeVector2d& negate() { x = -x; y = -y; return *this; }
  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z component of the 3-D cross product (positive when v lies counter-clockwise).
  double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }
  AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  // This vector turned a quarter turn counter-clockwise: (-y, x).
  AcGeVector2d perpVector() const { return {-y, x}; }

  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  // The angle from +X counter-clockwise, in [0, 2pi).
  double angle() const;
  // The angle between the two vectors, in [0, pi].
  double angleTo(const AcGeVector2d& v) const;
  AcGeVector2d& rotateBy(double angle);

  double x = 0.0, y = 0.0;
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }
