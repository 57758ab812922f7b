// MoRcBarCut: the segment that line mode 2 draws for a bar seen edge-on. The search looks at
// groups of four points along the zone part of the clipped chain (without bend arcs) and
// keeps the group nearest to the cut plane whose chain elements run along the view direction
// between the two planes.
//
// FindEdgeOnSegment, the segment that line mode 2 draws for an edge-on or spatial bar, searched in groups of four
// points along the zone part of the chain (hooked ends' three vertices passed over); it sets endPointsValid and end
// points 0 and 1.
#include <cmath>
#include <limits>
#include <numbers>

#include "concrete/cuts/MoRcBarCut.h"
#include "ge/AcGeLine3d.h"

namespace {

// A point this near a plane lies on it.
constexpr double kOnPlane = 1e-4;
// The step taken along a neighbouring element to stand in for a missing fourth point.
constexpr double kStandInStep = 0.001;
// The number of chain vertices a hooked end adds.
constexpr int kHookVertices = 3;

bool InZone(const MoRcBarVertexArray& chain, int index) { return chain.at(index)->secondFlag != 0; }

}  // namespace

void MoRcBarCut::findEdgeOnSegment(MoRcBarVertexArray* chain) {
  endPointsValid_ = false;
  MoRcBarVertexArray& vertices = chain != nullptr ? *chain : *viewVertices_;
  if (vertices.isEmpty()) return;
  const int first = barEnds_[0].type > 0 ? kHookVertices : 0;
  const int last = vertices.length() - 1 - (barEnds_[1].type > 0 ? kHookVertices : 0);
  selectEdgeOnSegment(&vertices, last, first);
}

void MoRcBarCut::selectEdgeOnSegment(MoRcBarVertexArray* chain, int last, int first) {
  MoRcBarVertexArray& vertices = chain != nullptr ? *chain : *viewVertices_;
  const int n = vertices.length();
  const auto point = [&](int index) { return vertices.at(index)->secondPoint; };
  const auto onCut = [&](const AcGePoint3d& p) { return std::fabs(cutPlane_.signedDistanceTo(p)) < kOnPlane; };
  const auto onDepth = [&](const AcGePoint3d& p) { return std::fabs(depthPlane_.signedDistanceTo(p)) < kOnPlane; };
  const auto alongNormal = [&](const AcGeLine3d& line) { return cutPlane_.isPerpendicularTo(line); };
  AcGePoint3d& e0 = endPoints_[0];
  AcGePoint3d& e1 = endPoints_[1];

  double best = std::numeric_limits<double>::max();
  int a = first;
  while (a <= last) {
    while (a <= last && !InZone(vertices, a)) ++a;
    int kind = 0;
    if (a < last - 2) {
      kind = InZone(vertices, a) && InZone(vertices, a + 1) && InZone(vertices, a + 2) ? 1 : 2;
    } else if (a == last - 2) {
      kind = 3;
    } else {
      return;
    }
    AcGePoint3d q[4];
    if (kind == 1) {
      const AcGeLine3d l0(point(a), point(a + 1));
      const AcGeLine3d l1(point(a + 1), point(a + 2));
      const AcGeLine3d l2(point(a + 2), point(a + 3));
      for (int k = 0; k < 4; ++k) q[k] = point(a + k);
      if (!alongNormal(l0) && a > 0 && AcGeLine3d(point(a - 1), point(a)).isParallelTo(l0)) {
        // The bar enters the zone on a straight leg: through the depth plane or the cut plane.
        if (onDepth(q[0])) {
          endPointsValid_ = true;
          e1 = q[0];
          e0 = onCut(q[1]) ? q[1] : onCut(q[2]) ? q[2] : q[3];
        } else if (onCut(q[0])) {
          endPointsValid_ = true;
          e0 = q[0];
          e1 = onDepth(q[1]) ? q[1] : onDepth(q[2]) ? q[2] : q[3];
        }
      }
      if (!alongNormal(l2) && !alongNormal(l1) && l2.direction().isParallelTo(l1.direction())) {
        endPointsValid_ = true;
        if (onCut(q[2])) {
          e0 = onDepth(q[1]) ? q[1] : q[2];
          e1 = q[0];
        } else if (onDepth(q[2])) {
          e0 = q[0];
          e1 = q[2];
        }
      }
      if (l0.isParallelTo(l1) || !l0.isParallelTo(l2)) return;
      if (!alongNormal(l0)) return;
    } else {
      const AcGeLine3d l0(point(a), point(a + 1));
      const AcGeLine3d l1(point(a + 1), point(a + 2));
      if (kind == 3 && (alongNormal(l0) || !alongNormal(l1))) return;
      if (kind == 3 || !alongNormal(l0)) {
        // The element before the group stands in for its first point.
        if ((kind == 2 && !alongNormal(l1)) || a < 2) return;
        q[0] = point(a) - (point(a - 1) - point(a - 2)).normal() * kStandInStep;
        for (int k = 1; k < 4; ++k) q[k] = point(a + k - 1);
      } else {
        // The element after the group stands in for its last point.
        if (alongNormal(l1) || a >= n - 4) return;
        const AcGePoint3d f = point(a + 2) + (point(a + 4) - point(a + 3)).normal() * kStandInStep;
        for (int k = 0; k < 3; ++k) q[k] = point(a + k);
        q[3] = f;
        if (l0.isParallelTo(l1) || !l0.isParallelTo(AcGeLine3d(point(a + 2), f))) return;
      }
    }
    double d[4];
    for (int k = 0; k < 4; ++k) d[k] = std::fabs(cutPlane_.signedDistanceTo(q[k]));
    const double sum = d[0] + d[1] + d[2] + d[3];
    if (sum > best) return;
    best = sum;
    // Compared with pi itself: the other order only when q0 - q1 points exactly against the
    // view direction.
    if (projectionDirection_.angleTo(q[0] - q[1]) < std::numbers::pi) {
      e0 = q[2];
      e1 = q[1];
    } else {
      e0 = q[1];
      e1 = q[2];
    }
    if (d[0] <= d[3]) {
      e0 = q[1];
      e1 = q[2];
      if (d[2] > d[0] && d[2] >= d[1] && d[3] > d[1]) endPointsValid_ = true;
    } else if (d[1] > d[3] && d[1] >= d[2] && d[0] > d[2]) {
      endPointsValid_ = true;
    }
    a += 2;
  }
}
