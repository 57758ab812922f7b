// Lines, rays and segments in 3-D: projections, bounds, parallel tests and intersections.
#include "ge/AcGeLinearEnt3d.h"

#include <cmath>
#include <limits>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

// Does the shared geometry of 3-D linear entities by working in the parameter along the vector.
// Points are projected to a parameter, which is clamped or checked against the range that the
// derived class reports through getInterval, so the same code serves bounded and unbounded
// entities. Closest points clamp to that range, while intersections and isOn reject what falls
// outside it. The segment's own transform is here too, as it has an end point to keep in step.
const AcGeLine3d AcGeLine3d::kXAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
const AcGeLine3d AcGeLine3d::kYAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0));
const AcGeLine3d AcGeLine3d::kZAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1));

void AcGeLinearEnt3d::getLine(AcGeLine3d& line) const { line.set(origin_, vector_); }

// The entity's vector becomes the plane's normal.
void AcGeLinearEnt3d::getPerpPlane(const AcGePoint3d& point, AcGePlane& plane) const { plane.set(point, vector_); }

AcGePoint3d AcGeLinearEnt3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivatives) const {
  // Derivatives are appended, so what the array already holds stays in front of them. The first is
  // the constant vector and the second is zero.
  if (numDeriv >= 1) derivatives.append(vector_);
  if (numDeriv >= 2) derivatives.append(AcGeVector3d());
  return evalPoint(param);
}

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& point, const AcGeTol&) const {
  const double vv = vector_.lengthSqrd();
  // A zero vector has no direction to project on, so every point maps to the origin's parameter.
  if (vv == 0.0) return 0.0;
  return (point - origin_).dotProduct(vector_) / vv;
}

double AcGeLinearEnt3d::clampParam(double param) const {
  AcGeInterval interval;
  // A virtual call: the derived class decides which sides are bounded.
  getInterval(interval);
  if (interval.isBoundedBelow() && param < interval.lowerBound()) return interval.lowerBound();
  if (interval.isBoundedAbove() && param > interval.upperBound()) return interval.upperBound();
  return param;
}

bool AcGeLinearEnt3d::isParamInBounds(double param, const AcGeTol& tol) const {
  AcGeInterval interval;
  getInterval(interval);
  const double len = vector_.length();
  // Converts the distance tolerance to parameter units, so the allowance past an end is the same
  // length in space for short and long vectors.
  const double slack = len > 0.0 ? tol.equalPoint() / len : 0.0;
  if (interval.isBoundedBelow() && param < interval.lowerBound() - slack) return false;
  if (interval.isBoundedAbove() && param > interval.upperBound() + slack) return false;
  return true;
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& point, const AcGeTol& tol) const {
  return evalPoint(clampParam(paramOf(point, tol)));
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGeLinearEnt3d& other, AcGePoint3d& pointOnOther,
                                            const AcGeTol& tol) const {
  const AcGeVector3d& d1 = vector_;
  const AcGeVector3d& d2 = other.vector_;
  const AcGeVector3d w = origin_ - other.origin_;
  const double a = d1.dotProduct(d1), b = d1.dotProduct(d2), c = d2.dotProduct(d2);
  const double d = d1.dotProduct(w), e = d2.dotProduct(w);
  // Equals the squared length of d1 x d2, so it falls to zero as the directions become parallel.
  const double den = a * c - b * b;
  double s = 0.0;
  // Gives the parameter where the two infinite lines come closest, then clamps it. For the X axis
  // and a line through (2, 0, 5) along (0, 1, 0), b and e are 0, d is -2 and den is 1, so s is 2.
  // Parallel entities start from s = 0, since no single pair is closest.
  if (!isParallelTo(other, tol) && den != 0.0) s = clampParam((b * e - c * d) / den);
  // Alternate projections settle the bounded cases (at most a few rounds for convex ranges).
  AcGePoint3d onThis = evalPoint(s);
  AcGePoint3d onOther = other.closestPointTo(onThis, tol);
  for (int round = 0; round < 4; ++round) {
    const AcGePoint3d next = closestPointTo(onOther, tol);
    // onOther was already projected from onThis, so the pair still matches when the loop ends
    // here.
    if (next == onThis) break;
    onThis = next;
    onOther = other.closestPointTo(onThis, tol);
  }
  pointOnOther = onOther;
  return onThis;
}

double AcGeLinearEnt3d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam) * vector_.length();
}

bool AcGeLinearEnt3d::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
  // With no usable direction, the entity counts as its origin alone.
  if (isDegenerate(tol)) return point.isEqualTo(origin_, tol);
  const double param = paramOf(point, tol);
  if (!isParamInBounds(param, tol)) return false;
  return point.distanceTo(origin_ + vector_ * param) <= tol.equalPoint();
}

AcGeLinearEnt3d& AcGeLinearEnt3d::transformBy(const AcGeMatrix3d& matrix) {
  origin_.transformBy(matrix);
  // The vector is not brought back to unit length, as its length sets the scale of the parameter.
  vector_.transformBy(matrix);
  return *this;
}

AcGeLineSeg3d& AcGeLineSeg3d::transformBy(const AcGeMatrix3d& matrix) {
  // Transforms copies of both ends and lets set derive the vector, so the stored end is the image
  // of the old end itself and not a sum.
  return set(AcGePoint3d(origin_).transformBy(matrix), AcGePoint3d(end_).transformBy(matrix));
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
  return vector_.isParallelTo(other.vector_, tol);
}

bool AcGeLinearEnt3d::isParallelTo(const AcGePlane& plane, const AcGeTol& tol) const {
  // Parallel to a plane means at right angles to its normal, so the two plane tests use the
  // opposite vector test.
  return vector_.isPerpendicularTo(plane.normal(), tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
  return vector_.isPerpendicularTo(other.vector_, tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGePlane& plane, const AcGeTol& tol) const {
  return vector_.isParallelTo(plane.normal(), tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
  if (!isParallelTo(other, tol)) return false;
  // Uses the infinite line, so a gap between two segments does not matter.
  AcGeLine3d line;
  getLine(line);
  return line.isOn(other.origin_, tol);
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point, const AcGeTol& tol) const {
  if (isDegenerate(tol) || other.isDegenerate(tol) || isParallelTo(other, tol)) return false;
  const AcGeVector3d& d1 = vector_;
  const AcGeVector3d& d2 = other.vector_;
  const AcGeVector3d w = origin_ - other.origin_;
  const double a = d1.dotProduct(d1), b = d1.dotProduct(d2), c = d2.dotProduct(d2);
  const double d = d1.dotProduct(w), e = d2.dotProduct(w);
  const double den = a * c - b * b;
  // The parallel test works to a tolerance; this exact check protects the divisions below.
  if (den == 0.0) return false;
  // s and t mark the closest points of the two infinite lines. For (0, 0, 0) along (2, 0, 0) and
  // (1, -1, 0) along (0, 2, 0), a and c are 4, b is 0, d is -2, e is 2 and den is 16, so both are
  // 8 / 16 = 0.5 and both points are (1, 0, 0).
  const double s = (b * e - c * d) / den;
  const double t = (a * e - b * d) / den;
  const AcGePoint3d onThis = origin_ + d1 * s;
  const AcGePoint3d onOther = other.origin_ + d2 * t;
  // Skew lines also have closest points, but with a gap between them; only a gap within tolerance
  // counts as a meeting.
  if (onThis.distanceTo(onOther) > tol.equalPoint()) return false;
  if (!isParamInBounds(s, tol) || !other.isParamInBounds(t, tol)) return false;
  point = onThis;
  return true;
}

bool AcGeLinearEnt3d::intersectWith(const AcGePlane& plane, AcGePoint3d& point, const AcGeTol& tol) const {
  if (isDegenerate(tol) || isParallelTo(plane, tol)) return false;
  const double dn = vector_.dotProduct(plane.normal());
  if (dn == 0.0) return false;
  // The signed distance changes by dn per unit of parameter, and this is where it reaches zero.
  // From 3 above the plane z = 0 with normal (0, 0, 1), along (0, 0, -2), it is -3 / -2 = 1.5: a
  // hit for a line, but past the end of a segment.
  const double param = -plane.signedDistanceTo(origin_) / dn;
  if (!isParamInBounds(param, tol)) return false;
  // The output point is written only on success; the earlier returns leave it as it was.
  point = evalPoint(param);
  return true;
}
