// The centre of the box around a grip list, appended to it as one more grip.
#pragma once
#include "ge/AcGePoint3d.h"

// Over every point already in the list takes the least and greatest x, y and z (starting from
// the largest finite double and its negative) and appends max - (max - min) / 2 per
// coordinate. An empty list gets a point at infinity, so callers append it only after points.
void AppendBoundingBoxCentre(AcGePoint3dArray& points);
