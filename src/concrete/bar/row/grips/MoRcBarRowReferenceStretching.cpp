// MoRcBarRowReference: the host's stretch. Every stretch point in the window moves the row
// whole; otherwise the chosen shape points reshape the definition through the placed bar's
// stretch, the path follows the shape's anchor, and the chosen path ends move. stretchBy moves
// the path parallel to itself and refits the sub-rows to the bars' new stations.
#include <memory>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/grips/RowGripGeometry.h"
#include "concrete/bar/polylines/PolylineIntersections.h"
#include "concrete/bar/polylines/PolylineOffsets.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// The stretch indices that name shape points, counted from the shape's first vertex point.
// Edge-on the list starts with the path points: S and E (two), or H alone for a centred row.
AcArray<Adesk::Int32> ShapeIndices(const AcDbIntArray& indices, bool edgeOn, bool centred) {
  AcArray<Adesk::Int32> copied;
  for (int n = 0; n < indices.length(); ++n) copied.append(indices[n]);
  if (!edgeOn) return copied;
  const int pathPoints = centred ? 1 : 2;
  for (int n = 0; n < pathPoints && !copied.isEmpty() && copied.first() < pathPoints; ++n) copied.removeFirst();
  for (int n = 0; n < copied.length(); ++n) copied[n] -= pathPoints;
  return copied;
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                              const AcGeVector3d& offset) {
  assertWriteEnabled();
  AcGePoint3dArray stretchPoints;
  subGetStretchPoints(stretchPoints);
  if (indices.length() == stretchPoints.length()) {
    transformBy(AcGeMatrix3d::translation(offset));
    return Acad::eOk;
  }
  setStretchedMark(1);
  const int relation = viewRelation();
  if (offset.isZeroLength()) return Acad::eOk;
  const bool edgeOn = relation == kEdgeOn;
  const bool centred = placementKind_ == kAlongPathCentred;
  const AcArray<Adesk::Int32> shapeIndices = ShapeIndices(indices, edgeOn, centred);

  bool variable = false;
  int vertexPoints = 0;
  AcGePoint3d before;
  if (const Acad::ErrorStatus status = beginShapeEdit(variable, vertexPoints, before); status != Acad::eOk) {
    return status;
  }
  Acad::ErrorStatus edited = Acad::eOk;
  if (!shapeIndices.isEmpty()) {
    AcDbIntArray hot;
    for (int n = 0; n < shapeIndices.length(); ++n) hot.append(shapeIndices[n]);
    edited = MoRcBarReference::subMoveStretchPointsAt(hot, offset);
  }
  if (bar_status::ReshapeTaken(edited)) {
    AcGeVector3d v;
    bool moved = false;
    if (const Acad::ErrorStatus status = anchorMove(before, v, moved); status != Acad::eOk) return status;
    if (moved) {
      const int count = stretchPoints.length();
      if (classify(kPathShape) == kStraightPath &&
          ((relation == kAlongBars && count == 2) || (edgeOn && count == 4))) {
        v = offset / 2.0;
      }
      if (!variable || placementKind_ == kAlongPath) moveBy(v, /*announce=*/false, /*moveShapes=*/false);
    }
    moveGuideCurvesAt(offset, shapeIndices);
  } else if (edited != status::kRefusedOrUnavailable) {
    return edited;
  }

  AcGeVector3d view;
  viewDirection(view);
  const AcGeVector3d inView = row_grips::ProjectOnPlane(offset, view);
  for (int n = 0; n < indices.length(); ++n) {
    if (indices[n] == 0) {
      if (edgeOn && (centred || variable)) {
        movePathAndInsertion(inView);
      } else if (edgeOn) {
        if (const Acad::ErrorStatus status = moveStartBy(offset); status != Acad::eOk) return status;
        if (!shapeIndices.isEmpty()) notifyCutAnnotationsOfMove(offset);
      } else if (relation == kAlongBars && variable && placementKind_ == kUnturned) {
        movePathAndInsertion(inView);
      }
    } else if (indices[n] == 1) {
      // A centred row lists H alone before its shape points: index 1 is a shape point.
      if (edgeOn && !centred && !variable) {
        if (const Acad::ErrorStatus status = moveEndBy(offset); status != Acad::eOk) return status;
      }
    }
  }
  ownerChanged(nullptr, false);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::stretchBy(const AcGeVector3d& offset, bool announce, bool moveShapes) {
  assertWriteEnabled();
  if (offset.isZeroLength()) return Acad::eOk;
  if (path_ == nullptr) return Acad::eNullObjectPointer;
  if (path_->numVerts() == 2) return moveBy(offset, announce, moveShapes);

  AcGePoint3d start;
  path_->getPointAt(0, start);
  AcGePlane plane;
  if (const Acad::ErrorStatus status = isPathPlanar(plane); status != Acad::eOk) return status;
  const AcGePoint3d target = start + offset;
  const AcGePoint3d inPlane = plane.closestPointTo(target);
  const AcGeVector3d across = target - inPlane;

  AcDbPolyline* made = nullptr;
  if (const Acad::ErrorStatus status = OffsetPolylineThroughPoint(path_.get(), start, inPlane, made, nullptr, false);
      status != Acad::eOk) {
    delete made;
    return status;
  }
  const std::unique_ptr<AcDbPolyline> copy(made);

  // Each bar's plane meets the path's plane in a line; where that line (as far on both sides as
  // the offset reaches) crosses the copy is the bar's new station.
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (const Acad::ErrorStatus status = computeBarPositions(stations, directions, false); status != Acad::eOk) {
    return status;
  }
  const double reach = (offset - across).length();
  // The first bar's distance along the copy is the lead-in that the start offset keeps; it is
  // taken as such even when the first bar stands at the copy's start.
  bool leadIn = true;
  AcGeDoubleArray intervals;
  double collected = 0.0;
  for (int i = 0; i < stations.length(); ++i) {
    AcGeMatrix3d matrix;
    AcGeVector3d barZ;
    if (placementMatrix(i, matrix, nullptr, nullptr, nullptr, &barZ) != Acad::eOk) continue;
    const AcGeVector3d along = barZ.crossProduct(plane.normal());
    if (along.isZeroLength()) continue;
    const AcGeVector3d half = along.normal() * reach;
    const AcGeLineSeg3d line(stations[i] - half, stations[i] + half);
    AcGePoint3d hit;
    AcGePoint3d secondHit;
    if (IntersectLineWithPolyline(line, copy.get(), hit, secondHit, nullptr) == 0) continue;
    double distance = 0.0;
    if (copy->getDistAtPoint(hit, distance) != Acad::eOk) continue;
    const double interval = distance - collected;
    if (leadIn) {
      leadIn = false;
      collected = distance;
      continue;
    }
    if (interval > 0.0) {
      intervals.append(interval);
      collected += interval;
    }
  }
  // The lead-in is left out: the start offset stays as it was.
  clearSubRows();
  for (int i = 0; i < intervals.length(); ++i) addSubRow(1.0, intervals[i]);

  if (const Acad::ErrorStatus status = setPath(copy.get(), nullptr, nullptr); status != Acad::eOk) return status;
  return moveBy(across, announce, moveShapes);
}
