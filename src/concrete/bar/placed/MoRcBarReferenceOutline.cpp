// MoRcBarReference: the definition's shape as a polyline, the outline polylines' points and the
// distances from the bar to the outline of its owner formwork cut (the covers kept in the
// per-segment values).
//
// Outline distances and the shape as a polyline:
// - outline distances (the covers): the owner cut's MoShLines and the straight sides (bulge 0) of its polylines,
//   closing side included (getPolylinePoints repeats a closed polyline's first point); arcs and other curves are
//   passed over. Each side is moved by the caller's matrix and projected onto the bar plane through the query point.
//   isOutlineAtDistance / …Between answer 0 for a side exactly that far ahead, else 3; nearestOutlineDistanceAlong /
//   …Between write the nearest distance not beyond the limit (inclusive) with 0, else 20092 with the limit kept; the
//   two-point forms take a side parallel to the segment on either side of it. An owner cut that does not open shows
//   the error box (status text, Concrete\Bar\Arx\MoRcBarReference, caption "MoRcBarReference") and answers the open
//   status;
// - measureSegmentValues(limit): the shape from getShapePolyline (definition space, drawing units, appended lists)
//   placed by placementMatrix(0); each end along its direction, each segment along its start vertex's direction; no
//   direction gives 0, no side within the limit keeps the bar's value (the definition's when the counts differ); the
//   values are stored with the open upgraded for the call. Without a shape it answers getShapePolyline's status and
//   changes nothing.
#include <cmath>
#include <limits>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/OutlineHitTests.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"
#include "concrete/geometry/MoShLine.h"
#include "db/entities/AcDbPolyline.h"
#include "rx/AcRxClass.h"

namespace {

// Where the box of an owner cut that does not open says it comes from.
constexpr const wchar_t* kSourcePath = L"Concrete\\Bar\\Arx\\MoRcBarReference";
// A direction shorter than this asks for no cover: the value is 0.
constexpr double kLeastDirection = 1e-6;

struct OutlineSegment {
  AcGePoint3d start;
  AcGePoint3d end;
};

// The straight sides of one curve of the owner cut's outline, appended: a line gives itself, a
// polyline each side whose bulge is exactly 0 (a closed one its closing side as well); arcs,
// circles and every other curve give none.
void AddStraightSides(const MoRcBarReference& bar, const AcDbEntity& curve, std::vector<OutlineSegment>& segments) {
  if (const MoShLine* line = MoShLine::cast(&curve); line != nullptr) {
    segments.push_back({line->startPoint(), line->endPoint()});
  } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(&curve); polyline != nullptr) {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    bar.getPolylinePoints(*polyline, points, bulges);
    for (int k = 0; k + 1 < points.length(); ++k) {
      if (bulges[k] == 0.0) segments.push_back({points[k], points[k + 1]});
    }
  }
}

// The owner cut's straight outline, each side moved by `transform` and projected onto
// `barPlane`; the open status of the owner cut, after its error box, when it does not open.
Acad::ErrorStatus PlacedOutline(const MoRcBarReference& bar, const AcGeMatrix3d& transform, const AcGePlane& barPlane,
                                std::vector<OutlineSegment>& placed) {
  placed.clear();
  const Acad::ErrorStatus status = PlacedBarOwnerCutOf().readOutline(
      bar.ownerCutId(), [&](const AcDbEntity& curve) { AddStraightSides(bar, curve, placed); });
  if (status != Acad::eOk) {
    FQ_ASSERTION_BOX(acadErrorStatusText(status), kSourcePath, MoRcBarReference::desc()->name());
    return status;
  }
  for (OutlineSegment& segment : placed) {
    segment.start = AcGePoint3d(segment.start).transformBy(transform).orthoProject(barPlane);
    segment.end = AcGePoint3d(segment.end).transformBy(transform).orthoProject(barPlane);
  }
  return Acad::eOk;
}

// The check forms: 0 at the first side that `hitTest` (OutlineRayHit or OutlineSegmentHit on
// one side) finds exactly `distance` away, else 3.
template <class HitTest>
Acad::ErrorStatus FirstHitAtDistance(const std::vector<OutlineSegment>& outline, double distance, HitTest hitTest) {
  for (const OutlineSegment& segment : outline) {
    double checked = distance;
    if (hitTest(segment, checked, OutlineHitMode::kCheck) == Acad::eOk) return Acad::eOk;
  }
  return Acad::eInvalidInput;
}

// The nearest forms: the smallest measured distance not beyond `limit` written to it with 0;
// 20092 with the limit untouched when no side is hit within it.
template <class HitTest>
Acad::ErrorStatus NearestHitWithin(const std::vector<OutlineSegment>& outline, double& limit, HitTest hitTest) {
  double best = std::numeric_limits<double>::max();
  bool found = false;
  for (const OutlineSegment& segment : outline) {
    double measured = 0.0;
    if (hitTest(segment, measured, OutlineHitMode::kMeasure) != Acad::eOk) continue;
    if (measured <= limit && measured < best) {
      best = measured;
      found = true;
    }
  }
  if (!found) return status::kRefusedOrUnavailable;
  limit = best;
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::getShapePolyline(AcGePoint3dArray& points, AcGePoint3dArray& drawnPoints,
                                                     AcGeDoubleArray& values, AcGeVector3dArray& directions,
                                                     double* firstValue) const {
  assertReadEnabled();
  const OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (!definition) return definition.status();
  if (firstValue != nullptr) definition->getValueTriple(firstValue, nullptr, nullptr);
  MoRcBarVertexArray shape;
  AcGeVector3d startDirection;
  AcGeVector3d endDirection;
  double startValue = 0.0;
  double endValue = 0.0;
  definition->getShapeCopy(shape, &startDirection, &endDirection, &startValue, &endValue, nullptr);
  const int count = shape.length();
  if (count == 0) return Acad::eInvalidInput;
  ScaleVerticesByUnits(shape, /*toDrawingUnits=*/true);
  ScaleValuesByUnits(startValue, endValue, /*toDrawingUnits=*/true);
  values.append(startValue);
  directions.append(startDirection);
  for (int i = 0; i < count; ++i) {
    const MoRcBarVertex* vertex = shape.at(i);
    points.append(vertex->point);
    drawnPoints.append(vertex->secondPoint);
    if (i + 1 < count) {
      values.append(vertex->lengthValue);
      directions.append(vertex->direction);
    }
  }
  values.append(endValue);
  directions.append(endDirection);
  return Acad::eOk;
}

void MoRcBarReference::getPolylinePoints(const AcDbPolyline& polyline, AcGePoint3dArray& points,
                                         AcGeDoubleArray& bulges) const {
  const unsigned int count = polyline.numVerts();
  for (unsigned int i = 0; i < count; ++i) {
    AcGePoint3d point;
    double bulge = 0.0;
    polyline.getPointAt(i, point);
    polyline.getBulgeAt(i, bulge);
    points.append(point);
    bulges.append(bulge);
  }
  if (count > 0 && polyline.isClosed()) {
    points.append(points[points.length() - static_cast<int>(count)]);
    bulges.append(0.0);
  }
}

Acad::ErrorStatus MoRcBarReference::isOutlineAtDistance(const AcGePoint3d& point, const AcGeVector3d& direction,
                                                        const AcGeMatrix3d& outlineTransform, double distance) const {
  assertReadEnabled();
  std::vector<OutlineSegment> outline;
  const Acad::ErrorStatus es = PlacedOutline(*this, outlineTransform, AcGePlane(point, zAxis_), outline);
  if (es != Acad::eOk) return es;
  return FirstHitAtDistance(outline, distance, [&](const OutlineSegment& segment, double& d, OutlineHitMode mode) {
    return OutlineRayHit(point, direction, segment.start, segment.end, d, mode);
  });
}

Acad::ErrorStatus MoRcBarReference::isOutlineAtDistanceBetween(const AcGePoint3d& first, const AcGePoint3d& second,
                                                               const AcGeVector3d& direction,
                                                               const AcGeMatrix3d& outlineTransform,
                                                               double distance) const {
  assertReadEnabled();
  std::vector<OutlineSegment> outline;
  const Acad::ErrorStatus es = PlacedOutline(*this, outlineTransform, AcGePlane(first, zAxis_), outline);
  if (es != Acad::eOk) return es;
  return FirstHitAtDistance(outline, distance, [&](const OutlineSegment& segment, double& d, OutlineHitMode mode) {
    return OutlineSegmentHit(first, second, direction, segment.start, segment.end, d, mode);
  });
}

Acad::ErrorStatus MoRcBarReference::nearestOutlineDistanceAlong(const AcGePoint3d& point, const AcGeVector3d& direction,
                                                                const AcGeMatrix3d& outlineTransform,
                                                                double& limit) const {
  assertReadEnabled();
  std::vector<OutlineSegment> outline;
  const Acad::ErrorStatus es = PlacedOutline(*this, outlineTransform, AcGePlane(point, zAxis_), outline);
  if (es != Acad::eOk) return es;
  return NearestHitWithin(outline, limit, [&](const OutlineSegment& segment, double& d, OutlineHitMode mode) {
    return OutlineRayHit(point, direction, segment.start, segment.end, d, mode);
  });
}

Acad::ErrorStatus MoRcBarReference::nearestOutlineDistanceBetween(const AcGePoint3d& first, const AcGePoint3d& second,
                                                                  const AcGeVector3d& direction,
                                                                  const AcGeMatrix3d& outlineTransform,
                                                                  double& limit) const {
  assertReadEnabled();
  std::vector<OutlineSegment> outline;
  const Acad::ErrorStatus es = PlacedOutline(*this, outlineTransform, AcGePlane(first, zAxis_), outline);
  if (es != Acad::eOk) return es;
  return NearestHitWithin(outline, limit, [&](const OutlineSegment& segment, double& d, OutlineHitMode mode) {
    return OutlineSegmentHit(first, second, direction, segment.start, segment.end, d, mode);
  });
}

Acad::ErrorStatus MoRcBarReference::measureSegmentValues(double limit) {
  const AcGeMatrix3d placement = placementMatrix(0);
  AcGeDoubleArray current;
  if (const AcGeDoubleArray* values = segmentValues(); values != nullptr) current = *values;
  AcGePoint3dArray points;
  AcGePoint3dArray drawnPoints;
  AcGeDoubleArray shapeValues;
  AcGeVector3dArray directions;
  // Without a shape there is nothing to measure from: the bar keeps its values.
  if (const Acad::ErrorStatus es = getShapePolyline(points, drawnPoints, shapeValues, directions); es != Acad::eOk) {
    return es;
  }
  const AcGeDoubleArray& fallback = current.length() == shapeValues.length() ? current : shapeValues;
  for (AcGePoint3d& point : points) point.transformBy(placement);

  const int last = points.length();  // n vertices give the positions 0 .. n
  AcGeDoubleArray measured;
  for (int j = 0; j <= last; ++j) {
    if (directions[j].length() <= kLeastDirection) {
      measured.append(0.0);
      continue;
    }
    const AcGeVector3d direction = AcGeVector3d(directions[j]).transformBy(placement);
    // The outline is taken as the owner cut stores it.
    double distance = limit;
    Acad::ErrorStatus es = Acad::eOk;
    if (j == 0) {
      es = nearestOutlineDistanceAlong(points[0], direction, AcGeMatrix3d::kIdentity, distance);
    } else if (j == last) {
      es = nearestOutlineDistanceAlong(points[last - 1], direction, AcGeMatrix3d::kIdentity, distance);
    } else {
      es = nearestOutlineDistanceBetween(points[j - 1], points[j], direction, AcGeMatrix3d::kIdentity, distance);
    }
    measured.append(es == Acad::eOk ? distance : fallback[j]);
  }

  const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
  setSegmentValues(measured);
  if (upgraded) downgradeOpen();
  return Acad::eOk;
}
