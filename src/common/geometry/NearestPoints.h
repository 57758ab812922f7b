// The nearest point on a 2-D segment or arc with a direction there. The two orient their
// directions differently (see each); callers orient the result again against a reference
// direction of their own. False, with nothing written, for a degenerate segment or arc.
#pragma once
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

// The segment's closest point; the direction is the segment's unit direction from start to
// end, reversed when the nearest point lies strictly nearer the start than the end.
bool NearestOnSegment2d(const AcGeLineSeg2d& segment, const AcGePoint2d& point, AcGePoint2d& nearest,
                        AcGeVector2d& direction);

// The point where the line from the centre through the point meets the arc (the first
// meeting point reported), with the tangent direction there, kept when the point is nearer
// (by angle) to the start than to the end and reversed otherwise. A point beyond the arc's
// angular range is projected onto the tangent line at the start (direction kept) or at the
// end (direction reversed), whichever end it is nearer. A point at the centre gives the start
// and the tangent direction there.
bool NearestOnArc2d(const AcGeCircArc2d& arc, const AcGePoint2d& point, AcGePoint2d& nearest, AcGeVector2d& direction);
