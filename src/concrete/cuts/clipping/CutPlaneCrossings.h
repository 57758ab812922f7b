// Where a spatial bar's chain elements cross a plane, and how a circular arc is split at its
// crossings: the pieces that clipping a spatial bar's chain at the cut and depth planes is
// made of. An arc is always given by three points: it starts at the first, passes the second
// and ends at the third. Points are compared under the global tolerance.
#pragma once
#include "base/AcArray.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"

// The arc's crossings with the plane. When the arc's plane is parallel to the plane: -1 when
// the arc's start lies within 0.001 of the plane (the arc lies in it), else 0, and `crossings`
// stays as it was. Otherwise `crossings` is cleared and receives the points where the arc
// meets the line common to both planes; answers their count (0, 1 or 2).
int ArcPlaneCrossings(const AcGePlane& plane, const AcGePoint3d& start, const AcGePoint3d& middle,
                      const AcGePoint3d& end, AcGePoint3dArray& crossings);

// The segment's crossing with the plane: -1 when both ends lie less than 0.001 above the
// plane (signed: a segment wholly below it answers -1 too); 1 with the crossing appended when
// the segment meets the plane between its ends; 0 when it meets it at an end or not at all.
int SegmentPlaneCrossing(const AcGePlane& plane, const AcGePoint3d& start, const AcGePoint3d& end,
                         AcGePoint3dArray& crossings);

// Splits the arc at one or two of `crossings`: `pieces` is cleared and receives, for one
// crossing Y, a point of the arc between its start and Y, then Y, then a point between Y and
// its end (answer 3); for two, the same over three sub-arcs with both crossings in arc order
// (answer 5). Crossings at the arc's ends do not split it: a single one, or two that both lie
// at its ends, answer 0; otherwise the first crossing that lies at an end (the first crossing
// looked at before the second, the start before the end) is dropped. No crossings: 0.
int SplitArcAtCrossings(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end,
                        AcGePoint3dArray crossings, AcGePoint3dArray& pieces);

// Appends the first of `crossings` to `output` and answers true; false for an empty list.
bool FirstCrossing(const AcGePoint3dArray& crossings, AcGePoint3dArray& output);

// A point of `arc` (centre `centre`, radius `radius`) between its points `first` and `second`:
// the arc point in the direction from the centre to the chord's midpoint, or the one opposite
// when that is not on the arc. When the chord passes through the centre (a half circle), the
// arc's middle.
AcGePoint3d ArcPointBetween(const AcGeCircArc3d& arc, const AcGePoint3d& first, const AcGePoint3d& second,
                            const AcGePoint3d& centre, double radius);
