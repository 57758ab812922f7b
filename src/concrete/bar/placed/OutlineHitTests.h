// The two hit tests behind a placed bar's outline distances: where a line from a bar end, or
// the two lines from a bar segment's end points, meet one straight side of the formwork
// outline, and how far away. Intersections use the platform's default tolerance.
#pragma once
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// Check compares the hit distance with the one given; measure hands the distance back.
enum class OutlineHitMode { kCheck, kMeasure };

// The unbounded line through `origin` along `direction` against the outline segment from
// `outlineStart` to `outlineEnd`. A hit is a meeting point that lies ahead of the origin
// (along the direction; the origin itself is no hit). Check: 0 when the hit's distance from
// the origin equals `distance` within the equal-point tolerance of a default tolerance object,
// else 3. Measure: the hit's distance written to `distance` and 0. No hit: 3.
Acad::ErrorStatus OutlineRayHit(const AcGePoint3d& origin, const AcGeVector3d& direction,
                                const AcGePoint3d& outlineStart, const AcGePoint3d& outlineEnd, double& distance,
                                OutlineHitMode mode);

// The unbounded lines through `first` and through `second`, both along `direction`, against
// the outline segment: 3 when neither meets the segment. Their distances to the outline's
// unbounded line are then measured from each point (3 when a line does not meet it). Check:
// 0 when both distances equal `distance` within the equal-point tolerance and the outline lies
// ahead (along the direction), else 3. Measure: when the two distances differ by at most 1e-6
// the first is written to `distance` and 0 answered, else 3; the side of the outline is not
// looked at.
Acad::ErrorStatus OutlineSegmentHit(const AcGePoint3d& first, const AcGePoint3d& second, const AcGeVector3d& direction,
                                    const AcGePoint3d& outlineStart, const AcGePoint3d& outlineEnd, double& distance,
                                    OutlineHitMode mode);
