// The platform's two point helpers of the utility library: the angle of a direction in the XY
// plane and the polar offset of a point.
#pragma once
#include "ge/AcGePoint3d.h"

using ads_point = double[3];

// The angle from +X of the direction from p1 to p2, projected on XY, in [0, 2pi).
double acutAngle(const ads_point p1, const ads_point p2);
double acutAngle(const AcGePoint3d& p1, const AcGePoint3d& p2);
// result = point moved by distance in the XY direction at angle from +X; Z kept.
void acutPolar(const ads_point point, double angle, double distance, ads_point result);
AcGePoint3d acutPolar(const AcGePoint3d& point, double angle, double distance);
