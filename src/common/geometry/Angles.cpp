// The angle constants, computed once when the library is loaded. The multipliers are the
// stored values of 241/360, 601/360, 61/360 and 421/360.
#include "common/geometry/Angles.h"

#include <cmath>
#include <limits>

#include "ge/AcGeVector3d.h"

namespace rebar {

const double kPi = AcGeVector3d::kXAxis.angleTo(-AcGeVector3d::kXAxis);
const double TextFlipAngle = 0.6694444444444444 * kPi;
const double TextFlipAngleEnd = 1.6694444444444445 * kPi;
const double TextFlipAngleShifted = 0.16944444444444445 * kPi;
const double TextFlipAngleShiftedEnd = 1.1694444444444445 * kPi;

double FoldedAngle(double angle, double fullTurn) {
  if (!std::isfinite(angle) || !(fullTurn > 0.0)) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(angle) > 1024.0 * fullTurn) angle = std::fmod(angle, fullTurn);
  while (angle > fullTurn) angle -= fullTurn;
  while (angle < 0.0) angle += fullTurn;
  return angle;
}

}  // namespace rebar
