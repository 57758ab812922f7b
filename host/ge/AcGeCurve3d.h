// Base of the 3-D curves: evaluation by parameter, the parameter of a point, closest points,
// lengths and evenly spaced samples. Answers depend only on the tolerance passed.
#pragma once
#include "ge/AcGeEntity3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGePlane;

class AcGeCurve3d : public AcGeEntity3d {
 public:
  bool isKindOf(AcGe::EntityId kind) const override {
    return kind == AcGe::kCurve3d || AcGeEntity3d::isKindOf(kind);
  }
  virtual AcGePoint3d evalPoint(double param) const = 0;
  // The point and its first numDeriv derivatives (at most 2) appended to derivatives.
  virtual AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivatives) const = 0;
  // The parameter of the curve point nearest to the given one (within the natural range).
  virtual double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual void getInterval(AcGeInterval& interval) const = 0;
  double distanceTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const {
    return point.distanceTo(closestPointTo(point, tol));
  }
  // The curve's length between two parameters (a bounded curve's only).
  virtual double length(double fromParam, double toParam, double tol = 1e-12) const = 0;
  // numSample points at evenly spaced parameters from the start to the end of the interval,
  // both included; nothing for an unbounded or degenerate curve or fewer than two samples.
  virtual void getSamplePoints(int numSample, AcGePoint3dArray& points) const;
  bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override = 0;
  bool isOn(const AcGePoint3d& point, double& param, const AcGeTol& tol = AcGeContext::gTol) const;
  bool hasStartPoint(AcGePoint3d& point) const;
  bool hasEndPoint(AcGePoint3d& point) const;
  virtual bool isDegenerate(const AcGeTol& tol = AcGeContext::gTol) const = 0;
};
