// Bar paths built from point lists: lightweight polylines in the plane of a normal, their
// reversal, and the vertex lists of 3-D polylines. Every polyline handed back is outside the
// database and belongs to the caller.
#pragma once
#include "base/AcArray.h"
#include "base/AcadErrorStatus.h"
#include "common/status/Status.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbPolyline;
class AcDb3dPolyline;

// A new open polyline through the world points, in the plane of `normal` at the first point's
// elevation. A point equal in that plane to the one before it is dropped with its bulge
// (`bulges`, one per point, may be null: all straight). A polyline passed in is deleted first.
// eInvalidInput for no points; a vertex that cannot be added answers its status, no polyline.
Acad::ErrorStatus BuildPolyline(const AcGePoint3dArray& points, const AcGeDoubleArray* bulges,
                                const AcGeVector3d& normal, AcDbPolyline*& polyline);

// The points and bulges of the path run backwards: the points reversed; the bulges without the
// last, reversed, 0 appended, each negated.
void ReverseVertices(AcGePoint3dArray& points, AcGeDoubleArray& bulges);

// Replaces the polyline by its reverse, built in the plane of `normal` (the old one is
// deleted); BuildPolyline's status. eOk for no polyline.
Acad::ErrorStatus ReversePolyline(AcDbPolyline*& polyline, const AcGeVector3d& normal);

// A simple open 3-D polyline through the world positions of the vertices (no bulges, never
// closed); status::kRefusedOrUnavailable for no polyline.
Acad::ErrorStatus Polyline3dFromPolyline(const AcDbPolyline* polyline, AcDb3dPolyline*& result);

// Appends the vertex positions in order, the first once more when closed; 1, or 0 for none.
int Get3dPolylineVertices(const AcDb3dPolyline* polyline, AcGePoint3dArray& points);

// A new simple open 3-D polyline through the points.
AcDb3dPolyline* NewOpen3dPolyline(const AcGePoint3dArray& points);
