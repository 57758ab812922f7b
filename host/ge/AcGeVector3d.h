// Vectors in 3-D space. The geometry library grows this type; the filers only need its data.
#pragma once

class AcGeVector3d {
 public:
  AcGeVector3d() = default;
  AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const AcGeVector3d kIdentity;
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;
  bool operator==(const AcGeVector3d& o) const { return x == o.x && y == o.y && z == o.z; }
  double x = 0.0, y = 0.0, z = 0.0;
};
