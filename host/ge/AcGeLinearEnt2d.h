// Lines and segments in the plane: a point and a direction vector; the parameter t gives
// point + t * vector (a segment runs from 0 at its start to 1 at its end).
#pragma once
#include "ge/AcGeCurve2d.h"

class AcGeLine2d;

class AcGeLinearEnt2d : public AcGeCurve2d {
 public:
  bool isKindOf(AcGe::EntityId kind) const override {
    return kind == AcGe::kLinearEnt2d || AcGeCurve2d::isKindOf(kind);
  }
  const AcGePoint2d& pointOnLine() const { return origin_; }
  AcGeVector2d direction() const { return vector_.normal(); }
  const AcGeVector2d& vector() const { return vector_; }
  void getLine(AcGeLine2d& line) const;

  AcGePoint2d evalPoint(double param) const override { return origin_ + vector_ * param; }
  AcGePoint2d evalPoint(double param, AcGeVector2d& firstDerivative) const override {
    firstDerivative = vector_;
    return evalPoint(param);
  }
  double paramOf(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint2d closestPointTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = 1e-12) const override;
  bool isOn(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  bool isDegenerate(const AcGeTol& tol = AcGeContext::gTol) const override { return vector_.isZeroLength(tol); }

  bool isParallelTo(const AcGeLinearEnt2d& other, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeLinearEnt2d& other, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isColinearTo(const AcGeLinearEnt2d& other, const AcGeTol& tol = AcGeContext::gTol) const;
  // The point where two non-parallel entities meet inside both entities' bounds.
  bool intersectWith(const AcGeLinearEnt2d& other, AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParamInBounds(double param, const AcGeTol& tol = AcGeContext::gTol) const;

 protected:
  AcGeLinearEnt2d() = default;
  AcGeLinearEnt2d(const AcGePoint2d& origin, const AcGeVector2d& vector) : origin_(origin), vector_(vector) {}
  double clampParam(double param) const;

  AcGePoint2d origin_;
  AcGeVector2d vector_{1.0, 0.0};
};
