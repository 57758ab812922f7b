// The drawn points, segment walks and ring circle behind the bar cut's geometric queries.
//
// What those share: a vertex's drawn point (z 0), the segment walks and the circle of a ring
// cut through its drawn vertices 0, n/2 and n - 1.
#include "concrete/cuts/queries/BarCutQueryGeometry.h"

#include "concrete/cuts/MoRcBarCutRing.h"
#include "ge/AcGeCircArc3d.h"

AcGePoint3d DrawnVertexPoint(const MoRcBarVertexArray& chain, int index) {
  const AcGePoint3d& point = chain.at(index)->secondPoint;
  return AcGePoint3d(point.x, point.y, 0.0);
}

namespace {

std::vector<WalkedSegment> Walk(const MoRcBarCut& cut, bool stopAtSinglePoint) {
  std::vector<WalkedSegment> segments;
  int index = 0;
  AcGeVector3d direction;
  for (;;) {
    AcGePoint3d points[2];
    const Acad::ErrorStatus status = cut.segmentAt(points, direction, index, /*wholeChain=*/false);
    if (status == status::kRefusedOrUnavailable) break;
    segments.push_back({status, points[0], points[1]});
    if (status != Acad::eOk && stopAtSinglePoint) break;
  }
  return segments;
}

}  // namespace

std::vector<WalkedSegment> WalkToFirstSinglePoint(const MoRcBarCut& cut) {
  return Walk(cut, /*stopAtSinglePoint=*/true);
}

std::vector<WalkedSegment> WalkAllSegments(const MoRcBarCut& cut) { return Walk(cut, /*stopAtSinglePoint=*/false); }

bool RingCircleOf(const MoRcBarCut& cut, AcGePoint3d& centre, double& radius) {
  if (!cut.isKindOf(MoRcBarCutRing::desc())) return false;
  const MoRcBarVertexArray* chain = cut.vertexArray();
  if (chain == nullptr) return false;
  const int n = chain->length();
  const int half = n / 2;
  if (n <= 2 || half <= 0 || half >= n - 1) return false;
  const AcGePoint3d first = DrawnVertexPoint(*chain, 0);
  AcGe::ErrorCondition error = AcGe::kOk;
  AcGeCircArc3d circle;
  circle.set(first, DrawnVertexPoint(*chain, half), DrawnVertexPoint(*chain, n - 1), error);
  if (error != AcGe::kOk) return false;
  centre = circle.center();
  radius = centre.distanceTo(first);
  return true;
}
