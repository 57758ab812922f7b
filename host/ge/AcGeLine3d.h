// The infinite line in 3-D.
#pragma once
#include "ge/AcGeLinearEnt3d.h"

// Gives the base's point and vector an unbounded parameter range, so its clamping and bounds
// checks let every parameter through.
class AcGeLine3d : public AcGeLinearEnt3d {
 public:
  // The axes are defined in AcGeLinearEnt3d.cpp, so static initialisers in other source files must
  // not count on them being built already.
  static const AcGeLine3d kXAxis;
  static const AcGeLine3d kYAxis;
  static const AcGeLine3d kZAxis;

  // The X axis.
  AcGeLine3d() = default;
  AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& vector) : AcGeLinearEnt3d(point, vector) {}
  AcGeLine3d(const AcGePoint3d& point1, const AcGePoint3d& point2) : AcGeLinearEnt3d(point1, point2 - point1) {}
  AcGeLine3d& set(const AcGePoint3d& point, const AcGeVector3d& vector) {
    origin_ = point;
    vector_ = vector;
    return *this;
  }
  AcGeLine3d& set(const AcGePoint3d& point1, const AcGePoint3d& point2) { return set(point1, point2 - point1); }

  AcGe::EntityId type() const override { return AcGe::kLine3d; }
  AcGeEntity3d* copy() const override { return new AcGeLine3d(*this); }
  void getInterval(AcGeInterval& interval) const override { interval.set(); }
};
