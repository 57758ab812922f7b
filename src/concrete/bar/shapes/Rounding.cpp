// Rounding to steps. A step of (nearly) zero has no whole steps to round to, so the value
// passes through unchanged instead of dividing by it.
#include "concrete/bar/shapes/Rounding.h"

#include <cmath>

namespace {

constexpr double kZeroStep = 1e-6;

}  // namespace

bool IsNearlyEqual(double a, double b, double tolerance) { return tolerance > std::fabs(a - b); }

double RoundToStep(double value, double step, int mode) {
  if (IsNearlyEqual(step, 0.0, kZeroStep)) return value;
  const double steps = value / step;
  switch (static_cast<StepRounding>(mode)) {
    case StepRounding::kUp:
      return std::ceil(steps) * step;
    case StepRounding::kDown:
      return std::floor(steps) * step;
    case StepRounding::kNearest: {
      const double lower = std::floor(steps) * step;
      const double upper = std::ceil(steps) * step;
      return std::fabs(value - lower) <= std::fabs(upper - value) ? lower : upper;
    }
    case StepRounding::kUpPlusStep:
      return std::ceil((value + step) / step) * step;
    case StepRounding::kUpMinusStep:
      return std::ceil((value - step) / step) * step;
  }
  return value;
}

double SumDoubles(const AcGeDoubleArray& values) {
  double sum = 0.0;
  for (const double value : values) sum += value;
  return sum;
}
