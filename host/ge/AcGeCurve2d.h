// Base of the 2-D curves: evaluation by parameter, the parameter of a point, closest points,
// distances, lengths and evenly spaced samples.
#pragma once
#include "ge/AcGeEntity2d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"

class AcGeCurve2d : public AcGeEntity2d {
 public:
  bool isKindOf(AcGe::EntityId kind) const override {
    return kind == AcGe::kCurve2d || AcGeEntity2d::isKindOf(kind);
  }
  virtual AcGePoint2d evalPoint(double param) const = 0;
  // The point and its first derivative.
  virtual AcGePoint2d evalPoint(double param, AcGeVector2d& firstDerivative) const = 0;
  virtual double paramOf(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual AcGePoint2d closestPointTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual void getInterval(AcGeInterval& interval) const = 0;
  virtual double length(double fromParam, double toParam, double tol = 1e-12) const = 0;
  virtual bool isDegenerate(const AcGeTol& tol = AcGeContext::gTol) const = 0;
  double distanceTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const {
    return point.distanceTo(closestPointTo(point, tol));
  }
  // numSample points at evenly spaced parameters over the interval, both ends included;
  // nothing for an unbounded or degenerate curve or fewer than two samples.
  virtual void getSamplePoints(int numSample, AcGePoint2dArray& points) const;
};
