// The platform's ellipse (or elliptical arc): centre, normal, major axis (a world vector whose
// length is the major radius), radius ratio (minor over major) and start and end parameters
// t, the point being centre + major cos t + minor sin t (minor = normal x major, scaled).
#pragma once
#include "db/entities/AcDbCurve.h"

class AcDbEllipse : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEllipse);
  AcDbEllipse();
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
              double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  ~AcDbEllipse() override;

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  AcGeVector3d normal() const;
  AcGeVector3d majorAxis() const;
  AcGeVector3d minorAxis() const;
  double radiusRatio() const;
  Acad::ErrorStatus setRadiusRatio(double ratio);
  // Angles are measured from the major axis about the normal; parameters are the t above.
  double startAngle() const;
  double endAngle() const;
  Acad::ErrorStatus setStartAngle(double angle);
  Acad::ErrorStatus setEndAngle(double angle);
  double startParam() const { return startParam_; }
  double endParam() const { return endParam_; }
  Acad::ErrorStatus setStartParam(double param);
  Acad::ErrorStatus setEndParam(double param);
  Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                        double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  // Whole ellipse: the parameters span 2pi.
  Adesk::Boolean isClosed() const override;

  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  // DWG: centre (Point3d), normal, major axis (Vector3d), ratio, start, end parameter (Double).
  // DXF: 100 AcDbEllipse, 10 centre, 11 major axis, 210 normal, 40 ratio, 41 start and 42 end
  //      parameter (radians).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  bool getCurvePath(cadhost::db::entities::CurvePath& path) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // Grips: centre, the two ends of the major axis, the two of the minor. Stretch: centre.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  double paramEnd() const;
  double paramOfAngle(double angle) const;
  double angleOfParam(double param) const;

  AcGePoint3d center_;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d majorAxis_{1.0, 0.0, 0.0};
  double ratio_ = 1.0;
  double startParam_ = 0.0;
  double endParam_ = 6.28318530717958647692;
};
