// Splitting and trimming bar paths at a point: 2-D polylines (an arc segment split at the
// point keeps its centre and radius), 3-D polylines, and any curve split keeping one side.
#pragma once
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbCurve;
class AcDbPolyline;
class AcDb3dPolyline;

// The parts of the polyline before and after the point (world), built open in the plane of
// `normal`; the first part reversed with `reverseFirst`. A point equal to a vertex starts the
// second part there; a point on a segment ends the first part and starts the second. A part
// without points leaves its out-parameter as it was; a part of length 0 is deleted and its
// out-parameter cleared. eInvalidInput, no parts, when the point is the end of an open
// polyline or lies on no segment of a closed one; a point on no segment of an open polyline
// gives the whole polyline as the first part.
Acad::ErrorStatus SplitPolylineAtPoint(const AcGePoint3d& point, const AcDbPolyline& polyline, AcDbPolyline*& first,
                                       AcDbPolyline*& second, const AcGeVector3d& normal, bool reverseFirst);

// Replaces the polyline by its part before the point (`keepFirst`) or after it, built in its
// own plane, when that part has two points or more and some length. Otherwise status::kRefusedOrUnavailable
// and the polyline stays; eInvalidInput as for SplitPolylineAtPoint.
Acad::ErrorStatus TrimPolylineAtPoint(const AcGePoint3d& point, AcDbPolyline*& polyline, bool keepFirst);

// The parts of the 3-D polyline before and after the point (at a vertex or on a segment), as
// simple open 3-D polylines of two points or more; the first reversed with `reverseFirst`.
// A part of length 0 is deleted and its out-parameter cleared. eOk.
Acad::ErrorStatus Split3dPolylineAtPoint(const AcGePoint3d& point, const AcDb3dPolyline& polyline,
                                         AcDb3dPolyline*& first, AcDb3dPolyline*& second, bool reverseFirst);

// Splits the curve at `splitPoint` and replaces it by the piece that holds `keepPoint` (the
// first piece, else the last). The status of the parameter query or split that failed; fewer
// than two pieces: eOk and the curve stays. With a non-zero status of the last query no curve
// is handed back.
Acad::ErrorStatus SplitCurveKeepingPoint(const AcGePoint3d& splitPoint, const AcGePoint3d& keepPoint,
                                         AcDbCurve*& curve);
