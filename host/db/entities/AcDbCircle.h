// The platform's circle: centre (world), radius, normal and thickness. Its parameter is the
// angle from the X axis of its object coordinate system, 0 to 2pi. Its data, accessors and
// filing are the ones it shares with the arc (detail/CircularCurve.h).
#pragma once
#include "db/entities/detail/CircularCurve.h"

class AcDbCircle : public cadhost::db::entities::CircularCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCircle);
  AcDbCircle();
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  ~AcDbCircle() override;

  double circumference() const;

  // Positive distances make the circle larger.
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  // Arcs between consecutive parameters, the last one round to the first.
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  using AcDbCurve::getSplitCurves;
  Acad::ErrorStatus getArea(double& area) const override;

 protected:
  bool getCurvePath(cadhost::db::entities::CurvePath& path) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // The curve's snaps, but nearest is found along the view: the pick point is carried along
  // the view direction of the view transform (world to view; its Z axis points at the viewer)
  // into the circle's plane first. Seen edge-on, the nearest point in space.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // Grips: centre (moves the circle), then the quadrants at 0, pi/2, pi, 3pi/2 (set the
  // radius). Stretch points: the centre.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
};
