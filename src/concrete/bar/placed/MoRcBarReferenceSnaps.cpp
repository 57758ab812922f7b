// MoRcBarReference: the object snaps. The picked segment's points come from the definition
// (definition space, drawing units) and every snap places them by the bar's placement. A ring
// bar answers as one circle: its two generated vertices are opposite points of the ring.
//
// - subGetOsnapPoints on the segment of the selection marker, in the platform's numbering: 1 end, 2 middle (an arc's
//   parametric middle), 3 centre (of an arc), 5 quadrant, 7 insertion (the vertex-box centre), 8 perpendicular (the
//   foot from the last point on a straight segment's line; through getTangentSnapPoints), 10 nearest (found along
//   the view on a straight segment; through getApintSnapPoints); every other mode answers 3 with no point. A ring
//   bar is one circle (its two generated vertices are opposite points): its centre, its shape's first and last
//   vertex as ends, and a temporary circle (radius scaled by the draw scale like its centre, the caller's last point
//   and view transform) for modes 8, 5 and 10.
#include <cmath>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "db/entities/AcDbCircle.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// The bar and segment a selection marker names: marker = bar x segments + segment + 1.
struct PickedSegment {
  int bar = 0;
  int segment = 0;
};

PickedSegment DecodeMarker(Adesk::GsMarker marker, int segmentCount) {
  const long long zeroBased = static_cast<long long>(marker) - 1;
  const auto bar = static_cast<long long>(std::floor(static_cast<double>(zeroBased) / segmentCount));
  return {static_cast<int>(bar), static_cast<int>(zeroBased - bar * segmentCount)};
}

// What the bar's definition says about a ring: whether it is one and, for a ring, its
// circle's centre (definition space, drawing units) and radius, or the status with which
// its generated vertices could not be had.
struct RingQuery {
  bool isRing = false;
  Acad::ErrorStatus status = Acad::eOk;
  AcGePoint3d center;
  double radius = 0.0;
};

RingQuery QueryRing(AcDbObjectId definitionId) {
  RingQuery ring;
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
  if (!definition || MoRcBarDefinitionRing::cast(definition.get()) == nullptr) return ring;
  ring.isRing = true;
  MoRcBarVertexArray generated;
  definition->getGeometryCopy(generated, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (generated.length() < 2) {
    ring.status = Acad::eInvalidInput;
    return ring;
  }
  ScaleVerticesByUnits(generated, /*toDrawingUnits=*/true);
  const AcGePoint3d& first = generated.at(0)->point;
  const AcGePoint3d& opposite = generated.at(1)->point;
  ring.center = first + (opposite - first) / 2.0;
  ring.radius = first.distanceTo(opposite) / 2.0;
  return ring;
}

// The ring's circle asked for its snaps in `mode` with the caller's marker, pick point, last
// point and view transform: centre placed by the bar's placement, radius scaled by the draw
// scale like the centre, normal the bar's Z axis.
Acad::ErrorStatus CircleSnapPoints(const RingQuery& ring, const AcGeMatrix3d& matrix, double drawScale,
                                   const AcGeVector3d& normal, AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints) {
  const AcDbCircle circle(matrix * ring.center, normal, ring.radius * drawScale);
  AcDbIntArray geomIds;
  return circle.getOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geomIds);
}

AcGePoint3dArray Placed(const AcGeMatrix3d& matrix, const AcGePoint3dArray& points) {
  AcGePoint3dArray placed;
  for (int i = 0; i < points.length(); ++i) placed.append(matrix * points[i]);
  return placed;
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::getPickedSegmentPoints(Adesk::GsMarker marker, AcGeMatrix3d& matrix,
                                                           AcGePoint3dArray& points) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (!definition) return definition.status();
  const int segmentCount = definition->segmentCount();
  if (segmentCount <= 0) return Acad::eInvalidInput;
  const PickedSegment picked = DecodeMarker(marker, segmentCount);
  matrix = placementMatrix(picked.bar);
  AcGePoint3dArray segment;
  Acad::ErrorStatus status = Acad::eOk;
  if (definition->isVariable()) {
    AcGePoint3dArray variant;
    definition->getPoints(variant, variantIndexOf(picked.bar), /*secondPoints=*/Adesk::kTrue);
    for (const int index : {picked.segment, picked.segment + 1}) {
      if (index >= 0 && index < variant.length()) segment.append(variant[index]);
    }
  } else {
    status = definition->getSegmentPoints(picked.segment, segment);
  }
  ScalePointsByUnits(segment, /*toDrawingUnits=*/true);
  points.append(segment);
  return status;
}

Acad::ErrorStatus MoRcBarReference::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                      const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                                                      AcDbIntArray&) const {
  assertReadEnabled();
  AcGeMatrix3d matrix;
  AcGePoint3dArray segment;
  const Acad::ErrorStatus status = getPickedSegmentPoints(marker, matrix, segment);
  if (status != Acad::eOk) return status;
  switch (mode) {
    case AcDb::kOsModeEnd:
      return getEndSnapPoints(matrix, segment, snapPoints);
    case AcDb::kOsModeMid:
      return getMidSnapPoints(matrix, segment, snapPoints);
    case AcDb::kOsModeCen:
      return getCenterSnapPoints(matrix, segment, snapPoints);
    case AcDb::kOsModeQuad:
      return getQuadrantSnapPoints(matrix, segment, pickPoint, lastPoint, viewTransform, marker, snapPoints);
    case AcDb::kOsModeIns: {
      // The centre of the vertex box of the picked bar.
      OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
      if (!definition) return definition.status();
      const PickedSegment picked = DecodeMarker(marker, definition->segmentCount());
      AcGePoint3d center;
      if (vertexBoxCenterWcs(definition.get(), center, picked.bar) == Acad::eOk) snapPoints.append(center);
      return Acad::eOk;
    }
    case AcDb::kOsModePerp:
      return getTangentSnapPoints(matrix, segment, pickPoint, lastPoint, viewTransform, marker, snapPoints);
    case AcDb::kOsModeNear:
      return getApintSnapPoints(matrix, segment, pickPoint, viewTransform, marker, snapPoints);
    default:
      return Acad::eInvalidInput;  // 3: the bar has no such snap
  }
}

Acad::ErrorStatus MoRcBarReference::getEndSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                                     AcGePoint3dArray& snapPoints) const {
  const RingQuery ring = QueryRing(barDefinitionId_);
  if (!ring.isRing) {
    if (segment.isEmpty()) return Acad::eOk;
    snapPoints.append(matrix * segment.first());
    snapPoints.append(matrix * segment.last());
    return Acad::eOk;
  }
  // A ring's ends are those of its whole shape.
  MoRcBarVertexArray shape;
  Acad::ErrorStatus status = ring.status;
  if (status == Acad::eOk) status = placed_shape::CopyInDrawingUnits(barDefinitionId_, shape);
  if (status != Acad::eOk) {
    placed_shape::ShowErrorBox(status, __LINE__);
    return status;
  }
  snapPoints.append(matrix * shape.at(0)->secondPoint);
  snapPoints.append(matrix * shape.at(shape.length() - 1)->secondPoint);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::getMidSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                                     AcGePoint3dArray& snapPoints) const {
  const AcGePoint3dArray placed = Placed(matrix, segment);
  if (placed.length() == 3) {
    // The arc's parametric middle, not its middle vertex.
    AcGePoint3dArray samples;
    AcGeCircArc3d(placed[0], placed[1], placed[2]).getSamplePoints(3, samples);
    if (samples.length() == 3) snapPoints.append(samples[1]);
  } else if (placed.length() == 2) {
    snapPoints.append(placed[0] + (placed[1] - placed[0]) / 2.0);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::getCenterSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                                        AcGePoint3dArray& snapPoints) const {
  const RingQuery ring = QueryRing(barDefinitionId_);
  if (ring.isRing) {
    if (ring.status != Acad::eOk) {
      placed_shape::ShowErrorBox(ring.status, __LINE__);
      return ring.status;
    }
    snapPoints.append(matrix * ring.center);
    return Acad::eOk;
  }
  const AcGePoint3dArray placed = Placed(matrix, segment);
  if (placed.length() == 3) snapPoints.append(AcGeCircArc3d(placed[0], placed[1], placed[2]).center());
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::getTangentSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                                         const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                         const AcGeMatrix3d& viewTransform, Adesk::GsMarker marker,
                                                         AcGePoint3dArray& snapPoints) const {
  const RingQuery ring = QueryRing(barDefinitionId_);
  if (ring.isRing) {
    if (ring.status != Acad::eOk) {
      placed_shape::ShowErrorBox(ring.status, __LINE__);
      return ring.status;
    }
    CircleSnapPoints(ring, matrix, drawScale_, zAxis_, AcDb::kOsModePerp, marker, pickPoint, lastPoint, viewTransform,
                     snapPoints);
    return Acad::eOk;
  }
  if (segment.length() != 2) return Acad::eOk;  // an arc: no perpendicular foot here
  const AcGePoint3d start = matrix * segment[0];
  const AcGePoint3d end = matrix * segment[1];
  const AcGeVector3d along = start - end;
  // The last point on the segment's line spans no plane with it: no foot.
  if (along.isZeroLength() || along.crossProduct(start - lastPoint).isZeroLength()) return Acad::eOk;
  const AcGeVector3d unit = along.normal();
  snapPoints.append(start + unit * (lastPoint - start).dotProduct(unit));
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::getQuadrantSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray&,
                                                          const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                          const AcGeMatrix3d& viewTransform, Adesk::GsMarker marker,
                                                          AcGePoint3dArray& snapPoints) const {
  const RingQuery ring = QueryRing(barDefinitionId_);
  if (!ring.isRing) return Acad::eOk;
  if (ring.status != Acad::eOk) {
    placed_shape::ShowErrorBox(ring.status, __LINE__);
    return ring.status;
  }
  return CircleSnapPoints(ring, matrix, drawScale_, zAxis_, AcDb::kOsModeQuad, marker, pickPoint, lastPoint,
                          viewTransform, snapPoints);
}

Acad::ErrorStatus MoRcBarReference::getApintSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                                       const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewTransform,
                                                       Adesk::GsMarker marker, AcGePoint3dArray& snapPoints) const {
  const RingQuery ring = QueryRing(barDefinitionId_);
  if (ring.isRing) {
    if (ring.status != Acad::eOk) {
      placed_shape::ShowErrorBox(ring.status, __LINE__);
      return ring.status;
    }
    // The circle gets the pick point as last point too: its nearest snap does not read it.
    CircleSnapPoints(ring, matrix, drawScale_, zAxis_, AcDb::kOsModeNear, marker, pickPoint, pickPoint, viewTransform,
                     snapPoints);
    return Acad::eOk;
  }
  if (segment.length() != 2) return Acad::eOk;  // an arc: nothing found along the view
  const AcGePoint3d start = matrix * segment[0];
  const AcGePoint3d end = matrix * segment[1];
  // The segment's point closest to the pick point as both are seen in the view...
  const auto flat = [&viewTransform](const AcGePoint3d& point) {
    AcGePoint3d seen = viewTransform * point;
    seen.z = 0.0;
    return seen;
  };
  const AcGePoint3d flatStart = flat(start);
  const AcGePoint3d flatEnd = flat(end);
  if (flatStart.isEqualTo(flatEnd)) return Acad::eOk;  // the segment points at the viewer
  const AcGePoint3d seen = viewTransform.inverse() * AcGeLineSeg3d(flatStart, flatEnd).closestPointTo(flat(pickPoint));
  // ...found on the segment's line along the view direction.
  AcGeVector3d sight;
  currentViewDirection(sight);
  if (sight.isZeroLength()) return Acad::eOk;
  AcGePoint3d found;
  if (AcGeLine3d(start, end).intersectWith(AcGeLine3d(seen, sight), found)) snapPoints.append(found);
  return Acad::eOk;
}
