// 4x4 transformation matrices. The geometry library grows this type.
#pragma once

class AcGeMatrix3d {
 public:
  AcGeMatrix3d();
  static const AcGeMatrix3d kIdentity;
  double entry[4][4];
};
