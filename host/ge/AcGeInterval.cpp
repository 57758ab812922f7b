// Parameter intervals.
#include "ge/AcGeInterval.h"

#include <cmath>

// Keeps two bounds with a flag for each; a bound counts only while its flag is set. The
// constructors and the set overloads write both flags, setLower and setUpper just their own, and
// the two tests check the flag before the value.
AcGeInterval::AcGeInterval(double lower, double upper, double tol) : tol_(tol) { set(lower, upper); }

AcGeInterval::AcGeInterval(bool boundedBelow, double bound, double tol) : tol_(tol) { set(boundedBelow, bound); }

AcGeInterval& AcGeInterval::set(double lower, double upper) {
  // Reversed bounds are swapped: set(5, 2) stores 2 and 5.
  lower_ = lower < upper ? lower : upper;
  upper_ = lower < upper ? upper : lower;
  boundedBelow_ = boundedAbove_ = true;
  return *this;
}

AcGeInterval& AcGeInterval::set(bool boundedBelow, double bound) {
  boundedBelow_ = boundedBelow;
  boundedAbove_ = !boundedBelow;
  // Both fields take the bound, so the open side holds it too and means nothing without its flag.
  lower_ = upper_ = bound;
  return *this;
}

AcGeInterval& AcGeInterval::set() {
  boundedBelow_ = boundedAbove_ = false;
  lower_ = upper_ = 0.0;
  return *this;
}

AcGeInterval& AcGeInterval::setLower(double lower) {
  lower_ = lower;
  boundedBelow_ = true;
  return *this;
}

AcGeInterval& AcGeInterval::setUpper(double upper) {
  upper_ = upper;
  boundedAbove_ = true;
  return *this;
}

bool AcGeInterval::contains(double value) const {
  if (boundedBelow_ && value < lower_ - tol_) return false;
  if (boundedAbove_ && value > upper_ + tol_) return false;
  return true;
}

bool AcGeInterval::isEqualTo(const AcGeInterval& other) const {
  if (boundedBelow_ != other.boundedBelow_ || boundedAbove_ != other.boundedAbove_) return false;
  // Only this interval's tolerance is used, not the other's.
  if (boundedBelow_ && std::fabs(lower_ - other.lower_) > tol_) return false;
  if (boundedAbove_ && std::fabs(upper_ - other.upper_) > tol_) return false;
  return true;
}
