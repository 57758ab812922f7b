// Turning segments into a list of points with a parallel list of bulges, one bulge per point
// describing the segment to the next point as tan(sweep / 4), positive counter-clockwise seen
// from +Z, 0 for a straight segment. The functions append and never clear.
#pragma once
#include "base/AcArray.h"
#include "db/AcDbCore.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3d.h"

class AcDbPolyline;

// Appends every vertex of the polyline (its world point) with its bulge, from index 0 on,
// until the polyline refuses an index (the one past the last vertex); answers that refusal's
// status.
Acad::ErrorStatus PolylineToPointsBulges(const AcDbPolyline& polyline, AcGePoint3dArray& points,
                                         AcGeDoubleArray& bulges);

// Appends the segment's start and end point and two bulges 0.0.
void LineSegToPointsBulges(const AcGeLineSeg3d& segment, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
