// Base of lines, rays and segments in 3-D: a point and a direction vector; the parameter t
// gives point + t * vector (for a segment 0 at its start and 1 at its end).
#pragma once
#include "ge/AcGeCurve3d.h"

class AcGeLine3d;
class AcGePlane;

class AcGeLinearEnt3d : public AcGeCurve3d {
 public:
  bool isKindOf(AcGe::EntityId kind) const override {
    return kind == AcGe::kLinearEnt3d || AcGeCurve3d::isKindOf(kind);
  }
  const AcGePoint3d& pointOnLine() const { return origin_; }
  // The unit direction.
  AcGeVector3d direction() const { return vector_.normal(); }
  // The direction vector as set (a segment's end minus its start).
  const AcGeVector3d& vector() const { return vector_; }
  // The infinite line that carries this entity.
  void getLine(AcGeLine3d& line) const;
  // The plane through point perpendicular to this entity.
  void getPerpPlane(const AcGePoint3d& point, AcGePlane& plane) const;

  AcGePoint3d evalPoint(double param) const override { return origin_ + vector_ * param; }
  AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivatives) const override;
  // The parameter of the foot of the perpendicular from point (not limited to the bounds).
  double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  // The closest point of this entity to another linear entity; pointOnOther receives its partner.
  AcGePoint3d closestPointTo(const AcGeLinearEnt3d& other, AcGePoint3d& pointOnOther,
                             const AcGeTol& tol = AcGeContext::gTol) const;
  double length(double fromParam, double toParam, double tol = 1e-12) const override;
  bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  bool isDegenerate(const AcGeTol& tol = AcGeContext::gTol) const override { return vector_.isZeroLength(tol); }
  AcGeLinearEnt3d& transformBy(const AcGeMatrix3d& matrix) override;

  bool isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  // Parallel and on the same infinite line.
  bool isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;

  // The point where two non-parallel entities meet (closest points within tol.equalPoint(),
  // inside both entities' bounds); the point lies on this entity.
  bool intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;
  // The point where the entity crosses the plane; false when parallel or out of bounds.
  bool intersectWith(const AcGePlane& plane, AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;

  // Whether a parameter lies within the bounds, widened by tol.equalPoint() along the entity.
  bool isParamInBounds(double param, const AcGeTol& tol = AcGeContext::gTol) const;

 protected:
  AcGeLinearEnt3d() = default;
  AcGeLinearEnt3d(const AcGePoint3d& origin, const AcGeVector3d& vector) : origin_(origin), vector_(vector) {}
  // The parameter clamped into the bounds.
  double clampParam(double param) const;

  AcGePoint3d origin_;
  AcGeVector3d vector_{1.0, 0.0, 0.0};
};
