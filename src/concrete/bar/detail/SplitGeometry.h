// Geometry shared by the splits of a bar shape: the walk over its segments, the middle vertex
// of a part of an arc, the point of an arc nearest to an unbounded line, and the plain end a
// piece gets at the cut.
#pragma once
#include <vector>

#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"

namespace bar_detail {

// One segment of a shape: a line from `start` to start + 1, or an arc from `start` through
// start + 1 to start + 2.
struct ShapeSegment {
  int start = 0;
  bool arc = false;
  int end() const { return arc ? start + 2 : start + 1; }
};

// The segments from the first vertex on: an arc where a vertex starts one and two more vertices
// follow it, else a line to the next vertex.
std::vector<ShapeSegment> WalkSegments(const MoRcBarVertexArray& vertices);

// The points of a segment as a curve: the arc through its three points, or the line segment.
AcGeCircArc3d SegmentArc(const MoRcBarVertexArray& vertices, const ShapeSegment& segment, bool secondPoints);
bool IsOnSegment(const MoRcBarVertexArray& vertices, const ShapeSegment& segment, const AcGePoint3d& point);

// The middle vertex of the part of `arc` between p and v: where the line from the arc's centre
// through the midpoint of the chord p-v meets the arc. Of two meeting points the one whose
// distances to r and to p add up to less (the first on a tie). False when they do not meet.
bool ArcPartMiddle(const AcGeCircArc3d& arc, const AcGePoint3d& p, const AcGePoint3d& v, const AcGePoint3d& r,
                   AcGePoint3d& middle);

// The point of the bounded arc nearest to the unbounded line, and its distance to the line.
AcGePoint3d ArcPointNearestLine(const AcGeCircArc3d& arc, const AcGeLine3d& line, double& distance);

// The plain end of a piece at the cut, its lengths not given: the lengths are those a record
// reader takes from that for a bar of the diameter, so that the piece read back from its
// record writes the same record again. A diameter of 0 leaves them 0 (no reader takes such a
// record).
inline BarEnd PlainEndAtCut(double diameter) {
  BarEnd end;
  if (diameter != 0.0) end.deriveLengths(diameter);
  return end;
}

}  // namespace bar_detail
