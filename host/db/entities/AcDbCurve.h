// The curve protocol of the platform's curve entities: parameters, points, distances,
// derivatives, closest points, offsets, splits and extension. Every answer comes from the
// entity's path of geometry spans (lines, arcs, elliptical arcs); a class without one
// answers eNotApplicable.
#pragma once
#include "db/AcDbEntity.h"
#include "ge/AcGePlane.h"

class AcDbSpline;
namespace cadhost::db::entities {
struct CurvePath;
struct PathAccess;
}  // namespace cadhost::db::entities

class AcDbCurve : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCurve);
  AcDbCurve();
  ~AcDbCurve() override;

  virtual Adesk::Boolean isClosed() const;
  virtual Adesk::Boolean isPeriodic() const;
  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  // eInvalidInput for a parameter, distance or point that is not on the curve.
  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
  virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
  // Derivatives with respect to the curve's parameter.
  virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const;
  virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const;
  // With extend, an open curve continues beyond its ends (a straight end as a ray, an arc as
  // its circle).
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& closest,
                                              Adesk::Boolean extend = Adesk::kFalse) const;
  // New curves (the caller deletes them) at a signed distance: positive to the right of the
  // direction of travel seen from the normal (outwards for a counter-clockwise arc).
  virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
  // New curves (the caller deletes them) cut at the parameters or points, in curve order.
  virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const;
  virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const;
  // Moves the start (newParam below the start) or the end to a new parameter, or the start
  // or end to a point on the curve's extension.
  virtual Acad::ErrorStatus extend(double newParam);
  virtual Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint);
  virtual Acad::ErrorStatus getArea(double& area) const;
  // The curve as a spline: not offered by this host (eNotApplicable).
  virtual Acad::ErrorStatus getSpline(AcDbSpline*& spline) const;

 protected:
  friend struct cadhost::db::entities::PathAccess;
  // The curve's path in world coordinates; false when it has none (no vertices).
  virtual bool getCurvePath(cadhost::db::entities::CurvePath& path) const;

  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // Object snaps on the path (detail/CurveSnaps.h): end, middle, centre, quadrant,
  // perpendicular (from the last point) and nearest (to the pick point), limited to the
  // segment of a polyline marker; other modes eNotApplicable.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;
};
