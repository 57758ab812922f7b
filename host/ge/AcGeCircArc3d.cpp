// Circular arcs in 3-D: construction, evaluation, closest points, tangents and intersections.
#include "ge/AcGeCircArc3d.h"

#include <algorithm>
#include <cmath>

#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/detail/GeMath.h"

using ge_detail::kTwoPi;

// Builds circular arcs in space and finds points, nearest points, tangents and crossings on them.
// An arc is a centre, a radius, a unit normal, a unit reference vector in the plane and an angle
// range, and angles are measured from the reference vector towards perpVec(). The queries chain
// from angleOfDirection() through paramOf() and closestPointTo() to isOn(). Intersections first
// find candidates on the full circle, then keepCommon() retains those that isOn() accepts for both
// operands. The plane form reduces to a line, and two arcs in non-parallel planes reduce to the
// plane form.
AcGeCircArc3d::AcGeCircArc3d() : endAng_(kTwoPi) {}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) : endAng_(kTwoPi) {
  set(center, normal, radius);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
    : endAng_(kTwoPi) {
  set(center, normal, refVec, radius, startAngle, endAngle);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint)
    : endAng_(kTwoPi) {
  AcGe::ErrorCondition error = AcGe::kOk;
  set(startPoint, pnt, endPoint, error);
  // On an error set() returns before touching a field, so the constructor itself makes the arc
  // degenerate at the start point.
  if (error != AcGe::kOk) {
    center_ = startPoint;
    radius_ = 0.0;
  }
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  // The caller gives no reference direction, so the place of angle 0 on the circle is whatever
  // perpVector() yields; the range is a full turn.
  return set(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle) {
  center_ = center;
  radius_ = radius;
  setAxes(normal, refVec);
  return setAngles(startAngle, endAngle);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint) {
  AcGe::ErrorCondition error = AcGe::kOk;
  // The error is dropped here: with equal or collinear points the arc keeps its former values and
  // the caller gets no sign of it.
  return set(startPoint, pnt, endPoint, error);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                                  AcGe::ErrorCondition& error) {
  const AcGeTol& tol = AcGeContext::gTol;
  error = AcGe::kOk;
  if (p1.isEqualTo(p2, tol)) error = AcGe::kEqualArg1Arg2;
  else if (p1.isEqualTo(p3, tol)) error = AcGe::kEqualArg1Arg3;
  else if (p2.isEqualTo(p3, tol)) error = AcGe::kEqualArg2Arg3;
  // Leaves the arc as it was; the fields are written only after every check has passed.
  if (error != AcGe::kOk) return *this;
  const AcGeVector3d a = p2 - p1;
  const AcGeVector3d b = p3 - p1;
  // Serves both as the plane's normal and as the collinearity test. Its direction makes p1, p2, p3
  // run counter-clockwise about it, so p2 falls inside the sweep and no sense flag is needed.
  const AcGeVector3d n = a.crossProduct(b);
  if (a.isParallelTo(b, tol) || n.lengthSqrd() == 0.0) {
    error = AcGe::kLinearlyDependentArg1Arg2Arg3;
    return *this;
  }
  // Circumcentre: p1 + (|a|^2 (b x n) + |b|^2 (n x a)) / (2 |n|^2).
  const AcGeVector3d offset = (n.crossProduct(a) * b.lengthSqrd() + b.crossProduct(n) * a.lengthSqrd()) /
                              (2.0 * n.lengthSqrd());
  // For (1,0,0), (0,1,0), (-1,0,0) n is (0,0,2) and offset is (-1,0,0), which puts the centre at
  // the origin with radius 1.
  const AcGePoint3d c = p1 + offset;
  center_ = c;
  radius_ = offset.length();
  normal_ = n.normal();
  refVec_ = (p1 - c).normal();
  startAng_ = 0.0;
  // Needs normal_ and refVec_ in place, as the angle is measured against them. In the example
  // above it is pi.
  endAng_ = angleOfDirection(p3 - c);
  if (endAng_ == 0.0) endAng_ = kTwoPi;
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setCenter(const AcGePoint3d& center) {
  center_ = center;
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setRadius(double radius) {
  radius_ = radius;
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAngle, double endAngle) {
  startAng_ = startAngle;
  endAng_ = endAngle;
  // An end below the start is taken a whole turn later.
  ge_detail::raiseEndToStart(startAng_, endAng_);
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec) {
  // Set before refVec_, because the projection below uses the new normal. The angles stay as they
  // are, so the arc's ends turn with the new axes.
  normal_ = normal.normal();
  // The reference vector is kept in the plane.
  refVec_ = refVec.orthoProject(normal_).normal();
  // A reference vector along the normal leaves nothing after projection; a direction in the plane
  // is then picked from the normal.
  if (refVec_.isZeroLength()) refVec_ = normal_.perpVector().normal();
  return *this;
}

// A fixed limit in radians, independent of the point tolerance.
bool AcGeCircArc3d::isClosed() const { return std::fabs(endAng_ - startAng_ - kTwoPi) <= 1e-12; }

AcGePlane AcGeCircArc3d::getPlane() const { return AcGePlane(center_, refVec_, perpVec()); }

AcGeCircArc3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& matrix) {
  // Reference and perpendicular axes are carried along, so the angles stay; a mirror turns
  // the normal round.
  const AcGeVector3d ref = AcGeVector3d(refVec_).transformBy(matrix);
  // Must be read before normal_ and refVec_ are overwritten, since it belongs to the old axes.
  const AcGeVector3d perp = perpVec().transformBy(matrix);
  center_.transformBy(matrix);
  // The scale is taken from the reference axis alone, so the matrix is expected to scale evenly
  // within the arc's plane.
  radius_ *= ref.length();
  // Mirroring x turns ref (1,0,0) into (-1,0,0) and keeps perp (0,1,0); their product is (0,0,-1),
  // and the same angles still trace the mirrored arc.
  normal_ = ref.crossProduct(perp).normal();
  refVec_ = ref.normal();
  return *this;
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param) const {
  return center_ + refVec_ * (radius_ * std::cos(param)) + perpVec() * (radius_ * std::sin(param));
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivatives) const {
  const double c = std::cos(param), s = std::sin(param);
  const AcGeVector3d perp = perpVec();
  // Derivatives are appended, first then second, without clearing the array, so a caller that
  // reuses one finds the older entries in front. Nothing is added beyond the second.
  if (numDeriv >= 1) derivatives.append(refVec_ * (-radius_ * s) + perp * (radius_ * c));
  if (numDeriv >= 2) derivatives.append(refVec_ * (-radius_ * c) + perp * (-radius_ * s));
  return evalPoint(param);
}

double AcGeCircArc3d::angleOfDirection(const AcGeVector3d& direction) const {
  // The dot products ignore any part of the direction along the normal, so points off the plane
  // can be passed without projecting them first.
  return ge_detail::normalizeAngle(std::atan2(direction.dotProduct(perpVec()), direction.dotProduct(refVec_)));
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& point, const AcGeTol&) const {
  const double angle = angleOfDirection(point - center_);
  // Brings the parameter into the turn that begins at startAng_, so that it can be compared with
  // endAng_ directly.
  double param = startAng_ + ge_detail::normalizeAngle(angle - startAng_);
  if (param > endAng_) {
    const double pastEnd = param - endAng_;
    const double beforeStart = startAng_ + kTwoPi - param;
    // The gap is split at its middle. With a range of 0 to 90 degrees, 350 becomes -10, while 100
    // stays 100, just past the end.
    if (beforeStart < pastEnd) param -= kTwoPi;
  }
  return param;
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& point, const AcGeTol& tol) const {
  const AcGeVector3d inPlane = (point - center_).orthoProject(normal_);
  // A point on the axis is equally far from the whole arc, so the start point stands for all of
  // them.
  if (inPlane.isZeroLength(tol)) return startPoint();
  const double param = paramOf(point, tol);
  if (param >= startAng_ && param <= endAng_) return center_ + inPlane.normal() * radius_;
  const AcGePoint3d s = startPoint();
  const AcGePoint3d e = endPoint();
  // The distances are taken from the point itself, not from its projection; both ends lie in the
  // plane, so the comparison comes out the same. A tie goes to the start.
  return point.distanceTo(s) <= point.distanceTo(e) ? s : e;
}

double AcGeCircArc3d::length(double fromParam, double toParam, double) const {
  return radius_ * std::fabs(toParam - fromParam);
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
  // The distance is spatial, so a point above the plane fails even when its projection lies on the
  // arc.
  return point.distanceTo(closestPointTo(point, tol)) <= tol.equalPoint();
}

bool AcGeCircArc3d::tangent(const AcGePoint3d& point, AcGeLine3d& line, const AcGeTol& tol) const {
  if (isDegenerate(tol) || !isOn(point, tol)) return false;
  const double param = paramOf(point, tol);
  // The radius is left out of the derivative, which gives a unit vector pointing along increasing
  // parameter.
  const AcGeVector3d direction = refVec_ * -std::sin(param) + perpVec() * std::cos(param);
  line.set(point, direction);
  return true;
}

namespace {
// Keeps the candidates that lie on both operands, without duplicates.
void keepCommon(const AcGePoint3d* candidates, int count, const AcGeCircArc3d& arc, const AcGeCurve3d& other,
                const AcGeTol& tol, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2) {
  numInt = 0;
  for (int i = 0; i < count; ++i) {
    const AcGePoint3d& p = candidates[i];
    if (!arc.isOn(p, tol) || !other.isOn(p, tol)) continue;
    // Two candidates within tolerance of each other, as on a very short chord, count as one point.
    if (numInt == 1 && p.isEqualTo(p1, tol)) continue;
    (numInt == 0 ? p1 : p2) = p;
    ++numInt;
    if (numInt == 2) break;
  }
}
}  // namespace

bool AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& linear, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const {
  numInt = 0;
  if (isDegenerate(tol) || linear.isDegenerate(tol)) return false;
  const AcGePlane plane = getPlane();
  AcGePoint3d candidates[2];
  int count = 0;
  // A linear entity parallel to the plane can meet the circle twice if it lies in the plane;
  // otherwise it pierces the plane at one point at most.
  if (linear.vector().isPerpendicularTo(normal_, tol)) {
    // With the direction already parallel to the plane, testing one point settles whether the
    // whole line lies in it.
    if (!plane.isOn(linear.pointOnLine(), tol)) return false;
    // In the plane: the foot of the perpendicular from the centre and the half chord.
    AcGeLine3d line;
    linear.getLine(line);
    const double footParam = line.paramOf(center_);
    const AcGePoint3d foot = line.evalPoint(footParam);
    const double h = foot.distanceTo(center_);
    const AcGeVector3d unit = linear.vector().normal();
    // A near-tangent line gives one point, moved along the radius onto the circle, rather than two
    // almost equal ones or a negative square root.
    if (std::fabs(h - radius_) <= tol.equalPoint()) {
      candidates[count++] = h > 0.0 ? center_ + (foot - center_) * (radius_ / h) : foot;
    } else if (h < radius_) {
      const double half = std::sqrt(radius_ * radius_ - h * h);
      candidates[count++] = foot - unit * half;
      candidates[count++] = foot + unit * half;
    }
  } else {
    AcGeLine3d line;
    linear.getLine(line);
    AcGePoint3d hit;
    // The endless line is cut here; whether the hit lies within a bounded entity and on the arc is
    // left to keepCommon().
    if (!line.intersectWith(plane, hit, tol)) return false;
    candidates[count++] = hit;
  }
  keepCommon(candidates, count, *this, linear, tol, numInt, p1, p2);
  return numInt > 0;
}

bool AcGeCircArc3d::intersectWith(const AcGeCircArc3d& arc, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const {
  numInt = 0;
  if (isDegenerate(tol) || arc.isDegenerate(tol)) return false;
  const AcGePlane plane = getPlane();
  AcGePoint3d candidates[2];
  int count = 0;
  if (normal_.isParallelTo(arc.normal_, tol)) {
    if (!plane.isOn(arc.center_, tol)) return false;
    const AcGeVector3d between = (arc.center_ - center_).orthoProject(normal_);
    const double d = between.length();
    // Coinciding circles also answer false, and the divisions by d below stay clear of zero.
    if (d <= tol.equalPoint()) return false;  // concentric
    const double r1 = radius_, r2 = arc.radius_;
    if (d > r1 + r2 + tol.equalPoint() || d < std::fabs(r1 - r2) - tol.equalPoint()) return false;
    const AcGeVector3d u = between / d;
    // Together with u this spans the plane; both have unit length, so a and h can be used directly
    // as distances.
    const AcGeVector3d w = normal_.crossProduct(u);
    // Splits d at the line through both crossings: radii 3 and 4 at distance 5 give a = 1.8 and h
    // = 2.4.
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    const double hh = r1 * r1 - a * a;
    if (std::fabs(d - (r1 + r2)) <= tol.equalPoint() || std::fabs(d - std::fabs(r1 - r2)) <= tol.equalPoint() ||
        hh <= 0.0) {
      // One circle touching a larger one from inside gives a negative a, which puts the point on
      // the side away from the other centre.
      candidates[count++] = center_ + u * (a >= 0.0 ? r1 : -r1);
    } else {
      const double h = std::sqrt(hh);
      candidates[count++] = center_ + u * a + w * h;
      candidates[count++] = center_ + u * a - w * h;
    }
  } else {
    int n = 0;
    AcGePoint3d q1, q2;
    // In tilted planes the crossings must lie on the line where the planes meet, so this circle is
    // cut with the other arc's plane. A copy widened to a full turn is used; keepCommon() applies
    // both real sweeps afterwards.
    AcGeCircArc3d full(*this);
    full.setAngles(0.0, kTwoPi);
    // The answer can be ignored because n is zeroed on entry and stays 0 when nothing is found.
    full.intersectWith(arc.getPlane(), n, q1, q2, tol);
    if (n >= 1) candidates[count++] = q1;
    if (n >= 2) candidates[count++] = q2;
  }
  keepCommon(candidates, count, *this, arc, tol, numInt, p1, p2);
  return numInt > 0;
}

bool AcGeCircArc3d::intersectWith(const AcGePlane& plane, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const {
  numInt = 0;
  AcGeLine3d line;
  // Points shared by the arc and the other plane lie on the line common to both planes; without
  // such a line the answer is false and numInt stays 0.
  if (!getPlane().intersectWith(plane, line, tol)) return false;
  return intersectWith(line, numInt, p1, p2, tol);
}
