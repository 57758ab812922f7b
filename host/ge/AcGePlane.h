// Unbounded planes: an origin, a unit normal and two unit axes in the plane (u, v, normal
// right-handed). Distances, closest points, parallel tests and intersections with planes and
// linear entities.
#pragma once
#include "ge/AcGeEntity3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGeLine3d;
class AcGeLinearEnt3d;

class AcGePlane : public AcGeEntity3d {
 public:
  static const AcGePlane kXYPlane;
  static const AcGePlane kYZPlane;
  static const AcGePlane kZXPlane;

  // The XY plane through the origin.
  AcGePlane();
  // Through origin with the given normal; its axes follow the arbitrary-axis rule.
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
  // Three points: a point on the first axis, the origin, a point on the second axis.
  AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& origin, const AcGePoint3d& pntV);
  // Origin and two vectors in the plane: u becomes the first axis, the normal is u x v.
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  // The plane a x + b y + c z + d = 0.
  AcGePlane(double a, double b, double c, double d);

  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane& set(const AcGePoint3d& pntU, const AcGePoint3d& origin, const AcGePoint3d& pntV);
  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  AcGePlane& set(double a, double b, double c, double d);

  AcGe::EntityId type() const override { return AcGe::kPlane; }
  bool isKindOf(AcGe::EntityId kind) const override;
  AcGeEntity3d* copy() const override { return new AcGePlane(*this); }
  AcGePlane& transformBy(const AcGeMatrix3d& matrix) override;
  bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;

  const AcGeVector3d& normal() const { return normal_; }
  const AcGePoint3d& pointOnPlane() const { return origin_; }
  // The origin and the two unit axes; u x v is the normal.
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const;
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  // True when the normal has zero length (the defining points or vectors were dependent).
  bool isDegenerate() const { return normal_.lengthSqrd() == 0.0; }
  AcGePlane& reverseNormal();

  // Positive on the side the normal points to.
  double signedDistanceTo(const AcGePoint3d& point) const;
  double distanceTo(const AcGePoint3d& point) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& point) const;
  AcGePoint3d evalPoint(const AcGePoint2d& param) const { return origin_ + u_ * param.x + v_ * param.y; }
  AcGePoint2d paramOf(const AcGePoint3d& point) const;

  bool isParallelTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeLinearEnt3d& linear, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeLinearEnt3d& linear, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCoplanarTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;

  // The line where two non-parallel planes meet.
  bool intersectWith(const AcGePlane& plane, AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  // The point where a line, ray or segment meets the plane (bounded entities within their bounds).
  bool intersectWith(const AcGeLinearEnt3d& linear, AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;

 private:
  void setFrame(const AcGePoint3d& origin, const AcGeVector3d& uDirection, const AcGeVector3d& normal);

  AcGePoint3d origin_;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d u_{1.0, 0.0, 0.0};
  AcGeVector3d v_{0.0, 1.0, 0.0};
};
