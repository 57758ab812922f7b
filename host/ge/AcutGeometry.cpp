// acutAngle and acutPolar.
#include "ge/AcutGeometry.h"

#include <cmath>

#include "ge/detail/GeMath.h"

// Computes XY directions and polar offsets. The array forms do the arithmetic and the AcGePoint3d
// forms copy into arrays and call them. Z has no effect on the angle, and coincident points give
// 0.
double acutAngle(const ads_point p1, const ads_point p2) {
  const double dx = p2[0] - p1[0];
  const double dy = p2[1] - p1[1];
  return ge_detail::normalizeAngle(std::atan2(dy, dx));
}

double acutAngle(const AcGePoint3d& p1, const AcGePoint3d& p2) {
  const ads_point a = {p1.x, p1.y, p1.z};
  const ads_point b = {p2.x, p2.y, p2.z};
  return acutAngle(a, b);
}

void acutPolar(const ads_point point, double angle, double distance, ads_point result) {
  // Locals hold the new coordinates until all are computed, so result may be the same array as
  // point.
  const double x = point[0] + distance * std::cos(angle);
  const double y = point[1] + distance * std::sin(angle);
  const double z = point[2];
  result[0] = x;
  result[1] = y;
  result[2] = z;
}

AcGePoint3d acutPolar(const AcGePoint3d& point, double angle, double distance) {
  const ads_point p = {point.x, point.y, point.z};
  ads_point r = {0.0, 0.0, 0.0};
  acutPolar(p, angle, distance, r);
  return {r[0], r[1], r[2]};
}
