// The curve protocol answered from the entity's path; offsets, splits, extension and area
// belong to the classes that offer them.
//
// - Parameters. A line's parameter is the distance from its start; an arc's and a circle's the angle in the object
//   coordinate system (the arc's end parameter is raised by 2π when it is below the start); an ellipse's the
//   parametric angle t; a polyline's is i at vertex i, linear in the angle over an arc segment. getParamAtPoint and
//   friends answer eInvalidInput off the curve.
#include "db/entities/AcDbCurve.h"

#include "db/entities/detail/CurvePath.h"

using cadhost::db::entities::CurvePath;

// Answers the general curve queries by asking the virtual getCurvePath for a path and passing the
// question on to it. The path is built afresh in each query and dropped afterwards, so nothing has
// to be invalidated when an entity changes. A derived class gains these queries by overriding
// getCurvePath alone; operations that create or reshape curves refuse here until a class overrides
// them. Queries by point or by distance go through the parameter as the common intermediate value.
ACRX_DEFINE_MEMBERS(AcDbCurve);

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

// The default for a class without a path: queries then return eNotApplicable, extents
// eInvalidExtents, and isClosed false.
bool AcDbCurve::getCurvePath(CurvePath&) const { return false; }

Adesk::Boolean AcDbCurve::isClosed() const {
  CurvePath path;
  return getCurvePath(path) && path.closed ? Adesk::kTrue : Adesk::kFalse;
}
// The call is virtual, so a class that overrides isClosed, as the ellipse does, changes this
// answer too.
Adesk::Boolean AcDbCurve::isPeriodic() const { return isClosed(); }

// Declares the local path and returns from the enclosing function when there is none, so it must
// come first in a method returning an ErrorStatus. A path without spans is refused as well, so the
// code after it can rely on at least one span. On that early return the output argument is left
// untouched. The final statement has no semicolon because the caller writes it.
#define CADHOST_WITH_PATH(path)                                  \
  assertReadEnabled();                                           \
  CurvePath path;                                                \
  if (!getCurvePath(path) || path.empty()) return Acad::eNotApplicable

Acad::ErrorStatus AcDbCurve::getStartParam(double& param) const {
  CADHOST_WITH_PATH(path);
  param = path.startParam();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCurve::getEndParam(double& param) const {
  CADHOST_WITH_PATH(path);
  param = path.endParam();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const {
  CADHOST_WITH_PATH(path);
  return path.pointAtParam(path.startParam(), point);
}
Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const {
  CADHOST_WITH_PATH(path);
  return path.pointAtParam(path.endParam(), point);
}
Acad::ErrorStatus AcDbCurve::getPointAtParam(double param, AcGePoint3d& point) const {
  CADHOST_WITH_PATH(path);
  return path.pointAtParam(param, point);
}
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  CADHOST_WITH_PATH(path);
  return path.paramAtPoint(point, param);
}
Acad::ErrorStatus AcDbCurve::getDistAtParam(double param, double& dist) const {
  CADHOST_WITH_PATH(path);
  return path.distAtParam(param, dist);
}
Acad::ErrorStatus AcDbCurve::getParamAtDist(double dist, double& param) const {
  CADHOST_WITH_PATH(path);
  return path.paramAtDist(dist, param);
}
// Finds the parameter first, then measures the length up to it on the same path. On a line from
// (0, 0, 0), the point (3, 4, 0) has parameter 5 and distance 5. A point off the curve fails in
// the first step and leaves dist unset.
Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  CADHOST_WITH_PATH(path);
  double param = 0.0;
  if (const Acad::ErrorStatus es = path.paramAtPoint(point, param); es != Acad::eOk) return es;
  return path.distAtParam(param, dist);
}
// The reverse route, from distance to parameter to point. On a circle of radius 2, distance pi
// gives parameter pi/2, the second quadrant point.
Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const {
  CADHOST_WITH_PATH(path);
  double param = 0.0;
  if (const Acad::ErrorStatus es = path.paramAtDist(dist, param); es != Acad::eOk) return es;
  return path.pointAtParam(param, point);
}
// The result is not a unit vector: on a circle, whose parameter is an angle, its length equals the
// radius. Callers wanting a direction must normalise it.
Acad::ErrorStatus AcDbCurve::getFirstDeriv(double param, AcGeVector3d& deriv) const {
  CADHOST_WITH_PATH(path);
  return path.firstDeriv(param, deriv);
}
Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
  CADHOST_WITH_PATH(path);
  double param = 0.0;
  if (const Acad::ErrorStatus es = path.paramAtPoint(point, param); es != Acad::eOk) return es;
  return path.firstDeriv(param, deriv);
}
Acad::ErrorStatus AcDbCurve::getSecondDeriv(double param, AcGeVector3d& deriv) const {
  CADHOST_WITH_PATH(path);
  return path.secondDeriv(param, deriv);
}
Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& closest,
                                               Adesk::Boolean extend) const {
  CADHOST_WITH_PATH(path);
  return path.closestPointTo(given, closest, extend != Adesk::kFalse);
}

#undef CADHOST_WITH_PATH

// The base refuses and leaves the array alone; AcDbCircle is one class that overrides both this
// and the parameter form of getSplitCurves.
Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const {
  return Acad::eNotApplicable;
}
// Converts all points to parameters before splitting, so one point off the curve fails the call
// before any segment is created. The final call is virtual and lands in the class's own parameter
// version. A class overriding that version needs a using declaration, or this overload is hidden
// from its callers.
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const {
  AcGeDoubleArray params;
  for (int i = 0; i < points.length(); ++i) {
    double param = 0.0;
    if (const Acad::ErrorStatus es = getParamAtPoint(points[i], param); es != Acad::eOk) return es;
    params.append(param);
  }
  return getSplitCurves(params, curveSegments);
}
Acad::ErrorStatus AcDbCurve::extend(double) { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::extend(Adesk::Boolean, const AcGePoint3d&) { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getArea(double&) const { return Acad::eNotApplicable; }
// The pointer is cleared so that a caller ignoring the status does not use a stale one.
Acad::ErrorStatus AcDbCurve::getSpline(AcDbSpline*& spline) const {
  spline = nullptr;
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbCurve::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  CurvePath path;
  if (!getCurvePath(path) || path.empty()) return Acad::eInvalidExtents;
  // Gathered in a fresh box, so the result replaces what the caller passed in and does not merge
  // with it.
  AcDbExtents box;
  path.addExtents(box);
  extents = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                              Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  // The null plane means no projection; the overload below passes its plane to the same routine.
  return cadhost::db::entities::intersectEntities(this, other, type, nullptr, points, thisMarker, otherMarker);
}
Acad::ErrorStatus AcDbCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                              AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                              Adesk::GsMarker otherMarker) const {
  return cadhost::db::entities::intersectEntities(this, other, type, &projPlane, points, thisMarker, otherMarker);
}
