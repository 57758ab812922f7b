// The points at which a bar cut's end marks change or are left out: the plain bar ends (a
// tick or square end instead of a dot or rounded cap, no cross) and the segment ends that lie
// on a hooked bar end, and the test that uses up one entry of such a list per mark.
#pragma once
#include "base/AcArray.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

// For a chain of more than one vertex (working points, z taken as 0): the first point when
// the first end is plain (type 0) and the first leg is longer than 0.01, the last point when
// the second end is plain and the last leg is longer than 0.01.
AcGePoint3dArray PlainEndPoints(const MoRcBarVertexArray& chain, const BarEnd& firstEnd, const BarEnd& secondEnd);

// The ends of the drawn segment `segment` that lie on the chain's first or last point where
// the bar ends with a hook (end type 1 or 6). Empty for a single point (1e-5), a chain of one
// vertex, ends without a hook, or when both end directions, moved by `barToView`, look
// straight at the viewer (+Z).
AcGePoint3dArray HookEndPoints(const MoRcBarVertexArray& chain, const AcGePoint3d segment[2], const BarEnd& firstEnd,
                               const BarEnd& secondEnd, const AcGeMatrix3d& barToView);

// Whether a mark may be drawn at the point: yes with an empty list; otherwise the point is
// compared with entry 0 (and, for a list of more than one entry that entry 0 does not match,
// with entry 1); a matching entry is removed and answers no. Only the first two entries are
// ever looked at.
bool EndMarkAllowed(const AcGePoint3d& point, AcGePoint3dArray& list);
