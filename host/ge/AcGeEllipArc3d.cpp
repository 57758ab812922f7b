// Elliptical arcs in 3-D. Closest points and ellipse-ellipse intersections are found
// numerically (a fixed sampling followed by bisection or golden-section refinement), so the
// results are deterministic.
#include "ge/AcGeEllipArc3d.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/detail/GeMath.h"

using ge_detail::kHalfPi;
using ge_detail::kTwoPi;

namespace {
// Holds an elliptical arc as centre + major axis * a cos t + minor axis * b sin t, with t between
// the start and end angles, and answers geometric queries about it. The setters here end in
// setAngles, which puts the angles in order. closestPointTo evaluates at paramOf, and isOn
// measures the distance to closestPointTo, so a change in paramOf reaches both. The intersections
// first produce candidate points, analytically or by walking the curve, and then test them with
// isOn. Unless the radii are equal, t differs from the geometric angle at the centre.
constexpr int kSamples = 1024;
// A golden-section step keeps about 0.618 of the bracket and a bisection step half, so 100 steps
// shrink it below the resolution of a double.
constexpr int kRefineSteps = 100;

// The parameter in [lo, hi] minimising f, near the best of a fixed sampling.
double minimise(const std::function<double(double)>& f, double lo, double hi) {
  // The coarse scan chooses among several local minima before the refinement, which can follow
  // just one. On equal values the earliest parameter wins.
  double best = lo;
  double bestValue = f(lo);
  for (int i = 1; i <= kSamples; ++i) {
    const double t = lo + (hi - lo) * i / kSamples;
    const double value = f(t);
    if (value < bestValue) {
      bestValue = value;
      best = t;
    }
  }
  const double step = (hi - lo) / kSamples;
  // One sample step on either side of the best sample brackets the minimum, cut off at the ends of
  // the range.
  double a = std::max(lo, best - step), b = std::min(hi, best + step);
  const double g = 0.5 * (std::sqrt(5.0) - 1.0);
  for (int i = 0; i < kRefineSteps && b - a > 0.0; ++i) {
    const double c = b - g * (b - a);
    const double d = a + g * (b - a);
    if (f(c) < f(d)) b = d;
    else a = c;
  }
  const double refined = 0.5 * (a + b);
  // Rounding, or more than one minimum in the bracket, can leave the refined value worse than the
  // sample; the sample is then returned. This also lets a minimum at lo or hi come back as that
  // exact bound.
  return f(refined) <= bestValue ? refined : best;
}

void appendUnique(AcGePoint3dArray& points, const AcGePoint3d& p, const AcGeTol& tol) {
  for (const AcGePoint3d& q : points)
    if (q.isEqualTo(p, tol)) return;
  points.append(p);
}
}  // namespace

AcGeEllipArc3d::AcGeEllipArc3d() : endAng_(kTwoPi) {}

AcGeEllipArc3d::AcGeEllipArc3d(const AcGeCircArc3d& arc) : endAng_(kTwoPi) { set(arc); }

AcGeEllipArc3d::AcGeEllipArc3d(const AcGePoint3d& center, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                               double majorRadius, double minorRadius)
    : endAng_(kTwoPi) {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, kTwoPi);
}

AcGeEllipArc3d::AcGeEllipArc3d(const AcGePoint3d& center, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, double startAngle, double endAngle)
    : endAng_(kTwoPi) {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

AcGeEllipArc3d& AcGeEllipArc3d::set(const AcGePoint3d& center, const AcGeVector3d& majorAxis,
                                    const AcGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle) {
  center_ = center;
  // Unit axes leave the size to the radii alone. Perpendicularity is not checked here, so the
  // caller must supply it; setFromConjugate accepts skew vectors.
  majorAxis_ = majorAxis.normal();
  minorAxis_ = minorAxis.normal();
  majorRadius_ = majorRadius;
  minorRadius_ = minorRadius;
  return setAngles(startAngle, endAngle);
}

AcGeEllipArc3d& AcGeEllipArc3d::set(const AcGeCircArc3d& arc) {
  return set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(), arc.radius(),
             arc.startAng(), arc.endAng());
}

AcGeEllipArc3d& AcGeEllipArc3d::setFromConjugate(const AcGePoint3d& center, const AcGeVector3d& u,
                                                 const AcGeVector3d& v, double startAngle, double endAngle) {
  // c + u cos t + v sin t = c + A cos(t - t0) + B sin(t - t0) with A, B perpendicular.
  const double t0 = 0.5 * std::atan2(2.0 * u.dotProduct(v), u.lengthSqrd() - v.lengthSqrd());
  // The choice of t0 makes a and b perpendicular. For u = (1,0) and v = (0.6,0.8), u.v is 0.6 and
  // the lengths are equal, so t0 is pi/4, a is (1.131,0.566) and b is (-0.283,0.566), giving radii
  // of about 1.265 and 0.632.
  AcGeVector3d a = u * std::cos(t0) + v * std::sin(t0);
  AcGeVector3d b = u * -std::sin(t0) + v * std::cos(t0);
  double shift = t0;
  // Keeps the major radius the larger one. Taking (b, -a) is a quarter turn along the same curve,
  // so the direction of travel is kept and the shift grows by pi/2.
  if (b.length() > a.length()) {
    const AcGeVector3d oldA = a;
    a = b;
    b = -oldA;
    shift += kHalfPi;
  }
  center_ = center;
  majorRadius_ = a.length();
  minorRadius_ = b.length();
  majorAxis_ = a.normal();
  // A flat ellipse has no minor direction to normalise.
  minorAxis_ = minorRadius_ > 0.0 ? b.normal() : AcGeVector3d();
  // The point once at t now sits at t - shift, so both angles move by the same amount and the end
  // points stay where they were.
  return setAngles(startAngle - shift, endAngle - shift);
}

AcGeEllipArc3d& AcGeEllipArc3d::setAngles(double startAngle, double endAngle) {
  startAng_ = startAngle;
  endAng_ = endAngle;
  // An end below the start is taken a whole turn later.
  ge_detail::raiseEndToStart(startAng_, endAng_);
  return *this;
}

AcGeEllipArc3d& AcGeEllipArc3d::transformBy(const AcGeMatrix3d& matrix) {
  // The axes are transformed with their radii included. A shear or uneven scaling leaves the
  // images skew, so setFromConjugate has to find new principal axes and re-base the angles.
  const AcGeVector3d u = AcGeVector3d(majorAxis_ * majorRadius_).transformBy(matrix);
  const AcGeVector3d v = AcGeVector3d(minorAxis_ * minorRadius_).transformBy(matrix);
  return setFromConjugate(AcGePoint3d(center_).transformBy(matrix), u, v, startAng_, endAng_);
}

bool AcGeEllipArc3d::isCircular(const AcGeTol& tol) const {
  return std::fabs(majorRadius_ - minorRadius_) <= tol.equalPoint();
}

bool AcGeEllipArc3d::isClosed() const { return std::fabs(endAng_ - startAng_ - kTwoPi) <= 1e-12; }

AcGePlane AcGeEllipArc3d::getPlane() const { return AcGePlane(center_, majorAxis_, minorAxis_); }

AcGePoint3d AcGeEllipArc3d::evalPoint(double param) const {
  return center_ + majorAxis_ * (majorRadius_ * std::cos(param)) + minorAxis_ * (minorRadius_ * std::sin(param));
}

AcGePoint3d AcGeEllipArc3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivatives) const {
  const double c = std::cos(param), s = std::sin(param);
  if (numDeriv >= 1) derivatives.append(majorAxis_ * (-majorRadius_ * s) + minorAxis_ * (minorRadius_ * c));
  if (numDeriv >= 2) derivatives.append(majorAxis_ * (-majorRadius_ * c) + minorAxis_ * (-minorRadius_ * s));
  return evalPoint(param);
}

// The offset along the normal is dropped, so a point off the plane gets the coordinates of its
// foot on it.
void AcGeEllipArc3d::localCoordinates(const AcGePoint3d& point, double& u, double& v) const {
  const AcGeVector3d d = point - center_;
  u = d.dotProduct(majorAxis_);
  v = d.dotProduct(minorAxis_);
}

double AcGeEllipArc3d::angleInRange(double angle) const {
  // The result may lie outside the arc's range. With start 0 and end pi/2, an angle of 6.0 is past
  // the end by 4.43 but only 0.283 short of a whole turn, so it becomes -0.283.
  double param = startAng_ + ge_detail::normalizeAngle(angle - startAng_);
  if (param > endAng_ && startAng_ + kTwoPi - param < param - endAng_) param -= kTwoPi;
  return param;
}

double AcGeEllipArc3d::paramOf(const AcGePoint3d& point, const AcGeTol& tol) const {
  double u = 0.0, v = 0.0;
  localCoordinates(point, u, v);
  if (majorRadius_ > 0.0 && minorRadius_ > 0.0) {
    // Dividing by the radii turns the ellipse into a unit circle, where the angle is the
    // parameter. With radii 2 and 1, the point (1.414, 0.707) gives pi/4, not its geometric angle.
    const double angle = std::atan2(v / minorRadius_, u / majorRadius_);
    const double param = angleInRange(angle);
    // For a point off the curve this angle is generally not that of the nearest point, so such a
    // point goes on to the numeric search.
    if (evalPoint(param).isEqualTo(point, tol)) return param;
  }
  const double lo = startAng_, hi = endAng_;
  return minimise([&](double t) { return evalPoint(t).distanceTo(point); }, lo, hi);
}

AcGePoint3d AcGeEllipArc3d::closestPointTo(const AcGePoint3d& point, const AcGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

double AcGeEllipArc3d::length(double fromParam, double toParam, double) const {
  // Nodes and weights of the five-point Gauss-Legendre rule on [-1, 1].
  static const double nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                  0.9061798459386640};
  static const double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                    0.2369268850561891};
  // Ordering the parameters makes the length non-negative whichever way round they are passed.
  const double lo = std::min(fromParam, toParam), hi = std::max(fromParam, toParam);
  const int spans = 64;
  double total = 0.0;
  for (int k = 0; k < spans; ++k) {
    const double a = lo + (hi - lo) * k / spans;
    const double b = lo + (hi - lo) * (k + 1) / spans;
    const double mid = 0.5 * (a + b), half = 0.5 * (b - a);
    for (int i = 0; i < 5; ++i) {
      const double t = mid + half * nodes[i];
      // The speed at t, the length of the first derivative. With equal radii it is constant and
      // the sum comes to radius times angle.
      const double ds = std::hypot(majorRadius_ * std::sin(t), minorRadius_ * std::cos(t));
      total += weights[i] * half * ds;
    }
  }
  return total;
}

bool AcGeEllipArc3d::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol)) <= tol.equalPoint();
}

bool AcGeEllipArc3d::intersectWith(const AcGeLinearEnt3d& linear, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                                   const AcGeTol& tol) const {
  numInt = 0;
  if (isDegenerate(tol) || linear.isDegenerate(tol)) return false;
  const AcGePlane plane = getPlane();
  AcGePoint3dArray candidates;
  AcGeLine3d line;
  // The equations are solved on the infinite line; linear.isOn at the end brings the ray's or
  // segment's own bounds back.
  linear.getLine(line);
  if (linear.vector().isPerpendicularTo(plane.normal(), tol)) {
    if (!plane.isOn(linear.pointOnLine(), tol)) return false;
    double qu = 0.0, qv = 0.0;
    localCoordinates(line.pointOnLine(), qu, qv);
    const AcGeVector3d& d = line.vector();
    const double du = d.dotProduct(majorAxis_), dv = d.dotProduct(minorAxis_);
    const double a2 = majorRadius_ * majorRadius_, b2 = minorRadius_ * minorRadius_;
    // Coefficients of the quadratic in t from putting the line q + t d into u^2/a^2 + v^2/b^2 = 1.
    // With radii 2 and 1, q = (-3,0) and d = (1,0) they are 0.25, -1.5 and 1.25, so t is 1 or 5
    // and the hits are at u = -2 and u = 2.
    const double qa = du * du / a2 + dv * dv / b2;
    const double qb = 2.0 * (qu * du / a2 + qv * dv / b2);
    const double qc = qu * qu / a2 + qv * qv / b2 - 1.0;
    const double disc = qb * qb - 4.0 * qa * qc;
    const double t0 = -qb / (2.0 * qa);
    // A line that just misses the ellipse still offers the point midway between the complex roots;
    // the isOn test below decides whether it counts as touching.
    if (disc <= 0.0) {
      candidates.append(line.evalPoint(t0));
    } else {
      const double root = std::sqrt(disc) / (2.0 * qa);
      const AcGePoint3d first = line.evalPoint(t0 - root);
      const AcGePoint3d second = line.evalPoint(t0 + root);
      // Two hits within tolerance of each other are one touch, taken at the middle.
      if (first.isEqualTo(second, tol)) {
        candidates.append(line.evalPoint(t0));
      } else {
        candidates.append(first);
        candidates.append(second);
      }
    }
  } else {
    AcGePoint3d hit;
    if (!line.intersectWith(plane, hit, tol)) return false;
    candidates.append(hit);
  }
  for (const AcGePoint3d& p : candidates) {
    if (!isOn(p, tol) || !linear.isOn(p, tol)) continue;
    (numInt == 0 ? p1 : p2) = p;
    if (++numInt == 2) break;
  }
  return numInt > 0;
}

bool AcGeEllipArc3d::intersectWith(const AcGePlane& plane, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                                   const AcGeTol& tol) const {
  numInt = 0;
  // Parallel planes are answered with false even when they coincide, since there are no isolated
  // points to give.
  if (isDegenerate(tol) || normal().isParallelTo(plane.normal(), tol)) return false;
  // n . (c - o) + a cos t (n . major) + b sin t (n . minor) = 0.
  const AcGeVector3d& n = plane.normal();
  // The equation becomes r cos(t - phi) = -gamma. With radii 2 and 1 and a plane at distance 1
  // from the centre, square to the major axis, alpha is 2, beta 0 and gamma -1, so the ratio is
  // 0.5 and t is -pi/3 or pi/3, both at u = 1.
  const double alpha = majorRadius_ * n.dotProduct(majorAxis_);
  const double beta = minorRadius_ * n.dotProduct(minorAxis_);
  const double gamma = plane.signedDistanceTo(center_);
  const double r = std::hypot(alpha, beta);
  if (r == 0.0) return false;
  const double ratio = -gamma / r;
  // The small margin keeps a tangent plane from being lost to rounding, and the clamp below then
  // keeps acos within its domain.
  if (ratio > 1.0 + 1e-12 || ratio < -1.0 - 1e-12) return false;
  const double phi = std::atan2(beta, alpha);
  const double spread = std::acos(std::clamp(ratio, -1.0, 1.0));
  const double params[2] = {phi - spread, phi + spread};
  for (double t : params) {
    const AcGePoint3d p = evalPoint(angleInRange(t));
    if (!isOn(p, tol)) continue;
    // At a tangent plane both parameters lead to the same point, which is reported once.
    if (numInt == 1 && p.isEqualTo(p1, tol)) continue;
    (numInt == 0 ? p1 : p2) = p;
    ++numInt;
  }
  return numInt > 0;
}

bool AcGeEllipArc3d::intersectWith(const AcGeCircArc3d& arc, AcGePoint3dArray& points, const AcGeTol& tol) const {
  return intersectWith(AcGeEllipArc3d(arc), points, tol);
}

bool AcGeEllipArc3d::intersectWith(const AcGeEllipArc3d& other, AcGePoint3dArray& points, const AcGeTol& tol) const {
  if (isDegenerate(tol) || other.isDegenerate(tol)) return false;
  AcGePoint3dArray found;
  const AcGePlane otherPlane = other.getPlane();
  if (normal().isParallelTo(other.normal(), tol)) {
    if (!otherPlane.isOn(center_, tol)) return false;
    // Coplanar: walk this full ellipse and watch the other's implicit function, scaled to
    // approximate a distance.
    const double a2 = other.majorRadius_ * other.majorRadius_, b2 = other.minorRadius_ * other.minorRadius_;
    // Near a circle of radius r the implicit value is about 2 d / r at distance d, so half the
    // radius turns it into d. For r = 2 and a point at 2.01 from the centre the result is
    // 0.010025.
    const double scale = 0.5 * std::min(other.majorRadius_, other.minorRadius_);
    auto implicitAt = [&](double t) {
      double u = 0.0, v = 0.0;
      other.localCoordinates(evalPoint(t), u, v);
      return (u * u / a2 + v * v / b2 - 1.0) * scale;
    };
    const double step = kTwoPi / kSamples;
    double previous = implicitAt(0.0);
    for (int i = 1; i <= kSamples; ++i) {
      const double t0 = step * (i - 1), t1 = step * i;
      const double current = implicitAt(t1);
      // A sample exactly on the other curve is recorded by the step that starts there; the current
      // != 0.0 test below keeps the step ending there from adding it too.
      if (previous == 0.0) {
        found.append(evalPoint(t0));
      } else if ((previous < 0.0) != (current < 0.0) && current != 0.0) {
        double lo = t0, hi = t1, flo = previous;
        for (int k = 0; k < kRefineSteps; ++k) {
          const double mid = 0.5 * (lo + hi);
          const double fm = implicitAt(mid);
          // The half in which the sign changes is kept, so lo and hi stay on opposite sides of the
          // crossing.
          if ((fm < 0.0) == (flo < 0.0)) {
            lo = mid;
            flo = fm;
          } else {
            hi = mid;
          }
        }
        found.append(evalPoint(0.5 * (lo + hi)));
      } else {
        // A touching point: a local minimum of |f| without a change of sign.
        const double next = implicitAt(t1 + step);
        // Equal signs at current and next are required because a change there is an ordinary
        // crossing, which the following step bisects.
        if (std::fabs(current) < std::fabs(previous) && std::fabs(current) <= std::fabs(next) &&
            (current < 0.0) == (next < 0.0)) {
          const double t = minimise([&](double s) { return std::fabs(implicitAt(s)); }, t0, t1 + step);
          // The smallest |f| need not be zero, so the point is kept only if it lies on the other
          // curve within tolerance.
          if (other.isOn(evalPoint(t), tol)) found.append(evalPoint(t));
        }
      }
      previous = current;
    }
  } else {
    // Curves in different planes can meet only where this one pierces the other's plane, so at
    // most two candidates arise. A full copy is cut, and the tests below use the actual arcs.
    AcGeEllipArc3d full(*this);
    full.setAngles(0.0, kTwoPi);
    int n = 0;
    AcGePoint3d q1, q2;
    full.intersectWith(otherPlane, n, q1, q2, tol);
    if (n >= 1) found.append(q1);
    if (n >= 2) found.append(q2);
  }
  const int before = points.length();
  // Duplicates are dropped among the new points only; those already in the caller's array are not
  // compared.
  AcGePoint3dArray kept;
  for (const AcGePoint3d& p : found)
    if (isOn(p, tol) && other.isOn(p, tol)) appendUnique(kept, p, tol);
  points.append(kept);
  return points.length() > before;
}
