// Object snaps of the platform's curves, answered from their paths.
#include "db/entities/AcDbCurve.h"
#include "db/entities/detail/CurvePath.h"
#include "db/entities/detail/CurveSnaps.h"

Acad::ErrorStatus AcDbCurve::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                               const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                               const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray&) const {
  assertReadEnabled();
  cadhost::db::entities::CurvePath path;
  if (!getCurvePath(path) || path.empty()) return Acad::eNotApplicable;
  return cadhost::db::entities::curveSnapPoints(path, mode, marker, pickPoint, lastPoint, snapPoints);
}
