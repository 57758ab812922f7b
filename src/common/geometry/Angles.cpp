// The angle constants, computed once when the library is loaded. The multipliers are the
// stored values of 241/360, 601/360, 61/360 and 421/360.
#include "common/geometry/Angles.h"

#include <cmath>

namespace rebar {

namespace {
// The angle between +X and -X as atan2(|x × -x|, x · -x): exactly the double nearest pi.
double angleFromXAxisToItsNegation() { return std::atan2(0.0, -1.0); }
}  // namespace

const double kPi = angleFromXAxisToItsNegation();
const double TextFlipAngle = 0.6694444444444444 * kPi;
const double TextFlipAngleEnd = 1.6694444444444445 * kPi;
const double TextFlipAngleShifted = 0.16944444444444445 * kPi;
const double TextFlipAngleShiftedEnd = 1.1694444444444445 * kPi;

}  // namespace rebar
