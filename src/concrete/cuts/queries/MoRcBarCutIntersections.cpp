// MoRcBarCut: intersections of the drawn geometry with another entity, through the
// platform's polyline and circle. An edge-on cut intersects each walked segment on its own as
// a straight piece: separate segments are never joined, and a point that two neighbouring
// segments share is answered once.
//
// Both subIntersectWith forms through the platform's polyline and circle. An edge-on cut intersects each walked
// segment alone as a straight two-vertex polyline (never joined to its neighbours, whatever the chain's bulges) and
// a point met by two segments is answered once; 20092 without a drawn chain, else the last status.
#include <functional>

#include "concrete/cuts/queries/BarCutQueryGeometry.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "db/entities/AcDbEntities.h"
#include "ge/AcGePoint2d.h"

namespace {

// One intersection of a platform entity standing for the drawn geometry with the other
// entity; the found points go to the array. `passMarkers`: the caller's markers are handed on
// whatever they are (the ring's circle); otherwise the form decides.
using Intersection =
    std::function<Acad::ErrorStatus(const AcDbEntity& drawn, bool passMarkers, AcGePoint3dArray& found)>;

// Appends the points not yet in the output (global tolerance): the end that neighbouring
// edge-on segments share is met by both.
void AppendNewPoints(const AcGePoint3dArray& found, AcGePoint3dArray& points) {
  for (int i = 0; i < found.length(); ++i) {
    bool known = false;
    for (int k = 0; k < points.length() && !known; ++k) known = points[k].isEqualTo(found[i]);
    if (!known) points.append(found[i]);
  }
}

void AddVertex(AcDbPolyline& polyline, const AcGePoint3d& point, double bulge) {
  polyline.addVertexAt(polyline.numVerts(), AcGePoint2d(point.x, point.y), bulge);
}

// Shared by both forms: `intersect` runs the platform's intersection of the form asked.
Acad::ErrorStatus IntersectDrawnGeometry(const MoRcBarCut& cut, bool edgeOn, bool storedSegment,
                                         const Intersection& intersect, AcGePoint3dArray& points) {
  const MoRcBarVertexArray* chain = cut.vertexArray();
  if (chain == nullptr || chain->isEmpty()) return status::kRefusedOrUnavailable;
  Acad::ErrorStatus result = status::kRefusedOrUnavailable;
  points.setLogicalLength(0);
  if (edgeOn) {
    for (const WalkedSegment& segment : WalkAllSegments(cut)) {
      AcDbPolyline piece;
      piece.setElevation(0.0);
      AddVertex(piece, segment.start, 0.0);
      AddVertex(piece, segment.end, 0.0);
      AcGePoint3dArray found;
      result = intersect(piece, /*passMarkers=*/false, found);
      AppendNewPoints(found, points);
      // A stored segment is answered once for each crossing point: one round is enough.
      if (storedSegment) break;
    }
    return result;
  }
  AcGePoint3d centre;
  double radius = 0.0;
  if (cut.isKindOf(MoRcBarCutRing::desc())) {
    if (!RingCircleOf(cut, centre, radius)) return result;
    const AcDbCircle circle(centre, AcGeVector3d::kZAxis, radius);
    AcGePoint3dArray found;
    result = intersect(circle, /*passMarkers=*/true, found);
    if (result == Acad::eOk) points.append(found);
    return result;
  }
  AcDbPolyline drawn;
  drawn.setElevation(0.0);
  for (int i = 0; i < chain->length(); ++i) AddVertex(drawn, DrawnVertexPoint(*chain, i), chain->at(i)->halfBend);
  if (drawn.numVerts() > 1) {
    AcGePoint3dArray found;
    result = intersect(drawn, /*passMarkers=*/false, found);
    points.append(found);
  }
  return result;
}

}  // namespace

Acad::ErrorStatus MoRcBarCut::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                               const AcGePlane& projPlane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  assertReadEnabled();
  const Intersection intersect = [&](const AcDbEntity& drawn, bool, AcGePoint3dArray& found) {
    return drawn.intersectWith(other, type, projPlane, found, thisMarker, otherMarker);
  };
  return IntersectDrawnGeometry(*this, edgeOn_ != 0, lineMode_ == 2 && endPointsValid_, intersect, points);
}

// Without a projection plane a marker below 1 hands on no markers at all.
Acad::ErrorStatus MoRcBarCut::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  assertReadEnabled();
  const Intersection intersect = [&](const AcDbEntity& drawn, bool passMarkers, AcGePoint3dArray& found) {
    const bool handOn = passMarkers || thisMarker >= 1;
    return drawn.intersectWith(other, type, found, handOn ? thisMarker : 0, handOn ? otherMarker : 0);
  };
  return IntersectDrawnGeometry(*this, edgeOn_ != 0, lineMode_ == 2 && endPointsValid_, intersect, points);
}
