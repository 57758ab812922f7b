// Where a bar path, a 2-D (AcDbPolyline) or 3-D polyline or a chain of points, meets a plane:
// used to make the variants of a bar by cutting it with planes.
#pragma once
#include "base/AdeskTypes.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;
class AcDb3dPolyline;

// 1 when the polyline meets the plane, else 0 (also for a null entity or another kind).
// A 2-D polyline's segments are taken in order (the closing one last when closed): the first
// straight segment that meets the plane writes its point into `point`; the first arc segment
// that meets it writes its first point into `point`, its second into `secondPoint` and the
// number of points into `count`. In tolerant mode, when no segment meets it, the plane's point
// nearest to the first vertex, else to the last vertex, is the answer when that vertex lies
// within 0.1 of the plane.
// A 3-D polyline goes to Intersect3dPolylineWithPlane, its first segment extended in tolerant
// mode.
Adesk::Int32 IntersectCurveWithPlane(const AcDbEntity* entity, const AcGePlane& plane, AcGePoint3d& point,
                                     AcGePoint3d& secondPoint, Adesk::Int32& count, bool tolerant);

// The straight segments of the 3-D polyline's vertex list (the first again when closed) in
// order, zero-length ones skipped; with `extend` the first segment (`firstEnd`) or the last one
// is taken as an infinite line. The first that meets the plane writes `point` and gives 1; 0
// for none or no polyline.
Adesk::Int32 Intersect3dPolylineWithPlane(const AcDb3dPolyline* polyline, const AcGePlane& plane, AcGePoint3d& point,
                                          bool firstEnd, bool extend);

// Appends where each segment of the chain (point i to point i + 1) meets the plane, in order;
// 0 for fewer than two points, else 1.
Adesk::Int32 IntersectPointChainWithPlane(const AcGePoint3dArray& points, const AcGePlane& plane,
                                          AcGePoint3dArray& hits);
