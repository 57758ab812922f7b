// What the bar cut's geometric queries (extents, snaps, intersections) share: the drawn point
// of a vertex, the walk over the drawn segments and the circle of a ring cut lying in the view.
#pragma once
#include <vector>

#include "concrete/cuts/MoRcBarCut.h"

// One answer of the segment walk: a segment (0) or a single point (20105, both ends equal).
struct WalkedSegment {
  Acad::ErrorStatus status;
  AcGePoint3d start;
  AcGePoint3d end;
};

// The working point of vertex `index` of the drawn chain with z set to 0.
AcGePoint3d DrawnVertexPoint(const MoRcBarVertexArray& chain, int index);

// The walk from index 0: every segment up to and including the first answer that is not a
// segment (a single point); 20092 ends it without an entry.
std::vector<WalkedSegment> WalkToFirstSinglePoint(const MoRcBarCut& cut);

// Every answer of the walk from index 0 until 20092.
std::vector<WalkedSegment> WalkAllSegments(const MoRcBarCut& cut);

// For a ring cut (class MoRcBarCutRing) whose drawn chain has n > 2 vertices: the circle
// through the drawn points of vertices 0, n/2 and n - 1, its radius the distance from the
// centre to vertex 0. False for any other cut, for too few vertices or for points in line.
bool RingCircleOf(const MoRcBarCut& cut, AcGePoint3d& centre, double& radius);
