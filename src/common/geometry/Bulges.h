// Bulges from three points of an arc (start, middle, end): tan(sweep / 4), positive for a
// counter-clockwise arc, 0 when the points give no arc.
#pragma once
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The bulge of the arc start-middle-end, its sign taken against the given normal. 0 when two
// points coincide (global tolerance) or the middle lies on the line through start and end
// within 1e-4 of the larger of |start - end| and |start - middle|.
double BulgeFromThreePoints(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end,
                            const AcGeVector3d& normal);

// The bulge of the arc start-middle-end seen from +Z, its centre found from the arc's corner
// points. 0 when the middle lies on the line through start and end (global tolerance) or a
// corner point cannot be found.
double BulgeFromArcPoints(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end);
