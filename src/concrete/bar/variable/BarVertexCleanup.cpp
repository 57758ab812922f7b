// Vertex-list clean-up, the side point and the end directions in the segment frames.
#include "concrete/bar/variable/BarVertexCleanup.h"

#include <cmath>

#include "base/AcDbResbuf.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/bar/detail/BarSegments.h"
#include "ed/AcEdView.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"

namespace {

using bar_detail::StartsArc;

const AcGePoint3d& PointAt(const MoRcBarVertexArray& vertices, int index) { return vertices.at(index)->point; }

// The length of the segment from vertex `start`: an arc through the next two vertices when it
// starts one and they exist, else the straight distance to the next vertex.
double SegmentLengthFrom(const MoRcBarVertexArray& vertices, int start) {
  if (StartsArc(vertices, start) && start + 2 < vertices.length()) {
    const AcGeCircArc3d arc(PointAt(vertices, start), PointAt(vertices, start + 1), PointAt(vertices, start + 2));
    if (arc.radius() > 0.0) return arc.radius() * bar_detail::Sweep(arc);
  }
  return PointAt(vertices, start).distanceTo(PointAt(vertices, start + 1));
}

// The first vertex of the last segment: the arc's start when the vertex two before the last
// starts an arc.
int LastSegmentStart(const MoRcBarVertexArray& vertices) {
  const int n = vertices.length();
  return n >= 3 && StartsArc(vertices, n - 3) ? n - 3 : n - 2;
}

// True when the arcs from `first` and from `first + 2` lie on one circle and sweep less than
// kMaxJoinedSweep together.
bool ArcsJoin(const MoRcBarVertexArray& vertices, int first) {
  const AcGeCircArc3d one(PointAt(vertices, first), PointAt(vertices, first + 1), PointAt(vertices, first + 2));
  const AcGeCircArc3d two(PointAt(vertices, first + 2), PointAt(vertices, first + 3), PointAt(vertices, first + 4));
  if (one.radius() <= 0.0 || two.radius() <= 0.0) return false;
  if (!one.center().isEqualTo(two.center())) return false;
  if (std::abs(one.radius() - two.radius()) > AcGeContext::gTol.equalPoint()) return false;
  return bar_detail::Sweep(one) + bar_detail::Sweep(two) < kMaxJoinedSweep;
}

// The frame of the segment from vertex `from` towards vertex `to`, its side given by the
// direction `beyond` of the next segment.
AcGeMatrix3d SegmentFrame(const AcGePoint3d& from, const AcGePoint3d& to, const AcGeVector3d& beyond) {
  const AcGeVector3d x = (to - from).normal();
  const AcGeVector3d across = PerpendicularXY(x);
  AcGeVector3d y = ProjectVector(beyond, across);
  y = y.isZeroLength() ? across.normal() : y.normal();
  const AcGeVector3d z = x.crossProduct(y).normal();
  AcGeMatrix3d frame;
  frame.setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
  return frame;
}

AcGeVector3d WorldToUcs(const AcGeVector3d& vector) {
  const ads_point from = {vector.x, vector.y, vector.z};
  ads_point to = {vector.x, vector.y, vector.z};
  acdbWcs2Ucs(from, to, /*displacement=*/Adesk::kTrue);
  return AcGeVector3d(to[0], to[1], to[2]);
}

}  // namespace

bool CleanBarVertices(MoRcBarVertexArray& vertices, double minimumLength) {
  if (vertices.length() >= 2 && minimumLength >= SegmentLengthFrom(vertices, 0)) vertices.removeFirstVertex();
  if (vertices.length() >= 2 && minimumLength >= SegmentLengthFrom(vertices, LastSegmentStart(vertices))) {
    vertices.removeLastVertex();
  }
  if (vertices.length() < 2) return false;

  int j = 1;
  while (j < vertices.length() - 1) {
    const bool straight = !StartsArc(vertices, j - 1) && !StartsArc(vertices, j);
    if (straight) {
      const AcGeVector3d in = PointAt(vertices, j) - PointAt(vertices, j - 1);
      const AcGeVector3d out = PointAt(vertices, j + 1) - PointAt(vertices, j);
      if (in.isParallelTo(out)) {
        vertices.removeAt(j);
        continue;
      }
    } else if (j >= 2 && StartsArc(vertices, j - 2) && StartsArc(vertices, j) && j + 2 < vertices.length() &&
               ArcsJoin(vertices, j - 2)) {
      // The joint and the second arc's middle go; the first arc's middle stays on the joined arc.
      vertices.removeAt(j + 1);
      vertices.removeAt(j);
      continue;
    }
    ++j;
  }
  return true;
}

AcGePoint3d ShapeSidePoint(const MoRcBarVertexArray& vertices) {
  const AcGePoint3d fallback(1.0, 1.0, 0.0);
  if (vertices.length() != 2) return fallback;
  const AcGePoint3d& first = PointAt(vertices, 0);
  const AcGePoint3d& second = PointAt(vertices, 1);
  if (first.isEqualTo(second)) return fallback;
  const AcGeVector3d direction = second - first;
  if (direction.isParallelTo(AcGeVector3d::kZAxis)) return fallback;
  const AcGePoint3d middle = first + direction * 0.5;
  return middle + PerpendicularXY(direction).normal();
}

void EndDirectionsInShapeFrames(AcGeVector3d& startDirection, AcGeVector3d& endDirection,
                                const MoRcBarVertexArray& vertices, bool fromWorld, bool keepWorld) {
  const int n = vertices.length();
  if (n < 2) return;
  if (fromWorld && !keepWorld) {
    startDirection = WorldToUcs(startDirection);
    endDirection = WorldToUcs(endDirection);
  }
  const AcGePoint3d side = ShapeSidePoint(vertices);
  const AcGeVector3d startBeyond = n >= 3 ? PointAt(vertices, 2) - PointAt(vertices, 1) : side - PointAt(vertices, 1);
  const AcGeVector3d endBeyond =
      n >= 3 ? PointAt(vertices, n - 3) - PointAt(vertices, n - 2) : side - PointAt(vertices, n - 2);
  const AcGeMatrix3d startFrame = SegmentFrame(PointAt(vertices, 0), PointAt(vertices, 1), startBeyond);
  const AcGeMatrix3d endFrame = SegmentFrame(PointAt(vertices, n - 1), PointAt(vertices, n - 2), endBeyond);
  startDirection.transformBy(startFrame.inverse());
  endDirection.transformBy(endFrame.inverse());
  startDirection.normalize();
  endDirection.normalize();
}
