// MoRcBarCut: the clipping of a cut chain at the view's cut and depth planes. Each vertex's
// second flag becomes its zone flag (the element starting there lies in the depth zone), the
// chain is split where it crosses a plane, and the cut-plane crossings are listed.
//
// The clipping of a cut chain at the cut and depth planes (clipToPlanes for a bar in one plane, clipToPlanes3d for a
// spatial bar, and the split of one element, segment or arc, at a plane). The depth plane is first turned to the cut
// plane's normal and stays so; each vertex's second flag becomes its zone flag; only clipToPlanes lists the
// cut-plane crossings (a crossing at an element's start moves to the end of the list, never listed twice). Inserted
// vertices carry only their point. A chain never grows beyond ChainClipBound.h's bound (twelve vertices per vertex
// given, and sixteen): a clipping that reaches it stops, and the recompute answers kClippingBound (eOutOfMemory)
// without using it (the cut keeps what it held).
#include <cmath>
#include <utility>

#include "common/geometry/ArrayHelpers.h"
#include "concrete/cuts/clipping/CutPlaneCrossings.h"
#include "concrete/cuts/clipping/ChainClipBound.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// A crossing at an element's start (or at an arc's end) within this distance is that vertex.
const AcGeTol kCrossingTolerance(1e-5, 1e-5);
// A point this near a plane lies on it.
constexpr double kOnPlane = 1e-10;

// A vertex inserted into the chain: design and working point at `point`, nothing else set.
MoRcBarVertex* NewChainVertex(const AcGePoint3d& point, bool arcStart = false) {
  auto* vertex = new MoRcBarVertex(point, AcGeVector3d(), 0.0, arcStart ? Adesk::kTrue : Adesk::kFalse,
                                   Adesk::kFalse, 0.0, 0.0);
  vertex->secondPoint = point;
  return vertex;
}

const AcGePoint3d& WorkingPoint(const MoRcBarVertexArray& chain, int index) { return chain.at(index)->secondPoint; }

// Between the planes (or on one of them), by the signed distances to both.
bool LiesInZone(double toCut, double toDepth) {
  if (std::fabs(toCut) < kOnPlane || std::fabs(toDepth) < kOnPlane) return true;
  return (toCut > 0.0 && toDepth < 0.0) || (toCut < 0.0 && toDepth > 0.0);
}

// Both signed distances beyond the margin on the same side.
bool LiesOutside(double toCut, double toDepth) {
  return (toCut > kOnPlane && toDepth > kOnPlane) || (toCut < -kOnPlane && toDepth < -kOnPlane);
}

// Removes the first listed point equal to `point` and appends `point`.
void MoveToEnd(AcGePoint3dArray& crossings, const AcGePoint3d& point) {
  RemoveMatchingPoint(crossings, point, 0);
  crossings.append(point);
}

// True when `point` equals the working point of one of the vertices 0 .. last.
bool EqualsVertexUpTo(const MoRcBarVertexArray& chain, int last, const AcGePoint3d& point) {
  for (int k = 0; k <= last; ++k) {
    if (point.isEqualTo(WorkingPoint(chain, k), kCrossingTolerance)) return true;
  }
  return false;
}

// The angle of a point of the arc, from its reference vector about its normal.
double AngleOnArc(const AcGeCircArc3d& arc, const AcGePoint3d& point) {
  return arc.refVec().angleTo(point - arc.center(), arc.normal());
}

// The middle of the part of `arc` between two angles.
AcGePoint3d MiddleBetween(const AcGeCircArc3d& arc, double from, double to) {
  return arc.evalPoint((from + to) / 2.0);
}

// Both clipping runs start here: no crossings yet, and the depth plane faces as the cut plane.
void PreparePlanes(const AcGePlane& cutPlane, AcGePlane& depthPlane, AcGePoint3dArray& crossings) {
  crossings.setLogicalLength(0);
  if (!cutPlane.normal().isCodirectionalTo(depthPlane.normal())) {
    depthPlane = AcGePlane(depthPlane.pointOnPlane(), cutPlane.normal());
  }
}

}  // namespace

void MoRcBarCut::clipToPlanes(MoRcBarVertexArray* chain) {
  MoRcBarVertexArray& vertices = chain != nullptr ? *chain : *viewVertices_;
  if (vertices.isEmpty()) return;
  const bool singleArc = vertices.length() == 3 && vertices.at(0)->arcStart;
  PreparePlanes(cutPlane_, depthPlane_, crossingPoints_);
  vertices.at(0)->secondFlag = Adesk::kFalse;
  const auto toCut = [&](int i) { return cutPlane_.signedDistanceTo(WorkingPoint(vertices, i)); };
  const auto toDepth = [&](int i) { return depthPlane_.signedDistanceTo(WorkingPoint(vertices, i)); };
  bool outside = LiesOutside(toCut(0), toDepth(0));
  if (singleArc) {
    // A bar of one arc is first halved at the plane through its centre.
    const AcGeCircArc3d arc(WorkingPoint(vertices, 0), WorkingPoint(vertices, 1), WorkingPoint(vertices, 2));
    splitAtPlane(AcGePlane(arc.center(), cutPlane_.normal()), 0, &vertices, /*cutPlaneCrossing=*/false);
  }
  int status = 0;
  const int bound = chain_clip_bound::MostVerticesAfterClipping(vertices.length());
  for (int i = 0; i < vertices.length(); ++i) {
    if (vertices.length() > bound) {
      chain_clip_bound::StoppedAtBound() = true;
      return;
    }
    const int n = vertices.length();
    MoRcBarVertex* vertex = vertices.at(i);
    if (outside) {
      vertex->secondFlag = Adesk::kFalse;
      const double dc = toCut(i);
      const double dd = toDepth(i);
      const bool cutIsNearer = std::fabs(dc) < std::fabs(dd);
      if (i < n - 1) status = splitAtPlane(cutIsNearer ? cutPlane_ : depthPlane_, i, &vertices, cutIsNearer);
      if (status != 0) {
        outside = false;
      } else if (std::fabs(dc) < kOnPlane || std::fabs(dd) < kOnPlane) {
        vertex->secondFlag = Adesk::kTrue;
      }
    } else {
      vertex->secondFlag = Adesk::kTrue;
      if (i < n - 1) {
        status = splitAtPlane(cutPlane_, i, &vertices, /*cutPlaneCrossing=*/true);
        if (status == 0) status = splitAtPlane(depthPlane_, i, &vertices, /*cutPlaneCrossing=*/false);
      }
      if (status != 0) outside = true;
    }
    if (i < vertices.length() - 2 && vertices.at(i)->arcStart) {
      ++i;
      vertices.at(i)->secondFlag = vertices.at(i - 1)->secondFlag;
    }
  }
  if (singleArc) {
    for (int i = 0; i < vertices.length(); ++i) {
      vertices.at(i)->secondFlag = LiesInZone(toCut(i), toDepth(i)) ? Adesk::kTrue : Adesk::kFalse;
    }
  }
  if (lineMode_ == 2 && edgeOn_ != 0) {
    // An edge-on bar drawn as one segment: the zone runs without gaps from its first to its
    // last flagged vertex.
    int first = -1;
    int last = -1;
    for (int i = 0; i < vertices.length(); ++i) {
      if (vertices.at(i)->secondFlag == 0) continue;
      if (first < 0) first = i;
      last = i;
    }
    for (int i = 0; i < vertices.length(); ++i) {
      vertices.at(i)->secondFlag = first >= 0 && i >= first && i <= last ? Adesk::kTrue : Adesk::kFalse;
    }
  }
}

int MoRcBarCut::splitAtPlane(const AcGePlane& plane, int index, MoRcBarVertexArray* chain, bool cutPlaneCrossing) {
  MoRcBarVertexArray& vertices = chain != nullptr ? *chain : *viewVertices_;
  const int n = vertices.length();
  if (n == 0) return 0;
  MoRcBarVertex* vertex = vertices.at(index);
  if (index < n - 2 && vertex->arcStart) {
    // Three points on one line are a straight chain, not an arc.
    const AcGeLine3d chord(WorkingPoint(vertices, index), WorkingPoint(vertices, index + 1));
    if (chord.isOn(WorkingPoint(vertices, index + 2))) vertex->arcStart = Adesk::kFalse;
  }
  if (index < n - 2 && vertex->arcStart) {
    const AcGeCircArc3d arc(WorkingPoint(vertices, index), WorkingPoint(vertices, index + 1),
                            WorkingPoint(vertices, index + 2));
    if (arc.getPlane().isParallelTo(plane)) return 0;
    return splitArcAtPlane(plane, index, &vertices, cutPlaneCrossing);
  }
  if (index >= n - 1) return 0;
  const AcGeLineSeg3d segment(WorkingPoint(vertices, index), WorkingPoint(vertices, index + 1));
  if (plane.isParallelTo(segment)) return 0;
  return splitSegmentAtPlane(plane, index, &vertices, cutPlaneCrossing);
}

int MoRcBarCut::splitSegmentAtPlane(const AcGePlane& plane, int index, MoRcBarVertexArray* chain,
                                    bool cutPlaneCrossing) {
  MoRcBarVertexArray& vertices = chain != nullptr ? *chain : *viewVertices_;
  AcGePoint3d crossing;
  const AcGeLineSeg3d segment(WorkingPoint(vertices, index), WorkingPoint(vertices, index + 1));
  if (!plane.intersectWith(segment, crossing)) return 0;
  if (crossing.isEqualTo(WorkingPoint(vertices, index), kCrossingTolerance)) {
    if (cutPlaneCrossing) MoveToEnd(crossingPoints_, crossing);
    return 0;
  }
  vertices.insertAtIndex(index + 1, NewChainVertex(crossing));
  if (cutPlaneCrossing) crossingPoints_.append(crossing);
  return 1;
}

int MoRcBarCut::splitArcAtPlane(const AcGePlane& plane, int index, MoRcBarVertexArray* chain,
                                bool cutPlaneCrossing) {
  MoRcBarVertexArray& vertices = chain != nullptr ? *chain : *viewVertices_;
  const AcGePoint3d start = WorkingPoint(vertices, index);
  const AcGeCircArc3d arc(start, WorkingPoint(vertices, index + 1), WorkingPoint(vertices, index + 2));
  const AcGePlane arcPlane = arc.getPlane();
  if (arcPlane.isParallelTo(cutPlane_)) return 0;
  AcGeLine3d line;
  if (!arcPlane.intersectWith(plane, line)) return 0;
  int count = 0;
  AcGePoint3d x1, x2;
  if (!arc.intersectWith(line, count, x1, x2, kCrossingTolerance)) return 0;
  if (count == 2) {
    if (EqualsVertexUpTo(vertices, index, x1) && EqualsVertexUpTo(vertices, index, x2)) return 0;
    if (x1.isEqualTo(start, kCrossingTolerance)) {
      x1 = x2;
      count = 1;
    } else if (x2.isEqualTo(start, kCrossingTolerance)) {
      count = 1;
    }
  }
  if (count == 2 && AngleOnArc(arc, x2) < AngleOnArc(arc, x1)) std::swap(x1, x2);
  if (x1.isEqualTo(start, kCrossingTolerance)) {
    if (cutPlaneCrossing) MoveToEnd(crossingPoints_, x1);
    return 0;
  }
  const AcGePoint3d arcStart = arc.startPoint();
  const AcGePoint3d arcEnd = arc.endPoint();
  const auto isArcEnd = [&](const AcGePoint3d& point) {
    return point.isEqualTo(arcStart, kCrossingTolerance) || point.isEqualTo(arcEnd, kCrossingTolerance);
  };
  if (isArcEnd(x1) || (count == 2 && isArcEnd(x2))) {
    // A crossing at an end of the arc splits nothing.
    if (cutPlaneCrossing) {
      MoveToEnd(crossingPoints_, x1);
      if (count == 2) MoveToEnd(crossingPoints_, x2);
    }
    return 0;
  }
  vertices.removeAt(index + 1);
  const double startAngle = arc.startAng();
  const double endAngle = arc.endAng();
  const double angle1 = AngleOnArc(arc, x1);
  int at = index + 1;
  vertices.insertAtIndex(at++, NewChainVertex(MiddleBetween(arc, startAngle, angle1)));
  vertices.insertAtIndex(at++, NewChainVertex(x1, /*arcStart=*/true));
  if (count == 1) {
    vertices.insertAtIndex(at, NewChainVertex(MiddleBetween(arc, angle1, endAngle)));
  } else {
    const double angle2 = AngleOnArc(arc, x2);
    vertices.insertAtIndex(at++, NewChainVertex(MiddleBetween(arc, angle1, angle2)));
    vertices.insertAtIndex(at++, NewChainVertex(x2, /*arcStart=*/true));
    vertices.insertAtIndex(at, NewChainVertex(MiddleBetween(arc, angle2, endAngle)));
  }
  if (cutPlaneCrossing) {
    crossingPoints_.append(x1);
    if (count == 2) crossingPoints_.append(x2);
  }
  return 1;
}

void MoRcBarCut::clipToPlanes3d(MoRcBarVertexArray* chain) {
  MoRcBarVertexArray& vertices = chain != nullptr ? *chain : *viewVertices_;
  if (vertices.isEmpty()) return;
  PreparePlanes(cutPlane_, depthPlane_, crossingPoints_);
  const int bound = chain_clip_bound::MostVerticesAfterClipping(vertices.length());
  for (const AcGePlane* plane : {&cutPlane_, &depthPlane_}) {
    int k = 0;
    while (k < vertices.length()) {
      if (vertices.length() > bound) {
        chain_clip_bound::StoppedAtBound() = true;
        return;
      }
      const int n = vertices.length();
      AcGePoint3dArray crossings;
      AcGePoint3dArray pieces;
      if (vertices.at(k)->arcStart) {
        int inserted = 0;
        if (k < n - 2) {
          const AcGePoint3d p0 = WorkingPoint(vertices, k);
          const AcGePoint3d p1 = WorkingPoint(vertices, k + 1);
          const AcGePoint3d p2 = WorkingPoint(vertices, k + 2);
          if (ArcPlaneCrossings(*plane, p0, p1, p2, crossings) > 0) {
            const int count = SplitArcAtCrossings(p0, p1, p2, crossings, pieces);
            if (count == 3 || count == 5) {
              vertices.removeAt(k + 1);
              for (int j = 0; j < count; ++j) vertices.insertAtIndex(k + 1 + j, NewChainVertex(pieces[j], j % 2 == 1));
              inserted = count;
            }
          }
        }
        // On with the element that starts at the arc's own end vertex.
        k += inserted > 0 ? inserted + 1 : 2;
      } else {
        bool split = false;
        if (k < n - 1 &&
            SegmentPlaneCrossing(*plane, WorkingPoint(vertices, k), WorkingPoint(vertices, k + 1), crossings) > 0 &&
            FirstCrossing(crossings, pieces)) {
          vertices.insertAtIndex(k + 1, NewChainVertex(pieces[0]));
          split = true;
        }
        k += split ? 2 : 1;
      }
    }
  }
  for (int i = 0; i < vertices.length(); ++i) {
    const AcGePoint3d& point = WorkingPoint(vertices, i);
    const bool inZone = LiesInZone(cutPlane_.signedDistanceTo(point), depthPlane_.signedDistanceTo(point));
    vertices.at(i)->secondFlag = inZone ? Adesk::kTrue : Adesk::kFalse;
  }
}
