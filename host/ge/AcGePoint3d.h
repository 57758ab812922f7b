// Points in 3-D space. The geometry library grows this type; the filers only need its data.
#pragma once
#include "db/AcArray.h"

class AcGePoint3d {
 public:
  AcGePoint3d() = default;
  AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const AcGePoint3d kOrigin;
  bool operator==(const AcGePoint3d& o) const { return x == o.x && y == o.y && z == o.z; }
  double x = 0.0, y = 0.0, z = 0.0;
};

using AcGePoint3dArray = AcArray<AcGePoint3d>;
