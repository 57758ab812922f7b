// The plane geometry of the arc dimension.
#include "description/dimension/ArcDimensionMath.h"

#include <cmath>

namespace arc_dimension {

namespace {

// Works out angles, line meetings and circle points from x and y alone. CircleCentre reduces to
// MeetLines and RayOnCircle to RayOnCircleAlong, so the checks for degenerate input sit in those
// two.
constexpr double kTwoPi = 6.28318530717958647692;
// Below this a direction counts as none.
constexpr double kNoLength = 1e-12;

}  // namespace

AcGePoint3d Flat(const AcGePoint3d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

AcGeVector3d Flat(const AcGeVector3d& vector) { return AcGeVector3d(vector.x, vector.y, 0.0); }

AcGeVector3d Turned(const AcGeVector3d& vector, double angle) {
  // z passes through unchanged: (1,0,5) turned by a quarter turn gives (0,1,5).
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return AcGeVector3d(vector.x * c - vector.y * s, vector.x * s + vector.y * c, vector.z);
}

double AngleOf(const AcGeVector3d& v) {
  if (std::hypot(v.x, v.y) < kNoLength) return 0.0;
  double angle = std::atan2(v.y, v.x);
  if (angle < 0.0) angle += kTwoPi;
  // A tiny negative angle such as -1e-17 rounds to exactly 2 pi after the addition; answering 0
  // keeps the range half-open.
  return angle >= kTwoPi ? 0.0 : angle;
}

double AngleFromTo(const AcGeVector3d& u, const AcGeVector3d& v) {
  if (std::hypot(u.x, u.y) < kNoLength || std::hypot(v.x, v.y) < kNoLength) return 0.0;
  // Cross and dot product carry the same length factor, so neither vector needs normalising. From
  // (0,1) to (1,0) they are -1 and 0, giving -pi/2, then 3 pi/2.
  double angle = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
  if (angle < 0.0) angle += kTwoPi;
  return angle >= kTwoPi ? 0.0 : angle;
}

bool MeetLines(const AcGePoint3d& p1, const AcGeVector3d& d1, const AcGePoint3d& p2, const AcGeVector3d& d2,
               AcGePoint3d& meet) {
  const double l1 = std::hypot(d1.x, d1.y);
  const double l2 = std::hypot(d2.x, d2.y);
  if (l1 < kNoLength || l2 < kNoLength) return false;
  const double ux = d1.x / l1;
  const double uy = d1.y / l1;
  const double vx = d2.x / l2;
  const double vy = d2.y / l2;
  // With unit directions this is the sine of the angle between the lines, which lets the limit
  // below act as an angle.
  const double cross = ux * vy - uy * vx;
  // Directions within about 1e-9 rad of each other are parallel.
  if (std::fabs(cross) < 1e-9) return false;
  // Signed distance from p1 along d1, so the meeting may lie behind p1. For p1 (0,0), d1 (2,0), p2
  // (3,-1), d2 (0,5) it is 3, giving (3,0).
  const double t = ((p2.x - p1.x) * vy - (p2.y - p1.y) * vx) / cross;
  const AcGePoint3d point(p1.x + t * ux, p1.y + t * uy, 0.0);
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  meet = point;
  return true;
}

bool CircleCentre(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& centre) {
  const AcGePoint3d ab(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.0);
  const AcGePoint3d cb(0.5 * (c.x + b.x), 0.5 * (c.y + b.y), 0.0);
  // The chord a-b turned a quarter turn. If two of the points coincide, a direction is zero or the
  // bisectors are parallel, and MeetLines answers false.
  const AcGeVector3d d1(-(b.y - a.y), b.x - a.x, 0.0);
  const AcGeVector3d d2(-(b.y - c.y), b.x - c.x, 0.0);
  return MeetLines(ab, d1, cb, d2, centre);
}

bool RayOnCircleAlong(const AcGePoint3d& centre, double radius, const AcGeVector3d& direction, AcGePoint3d& meet) {
  const double length = std::hypot(direction.x, direction.y);
  // Written as !(radius > 0.0) so that a NaN radius is refused too.
  if (length < kNoLength || !std::isfinite(length) || !(radius > 0.0) || !std::isfinite(radius)) return false;
  meet = AcGePoint3d(centre.x + direction.x / length * radius, centre.y + direction.y / length * radius, centre.z);
  return true;
}

bool RayOnCircle(const AcGePoint3d& centre, double radius, const AcGePoint3d& through, AcGePoint3d& meet) {
  return RayOnCircleAlong(centre, radius, through - centre, meet);
}

}  // namespace arc_dimension
