// MoRcBarReference: fitting to a moved outline of the owner formwork cut. The bars that keep
// their covers (the per-segment values) to an outline line before the move follow it: their
// shape goes to the definition, and they are shifted so that their unchanged parts stay put.
// Also the diagnostic listing of the values the fitting works with.
//
// Fitting to a moved outline (the owner cut's grip or stretch notice, lines through fitToPaths, polylines through
// matchRowPaths: each straight piece while the point count stays, nothing once a vertex came or went):
// - the bar and the cut's other bars of its definition work on copies of the definition's points (drawing units, no
//   arcs: a shape with an arc answers 1) in their own definition space, the moved line projected onto their plane.
//   An end whose value is its distance along its direction to the old line slides to the same distance from the new
//   one; a segment whose both ends lie at its value from the old line, and at one other distance from the new line
//   (moved parallel), shifts by the difference: an outer end moves with it, an inner end slides along its
//   neighbouring segment. A value of 0.0 binds no segment; a value list whose length is not n + 1 is padded with
//   zeros and the bar waits for the next change;
// - a shape closed before the fit keeps its ends tied (a moved first segment carries the last point, else a moved
//   last segment the first); an open shape's ends are never tied;
// - each changed bar keeps its own fitted points, its first point moved to the origin (the offset); the definition
//   takes the first changed bar's points (reshapeByVertices, mode 1 when a bar of the definition did not change, so
//   that those keep the old one), then alignTo; on 0, 25, 26 or 110 the changed bars move by their placed offsets
//   (moveToPoints, switching to the returned definition on 26 and 110; the others hear hookB with the translation).
//   20092 when the line did not move or no bar changed;
// - debugSegments(display) prints "\n%d\t%.4f" per end and segment with a direction, puts an arrow marker there
//   (kind 1; kind 2 reaching the outline when it lies at the value), asks "\nEnter for continue..." and erases the
//   markers.
#include <cmath>
#include <utility>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/markers/MarkerCreation.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/objects/EraseObjects.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/AcEdOutput.h"
#include "ed/input/AcEdInput.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// How far a distance may lie from a cover and still count as that cover (the default point
// tolerance).
constexpr double kCoverTolerance = 1e-10;
// Shape codes whose closed shapes tie the last point to the first (rings are 1, springs -2).
bool TiesLastToFirst(int shapeCode) { return shapeCode > -2 && shapeCode != 1; }

using FittedBars = std::vector<std::pair<AcDbObjectId, AcGePoint3dArray>>;

// The point where the line through `point` along `direction` meets the bounded segment.
bool HitOnSegment(const AcGePoint3d& point, const AcGeVector3d& direction, const AcGePoint3d& start,
                  const AcGePoint3d& end, AcGePoint3d& hit) {
  if (direction.isZeroLength()) return false;
  return AcGeLine3d(point, direction).intersectWith(AcGeLineSeg3d(start, end), hit);
}

// The same against the segment's infinite line.
bool HitOnLine(const AcGePoint3d& point, const AcGeVector3d& direction, const AcGePoint3d& start,
               const AcGePoint3d& end, AcGePoint3d& hit) {
  if (direction.isZeroLength()) return false;
  return AcGeLine3d(point, direction).intersectWith(AcGeLine3d(start, end), hit);
}

bool AtCover(double distance, double cover) { return std::fabs(distance - cover) <= kCoverTolerance; }

// Where the lines through both end points of a segment along `direction` meet the outline
// line through start and end: at least one of them must meet the bounded segment.
bool SegmentHits(const AcGePoint3d& first, const AcGePoint3d& second, const AcGeVector3d& direction,
                 const AcGePoint3d& start, const AcGePoint3d& end, AcGePoint3d& firstHit, AcGePoint3d& secondHit) {
  AcGePoint3d bounded;
  if (!HitOnSegment(first, direction, start, end, bounded) && !HitOnSegment(second, direction, start, end, bounded)) {
    return false;
  }
  return HitOnLine(first, direction, start, end, firstHit) && HitOnLine(second, direction, start, end, secondHit);
}

// The value of a position, 0.0 outside the list.
double ValueAt(const AcGeDoubleArray& values, int index) {
  return index >= 0 && index < values.length() ? values[index] : 0.0;
}

// What the fit did to one bar's points.
struct FitStep {
  bool changed = false;
  bool firstSegmentMoved = false;
  bool lastSegmentMoved = false;
};

}  // namespace

Acad::ErrorStatus MoRcBarReference::matchRowPaths(const AcDbEntity& cut, const AcDbPolyline& now,
                                                  const AcDbPolyline& before) {
  AcGePoint3dArray newPoints, oldPoints;
  AcGeDoubleArray newBulges, oldBulges;
  getPolylinePoints(now, newPoints, newBulges);
  getPolylinePoints(before, oldPoints, oldBulges);
  if (newPoints.length() != oldPoints.length()) return Acad::eOk;
  bool differ = false;
  for (int i = 0; i < newPoints.length() && !differ; ++i) differ = !newPoints[i].isEqualTo(oldPoints[i]);
  if (!differ) return Acad::eOk;
  Acad::ErrorStatus status = Acad::eOk;
  for (int i = 0; i + 1 < oldPoints.length(); ++i) {
    // Only straight pieces are followed.
    if (oldBulges[i] != 0.0) continue;
    status = fitToPaths(cut, newPoints[i], newPoints[i + 1], oldPoints[i], oldPoints[i + 1]);
  }
  return status;
}

Acad::ErrorStatus MoRcBarReference::fitToPaths(const AcDbEntity& cut, const AcGePoint3d& newStart,
                                               const AcGePoint3d& newEnd, const AcGePoint3d& oldStart,
                                               const AcGePoint3d& oldEnd) {
  if (newStart.isEqualTo(oldStart) && newEnd.isEqualTo(oldEnd)) return status::kRefusedOrUnavailable;

  // The definition's shape in drawing units: points and the direction of every position.
  AcGePoint3dArray shapePoints;
  AcGeVector3dArray directions;
  int shapeCode = -1;
  {
    OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForWrite);
    if (!definition) return definition.status();
    MoRcBarVertexArray shape;
    AcGeVector3d startDirection, endDirection;
    definition->getShapeCopy(shape, &startDirection, &endDirection, nullptr, nullptr, &shapeCode);
    definition.close();
    if (shape.isEmpty()) return Acad::eOk;
    for (int i = 0; i + 1 < shape.length(); ++i) {
      if (shape.at(i)->arcStart) return status::kNothingDone;
    }
    ScaleVerticesByUnits(shape, /*toDrawingUnits=*/true);
    directions.append(startDirection);
    for (int i = 0; i < shape.length(); ++i) {
      shapePoints.append(shape.at(i)->point);
      if (i + 1 < shape.length()) directions.append(shape.at(i)->direction);
    }
    directions.append(endDirection);
  }
  const int n = shapePoints.length();
  const bool closedBefore = n > 1 && shapePoints[0].isEqualTo(shapePoints[n - 1]);

  // This bar first, then the owner cut's other bars of the definition.
  AcDbObjectIdArray bars;
  bars.append(objectId());
  AcDbObjectIdArray others;
  PlacedBarOwnerCutOf().barsOfDefinitionIn(cut, barDefinitionId_, others);
  for (const AcDbObjectId& id : others) {
    if (id != objectId() && !bars.contains(id)) bars.append(id);
  }

  FittedBars fitted;
  AcGeVector3dArray offsets;
  bool someChanged = false;
  bool someUnchanged = false;
  for (int b = 0; b < bars.length(); ++b) {
    OpenedObject<MoRcBarReference> opened;
    MoRcBarReference* bar = this;
    if (b > 0) {
      if (opened.open(bars[b], AcDb::kForRead) != Acad::eOk) return opened.status();
      bar = opened.get();
    }
    AcGePoint3dArray points = shapePoints;
    AcGeDoubleArray values;
    if (const AcGeDoubleArray* list = bar->segmentValues(); list != nullptr) values = *list;
    AcGeMatrix3d placement;
    AcGePoint3d insertion;
    AcGeVector3d xAxis, yAxis, zAxis;
    bar->placementMatrix(-1, placement, &insertion, &xAxis, &yAxis, &zAxis);

    if (values.length() != directions.length()) {
      // A list of another length (the shape grew since the values were set) is padded and
      // the bar waits for the next change.
      while (values.length() < directions.length()) values.append(0.0);
      const bool upgraded = !bar->isWriteEnabled() && bar->upgradeOpen() == Acad::eOk;
      if (bar->isWriteEnabled()) bar->setSegmentValues(values);
      if (upgraded) bar->downgradeOpen();
      continue;
    }

    // The outline segments in the bar's plane, in its definition space.
    const AcGePlane plane(insertion, zAxis);
    const AcGeMatrix3d toDefinition = placement.inverse();
    const auto local = [&](const AcGePoint3d& world) {
      return AcGePoint3d(world).orthoProject(plane).transformBy(toDefinition);
    };
    const AcGePoint3d ns = local(newStart), ne = local(newEnd), os = local(oldStart), oe = local(oldEnd);

    FitStep step;
    bar->fitEndToOutline(0, points, values, directions[0], ns, ne, os, oe, step.changed);
    for (int k = 0; k + 1 < n; ++k) {
      bool moved = false;
      bar->fitSegmentToOutline(k, points, values, directions[k + 1], ns, ne, os, oe, moved);
      if (moved && k == 0) step.firstSegmentMoved = true;
      if (moved && n > 2 && k == n - 2) step.lastSegmentMoved = true;
      step.changed = step.changed || moved;
    }
    if (n > 1) bar->fitEndToOutline(n - 1, points, values, directions[n], ns, ne, os, oe, step.changed);

    if (step.changed) {
      // Only a shape closed before the fit keeps its ends together: tying an open shape's
      // ends would throw one end onto the other.
      if (closedBefore && TiesLastToFirst(shapeCode)) {
        if (step.firstSegmentMoved) {
          points[n - 1] = points[0];
        } else if (step.lastSegmentMoved) {
          points[0] = points[n - 1];
        }
      }
      AcGeVector3d offset;
      if (!points[0].isEqualTo(AcGePoint3d::kOrigin)) {
        offset = points[0].asVector();
        for (AcGePoint3d& point : points) point -= offset;
      }
      offsets.append(offset);
      fitted.emplace_back(bars[b], points);
      someChanged = true;
    } else {
      someUnchanged = true;
    }
  }
  if (!someChanged) return status::kRefusedOrUnavailable;

  // The definition takes the first changed bar's points (this bar's when it changed).
  AcGePoint3dArray vertices = fitted.front().second;
  ScalePointsByUnits(vertices, /*toDrawingUnits=*/false);
  AcDbObjectId definitionId = barDefinitionId_;
  Acad::ErrorStatus status = Acad::eOk;
  {
    OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForWrite);
    if (!definition) return definition.status();
    const AcGeMatrix3d before = definition->coordSystem();
    AcGeMatrix3d transform;
    status = definition->reshapeByVertices(vertices, objectId(), someUnchanged ? 1 : 0, &definitionId, &transform);
    alignTo(before, definition.get(), &transform);
  }
  const AcGeVector3d worldVector = (newStart - oldStart) * 0.5;
  if (bar_status::ReshapeTaken(status)) {
    moveToPoints(fitted, offsets, worldVector,
                 bar_status::ReshapeMovedTheShape(status) ? definitionId : AcDbObjectId::kNull);
  }
  return status;
}

Acad::ErrorStatus MoRcBarReference::fitEndToOutline(int end, AcGePoint3dArray& points, const AcGeDoubleArray& values,
                                                    const AcGeVector3d& direction, const AcGePoint3d& newStart,
                                                    const AcGePoint3d& newEnd, const AcGePoint3d& oldStart,
                                                    const AcGePoint3d& oldEnd, bool& changed) {
  if (end < 0 || end >= points.length()) return Acad::eOk;
  const double cover = ValueAt(values, end == 0 ? 0 : end + 1);
  const AcGePoint3d point = points[end];
  AcGePoint3d oldHit, newHit;
  if (!HitOnSegment(point, direction, oldStart, oldEnd, oldHit)) return Acad::eOk;
  if (!AtCover(point.distanceTo(oldHit), cover)) return Acad::eOk;
  if (!HitOnSegment(point, direction, newStart, newEnd, newHit)) return Acad::eOk;
  if (AtCover(point.distanceTo(newHit), cover)) return Acad::eOk;
  points[end] = point + (newHit - oldHit);
  changed = true;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::fitSegmentToOutline(int segment, AcGePoint3dArray& points,
                                                        const AcGeDoubleArray& values, const AcGeVector3d& direction,
                                                        const AcGePoint3d& newStart, const AcGePoint3d& newEnd,
                                                        const AcGePoint3d& oldStart, const AcGePoint3d& oldEnd,
                                                        bool& changed) {
  const int n = points.length();
  const int k = segment;
  if (k < 0 || k + 1 >= n) return Acad::eOk;
  const double cover = ValueAt(values, k + 1);
  if (cover == 0.0) return Acad::eOk;
  const AcGePoint3d first = points[k];
  const AcGePoint3d second = points[k + 1];
  // Both ends at the cover from the old line.
  AcGePoint3d o1, o2;
  if (!SegmentHits(first, second, direction, oldStart, oldEnd, o1, o2)) return Acad::eOk;
  if (!AtCover(first.distanceTo(o1), cover) || !AtCover(second.distanceTo(o2), cover)) return Acad::eOk;
  // At one other distance from the new line: it moved parallel to the segment.
  AcGePoint3d n1, n2;
  if (!SegmentHits(first, second, direction, newStart, newEnd, n1, n2)) return Acad::eOk;
  const double newDistance = first.distanceTo(n1);
  if (AtCover(newDistance, cover)) return Acad::eOk;
  if (std::fabs(newDistance - second.distanceTo(n2)) >= kCoverTolerance) return Acad::eOk;

  const AcGeVector3d shift = n1 - o1;
  const int lastSegment = n - 2;
  if (k == 0) points[k] = first + shift;
  if (k == lastSegment) points[k + 1] = second + shift;
  if (n > 2) {
    // The inner ends slide along their neighbouring segments, which keep their directions.
    const AcGeLine3d shifted(first + shift, second - first);
    AcGePoint3d meet;
    if (k > 0 && shifted.intersectWith(AcGeLine3d(points[k], points[k - 1]), meet)) points[k] = meet;
    if (k < lastSegment && shifted.intersectWith(AcGeLine3d(points[k + 1], points[k + 2]), meet)) points[k + 1] = meet;
  }
  changed = true;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::moveToPoints(const std::vector<std::pair<AcDbObjectId, AcGePoint3dArray>>& fitted,
                                                 const AcGeVector3dArray& offsets, const AcGeVector3d& worldVector,
                                                 AcDbObjectId definition) {
  AcGeMatrix3d translation;
  translation.setToTranslation(worldVector);
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    const AcDbObjectId id = fitted[i].first;
    const AcGeVector3d offset = static_cast<int>(i) < offsets.length() ? offsets[static_cast<int>(i)] : AcGeVector3d();
    if (id == objectId()) {
      assertWriteEnabled();
      if (!definition.isNull()) setDefinitionId(definition, 0);
      if (!offset.isZeroLength()) {
        const AcGeMatrix3d placement = placementMatrix(-1);
        setPosition(insertionPoint_ + AcGeVector3d(offset).transformBy(placement));
      }
      continue;
    }
    OpenedObject<MoRcBarReference> bar(id, AcDb::kForWrite);
    if (!bar) return bar.status();
    if (!definition.isNull()) bar->setDefinitionId(definition, 0);
    AcGePoint3d position;
    bar->position(position, -1);
    bar->hookB(translation);
    const AcGeMatrix3d placement = bar->placementMatrix(-1);
    bar->setPosition(position + AcGeVector3d(offset).transformBy(placement));
  }
  return Acad::eOk;
}

int MoRcBarReference::hookB(const AcGeMatrix3d&) { return 0; }

Acad::ErrorStatus MoRcBarReference::debugSegments(const AcGeMatrix3d& displayTransform) const {
  assertReadEnabled();
  AcGePoint3dArray points, drawnPoints;
  AcGeDoubleArray shapeValues;
  AcGeVector3dArray directions;
  if (const Acad::ErrorStatus status = getShapePolyline(points, drawnPoints, shapeValues, directions);
      status != Acad::eOk) {
    return status;
  }
  const AcGeMatrix3d placement = placementMatrix(0);
  for (AcGePoint3d& point : points) point.transformBy(placement);
  for (AcGePoint3d& point : drawnPoints) point.transformBy(placement);

  AcGePoint3d cutOrigin;
  AcGeVector3d cutX = AcGeVector3d::kXAxis, cutY = AcGeVector3d::kYAxis, cutZ = AcGeVector3d::kZAxis;
  PlacedBarOwnerCutOf().coordinateSystemOf(ownerCutId_, cutOrigin, cutX, cutY, cutZ);
  const AcGeVector3d normal = AcGeVector3d(cutZ).transformBy(displayTransform);

  const int n = points.length();
  const int valueCount = segmentValueCount();
  const auto valueOf = [&](int j) { return j < valueCount ? segmentValueAt(static_cast<Adesk::UInt16>(j)) : 0.0; };
  AcDbObjectIdArray markers;
  for (int j = 0; j <= n && j < directions.length(); ++j) {
    if (directions[j].isZeroLength()) continue;
    const AcGePoint3d reference = j == 0   ? points[0]
                                  : j == n ? points[n - 1]
                                           : points[j - 1] + (points[j] - points[j - 1]) / 2.0;
    const AcGePoint3d drawnReference = j == 0   ? drawnPoints[0]
                                       : j == n ? drawnPoints[n - 1]
                                                : drawnPoints[j - 1] + (drawnPoints[j] - drawnPoints[j - 1]) / 2.0;
    const AcGeVector3d direction = AcGeVector3d(directions[j]).transformBy(placement);
    const double angle = cutX.angleTo(direction, cutZ);
    const double value = valueOf(j);
    acutPrintf(L"\n%d\t%.4f", j, value);
    const AcGePoint3d atValue = reference + direction.normal() * value;
    Acad::ErrorStatus outline = Acad::eOk;
    if (j == 0) {
      outline = isOutlineAtDistance(points[0], direction, AcGeMatrix3d(), value);
    } else if (j == n) {
      outline = isOutlineAtDistance(points[n - 1], direction, AcGeMatrix3d(), value);
    } else {
      outline = isOutlineAtDistanceBetween(points[j - 1], points[j], direction, AcGeMatrix3d(), value);
    }
    const AcGePoint3d shownReference = AcGePoint3d(drawnReference).transformBy(displayTransform);
    const AcGePoint3d shownValue = AcGePoint3d(atValue).transformBy(displayTransform);
    const auto number = static_cast<Adesk::Int16>(j + 1);
    const AcDbObjectId marker =
        outline != Acad::eOk
            ? AddArrowMarker(shownReference, normal, angle, number, /*kind=*/1, AcDbObjectId::kNull)
            : AddArrowMarkerBetween(shownReference, shownValue, normal, angle, number, /*kind=*/2, AcDbObjectId::kNull);
    if (!marker.isNull()) markers.append(marker);
  }
  if (valueCount > n + 1) acutPrintf(L"\n%d\t%.4f", n + 1, valueOf(n + 1));
  int answer = 0;
  acedGetInt(L"\nEnter for continue...", &answer);
  EraseObjects(markers, /*erasing=*/true);
  return Acad::eOk;
}
