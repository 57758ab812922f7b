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

// An arc's angles with the end raised by whole turns until it is no less than the start. Angles
// further than 1024 turns from 0 are first brought within a turn in one exact step (fmod), so the
// turn-by-turn loop never runs long: on an end far below the start it would run for ages, and
// beside an angle of 1e300 it would never end (x + 2pi == x). Nearer angles are taken as given,
// so that an arc within a few turns keeps the digits the turn-by-turn loop gives.
inline void raiseEndToStart(double& startAngle, double& endAngle) {
  const double beyond = 1024.0 * kTwoPi;
  if (std::fabs(startAngle) > beyond || std::fabs(endAngle) > beyond || startAngle - endAngle > beyond) {
    startAngle = std::fmod(startAngle, kTwoPi);
    endAngle = std::fmod(endAngle, kTwoPi);
  }
  while (endAngle < startAngle) endAngle += kTwoPi;
}

}  // namespace ge_detail
