// CBarCutScout: the bars inside or crossing a polygon, and the geometry the scout's operations
// share.
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "description/scout/BarCutScout.h"
#include "description/scout/ScoutGeometry.h"

namespace scout_geometry {

void SystemOf(const AcGeMatrix3d& placement, AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
              AcGeVector3d& zAxis) {
  origin = AcGePoint3d(AcGePoint3d::kOrigin).transformBy(placement);
  xAxis = Moved(AcGeVector3d::kXAxis, placement);
  yAxis = Moved(AcGeVector3d::kYAxis, placement);
  zAxis = Moved(AcGeVector3d::kZAxis, placement);
}

bool IsDegenerateArc(const ScoutSegment& segment) {
  if (segment.p1.isEqualTo(segment.p2)) return true;
  return AcGeLine3d(segment.p1, segment.p2).isOn(segment.p3);
}

namespace {

// Vertex i of the closed polygon with its incoming edge (from the previous vertex) and the
// direction of the polygon's inside seen from that edge.
struct PolygonCorner {
  AcGePoint3d previous;
  AcGePoint3d vertex;
  AcGeVector3d side;    // the incoming edge turned by a quarter turn about +Z
  AcGeVector3d inward;  // the outgoing edge projected onto `side`

  PolygonCorner(const AcGePoint3dArray& polygon, int i) {
    const int n = polygon.length();
    previous = polygon[i == 0 ? n - 1 : i - 1];
    vertex = polygon[i];
    const AcGePoint3d& next = polygon[i + 1 == n ? 0 : i + 1];
    side = (vertex - previous).rotateBy(kQuarterTurn, AcGeVector3d::kZAxis);
    inward = Projected(next - vertex);
  }

  AcGeVector3d Projected(const AcGeVector3d& vector) const {
    const double squared = side.lengthSqrd();
    if (squared == 0.0) return AcGeVector3d();
    return side * (vector.dotProduct(side) / squared);
  }

  // On the inner side of the incoming edge; a point on the edge's line is not.
  bool isInner(const AcGePoint3d& point) const { return Projected(point - vertex).isCodirectionalTo(inward); }

  // Whether the segment meets the incoming edge itself.
  bool meetsEdge(const ScoutSegment& segment) const {
    const AcGeLineSeg3d edge(previous, vertex);
    switch (segment.kind) {
      case ScoutSegment::kStraight: {
        AcGePoint3d point;
        return AcGeLineSeg3d(segment.p1, segment.p2).intersectWith(edge, point);
      }
      case ScoutSegment::kArc: {
        int count = 0;
        AcGePoint3d first;
        AcGePoint3d second;
        AcGeCircArc3d(segment.p1, segment.p2, segment.p3).intersectWith(edge, count, first, second);
        return count > 0;
      }
      default:
        return edge.isOn(segment.p1);
    }
  }

  // The ends that decide the side: a point's point, a straight segment's two ends, an arc's
  // start and middle point.
  bool endsInner(const ScoutSegment& segment) const {
    if (!isInner(segment.p1)) return false;
    return segment.kind == ScoutSegment::kPoint || isInner(segment.p2);
  }
};

}  // namespace

bool IsInsidePolygon(const ScoutSegment& segment, const AcGePoint3dArray& polygon) {
  for (int i = 0; i < polygon.length(); ++i) {
    const PolygonCorner corner(polygon, i);
    if (!corner.endsInner(segment)) return false;
    if (segment.kind == ScoutSegment::kArc) {
      int count = 0;
      AcGePoint3d first;
      AcGePoint3d second;
      AcGeCircArc3d(segment.p1, segment.p2, segment.p3)
          .intersectWith(AcGeLine3d(corner.previous, corner.vertex), count, first, second);
      if (count > 0) return false;
    }
  }
  return true;
}

bool CrossesPolygon(const ScoutSegment& segment, const AcGePoint3dArray& polygon) {
  for (int i = 0; i < polygon.length(); ++i) {
    if (PolygonCorner(polygon, i).meetsEdge(segment)) return true;
  }
  for (int i = 0; i < polygon.length(); ++i) {
    if (!PolygonCorner(polygon, i).endsInner(segment)) return false;
  }
  return true;
}

}  // namespace scout_geometry

bool CBarCutScout::barsInsidePolygon(const AcGePoint3dArray& polygon, AcArray<Adesk::Int32>& indices) const {
  if (segments_.empty()) return false;
  if (barTransforms_.empty()) {
    for (const auto& segment : segments_) {
      if (!scout_geometry::IsInsidePolygon(*segment, polygon)) return false;
    }
    return true;
  }
  bool any = false;
  for (int j = 0; j < positionCount(); ++j) {
    if (!isPresent(j)) continue;
    bool inside = true;
    for (const auto& segment : segments_) {
      inside = inside && scout_geometry::IsInsidePolygon(segment->transformedBy(*positionTransform(j)), polygon);
    }
    if (inside) {
      indices.append(j);
      any = true;
    }
  }
  return any;
}

bool CBarCutScout::barsCrossingPolygon(const AcGePoint3dArray& polygon, AcArray<Adesk::Int32>& indices) const {
  if (barTransforms_.empty()) {
    for (const auto& segment : segments_) {
      if (scout_geometry::CrossesPolygon(*segment, polygon)) return true;
    }
    return false;
  }
  bool any = false;
  for (int j = 0; j < positionCount(); ++j) {
    if (!isPresent(j)) continue;
    bool crossing = false;
    for (const auto& segment : segments_) {
      crossing = crossing || scout_geometry::CrossesPolygon(segment->transformedBy(*positionTransform(j)), polygon);
    }
    if (crossing) {
      indices.append(j);
      any = true;
    }
  }
  return any;
}
