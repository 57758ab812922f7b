// Elliptical arcs and full ellipses in 3-D: centre, unit major and minor axes, their radii and
// start and end angles; the parameter t gives centre + majorRadius cos t major + minorRadius
// sin t minor. Closest points and intersections with lines, planes, arcs and ellipses.
#pragma once
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCurve3d.h"

class AcGeLinearEnt3d;
class AcGePlane;

class AcGeEllipArc3d : public AcGeCurve3d {
 public:
  // The unit circle in the XY plane as an ellipse.
  AcGeEllipArc3d();
  // The ellipse of the same shape as a circular arc.
  explicit AcGeEllipArc3d(const AcGeCircArc3d& arc);
  AcGeEllipArc3d(const AcGePoint3d& center, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                 double majorRadius, double minorRadius);
  AcGeEllipArc3d(const AcGePoint3d& center, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle, double endAngle);

  AcGeEllipArc3d& set(const AcGePoint3d& center, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAngle, double endAngle);
  AcGeEllipArc3d& set(const AcGeCircArc3d& arc);
  // From two conjugate semi-diameters (c + u cos t + v sin t), turned into principal axes; the
  // angles keep describing the same points.
  AcGeEllipArc3d& setFromConjugate(const AcGePoint3d& center, const AcGeVector3d& u, const AcGeVector3d& v,
                                   double startAngle, double endAngle);
  AcGeEllipArc3d& setAngles(double startAngle, double endAngle);

  AcGe::EntityId type() const override { return AcGe::kEllipArc3d; }
  AcGeEntity3d* copy() const override { return new AcGeEllipArc3d(*this); }
  AcGeEllipArc3d& transformBy(const AcGeMatrix3d& matrix) override;

  const AcGePoint3d& center() const { return center_; }
  const AcGeVector3d& majorAxis() const { return majorAxis_; }
  const AcGeVector3d& minorAxis() const { return minorAxis_; }
  double majorRadius() const { return majorRadius_; }
  double minorRadius() const { return minorRadius_; }
  AcGeVector3d normal() const { return majorAxis_.crossProduct(minorAxis_); }
  double startAng() const { return startAng_; }
  double endAng() const { return endAng_; }
  AcGePoint3d startPoint() const { return evalPoint(startAng_); }
  AcGePoint3d endPoint() const { return evalPoint(endAng_); }
  bool isCircular(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isClosed() const;
  AcGePlane getPlane() const;

  AcGePoint3d evalPoint(double param) const override;
  AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivatives) const override;
  // For a point on the ellipse, its angle parameter; otherwise that of the closest point.
  double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  void getInterval(AcGeInterval& interval) const override { interval.set(startAng_, endAng_); }
  // Arc length by numerical integration (Gauss-Legendre over 64 equal spans).
  double length(double fromParam, double toParam, double tol = 1e-12) const override;
  bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve3d::isOn;
  bool isDegenerate(const AcGeTol& tol = AcGeContext::gTol) const override {
    return minorRadius_ <= tol.equalPoint() || majorRadius_ <= tol.equalPoint();
  }

  // Points in the order of the linear entity's parameter.
  bool intersectWith(const AcGeLinearEnt3d& linear, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  bool intersectWith(const AcGePlane& plane, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  // Up to four points, appended.
  bool intersectWith(const AcGeCircArc3d& arc, AcGePoint3dArray& points, const AcGeTol& tol = AcGeContext::gTol) const;
  bool intersectWith(const AcGeEllipArc3d& ellipse, AcGePoint3dArray& points,
                     const AcGeTol& tol = AcGeContext::gTol) const;

 private:
  // The ellipse coordinates (along the major and minor axes) of a point.
  void localCoordinates(const AcGePoint3d& point, double& u, double& v) const;
  double angleInRange(double angle) const;

  AcGePoint3d center_;
  AcGeVector3d majorAxis_{1.0, 0.0, 0.0};
  AcGeVector3d minorAxis_{0.0, 1.0, 0.0};
  double majorRadius_ = 1.0;
  double minorRadius_ = 1.0;
  double startAng_ = 0.0;
  double endAng_;
};
