// Circular arcs and full circles in 3-D: centre, unit normal, unit reference vector in the
// plane, radius and the start and end angles measured from the reference vector about the
// normal (the parameter is that angle). Intersections with lines, planes and other arcs,
// tangents, closest points, the arc tangent to three linear curves and the projection of an
// arc onto a plane along a direction.
#pragma once
#include "ge/AcGeCurve3d.h"
#include "ge/AcGeLine3d.h"

class AcGeLinearEnt3d;
class AcGePlane;

class AcGeCircArc3d : public AcGeCurve3d {
 public:
  // The unit circle in the XY plane.
  AcGeCircArc3d();
  // A full circle; its reference vector is normal.perpVector().
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec, double radius,
                double startAngle, double endAngle);
  // The arc from startPoint through pnt to endPoint (degenerate, radius 0, for collinear points).
  AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);

  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                     double radius, double startAngle, double endAngle);
  AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);
  // As above; error is kOk, or kEqualArg1Arg2 / kEqualArg1Arg3 / kEqualArg2Arg3 /
  // kLinearlyDependentArg1Arg2Arg3, and then the arc is left unchanged.
  AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint,
                     AcGe::ErrorCondition& error);
  // The arc tangent to three coplanar linear curves (lines, rays, segments), from the tangent
  // point on the first through the one on the second to the one on the third. Of the circles
  // tangent to the three carrying lines, those whose tangent points lie on the curves (bounds
  // included) qualify, and the smallest of them is taken. param1..3 are the tangent points'
  // parameters on the curves. On failure the arc is unchanged and success is false.
  AcGeCircArc3d& set(const AcGeCurve3d& curve1, const AcGeCurve3d& curve2, const AcGeCurve3d& curve3,
                     double& param1, double& param2, double& param3, bool& success);

  AcGe::EntityId type() const override { return AcGe::kCircArc3d; }
  AcGeEntity3d* copy() const override { return new AcGeCircArc3d(*this); }
  AcGeCircArc3d& transformBy(const AcGeMatrix3d& matrix) override;

  const AcGePoint3d& center() const { return center_; }
  double radius() const { return radius_; }
  const AcGeVector3d& normal() const { return normal_; }
  const AcGeVector3d& refVec() const { return refVec_; }
  double startAng() const { return startAng_; }
  double endAng() const { return endAng_; }
  AcGePoint3d startPoint() const { return evalPoint(startAng_); }
  AcGePoint3d endPoint() const { return evalPoint(endAng_); }
  // True when the arc spans a whole turn (within 1e-12).
  bool isClosed() const;
  AcGePlane getPlane() const;
  AcGeCircArc3d& setCenter(const AcGePoint3d& center);
  AcGeCircArc3d& setRadius(double radius);
  AcGeCircArc3d& setAngles(double startAngle, double endAngle);
  AcGeCircArc3d& setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec);

  AcGePoint3d evalPoint(double param) const override;
  AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivatives) const override;
  // The angle of the point's projection, within [startAng, startAng + 2pi); beyond the end it
  // is taken below the start when it lies nearer to the start.
  double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  // The nearest arc point; the start point for a point on the axis.
  AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  void getInterval(AcGeInterval& interval) const override { interval.set(startAng_, endAng_); }
  double length(double fromParam, double toParam, double tol = 1e-12) const override;
  bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve3d::isOn;
  bool isDegenerate(const AcGeTol& tol = AcGeContext::gTol) const override { return radius_ <= tol.equalPoint(); }

  // The tangent line at a point on the arc (through that point, along increasing parameter);
  // false when the point is not on the arc within tol.
  bool tangent(const AcGePoint3d& point, AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

  // Intersections; numInt is 0, 1 or 2. With a linear entity the points come in the order of
  // the entity's parameter.
  bool intersectWith(const AcGeLinearEnt3d& linear, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  bool intersectWith(const AcGeCircArc3d& arc, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  bool intersectWith(const AcGePlane& plane, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;

  // The arc projected onto the plane along a direction: a new AcGeEllipArc3d (on its principal
  // axes, its angles re-based so that the same points keep their parameters), or a
  // AcGeLineSeg3d when the direction lies in the arc's plane; null when the direction is parallel
  // to the target plane. The caller deletes the result.
  AcGeEntity3d* project(const AcGePlane& plane, const AcGeVector3d& projectDirection,
                        const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeEntity3d* orthoProject(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;

 private:
  AcGeVector3d perpVec() const { return normal_.crossProduct(refVec_); }
  // The angle of a direction in the arc's plane from refVec about the normal, in [0, 2pi).
  double angleOfDirection(const AcGeVector3d& direction) const;

  AcGePoint3d center_;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d refVec_{1.0, 0.0, 0.0};
  double radius_ = 1.0;
  double startAng_ = 0.0;
  double endAng_;
};
