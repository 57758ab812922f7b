// A parameter interval of a curve: bounded or unbounded at either end, with its own
// tolerance (1e-12 unless given) for containment and equality.
#pragma once

class AcGeInterval {
 public:
  static constexpr double kDefaultTolerance = 1e-12;

  // The unbounded interval.
  explicit AcGeInterval(double tol = kDefaultTolerance) : tol_(tol) {}
  AcGeInterval(double lower, double upper, double tol = kDefaultTolerance);
  // Bounded on one side only: above when boundedBelow is false.
  AcGeInterval(bool boundedBelow, double bound, double tol = kDefaultTolerance);

  AcGeInterval& set(double lower, double upper);
  AcGeInterval& set(bool boundedBelow, double bound);
  AcGeInterval& set();  // unbounded
  AcGeInterval& setLower(double lower);
  AcGeInterval& setUpper(double upper);
  AcGeInterval& setTolerance(double tol) { tol_ = tol; return *this; }

  double lowerBound() const { return lower_; }
  double upperBound() const { return upper_; }
  void getBounds(double& lower, double& upper) const { lower = lower_; upper = upper_; }
  double tolerance() const { return tol_; }
  bool isBoundedBelow() const { return boundedBelow_; }
  bool isBoundedAbove() const { return boundedAbove_; }
  bool isBounded() const { return boundedBelow_ && boundedAbove_; }
  bool isUnBounded() const { return !boundedBelow_ && !boundedAbove_; }
  // upper - lower for a bounded interval, -1 otherwise.
  double length() const { return isBounded() ? upper_ - lower_ : -1.0; }
  double element() const { return 0.5 * (lower_ + upper_); }
  // Within the bounds, widened by the interval's tolerance.
  bool contains(double value) const;
  bool isEqualTo(const AcGeInterval& other) const;

 private:
  double lower_ = 0.0;
  double upper_ = 0.0;
  bool boundedBelow_ = false;
  bool boundedAbove_ = false;
  double tol_ = kDefaultTolerance;
};
