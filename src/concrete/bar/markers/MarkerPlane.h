// The plane a marker lies in, given by its normal: X' is the normal's perpendicular vector
// (AcGeVector3d::perpVector), Y' = normal x X'. Markers lay out their glyph in the world XY plane
// and carry it onto these axes; angles in the plane are measured from X' about the normal.
#pragma once
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"

namespace markers {

// The alignment from the world axes onto (X', Y', normal), both through the origin.
AcGeMatrix3d WorldToMarkerPlane(const AcGeVector3d& normal);

// The direction's angle in the plane: the direction carried from (X', Y', normal) onto the
// world axes, then its angle from the world X axis about Z, in [0, 2 pi).
double AngleInMarkerPlane(const AcGeVector3d& direction, const AcGeVector3d& normal);

// VIEWSIZE, the height of the current view; the answer of the query is not checked (0 when
// the variable cannot be read).
double CurrentViewSize();

}  // namespace markers
