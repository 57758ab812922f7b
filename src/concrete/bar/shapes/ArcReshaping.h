// A three-point arc of a bar path reshaped when one of its points is dragged: the other
// points follow so that the arc keeps the tangents that must not change.
#pragma once
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The arc runs from `start` through `middle` to `end`; the moves asked for come in and the
// moves made go out. Nothing happens when all three moves are zero, or when the three points
// make no arc. A middle that is not half-way along the arc is first put there. Then:
// - start and end both moved: the whole arc moves by the start's move;
// - only the start (or only the end) moved: the other end stays with its tangent, the centre
//   stays on its radius line, and the middle follows to the new arc's middle;
// - only the middle moved: the move is kept to the line from the centre to where the end
//   tangents meet, and shortened to stop 0.01 short of that point; the arc is scaled about it,
//   keeping its sweep and both end tangents (parallel end tangents: the whole arc moves).
void ReshapeArcByMovedPoints(AcGePoint3d& start, AcGePoint3d& middle, AcGePoint3d& end, AcGeVector3d& startMove,
                             AcGeVector3d& middleMove, AcGeVector3d& endMove);
