// Points in 3-D space: offsets by vectors, distances, equality within a tolerance, rotation
// about an axis through a point, transformation and projection onto planes.
#pragma once
#include "base/AcArray.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"

class AcGeMatrix3d;
class AcGePlane;
class AcGePoint2d;

class AcGePoint3d {
 public:
  AcGePoint3d() = default;
  constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const AcGePoint3d kOrigin;

  bool operator==(const AcGePoint3d& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const AcGePoint3d& o) const { return !(*this == o); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGePoint3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  // Scaling about the origin.
  AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGePoint3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  AcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }

  AcGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  AcGeVector3d asVector() const { return {x, y, z}; }
  double distanceTo(const AcGePoint3d& p) const;
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint = kOrigin);
  AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = kOrigin);
  AcGePoint3d& transformBy(const AcGeMatrix3d& matrix);
  AcGePoint3d& setToProduct(const AcGeMatrix3d& matrix, const AcGePoint3d& p);
  AcGePoint3d& setToSum(const AcGePoint3d& p, const AcGeVector3d& v) { return *this = p + v; }
  // The foot of the perpendicular on the plane.
  AcGePoint3d orthoProject(const AcGePlane& plane) const;
  // Projection onto the plane along a direction; this point when the direction lies in the plane.
  AcGePoint3d project(const AcGePlane& plane, const AcGeVector3d& projectDirection) const;
  // The X and Y coordinates.
  AcGePoint2d convert2d() const;
  // The coordinates in the plane's coordinate system (after an orthogonal projection).
  AcGePoint2d convert2d(const AcGePlane& plane) const;

  double x = 0.0, y = 0.0, z = 0.0;
};

AcGePoint3d operator*(const AcGeMatrix3d& matrix, const AcGePoint3d& p);

using AcGePoint3dArray = AcArray<AcGePoint3d>;
