// Shared behaviour of the 3-D curves.
#include "ge/AcGeCurve3d.h"

// Builds sampling, the isOn overload that also gives the parameter, and the end-point queries on
// the virtual getInterval, evalPoint, isOn and paramOf of the concrete curve; the output arguments
// are written only when the answer is true.
void AcGeCurve3d::getSamplePoints(int numSample, AcGePoint3dArray& points) const {
  AcGeInterval interval;
  getInterval(interval);
  // Rejecting fewer than two samples also keeps the divisor numSample - 1 below from being zero.
  if (numSample < 2 || !interval.isBounded() || isDegenerate()) return;
  const double lower = interval.lowerBound();
  const double upper = interval.upperBound();
  for (int i = 0; i < numSample; ++i) {
    // The last sample is the end parameter exactly.
    const double param = i == numSample - 1 ? upper : lower + (upper - lower) * i / (numSample - 1);
    points.append(evalPoint(param));
  }
}

bool AcGeCurve3d::isOn(const AcGePoint3d& point, double& param, const AcGeTol& tol) const {
  if (!isOn(point, tol)) return false;
  param = paramOf(point, tol);
  return true;
}

bool AcGeCurve3d::hasStartPoint(AcGePoint3d& point) const {
  AcGeInterval interval;
  getInterval(interval);
  if (!interval.isBoundedBelow()) return false;
  point = evalPoint(interval.lowerBound());
  return true;
}

bool AcGeCurve3d::hasEndPoint(AcGePoint3d& point) const {
  AcGeInterval interval;
  getInterval(interval);
  if (!interval.isBoundedAbove()) return false;
  point = evalPoint(interval.upperBound());
  return true;
}
