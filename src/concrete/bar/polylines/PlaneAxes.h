// The plane of a chain of points and the axes drawn in a plane: the orientation of bar paths
// laid through picked points.
#pragma once
#include "base/AdeskTypes.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The normal of the plane of the chain. Fewer than two points: 0. Two points: the current
// view direction × (last − first) with `fromView`, else (a − b) × (last − first). More: the
// plane through the first point that holds the line from the last point to the first and the
// first point off that line (the second up to the third-last point are looked at, within
// `tolerance`); a later point off that plane gives 0; all on the line gives (a − b) × (last −
// first). 1 when a normal was written.
Adesk::Int32 GetPointChainNormal(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3dArray& points,
                                 bool fromView, AcGeVector3d& normal, double tolerance);

// The axes of the plane with the normal: X along the plane's trace on the world XY plane,
// Y = X × normal, the normal turned round first when its Y is positive. A horizontal plane
// gives the world X, Y and Z axes (the normal too).
void GetPlaneAxes(AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& normal);
