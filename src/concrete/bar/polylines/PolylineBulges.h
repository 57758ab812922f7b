// Bulge arithmetic of bar paths: the bulge of an arc from its centre or from the direction in
// which it leaves its start, and the direction of travel at either end of a bulged segment.
// Angles are radians in the XY plane of the coordinates in which the points are given.
#pragma once
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"

// The bulge of the arc from `start` to `end` about `centre`, turning the way the tangent angle
// at the start says (clockwise when the tangent lies less than half a turn past the direction
// from the start to the centre). With `inUcs` the three points are first taken from world
// into user coordinates. Written into `bulge` and answered.
double BulgeFromCenter(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& centre,
                       double startTangentAngle, double& bulge, bool inUcs);

// The bulge of the arc that leaves `start` along the tangent angle and ends at `end`: its
// centre is where the chord's perpendicular bisector meets the start's normal line. A tangent
// along the chord gives no such centre: eInvalidInput, `bulge` untouched.
Acad::ErrorStatus BulgeFromStartTangent(const AcGePoint3d& start, const AcGePoint3d& end, double startTangentAngle,
                                        double& bulge);

// The direction of travel along the segment (start, end, bulge) at its start (`atEnd` false)
// or its end, in [0, 2π). A straight segment answers the chord's angle and leaves `centre`;
// an arc writes its centre.
double SegmentTangentAngle(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, bool atEnd,
                           AcGePoint3d& centre);
