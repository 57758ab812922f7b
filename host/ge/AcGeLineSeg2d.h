// A line segment in the plane: parameter 0 at its start, 1 at its end.
#pragma once
#include "ge/AcGeLinearEnt2d.h"

// Stores the end point beside the base's start and vector, so the three must change together, as
// they do in set. The interval 0 to 1 is what makes the base's clamping and bounds checks stop at
// the two ends.
class AcGeLineSeg2d : public AcGeLinearEnt2d {
 public:
  AcGeLineSeg2d() = default;
  AcGeLineSeg2d(const AcGePoint2d& start, const AcGePoint2d& end) : AcGeLinearEnt2d(start, end - start), end_(end) {}
  AcGeLineSeg2d& set(const AcGePoint2d& start, const AcGePoint2d& end) {
    origin_ = start;
    vector_ = end - start;
    end_ = end;
    return *this;
  }

  AcGe::EntityId type() const override { return AcGe::kLineSeg2d; }
  AcGeEntity2d* copy() const override { return new AcGeLineSeg2d(*this); }
  void getInterval(AcGeInterval& interval) const override { interval.set(0.0, 1.0); }
  // Start plus vector can round away from the given end, so exactly 1 returns the stored point.
  AcGePoint2d evalPoint(double param) const override { return param == 1.0 ? end_ : origin_ + vector_ * param; }
  using AcGeLinearEnt2d::evalPoint;

  const AcGePoint2d& startPoint() const { return origin_; }
  const AcGePoint2d& endPoint() const { return end_; }
  AcGePoint2d midPoint() const { return origin_ + vector_ * 0.5; }
  double length() const { return vector_.length(); }
  using AcGeLinearEnt2d::length;

 private:
  AcGePoint2d end_{1.0, 0.0};
};
