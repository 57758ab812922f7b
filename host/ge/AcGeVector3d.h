// Vectors in 3-D space: arithmetic, lengths, products, angles, direction tests with a
// tolerance (defaulting to AcGeContext::gTol), rotation, projection and transformation.
#pragma once
#include "base/AcArray.h"
#include "ge/AcGeTol.h"

class AcGeMatrix3d;
class AcGeVector2d;
class AcGePlane;

class AcGeVector3d {
 public:
  constexpr AcGeVector3d() = default;
  constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const AcGeVector3d kIdentity;  // the zero vector
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  bool operator==(const AcGeVector3d& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const AcGeVector3d& o) const { return !(*this == o); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGeVector3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGeVector3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  AcGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  AcGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }

  AcGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  AcGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // The unit vector in this direction; a zero-length vector (under tol) is returned unchanged.
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  // A vector of the same length perpendicular to this one, chosen by the arbitrary-axis rule:
  // Y x this when |x| and |y| are both below 1/64 of the length, else Z x this.
  AcGeVector3d perpVector() const;

  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  // The angle between the two vectors, in [0, pi]; 0 when either is the zero vector.
  double angleTo(const AcGeVector3d& v) const;
  // The angle from this vector to v turning counter-clockwise about refVector, in [0, 2pi).
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& refVector) const;

  // Turns the vector by angle (radians, right hand) about axis.
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
  AcGeVector3d rotatedBy(double angle, const AcGeVector3d& axis) const { return AcGeVector3d(*this).rotateBy(angle, axis); }
  // Applies the linear part of the matrix (translation does not move a vector).
  AcGeVector3d& transformBy(const AcGeMatrix3d& matrix);
  AcGeVector3d& setToProduct(const AcGeMatrix3d& matrix, const AcGeVector3d& v);
  AcGeVector3d& setToSum(const AcGeVector3d& a, const AcGeVector3d& b) { return *this = a + b; }
  // Removes the component along planeNormal.
  AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;
  // Projects onto the plane with planeNormal along projectDirection; this vector when the
  // direction lies in the plane (under tol).
  AcGeVector3d project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection,
                       const AcGeTol& tol = AcGeContext::gTol) const;
  // The X and Y components.
  AcGeVector2d convert2d() const;
  // The components in the plane's coordinate system (its two axes).
  AcGeVector2d convert2d(const AcGePlane& plane) const;

  double x = 0.0, y = 0.0, z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
AcGeVector3d operator*(const AcGeMatrix3d& matrix, const AcGeVector3d& v);

using AcGeVector3dArray = AcArray<AcGeVector3d>;
