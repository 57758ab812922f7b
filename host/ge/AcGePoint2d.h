// Points in the plane: offsets by vectors, distances, equality within a tolerance, rotation.
#pragma once
#include "base/AcArray.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector2d.h"

// Keeps positions apart from offsets: subtracting two points gives a vector, and adding or
// subtracting a vector gives a point. Operator == compares the coordinates exactly, while
// isEqualTo accepts a distance up to the tolerance's equalPoint.
class AcGePoint2d {
 public:
  AcGePoint2d() = default;
  constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  static const AcGePoint2d kOrigin;

  bool operator==(const AcGePoint2d& o) const { return x == o.x && y == o.y; }
  bool operator!=(const AcGePoint2d& o) const { return !(*this == o); }
  // Index 0 gives x and every other index gives y; nothing checks the range, so 2 or -1 also
  // reaches y.
  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }

  AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  AcGePoint2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGePoint2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  AcGePoint2d operator*(double s) const { return {x * s, y * s}; }

  AcGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
  AcGeVector2d asVector() const { return {x, y}; }
  double distanceTo(const AcGePoint2d& p) const;
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  // Changes this point in place; about kOrigin, (1, 0) turned by pi/2 lands at (0, 1) within
  // rounding.
  AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = kOrigin);
  AcGePoint2d& scaleBy(double factor, const AcGePoint2d& wrtPoint = kOrigin);

  double x = 0.0, y = 0.0;
};

using AcGePoint2dArray = AcArray<AcGePoint2d>;
