// Where a line crosses a bar path (a lightweight polyline): in space, seen along the path's
// normal, and every crossing in order. Used where a bar row or a cut line crosses a bar.
#pragma once
#include "base/AdeskTypes.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGePoint3d.h"

class AcDbPolyline;

// The segments in order (the closing one last when closed): the first straight segment that
// meets the linear entity writes the point; the first arc segment that meets it writes its
// first point, its second into `secondPoint` and, when `count` is given, the number of points.
// 1 when found; 0 otherwise and for no polyline.
Adesk::Int32 IntersectLineWithPolyline(const AcGeLinearEnt3d& line, const AcDbPolyline* polyline, AcGePoint3d& point,
                                       AcGePoint3d& secondPoint, int* count);

// Appends every crossing in segment order; an arc's two points nearer-first from the segment's
// first vertex. 1 when the list is not empty afterwards, else 0.
Adesk::Int32 IntersectLineWithPolylineAll(const AcGeLinearEnt3d& line, const AcDbPolyline* polyline,
                                          AcGePoint3dArray& points);

// The first segment that the linear entity crosses seen along the polyline's normal; the
// point is written on the linear entity. A straight segment counts when the entity meets the
// upright plane through it within the segment's length; an arc segment by the projected
// intersection. 1 when found; 0 otherwise and for no polyline.
Adesk::Int32 ProjIntersectLineWithPolyline(const AcGeLinearEnt3d& line, const AcDbPolyline* polyline,
                                           AcGePoint3d& point);
