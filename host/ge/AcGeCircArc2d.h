// Circular arcs in the plane: centre, radius, a unit reference vector and start and end
// angles measured from it, counter-clockwise or (isClockWise) clockwise. Built from three
// points or from two points and a bulge.
#pragma once
#include "ge/AcGeCurve2d.h"
#include "ge/AcGeLine2d.h"

class AcGeCircArc2d : public AcGeCurve2d {
 public:
  // The unit circle.
  AcGeCircArc2d();
  AcGeCircArc2d(const AcGePoint2d& center, double radius);
  AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  // The arc from startPoint through pnt to endPoint (degenerate, radius 0, for collinear points).
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& pnt, const AcGePoint2d& endPoint);
  // From start to end with a bulge: with bulgeFlag false the bulge is tan(sweep / 4), with
  // bulgeFlag true it is the arc's height over the chord; positive runs counter-clockwise.
  // A zero bulge or equal end points give a degenerate arc (radius 0).
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge, bool bulgeFlag);

  AcGeCircArc2d& set(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                     const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& pnt, const AcGePoint2d& endPoint);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge, bool bulgeFlag);

  AcGe::EntityId type() const override { return AcGe::kCircArc2d; }
  AcGeEntity2d* copy() const override { return new AcGeCircArc2d(*this); }

  const AcGePoint2d& center() const { return center_; }
  double radius() const { return radius_; }
  double startAng() const { return startAng_; }
  double endAng() const { return endAng_; }
  bool isClockWise() const { return clockWise_; }
  const AcGeVector2d& refVec() const { return refVec_; }
  AcGePoint2d startPoint() const { return evalPoint(startAng_); }
  AcGePoint2d endPoint() const { return evalPoint(endAng_); }

  AcGePoint2d evalPoint(double param) const override;
  AcGePoint2d evalPoint(double param, AcGeVector2d& firstDerivative) const override;
  double paramOf(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint2d closestPointTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  void getInterval(AcGeInterval& interval) const override { interval.set(startAng_, endAng_); }
  double length(double fromParam, double toParam, double tol = 1e-12) const override;
  bool isOn(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  bool isDegenerate(const AcGeTol& tol = AcGeContext::gTol) const override { return radius_ <= tol.equalPoint(); }

  // The tangent line at a point on the arc, along the arc's direction of travel; false when
  // the point is not on the arc.
  bool tangent(const AcGePoint2d& point, AcGeLine2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  // Points in the order of the linear entity's parameter.
  bool intersectWith(const AcGeLinearEnt2d& linear, int& numInt, AcGePoint2d& p1, AcGePoint2d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  bool intersectWith(const AcGeCircArc2d& arc, int& numInt, AcGePoint2d& p1, AcGePoint2d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;

 private:
  double sense() const { return clockWise_ ? -1.0 : 1.0; }
  AcGeVector2d perpVec() const { return refVec_.perpVector() * sense(); }

  AcGePoint2d center_;
  double radius_ = 1.0;
  double startAng_ = 0.0;
  double endAng_;
  AcGeVector2d refVec_{1.0, 0.0};
  bool clockWise_ = false;
};
