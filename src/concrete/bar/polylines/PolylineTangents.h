// The direction of a bar path (a lightweight polyline) at a point on it: where a placed bar is
// stretched along its path.
#pragma once
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbPolyline;

// The direction at the world point, on the first segment that holds it:
// - a straight segment: from its start to its end (not normalised);
// - an arc segment: the unit vector against the direction of travel, from the arc's tangent
//   at the point, else at the arc's point nearest to it;
// ePointNotOnEntity (155) for a point on no segment or a segment of another kind; the status
// of a segment that cannot be taken; status::kRefusedOrUnavailable for no polyline.
Acad::ErrorStatus GetPolylineTangentAtPoint(const AcDbPolyline* polyline, const AcGePoint3d& point,
                                            AcGeVector3d& tangent);
