// Object snaps of a curve's path: the end, middle, centre, quadrant, perpendicular and
// nearest points of its spans, for the curve entities' subGetOsnapPoints.
#pragma once
#include "db/AcDbEntity.h"
#include "db/entities/detail/CurvePath.h"

namespace cadhost::db::entities {

// Appends the snap points of the mode. A marker above 0 that names spans of the path (a
// polyline's segment index + 1) limits the snap to them; other markers mean the whole path.
// - end: the ends of the spans (a closed path's start once; a whole circle or ellipse none);
// - middle: the point halfway along each span (none for a whole circle or ellipse);
// - centre: the centre of each circular or elliptical span;
// - quadrant: the points at the quarter turns (0, 90, 180, 270 degrees of the span's own
//   angle: the axes' ends of an ellipse) that lie on each arc span;
// - perpendicular: the feet from the last point on each span, where the line from the last
//   point meets the span at a right angle;
// - nearest: the point of the spans closest to the pick point.
// Other modes answer eNotApplicable with no points.
Acad::ErrorStatus curveSnapPoints(const CurvePath& path, AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                  AcGePoint3dArray& snapPoints);

}  // namespace cadhost::db::entities
