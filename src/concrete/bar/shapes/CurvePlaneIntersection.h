// Where a bar path, a 2-D (AcDbPolyline) or 3-D polyline, meets a plane: used to make the
// variants of a bar by cutting it with planes.
#pragma once
#include "base/AdeskTypes.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

// 1 when the polyline meets the plane, else 0 (also for a null entity or another kind).
// A 2-D polyline's segments are taken in order (the closing one last when closed): the first
// straight segment that meets the plane writes its point into `point`; the first arc segment
// that meets it writes its first point into `point`, its second into `secondPoint` and the
// number of points into `count`. In tolerant mode, when no segment meets it, the plane's point
// nearest to the first vertex, else to the last vertex, is the answer when that vertex lies
// within 0.1 of the plane.
// A 3-D polyline's straight segments are taken in order, the first one as an infinite line
// in tolerant mode; the first that meets the plane writes `point`.
Adesk::Int32 IntersectCurveWithPlane(const AcDbEntity* entity, const AcGePlane& plane, AcGePoint3d& point,
                                     AcGePoint3d& secondPoint, Adesk::Int32& count, bool tolerant);
