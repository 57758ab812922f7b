// Lines and segments in the plane.
#include "ge/AcGeLinearEnt2d.h"

#include <cmath>

#include "ge/AcGeLine2d.h"

// Does the shared geometry of lines and segments by working in the parameter along the vector. A
// point is projected to a parameter, which is then clamped or checked against the range that the
// derived class reports through getInterval. That one virtual call is what separates a segment
// from an infinite line here.
void AcGeLinearEnt2d::getLine(AcGeLine2d& line) const { line.set(origin_, vector_); }

double AcGeLinearEnt2d::paramOf(const AcGePoint2d& point, const AcGeTol&) const {
  const double vv = vector_.lengthSqrd();
  if (vv == 0.0) return 0.0;
  // Projects onto the vector in units of its length: from (0, 0) along (4, 0), the point (2, 3)
  // gives 8 / 16 = 0.5.
  return (point - origin_).dotProduct(vector_) / vv;
}

double AcGeLinearEnt2d::clampParam(double param) const {
  AcGeInterval interval;
  getInterval(interval);
  if (interval.isBoundedBelow() && param < interval.lowerBound()) return interval.lowerBound();
  if (interval.isBoundedAbove() && param > interval.upperBound()) return interval.upperBound();
  return param;
}

bool AcGeLinearEnt2d::isParamInBounds(double param, const AcGeTol& tol) const {
  AcGeInterval interval;
  getInterval(interval);
  const double len = vector_.length();
  // Turns the distance tolerance into parameter units: a tolerance of 0.001 on a vector of length
  // 10 allows 0.0001 past either bound.
  const double slack = len > 0.0 ? tol.equalPoint() / len : 0.0;
  if (interval.isBoundedBelow() && param < interval.lowerBound() - slack) return false;
  if (interval.isBoundedAbove() && param > interval.upperBound() + slack) return false;
  return true;
}

AcGePoint2d AcGeLinearEnt2d::closestPointTo(const AcGePoint2d& point, const AcGeTol& tol) const {
  return evalPoint(clampParam(paramOf(point, tol)));
}

double AcGeLinearEnt2d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam) * vector_.length();
}

bool AcGeLinearEnt2d::isOn(const AcGePoint2d& point, const AcGeTol& tol) const {
  // With no usable direction, the entity counts as its origin alone.
  if (isDegenerate(tol)) return point.isEqualTo(origin_, tol);
  const double param = paramOf(point, tol);
  if (!isParamInBounds(param, tol)) return false;
  return point.distanceTo(origin_ + vector_ * param) <= tol.equalPoint();
}

bool AcGeLinearEnt2d::isParallelTo(const AcGeLinearEnt2d& other, const AcGeTol& tol) const {
  return vector_.isParallelTo(other.vector_, tol);
}

bool AcGeLinearEnt2d::isPerpendicularTo(const AcGeLinearEnt2d& other, const AcGeTol& tol) const {
  return vector_.isPerpendicularTo(other.vector_, tol);
}

bool AcGeLinearEnt2d::isColinearTo(const AcGeLinearEnt2d& other, const AcGeTol& tol) const {
  if (!isParallelTo(other, tol)) return false;
  AcGeLine2d line;
  // Tests against the infinite line, so segments with a gap between them can still be colinear.
  getLine(line);
  return line.isOn(other.origin_, tol);
}

bool AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& other, AcGePoint2d& point, const AcGeTol& tol) const {
  if (isDegenerate(tol) || other.isDegenerate(tol) || isParallelTo(other, tol)) return false;
  const double den = vector_.crossProduct(other.vector_);
  // The parallel test works to a tolerance; this exact check protects the divisions below.
  if (den == 0.0) return false;
  const AcGeVector2d w = other.origin_ - origin_;
  // Crossing origin + s * vector = other origin + t * other vector with either vector removes the
  // other unknown. For (0, 0) along (2, 0) and (1, -1) along (0, 2), den is 4 and s and t are both
  // 2 / 4 = 0.5, which gives (1, 0).
  const double s = w.crossProduct(other.vector_) / den;
  const double t = w.crossProduct(vector_) / den;
  if (!isParamInBounds(s, tol) || !other.isParamInBounds(t, tol)) return false;
  point = evalPoint(s);
  return true;
}
