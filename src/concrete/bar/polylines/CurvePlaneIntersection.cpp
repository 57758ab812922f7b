// Intersections of 2-D and 3-D polylines with a plane.
#include "concrete/bar/polylines/CurvePlaneIntersection.h"

#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// How close an end vertex must lie to the plane to count as meeting it in tolerant mode.
constexpr double kEndVertexTolerance = 0.1;

// The return value only says whether the plane was met. `secondPoint` and `count` are written by
// an arc hit alone, so a caller that tells the cases apart by `count` has to set it beforehand.
Adesk::Int32 intersect2dPolyline(const AcDbPolyline& polyline, const AcGePlane& plane, AcGePoint3d& point,
                                 AcGePoint3d& secondPoint, Adesk::Int32& count, bool tolerant) {
  const unsigned int vertexCount = polyline.numVerts();
  if (vertexCount == 0) return 0;
  // Four vertices give 3 segments when open and 4 when closed. The early return for no vertices
  // also keeps the unsigned `vertexCount - 1` from wrapping round, here and in the tolerant pass
  // below.
  const unsigned int segmentCount = polyline.isClosed() ? vertexCount : vertexCount - 1;
  for (unsigned int i = 0; i < segmentCount; ++i) {
    switch (polyline.segType(i)) {
      case AcDbPolyline::kLine: {
        AcGeLineSeg3d segment;
        AcGePoint3d hit;
        if (polyline.getLineSegAt(i, segment) == Acad::eOk && plane.intersectWith(segment, hit)) {
          point = hit;
          return 1;
        }
        break;
      }
      case AcDbPolyline::kArc: {
        AcGeCircArc3d arc;
        int hits = 0;
        AcGePoint3d first;
        AcGePoint3d second;
        if (polyline.getArcSegAt(i, arc) == Acad::eOk && arc.intersectWith(plane, hits, first, second) && hits > 0) {
          // `second` means something only when `hits` is 2, so `secondPoint` has to be read
          // together with `count`.
          point = first;
          secondPoint = second;
          count = hits;
          return 1;
        }
        break;
      }
      default:
        break;
    }
  }
  if (!tolerant) return 0;
  // The first vertex wins when both ends lie near enough.
  for (const unsigned int index : {0u, vertexCount - 1}) {
    AcGePoint3d vertex;
    if (polyline.getPointAt(index, vertex) != Acad::eOk) continue;
    const AcGePoint3d foot = plane.closestPointTo(vertex);
    if (vertex.distanceTo(foot) < kEndVertexTolerance) {
      // The answer lies on the plane, not on the polyline: a vertex 0.05 away gives its foot
      // point.
      point = foot;
      return 1;
    }
  }
  return 0;
}

}  // namespace

Adesk::Int32 IntersectCurveWithPlane(const AcDbEntity* entity, const AcGePlane& plane, AcGePoint3d& point,
                                     AcGePoint3d& secondPoint, Adesk::Int32& count, bool tolerant) {
  if (entity == nullptr) return 0;
  if (const AcDb3dPolyline* polyline3d = AcDb3dPolyline::cast(entity); polyline3d != nullptr) {
    // Tolerance works differently here: the first segment's line may meet the plane at any
    // distance, and the last segment is not extended.
    return Intersect3dPolylineWithPlane(polyline3d, plane, point, /*firstEnd=*/true, /*extend=*/tolerant);
  }
  if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity); polyline != nullptr) {
    return intersect2dPolyline(*polyline, plane, point, secondPoint, count, tolerant);
  }
  return 0;
}

Adesk::Int32 Intersect3dPolylineWithPlane(const AcDb3dPolyline* polyline, const AcGePlane& plane, AcGePoint3d& point,
                                          bool firstEnd, bool extend) {
  AcGePoint3dArray points;
  if (Get3dPolylineVertices(polyline, points) == 0) return 0;
  // -1 matches no segment. With 5 points the segments are 0 to 3, so the last is 5 - 2 = 3.
  const int extended = !extend ? -1 : firstEnd ? 0 : points.length() - 2;
  for (int i = 0; i + 1 < points.length(); ++i) {
    if (points[i].isEqualTo(points[i + 1])) continue;  // no direction to cut
    AcGePoint3d hit;
    // Order matters: an extended first segment is tried before the others, so a hit on its
    // extension hides a real crossing further along.
    const bool met = i == extended ? plane.intersectWith(AcGeLine3d(points[i], points[i + 1]), hit)
                                   : plane.intersectWith(AcGeLineSeg3d(points[i], points[i + 1]), hit);
    if (met) {
      point = hit;
      return 1;
    }
  }
  return 0;
}

// A result of 1 does not promise a hit; callers must look at `hits`, which keeps its earlier
// entries.
Adesk::Int32 IntersectPointChainWithPlane(const AcGePoint3dArray& points, const AcGePlane& plane,
                                          AcGePoint3dArray& hits) {
  if (points.length() < 2) return 0;
  for (int i = 0; i + 1 < points.length(); ++i) {
    AcGePoint3d hit;
    if (plane.intersectWith(AcGeLineSeg3d(points[i], points[i + 1]), hit)) hits.append(hit);
  }
  return 1;
}
