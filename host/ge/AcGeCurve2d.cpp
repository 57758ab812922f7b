// Shared behaviour of the 2-D curves.
#include "ge/AcGeCurve2d.h"

// Evaluates a bounded, non-degenerate curve at equal parameter steps and appends the points after
// whatever the array holds; the last sample takes the upper bound itself, so rounding cannot miss
// it.
void AcGeCurve2d::getSamplePoints(int numSample, AcGePoint2dArray& points) const {
  AcGeInterval interval;
  getInterval(interval);
  if (numSample < 2 || !interval.isBounded() || isDegenerate()) return;
  const double lower = interval.lowerBound();
  const double upper = interval.upperBound();
  for (int i = 0; i < numSample; ++i) {
    const double param = i == numSample - 1 ? upper : lower + (upper - lower) * i / (numSample - 1);
    points.append(evalPoint(param));
  }
}
