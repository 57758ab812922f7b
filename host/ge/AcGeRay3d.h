// A half line in 3-D: from its point along its vector (parameters 0 and up).
#pragma once
#include "ge/AcGeLinearEnt3d.h"

// Adds to AcGeLinearEnt3d only what makes it a ray: the type tag, a copy and an interval starting
// at 0. The two-point forms use point2 - point1 as the vector.
class AcGeRay3d : public AcGeLinearEnt3d {
 public:
  AcGeRay3d() = default;
  AcGeRay3d(const AcGePoint3d& point, const AcGeVector3d& vector) : AcGeLinearEnt3d(point, vector) {}
  AcGeRay3d(const AcGePoint3d& point1, const AcGePoint3d& point2) : AcGeLinearEnt3d(point1, point2 - point1) {}
  AcGeRay3d& set(const AcGePoint3d& point, const AcGeVector3d& vector) {
    origin_ = point;
    vector_ = vector;
    return *this;
  }
  AcGeRay3d& set(const AcGePoint3d& point1, const AcGePoint3d& point2) { return set(point1, point2 - point1); }

  AcGe::EntityId type() const override { return AcGe::kRay3d; }
  // The copy is allocated with new, so releasing it falls to the caller.
  AcGeEntity3d* copy() const override { return new AcGeRay3d(*this); }
  void getInterval(AcGeInterval& interval) const override { interval.set(true, 0.0); }
};
