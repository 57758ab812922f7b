// Circular arcs in the plane. The parameter runs from startAng to endAng in the arc's own
// sense (counter-clockwise, or clockwise for a clockwise arc).
#include "ge/AcGeCircArc2d.h"

#include <cmath>

#include "ge/detail/GeMath.h"

using ge_detail::kTwoPi;

// Builds circular arcs in the plane and finds points, nearest points, tangents and crossings on
// them. The three-point and bulge forms work out a centre, a sense and a unit vector towards the
// start, then store them through the centre-and-angles set() with a start angle of 0. Evaluation
// uses refVec_ and perpVec(), which flips for a clockwise arc, so one formula serves both senses.
// The queries build on each other: paramOf() places a point, closestPointTo() limits it to the
// sweep, isOn() measures the distance, and the tangent and intersection tests filter through
// isOn().
AcGeCircArc2d::AcGeCircArc2d() : endAng_(kTwoPi) {}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius) : endAng_(kTwoPi) {
  set(center, radius, 0.0, kTwoPi);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                             const AcGeVector2d& refVec, bool isClockWise)
    : endAng_(kTwoPi) {
  set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& pnt, const AcGePoint2d& endPoint)
    : endAng_(kTwoPi) {
  set(startPoint, pnt, endPoint);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge, bool bulgeFlag)
    : endAng_(kTwoPi) {
  set(startPoint, endPoint, bulge, bulgeFlag);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                                  const AcGeVector2d& refVec, bool isClockWise) {
  center_ = center;
  radius_ = radius;
  // Evaluation relies on a unit reference vector, so the input is normalised and a zero vector
  // falls back to the X axis.
  refVec_ = refVec.isZeroLength() ? AcGeVector2d::kXAxis : refVec.normal();
  clockWise_ = isClockWise;
  startAng_ = startAngle;
  endAng_ = endAngle;
  // An end below the start is taken a whole turn later.
  ge_detail::raiseEndToStart(startAng_, endAng_);
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3) {
  const AcGeVector2d a = p2 - p1;
  const AcGeVector2d b = p3 - p1;
  const double cross = a.crossProduct(b);
  // Equal or collinear points have no circumcentre. The exact zero test also guards the division
  // by cross below. The result is a radius 0 arc at p1, which isDegenerate() reports.
  if (p1.isEqualTo(p2) || p1.isEqualTo(p3) || p2.isEqualTo(p3) || a.isParallelTo(b) || cross == 0.0) {
    return set(p1, 0.0, 0.0, 0.0);
  }
  // Circumcentre relative to p1.
  const AcGeVector2d offset((b.y * a.lengthSqrd() - a.y * b.lengthSqrd()) / (2.0 * cross),
                            (a.x * b.lengthSqrd() - b.x * a.lengthSqrd()) / (2.0 * cross));
  const AcGePoint2d c = p1 + offset;
  // The turn from p1-p2 to p1-p3 gives the sense. For (1,0), (0,1), (-1,0) cross is 2, so the arc
  // is counter-clockwise, with centre (0,0) and a sweep of pi.
  const bool clockWise = cross < 0.0;
  const AcGeVector2d ref = (p1 - c).normal();
  set(c, offset.length(), 0.0, 0.0, ref, clockWise);
  // The sweep from p1 to p3 in the arc's sense.
  const AcGeVector2d toEnd = p3 - c;
  // perpVec() and refVec_ must already hold the new axes, so this comes after set(); measured
  // against them, the angle grows in the arc's own sense, clockwise or not.
  double sweep = ge_detail::normalizeAngle(std::atan2(toEnd.dotProduct(perpVec()), toEnd.dotProduct(refVec_)));
  if (sweep == 0.0) sweep = kTwoPi;
  endAng_ = sweep;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                                  bool bulgeFlag) {
  const AcGeVector2d chord = endPoint - startPoint;
  const double c = chord.length();
  if (bulge == 0.0 || c == 0.0 || startPoint.isEqualTo(endPoint)) return set(startPoint, 0.0, 0.0, 0.0);
  // tan(sweep / 4); from a height h over the chord c it is 2h / c.
  const double tanQuarter = bulgeFlag ? 2.0 * bulge / c : bulge;
  // The sweep is kept positive and the sign goes into clockWise. For a chord of 2 and a bulge of 1
  // the sweep is pi and the radius 1; with bulgeFlag a height of 1 gives the same tanQuarter.
  const double sweep = 4.0 * std::atan(std::fabs(tanQuarter));
  const bool clockWise = tanQuarter < 0.0;
  const double radius = c / (2.0 * std::sin(0.5 * sweep));
  // Signed distance of the centre from the chord's middle, to the left of the chord for a
  // counter-clockwise arc of less than half a turn.
  const double h = radius * std::cos(0.5 * sweep);
  const AcGeVector2d left = (chord / c).perpVector();
  const AcGePoint2d middle = startPoint + chord * 0.5;
  // Past half a turn the cosine makes h negative, which moves the centre across the chord without
  // a separate case. A clockwise arc mirrors the side.
  const AcGePoint2d center = middle + left * (clockWise ? -h : h);
  set(center, radius, 0.0, sweep, (startPoint - center).normal(), clockWise);
  return *this;
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param) const {
  return center_ + refVec_ * (radius_ * std::cos(param)) + perpVec() * (radius_ * std::sin(param));
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param, AcGeVector2d& firstDerivative) const {
  firstDerivative = refVec_ * (-radius_ * std::sin(param)) + perpVec() * (radius_ * std::cos(param));
  return evalPoint(param);
}

double AcGeCircArc2d::paramOf(const AcGePoint2d& point, const AcGeTol&) const {
  const AcGeVector2d d = point - center_;
  const double angle = ge_detail::normalizeAngle(std::atan2(d.dotProduct(perpVec()), d.dotProduct(refVec_)));
  // Measuring from startAng_ puts the parameter within one turn after the start, even when the
  // arc's range does not begin at 0.
  double param = startAng_ + ge_detail::normalizeAngle(angle - startAng_);
  // A point in the gap goes to the nearer end of the range. On an arc from 0 to 90 degrees, a
  // point at 350 is 260 past the end but 10 before the start, so it becomes -10.
  if (param > endAng_ && startAng_ + kTwoPi - param < param - endAng_) param -= kTwoPi;
  return param;
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& point, const AcGeTol& tol) const {
  const AcGeVector2d d = point - center_;
  // From the centre every point of the arc is equally far and d has no direction to normalise, so
  // the start point is returned.
  if (d.isZeroLength(tol)) return startPoint();
  const double param = paramOf(point, tol);
  if (param >= startAng_ && param <= endAng_) return center_ + d.normal() * radius_;
  const AcGePoint2d s = startPoint();
  const AcGePoint2d e = endPoint();
  // Outside the sweep the nearest point is one of the ends; a tie goes to the start.
  return point.distanceTo(s) <= point.distanceTo(e) ? s : e;
}

double AcGeCircArc2d::length(double fromParam, double toParam, double) const {
  // Parameters are angles in radians, so radius times their difference is the arc length, whatever
  // their order.
  return radius_ * std::fabs(toParam - fromParam);
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& point, const AcGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol)) <= tol.equalPoint();
}

bool AcGeCircArc2d::tangent(const AcGePoint2d& point, AcGeLine2d& line, const AcGeTol& tol) const {
  if (isDegenerate(tol) || !isOn(point, tol)) return false;
  AcGeVector2d derivative;
  evalPoint(paramOf(point, tol), derivative);
  // The derivative has the radius as its length, hence the normalising; a degenerate arc, with
  // none to normalise, was turned away above.
  line.set(point, derivative.normal());
  return true;
}

bool AcGeCircArc2d::intersectWith(const AcGeLinearEnt2d& linear, int& numInt, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const {
  numInt = 0;
  if (isDegenerate(tol) || linear.isDegenerate(tol)) return false;
  AcGeLine2d line;
  linear.getLine(line);
  const AcGePoint2d foot = line.evalPoint(line.paramOf(center_));
  const double h = foot.distanceTo(center_);
  const AcGeVector2d unit = linear.vector().normal();
  AcGePoint2d candidates[2];
  int count = 0;
  // Within tolerance of touching, one point is taken and pulled onto the circle. This also covers
  // an h slightly above the radius, where the square root below would have a negative argument.
  if (std::fabs(h - radius_) <= tol.equalPoint()) {
    candidates[count++] = h > 0.0 ? center_ + (foot - center_) * (radius_ / h) : foot;
  } else if (h < radius_) {
    const double half = std::sqrt(radius_ * radius_ - h * h);
    candidates[count++] = foot - unit * half;
    candidates[count++] = foot + unit * half;
  }
  for (int i = 0; i < count; ++i) {
    // The candidates belong to the full circle and the endless line; this drops those outside the
    // sweep or off a bounded linear entity.
    if (!isOn(candidates[i], tol) || !linear.isOn(candidates[i], tol)) continue;
    (numInt == 0 ? p1 : p2) = candidates[i];
    ++numInt;
  }
  return numInt > 0;
}

bool AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& numInt, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const {
  numInt = 0;
  if (isDegenerate(tol) || arc.isDegenerate(tol)) return false;
  const AcGeVector2d between = arc.center_ - center_;
  const double d = between.length();
  const double r1 = radius_, r2 = arc.radius_;
  // Circles with a common centre give no points, even when they coincide, and the divisions by d
  // below need it non-zero.
  if (d <= tol.equalPoint()) return false;
  if (d > r1 + r2 + tol.equalPoint() || d < std::fabs(r1 - r2) - tol.equalPoint()) return false;
  const AcGeVector2d u = between / d;
  // Distance from this centre, along u, to the line through both crossings. For radii 3 and 4 with
  // d = 5, a is 1.8 and h is 2.4.
  const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  const double hh = r1 * r1 - a * a;
  AcGePoint2d candidates[2];
  int count = 0;
  if (std::fabs(d - (r1 + r2)) <= tol.equalPoint() || std::fabs(d - std::fabs(r1 - r2)) <= tol.equalPoint() ||
      hh <= 0.0) {
    // A negative a means the touching point lies on the side away from the other centre: radii 1
    // and 3 with d = 2 give a = -1.
    candidates[count++] = center_ + u * (a >= 0.0 ? r1 : -r1);
  } else {
    const double h = std::sqrt(hh);
    candidates[count++] = center_ + u * a + u.perpVector() * h;
    candidates[count++] = center_ + u * a - u.perpVector() * h;
  }
  for (int i = 0; i < count; ++i) {
    if (!isOn(candidates[i], tol) || !arc.isOn(candidates[i], tol)) continue;
    (numInt == 0 ? p1 : p2) = candidates[i];
    ++numInt;
  }
  return numInt > 0;
}
