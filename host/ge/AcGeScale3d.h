// Scale factors along the three axes.
#pragma once

class AcGeScale3d {
 public:
  AcGeScale3d() = default;
  AcGeScale3d(double xx, double yy, double zz) : sx(xx), sy(yy), sz(zz) {}
  bool operator==(const AcGeScale3d& o) const { return sx == o.sx && sy == o.sy && sz == o.sz; }
  double sx = 1.0, sy = 1.0, sz = 1.0;
};
