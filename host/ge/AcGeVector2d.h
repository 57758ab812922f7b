// Vectors in the plane. The geometry library grows this type; the filers only need its data.
#pragma once

class AcGeVector2d {
 public:
  AcGeVector2d() = default;
  AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}
  static const AcGeVector2d kXAxis;
  static const AcGeVector2d kYAxis;
  bool operator==(const AcGeVector2d& o) const { return x == o.x && y == o.y; }
  double x = 0.0, y = 0.0;
};
