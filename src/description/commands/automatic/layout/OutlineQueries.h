// What the free-area scan asks of the picked area's outline, a closed polyline of the drawing:
// its lightweight form, its turn about the origin, its key points and extents, whether a point
// lies inside, and the direction of the outline where a scan row crosses it.
#pragma once
#include "base/AcDbObjectId.h"
#include "db/AcDbExtents.h"
#include "ge/AcGePoint3d.h"

class AcDbPolyline;

// The values of pi and pi/2 the direction tests compare with (a little below the exact ones).
inline constexpr double kScanPi = 3.14159265358979;
inline constexpr double kScanHalfPi = 1.570796326794895;

// Makes the outline a lightweight polyline: an old-style 2-D polyline is converted into one
// that keeps its id. 2 for a lightweight polyline (converted or not), 0 for another object,
// -1 when it cannot be opened or converted (said on the command line).
int EnsureLightweightPolyline(AcDbObjectId id);

// Turns the entity about the world origin around Z by the angle: 1, or -1 (said on the
// command line) when it cannot be opened or transformed.
int RotatePolyline(AcDbObjectId id, double angle);

// The outline's key points: per vertex in order, for an arc segment first the crossings of the
// whole outline with the horizontal and the vertical line through the arc's centre, then the
// vertex. Empty when the outline cannot be opened (said on the command line).
AcGePoint3dArray PolylineKeyPoints(AcDbObjectId id);
AcGePoint3dArray OutlineKeyPoints(const AcDbPolyline& outline);

// Turns the outline by minus the angle (in the drawing) and gives the box of its key points,
// z 0: 1, or -1 when it cannot be turned or has no key points.
int PolylineExtents(AcDbObjectId id, AcDbExtents& extents, double angle);

// Where the point lies: 1 inside, 0 outside, onValue on the outline, -1 when no answer was
// found (the outline cannot be read, is no polyline, or every ray met a key point). Rays from
// the point are turned by 0.01 until three in a row agree on an odd or even number of crossings.
int PointInPolyline(const AcGePoint3d& point, AcDbObjectId id, int onValue);
// The same on an outline already read (a lightweight polyline, at z 0).
int PointInOutline(const AcGePoint3d& point, const AcDbPolyline& outline, const AcGePoint3dArray& keyPoints,
                   int onValue);

// The direction of the outline at the point, folded into [0, kScanPi]: the tangent of an arc
// segment through it, the direction of a straight segment through it, 0 at a vertex or off the
// outline. 0, or -1 when the outline cannot be opened.
int PolylineTangentAngle(const AcGePoint3d& point, AcDbObjectId id, double& angle);
double OutlineTangentAngle(const AcGePoint3d& point, const AcDbPolyline& outline);
