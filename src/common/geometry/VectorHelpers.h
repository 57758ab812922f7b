// Small vector helpers used throughout the system: the 1e-5 point tolerance, the quarter turn
// in the XY plane, the projection of one vector onto another and the UCS-to-WCS rotation of a
// vector.
#pragma once
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"

// A tolerance with equal point 1e-5 and equal vector 1e-5.
AcGeTol PointTolerance();

// The vector turned by +90 degrees about +Z (counter-clockwise seen from +Z).
AcGeVector3d PerpendicularXY(const AcGeVector3d& vector);
// The vector turned by -90 degrees about +Z (clockwise seen from +Z).
AcGeVector3d PerpendicularXYClockwise(const AcGeVector3d& vector);

// The projection of v onto w, w * ((w . v) / (w . w)); v itself when w has zero length under
// the global tolerance.
AcGeVector3d ProjectVector(const AcGeVector3d& v, const AcGeVector3d& w);

// Rotates a vector from the current UCS into the world system (the platform's conversion as a
// displacement, so the UCS origin does not apply). False without a working database, the
// vector then unchanged.
bool UcsToWcsVector(const AcGeVector3d& ucsVector, AcGeVector3d& wcsVector);
