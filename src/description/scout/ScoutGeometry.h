// What the scout's operations share: the coordinate system of a placement, the degenerate arc,
// and the polygon tests of one segment.
#pragma once
#include "base/AcArray.h"
#include "description/scout/BarCutScout.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace scout_geometry {

// A quarter turn (90 degrees), by which an edge is turned about +Z to its side.
inline constexpr double kQuarterTurn = 1.57079632679489661923;

// A direction moved by the matrix.
inline AcGeVector3d Moved(const AcGeVector3d& vector, const AcGeMatrix3d& matrix) {
  return AcGeVector3d(vector).transformBy(matrix);
}

// The coordinate system of a placement: its origin and axes are the images of the world's
// origin and unit axes.
void SystemOf(const AcGeMatrix3d& placement, AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
              AcGeVector3d& zAxis);

// An arc whose end lies on the line through its start and middle point.
bool IsDegenerateArc(const ScoutSegment& segment);

// The segment lies inside the closed convex polygon: at every vertex on the inner side of the
// incoming edge (an arc also never meeting that edge's line).
bool IsInsidePolygon(const ScoutSegment& segment, const AcGePoint3dArray& polygon);
// The segment meets an edge of the polygon, or lies inside it. Every edge is tested for a
// crossing before the sides decide, so that a segment crossing a later edge near a corner is
// not taken for one outside by an earlier vertex.
bool CrossesPolygon(const ScoutSegment& segment, const AcGePoint3dArray& polygon);

}  // namespace scout_geometry
