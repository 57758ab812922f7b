// MoRcBarRowReference: the tracks along which chosen segments of the row's bars cross a
// boundary polyline, one 3-D polyline per segment running from bar to bar and reaching the
// planes of the bars at the path's two ends.
#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/RowShapeVertices.h"
#include "concrete/bar/polylines/CurvePlaneIntersection.h"
#include "concrete/bar/polylines/PolylineIntersections.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLine3d.h"

namespace {

// The code of a segment that gets no track.
constexpr Adesk::Int32 kSkipSegment = -1;
// The code of a segment whose track is corrected towards its end (1) or its start (0) by the
// arc that follows or precedes it.
constexpr Adesk::Int32 kCorrectAtEnd = 1;
constexpr Adesk::Int32 kCorrectAtStart = 0;

bool StartsArc(const MoRcBarVertexArray& vertices, int index) {
  const MoRcBarVertex* vertex = vertices.at(index);
  return vertex != nullptr && vertex->arcStart;
}

// The shift that keeps a track at the arc next to its segment: the arc's middle point placed by
// `placement`, taken to its nearest point on the segment's line; the segment's end (code 1,
// the arc following it) or start (code 0, the arc before it) less that point. Zero when no arc
// is there.
AcGeVector3d ArcCorrection(const MoRcBarVertexArray& vertices, const AcGePoint3dArray& points, int vertex,
                           Adesk::Int32 code, const AcGeMatrix3d& placement, const AcGePoint3d& start,
                           const AcGePoint3d& end) {
  int middle = -1;
  if (code == kCorrectAtEnd && StartsArc(vertices, vertex + 1)) middle = vertex + 2;
  if (code == kCorrectAtStart && vertex >= 2 && StartsArc(vertices, vertex - 2)) middle = vertex - 1;
  if (middle < 0 || middle >= points.length() || start.isEqualTo(end)) return AcGeVector3d::kIdentity;
  const AcGePoint3d foot = AcGeLine3d(start, end).closestPointTo(placement * points[middle]);
  return (code == kCorrectAtEnd ? end : start) - foot;
}

// The track's points extended to the plane of the bar standing at the path's first vertex (put
// in front) and at its last vertex (appended), each end segment taken as an infinite line.
void ExtendToPathEnds(const MoRcBarRowReference& row, AcGePoint3dArray& points) {
  const AcDbPolyline* path = row.path();
  if (path == nullptr || path->numVerts() == 0) return;
  AcGePoint3d pathStart;
  AcGePoint3d pathEnd;
  path->getPointAt(0, pathStart);
  path->getPointAt(path->numVerts() - 1, pathEnd);
  const AcDb3dPolyline track(AcDb::k3dSimplePoly, points);
  AcGePoint3d before;
  AcGePoint3d after;
  bool haveBefore = false;
  bool haveAfter = false;
  AcGeMatrix3d placement;
  AcGeVector3d normal;
  if (row.barTransformAt(pathStart, placement, &normal) == Acad::eOk) {
    haveBefore = Intersect3dPolylineWithPlane(&track, AcGePlane(pathStart, normal), before, /*firstEnd=*/true,
                                              /*extend=*/true) == 1;
  }
  if (row.barTransformAt(pathEnd, placement, &normal) == Acad::eOk) {
    haveAfter = Intersect3dPolylineWithPlane(&track, AcGePlane(pathEnd, normal), after, /*firstEnd=*/false,
                                             /*extend=*/true) == 1;
  }
  if (haveBefore) points.insertAt(0, before);
  if (haveAfter) points.append(after);
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::segmentTracks(const AcDbPolyline& boundary, const AcArray<Adesk::Int32>& codes,
                                                     AcDbVoidPtrArray& tracks) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> definition;
  MoRcBarVertexArray vertices;
  if (const Acad::ErrorStatus status = row_shape::OpenShapeOrShowBox(*this, definition, vertices, __LINE__);
      status != Acad::eOk) {
    return status;
  }
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (const Acad::ErrorStatus status = computeBarPositions(stations, directions, /*firstOnly=*/false);
      status != Acad::eOk) {
    return status;
  }

  // Segment k starts at vertex k + arcs, arcs counting the arcs before it (each covers two
  // vertices).
  int arcs = 0;
  for (int k = 0; k < codes.length(); ++k) {
    const int vertex = k + arcs;
    const bool arc = StartsArc(vertices, vertex);
    const int endVertex = arc ? vertex + 2 : vertex + 1;
    // A code past the shape or past the caller's entries has no segment to track.
    if (k >= tracks.length() || endVertex >= vertices.length()) return Acad::eInvalidInput;
    if (codes[k] == kSkipSegment) {
      tracks[k] = nullptr;
      if (arc) ++arcs;
      continue;
    }
    AcGePoint3dArray trackPoints;
    for (int i = 0; i < stations.length(); ++i) {
      // The bar's own variant stands for the shape's points.
      AcGePoint3dArray points;
      if (const Acad::ErrorStatus status = barShapeAt(i, points, definition.get()); status != Acad::eOk) {
        return status;
      }
      ScalePointsByUnits(points, /*toDrawingUnits=*/true);
      if (endVertex >= points.length()) return Acad::eInvalidInput;
      AcGeMatrix3d placement;
      if (const Acad::ErrorStatus status = getPlacementMatrix(placement, definition.get(), i); status != Acad::eOk) {
        return status;
      }
      const AcGePoint3d start = placement * points[vertex];
      const AcGePoint3d end = placement * points[endVertex];
      const AcGeVector3d correction = ArcCorrection(vertices, points, vertex, codes[k], placement, start, end);
      if (arc) {
        // An arc segment is not crossed with the boundary: its track holds the correction alone.
        trackPoints.append(AcGePoint3d::kOrigin + correction);
        continue;
      }
      if (start.isEqualTo(end)) continue;
      AcGePoint3d crossing;
      if (ProjIntersectLineWithPolyline(AcGeLine3d(start, end), &boundary, crossing) == 1) {
        trackPoints.append(crossing + correction);
      }
    }
    ExtendToPathEnds(*this, trackPoints);
    tracks[k] = new AcDb3dPolyline(AcDb::k3dSimplePoly, trackPoints);
    if (arc) ++arcs;
  }
  return Acad::eOk;
}
