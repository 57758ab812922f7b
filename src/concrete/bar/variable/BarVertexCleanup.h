// The clean-up of a vertex list handed in as shape data before a bar definition is made from
// it, the point beside a shape that fixes its side, and the bar-end directions expressed in
// the frames of the first and the last segment.
#pragma once
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// Two arcs on one circle are joined only while their sweeps add up to less than this (a
// little less than a full turn), so that a joined arc never closes on itself.
inline constexpr double kMaxJoinedSweep = 6.251769380643682;

// Drops a first and a last segment not longer than minimumLength (the first before the last),
// then every straight inner vertex on one line with its neighbours, and joins two following
// arcs of one circle (equal centres and radii) whose sweeps add up to less than
// kMaxJoinedSweep into one. False when fewer than two vertices remain (the clean-up then
// stops there), else true.
bool CleanBarVertices(MoRcBarVertexArray& vertices, double minimumLength);

// The point that fixes the side of a shape: the midpoint of exactly two different vertices
// whose direction is not along Z, moved one unit to the left of that direction (turned +90
// degrees about Z); (1, 1, 0) for every other list.
AcGePoint3d ShapeSidePoint(const MoRcBarVertexArray& vertices);

// Expresses the two bar-end directions in the frames of the first segment (x from the first
// vertex to the second) and the last segment (x from the last vertex back to the one before):
// y is the side of the next segment (of the side point for fewer than three vertices) across
// x in the XY plane, z = x × y, all unit vectors. With fromWorld set and keepWorld clear both
// directions are first turned from world coordinates into the current UCS. Each direction
// ends as a unit vector; a list of fewer than two vertices leaves them unchanged.
void EndDirectionsInShapeFrames(AcGeVector3d& startDirection, AcGeVector3d& endDirection,
                                const MoRcBarVertexArray& vertices, bool fromWorld, bool keepWorld);
