// MoRcFormworkCut2d: snaps, intersections, grip and stretch points, answered through the drawn
// curve a selection marker of the last drawing stands for.
//
// Snaps and intersections decode the host's marker into (curve, its own marker); the projected intersection without
// a marker of the image meets every curve in the plane. Grip and stretch queries record per curve the points it gave
// (pointCounts, curveOfPoint). Explode takes the curves of the last draw: the family's explode themselves, other
// curves are copied.
#include <algorithm>
#include <cstdint>

#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/geometry/MoShPolyline.h"
#include "ge/AcGePlane.h"

const AcDbEntity* MoRcFormworkCut2d::curveOfMarker(Adesk::GsMarker marker, Adesk::GsMarker& curveMarker) const {
  const FQSubEntityTraits& traits = drawContext_.traits();
  const int markerNumber = static_cast<int>(std::clamp<Adesk::GsMarker>(marker, -1, INT32_MAX));
  curveMarker = traits.originalMarker(markerNumber);
  return drawnCurveAt(traits.tagOfMarker(markerNumber));
}

std::pair<int, int> MoRcFormworkCut2d::curveOfPoint(int pointIndex) const {
  if (pointIndex < 0) return {-1, -1};
  int first = 0;
  for (std::size_t curve = 0; curve < pointCounts_.size(); ++curve) {
    if (pointIndex < first + pointCounts_[curve]) return {static_cast<int>(curve), pointIndex - first};
    first += pointCounts_[curve];
  }
  return {-1, -1};
}

Acad::ErrorStatus MoRcFormworkCut2d::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                       const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                       const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                                                       AcDbIntArray& geomIds) const {
  if (marker <= 0) return Acad::eOk;
  Adesk::GsMarker curveMarker = 0;
  if (const AcDbEntity* curve = curveOfMarker(marker, curveMarker); curve != nullptr) {
    curve->getOsnapPoints(mode, curveMarker, pickPoint, lastPoint, viewTransform, snapPoints, geomIds);
  }
  return Acad::eOk;
}

void MoRcFormworkCut2d::intersectThroughCurves(const AcDbEntity* other, AcDb::Intersect type,
                                               const AcGePlane* projPlane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  const auto meet = [&](const AcDbEntity& first, const AcDbEntity* second, const AcGePlane* plane,
                        Adesk::GsMarker firstMarker, Adesk::GsMarker secondMarker) {
    if (plane != nullptr) {
      first.intersectWith(second, type, *plane, points, firstMarker, secondMarker);
    } else {
      first.intersectWith(second, type, points, firstMarker, secondMarker);
    }
  };
  if (other != this) {
    if (thisMarker <= 0) {
      // Every drawn curve, in the projection plane when one is given.
      for (const std::unique_ptr<AcDbEntity>& curve : drawn_) meet(*curve, other, projPlane, 0, 0);
      return;
    }
    Adesk::GsMarker unused = 0;
    if (const AcDbEntity* curve = curveOfMarker(thisMarker, unused); curve != nullptr) {
      meet(*curve, other, projPlane, 0, otherMarker);
    }
    return;
  }
  // Two drawn curves of this image.
  if (thisMarker <= 0 || otherMarker <= 0) return;
  Adesk::GsMarker firstMarker = 0;
  Adesk::GsMarker secondMarker = 0;
  const AcDbEntity* first = curveOfMarker(thisMarker, firstMarker);
  const AcDbEntity* second = curveOfMarker(otherMarker, secondMarker);
  if (first == nullptr || second == nullptr) return;
  if (projPlane == nullptr) {
    if (const MoShPolyline* polyline = MoShPolyline::cast(first); polyline != nullptr) {
      // A polyline meets the other in the plane through the origin perpendicular to its normal.
      const AcGeVector3d normal = polyline->normal();
      const AcGeVector3d u = normal.perpVector();
      const AcGePlane plane(AcGePoint3d::kOrigin, u, u.crossProduct(normal));
      meet(*first, second, &plane, firstMarker, secondMarker);
      return;
    }
  }
  meet(*first, second, projPlane, firstMarker, secondMarker);
}

Acad::ErrorStatus MoRcFormworkCut2d::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                      AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                      Adesk::GsMarker otherMarker) const {
  intersectThroughCurves(other, type, nullptr, points, thisMarker, otherMarker);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                      const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                      Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  intersectThroughCurves(other, type, &projPlane, points, thisMarker, otherMarker);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                                      AcDbIntArray& geomIds) const {
  pointCounts_.clear();
  for (const std::unique_ptr<AcDbEntity>& curve : drawn_) {
    const int before = points.length();
    curve->getGripPoints(points, osnapModes, geomIds);
    pointCounts_.push_back(points.length() - before);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::subGetStretchPoints(AcGePoint3dArray& points) const {
  pointCounts_.clear();
  for (const std::unique_ptr<AcDbEntity>& curve : drawn_) {
    const int before = points.length();
    curve->getStretchPoints(points);
    pointCounts_.push_back(points.length() - before);
  }
  return Acad::eOk;
}
