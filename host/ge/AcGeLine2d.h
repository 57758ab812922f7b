// The infinite line in the plane.
#pragma once
#include "ge/AcGeLinearEnt2d.h"

// Gives the base's point and vector an unbounded parameter range. Since getInterval reports no
// bounds, the base's clamping and bounds checks let every parameter through.
class AcGeLine2d : public AcGeLinearEnt2d {
 public:
  AcGeLine2d() = default;
  AcGeLine2d(const AcGePoint2d& point, const AcGeVector2d& vector) : AcGeLinearEnt2d(point, vector) {}
  // The vector is the full difference, so parameter 0 is point1 and 1 is point2.
  AcGeLine2d(const AcGePoint2d& point1, const AcGePoint2d& point2) : AcGeLinearEnt2d(point1, point2 - point1) {}
  AcGeLine2d& set(const AcGePoint2d& point, const AcGeVector2d& vector) {
    origin_ = point;
    vector_ = vector;
    return *this;
  }
  AcGeLine2d& set(const AcGePoint2d& point1, const AcGePoint2d& point2) { return set(point1, point2 - point1); }

  AcGe::EntityId type() const override { return AcGe::kLine2d; }
  AcGeEntity2d* copy() const override { return new AcGeLine2d(*this); }
  void getInterval(AcGeInterval& interval) const override { interval.set(); }
};
