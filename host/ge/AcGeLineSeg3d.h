// A line segment in 3-D: parameter 0 at its start, 1 at its end.
#pragma once
#include "ge/AcGeLinearEnt3d.h"

// Stores the end point beside the base's start and vector, and the three must change together. The
// interval 0 to 1 makes the base's projections and intersections stop at the ends.
class AcGeLineSeg3d : public AcGeLinearEnt3d {
 public:
  // From the origin to (1, 0, 0).
  AcGeLineSeg3d() = default;
  AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : AcGeLinearEnt3d(start, end - start), end_(end) {}
  AcGeLineSeg3d(const AcGePoint3d& start, const AcGeVector3d& vector)
      : AcGeLinearEnt3d(start, vector), end_(start + vector) {}
  AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end) {
    origin_ = start;
    vector_ = end - start;
    end_ = end;
    return *this;
  }
  // Goes through the end point, so the stored vector is worked out again from the two ends and may
  // differ from the given one by rounding; the constructor keeps it as given.
  AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGeVector3d& vector) { return set(start, start + vector); }

  AcGe::EntityId type() const override { return AcGe::kLineSeg3d; }
  AcGeEntity3d* copy() const override { return new AcGeLineSeg3d(*this); }
  void getInterval(AcGeInterval& interval) const override { interval.set(0.0, 1.0); }
  // The base version moves only the start and the vector, which would leave end_ behind.
  AcGeLineSeg3d& transformBy(const AcGeMatrix3d& matrix) override;
  // The end points exactly as given (not recomputed from the vector).
  AcGePoint3d evalPoint(double param) const override { return param == 1.0 ? end_ : origin_ + vector_ * param; }
  using AcGeLinearEnt3d::evalPoint;

  const AcGePoint3d& startPoint() const { return origin_; }
  const AcGePoint3d& endPoint() const { return end_; }
  AcGePoint3d midPoint() const { return origin_ + vector_ * 0.5; }
  double length() const { return vector_.length(); }
  using AcGeLinearEnt3d::length;

 private:
  AcGePoint3d end_{1.0, 0.0, 0.0};
};
