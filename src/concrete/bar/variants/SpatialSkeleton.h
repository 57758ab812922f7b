// The 3-D drawing that the spatial bar definitions of fixed and of variable length share.
#pragma once
#include "concrete/bar/definition/MoRcBarDefinition.h"

class AcGiCommonDraw;

// Draws the tube's skeleton of the definition into the world or viewport context, every point
// and normal through the placement (radii as they are): per segment (an arc once) one
// selection marker from the caller's counter (a counter of its own when none is given), the
// generators through the ring points, the joint rings, and circles at the ends (end state
// below -1) and at the middle of arcs. Nothing without a context or vertices.
void DrawSpatialSkeleton(const MoRcBarDefinition& definition, AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                         int* markerCounter);
