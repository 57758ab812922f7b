// Small numeric helpers shared by the geometry sources (not part of the public interface).
#pragma once
#include <cmath>

namespace ge_detail {

// pi as the library itself computes it: the angle from +X to -X (atan2(0, -1)).
inline const double kPi = std::atan2(0.0, -1.0);
inline const double kTwoPi = 2.0 * kPi;
inline const double kHalfPi = 0.5 * kPi;

// Brings an angle into [0, 2pi).
inline double normalizeAngle(double angle) {
  double a = std::fmod(angle, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  if (a >= kTwoPi) a = 0.0;
  return a;
}

}  // namespace ge_detail
