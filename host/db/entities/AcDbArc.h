// The platform's arc: centre (world), radius, normal, thickness and start and end angles in
// its object coordinate system, counter-clockwise about the normal. With normal -Z the OCS X
// axis is world -X, so an angle t there is the world angle pi - t. The parameter is the
// angle, from the start angle to the end angle (raised by 2pi when below the start).
#pragma once
#include "db/entities/detail/CircularCurve.h"

class AcGeCircArc3d;

class AcDbArc : public cadhost::db::entities::CircularCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbArc);
  AcDbArc();
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle, double endAngle);
  ~AcDbArc() override;

  double startAngle() const;
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Acad::ErrorStatus setEndAngle(double angle);
  // The sweep from start to end, in (0, 2pi].
  double totalAngle() const;
  double length() const;
  // The arc as geometry (world), its angles those of the OCS.
  AcGeCircArc3d geArc() const;

  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  using AcDbCurve::getSplitCurves;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;

  // DWG: the circle's fields, then start and end angle (Double, radians).
  // DXF: the circle's section; 100 AcDbArc, 50 start angle, 51 end angle (degrees).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  bool getCurvePath(cadhost::db::entities::CurvePath& path) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // Grips: start, middle, end (each reshapes the arc through the three), centre (moves it).
  // Stretch points: start, end.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  double endParam() const;
  AcGePoint3d pointAtAngle(double angle) const;
  // Makes this the arc from start through middle to end (world); false for collinear points.
  bool setThroughPoints(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end);

  double startAngle_ = 0.0;
  double endAngle_ = 0.0;
};
