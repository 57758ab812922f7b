// Tolerances of the geometry library: one for comparing points (a distance) and one for
// vectors (see README: a length for equality, a sine or cosine for direction tests), and the
// process-wide default that every call without an explicit tolerance uses.
#pragma once

class AcGeTol {
 public:
  constexpr AcGeTol() = default;
  constexpr AcGeTol(double equalPointTol, double equalVectorTol) : equalPoint_(equalPointTol), equalVector_(equalVectorTol) {}
  double equalPoint() const { return equalPoint_; }
  double equalVector() const { return equalVector_; }
  void setEqualPoint(double value) { equalPoint_ = value; }
  void setEqualVector(double value) { equalVector_ = value; }

 private:
  double equalPoint_ = 1e-10;
  double equalVector_ = 1e-10;
};

// The process-wide context of the library. gTol is settable; it starts at 1e-10 for both.
struct AcGeContext {
  static AcGeTol gTol;
};
