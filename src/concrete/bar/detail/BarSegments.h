// Walking the segments of a bar shape: a segment starts at vertex 0 and then at every vertex
// whose predecessor does not start an arc; an arc (vertex i through i + 1 to i + 2) is one
// segment. Shared by the length, bend and shape code of the bar definition.
#pragma once
#include <cstddef>
#include <vector>

#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeCircArc3d.h"

namespace bar_detail {

inline bool StartsArc(const MoRcBarVertexArray& vertices, int index) {
  const MoRcBarVertex* vertex = vertices.at(index);
  return vertex != nullptr && vertex->arcStart;
}

// The first vertex of segment `segment`, or -1 when there is no such segment.
inline int SegmentStartVertex(const MoRcBarVertexArray& vertices, int segment) {
  if (segment < 0) return -1;
  const int n = vertices.length();
  int vertex = 0;
  for (int s = 0; vertex < n - 1; ++s) {
    if (s == segment) return vertex;
    vertex += StartsArc(vertices, vertex) ? 2 : 1;
  }
  return -1;
}

// The first vertex of every segment, from one walk of the shape: what SegmentStartVertex answers
// for each segment, for the loops over all segments, which would otherwise walk from vertex 0
// once per segment. Only the arc flags count: a table stays right while points move.
class SegmentStarts {
 public:
  explicit SegmentStarts(const MoRcBarVertexArray& vertices) {
    const int n = vertices.length();
    for (int vertex = 0; vertex < n - 1; vertex += StartsArc(vertices, vertex) ? 2 : 1) starts_.push_back(vertex);
  }
  // The first vertex of segment `segment`, or -1 when there is no such segment.
  int of(int segment) const {
    if (segment < 0 || static_cast<std::size_t>(segment) >= starts_.size()) return -1;
    return starts_[static_cast<std::size_t>(segment)];
  }

 private:
  std::vector<int> starts_;
};

// The arc from `start` through `middle` to `end`; its sweep times its radius is its length.
inline AcGeCircArc3d ArcThrough(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end) {
  return AcGeCircArc3d(start, middle, end);
}

inline double Sweep(const AcGeCircArc3d& arc) { return arc.endAng() - arc.startAng(); }

}  // namespace bar_detail
