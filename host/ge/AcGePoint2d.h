// Points in the plane. The geometry library grows this type; the filers only need its data.
#pragma once
#include "db/AcArray.h"

class AcGePoint2d {
 public:
  AcGePoint2d() = default;
  AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  static const AcGePoint2d kOrigin;
  bool operator==(const AcGePoint2d& o) const { return x == o.x && y == o.y; }
  double x = 0.0, y = 0.0;
};

using AcGePoint2dArray = AcArray<AcGePoint2d>;
