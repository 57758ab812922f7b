// Object snaps of the platform's curves, answered from their paths.
//
// - Object snaps (getOsnapPoints, world points): end (span ends; a closed path's start once; none for a whole circle
//   or ellipse), middle (halfway along each span by length; none for a whole circle or ellipse), centre (of each
//   circular or elliptical span), quadrant (the points at 0, 90, 180 and 270 degrees of each arc span's own angle
//   that lie on it: an ellipse's axis ends), perpendicular (the feet from the last point that lie on each span: both
//   points of a circle on the line through its centre, an ellipse's closest point), nearest (the closest point to
//   the pick point; a circle's is found along the view: the pick point is first carried along the view transform's
//   view direction into the circle's plane, unless the circle is seen edge-on). A polyline marker (segment index +
//   1) limits the snap to its segment. Other modes answer eNotApplicable.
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
