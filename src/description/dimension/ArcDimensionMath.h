// The plane geometry of the arc dimension, in the XY plane of the cut view: lines through two
// points or a point and a direction, rays from a centre meeting a circle, angles about +Z.
#pragma once
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace arc_dimension {

// The point with z = 0.
AcGePoint3d Flat(const AcGePoint3d& point);
AcGeVector3d Flat(const AcGeVector3d& vector);
// The vector turned by `angle` about +Z.
AcGeVector3d Turned(const AcGeVector3d& vector, double angle);
// The angle from u to v about +Z, in [0, 2 pi); 0 when either has zero length.
double AngleFromTo(const AcGeVector3d& u, const AcGeVector3d& v);
// The angle of v from the X axis about +Z, in [0, 2 pi).
double AngleOf(const AcGeVector3d& v);
// The meeting point of the line through p1 along d1 with the line through p2 along d2 (in XY);
// false for a direction of zero length, parallel lines or a point that is not finite.
bool MeetLines(const AcGePoint3d& p1, const AcGeVector3d& d1, const AcGePoint3d& p2, const AcGeVector3d& d2,
               AcGePoint3d& meet);
// The centre of the circle through three points (the meeting point of two perpendicular
// bisectors); false when the points lie on one line.
bool CircleCentre(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& centre);
// Where the ray from `centre` through `through` meets the circle of `radius` about it; false when
// the ray has no direction or the radius is not a positive finite number.
bool RayOnCircle(const AcGePoint3d& centre, double radius, const AcGePoint3d& through, AcGePoint3d& meet);
// The same along a direction.
bool RayOnCircleAlong(const AcGePoint3d& centre, double radius, const AcGeVector3d& direction, AcGePoint3d& meet);

}  // namespace arc_dimension
