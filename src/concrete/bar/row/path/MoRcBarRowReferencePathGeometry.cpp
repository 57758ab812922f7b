// MoRcBarRowReference: the path, its geometry, and the placement of each bar on it: the
// path's length and direction, building, copying, extending, reversing, trimming and
// transforming the path, and the placement matrix of one bar.
//
// barCount counts the stations (the overlap check below). Bar i stands at the station startOffset plus its first i
// intervals (the row as a whole, index −1, at its first station), with the unit direction there (barStation). The
// distances of all the bars, summed in that order once, are kept for the last row asked (RowStations.h, made again
// whenever the sub-rows or the start offset differ bit for bit from what they were made from), so placing every bar
// of a row (its cut) sums the intervals once. getBarPlacement turns the row's axes (X and Y first by the stored
// rotation) about the row normal by the bar's turn angle (barTurnAngle: from the reference direction to the path
// direction, in [0, 2π); kind 3 towards the reference point plus a quarter turn; kind 1 not at all) and puts the
// bar's origin on the station, less the turned shape centre times the draw scale for kinds 0, 2 and 4; a draw scale
// other than 1 scales about that origin. placementMatrix (bar index, matrix, optional origin and axes) opens the
// definition for it; the one-argument form answers the row's own placement when a bar's cannot be had (3 without a
// path of two vertices, 5 for a station that is not finite, the path's status beyond its end). getPlacementMatrix
// answers the same placement for the open definition it is given: every caller of the placed bar's operation gets a
// bar's placement, the row's own (index −1) at its first station.
//
// The path (MoRcBarRowReferencePathGeometry.cpp) is always built by setPathFromPoints: the points converted into the
// plane of the row normal (the first point's height is the elevation), invisible, on the row's layer and linetype.
// setPath copies a polyline's vertices and bulges (PolylineToPointsBulges; a closed one becomes open without its
// closing segment). The editors read the current path as an open point list (a closed path ends with its first
// vertex again): extendPath and replacePathFromEnd move the given chain to the path's end and continue the path with
// it or make it the whole path (the plane first: isPathPlanar, 15 without a path, 4 for a straight or non-planar
// one); appendPolyline joins a polyline at the path end; reversePath reverses the points and turns the bulges (b0,
// b1, 0) into (−b1, −b0, 0); setPathEndFromStart moves the last vertex. pathLength sums the segments (n for a closed
// path, n − 1 for an open one): a line its chord, an arc radius times sweep. segmentAt gives the direction of the
// first segment holding a point (an arc's tangent turned half a turn; 155 off the path). pathCopy files the path
// through a deep-clone filer (CopyPolylineByFiling) and hands the new polyline over even when its read fails,
// answering that status. applyEndOffset trims the path at the last bar (TrimPolylineAtPoint) and sets the end offset
// to 0; applyStartOffset does so at the start between two reverse calls. transformPath with announce tells the owner
// (ownerChanged). Per-bar offset vectors shift a bar's shape by the vector times the unit factor. barTransformAt
// places the row's shape at a given point with the turn of the first station and without the draw scale.
#include "common/geometry/Finite.h"
#include "concrete/bar/row/MoRcBarRowReference.h"

#include <cmath>
#include <memory>

#include "common/database/OpenedObject.h"
#include "common/geometry/PointsAndBulges.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/polylines/PolylineCopies.h"
#include "concrete/bar/polylines/PolylineLengths.h"
#include "concrete/bar/polylines/PolylineSplitting.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267949;  // the angle from the world X axis to Y
constexpr double kHalfTurn = 3.14159265358979;

unsigned int SegmentCount(const AcDbPolyline& polyline) {
  const unsigned int vertices = polyline.numVerts();
  if (vertices == 0) return 0;
  return polyline.isClosed() ? vertices : vertices - 1;
}

// The current path's vertices and bulges; a closed path as an open list that ends with its
// first vertex again (the closing segment keeps the last vertex's bulge).
void OpenPointList(const AcDbPolyline& polyline, AcGePoint3dArray& points, AcGeDoubleArray& bulges) {
  PolylineToPointsBulges(polyline, points, bulges);
  if (polyline.isClosed() && !points.isEmpty()) {
    points.append(points.first());
    bulges.append(0.0);
  }
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::setPathFromPoints(const AcGePoint3dArray& points,
                                                         const AcGeDoubleArray& bulges,
                                                         const AcGeVector3d& referenceDirection,
                                                         const AcGeVector3d& normal) {
  assertWriteEnabled();
  path_.reset();
  auto made = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(points.length()));
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  double elevation = 0.0;
  for (int i = 0; i < points.length(); ++i) {
    const AcGePoint3d inPlane = toPlane * points[i];
    if (i == 0) elevation = inPlane.z;
    const double bulge = i < bulges.length() ? bulges[i] : 0.0;
    made->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(inPlane.x, inPlane.y), bulge, -1.0, -1.0);
  }
  // The path is never drawn by itself; it carries the row's layer and linetype.
  made->setVisibility(AcDb::kInvisible, true);
  if (!layerId().isNull()) made->setLayer(layerId(), true, false);
  if (!linetypeId().isNull()) made->setLinetype(linetypeId(), true);
  made->setElevation(elevation);
  made->setNormal(normal);
  path_ = std::move(made);
  rowNormal_ = normal;
  referenceDirection_ = referenceDirection;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::setPathFromPoints(const AcGePoint3dArray& points,
                                                         const AcGeVector3d& referenceDirection,
                                                         const AcGeVector3d& normal) {
  return setPathFromPoints(points, AcGeDoubleArray(), referenceDirection, normal);
}

Acad::ErrorStatus MoRcBarRowReference::setPath(const AcDbPolyline* polyline, const AcGeVector3d* referenceDirection,
                                               const AcGeVector3d* normal) {
  assertWriteEnabled();
  if (polyline == nullptr) return Acad::eNullObjectPointer;
  // A closed polyline gives its vertices only: the path is open, without the closing segment.
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  PolylineToPointsBulges(*polyline, points, bulges);
  const AcGeVector3d direction = referenceDirection != nullptr ? *referenceDirection : referenceDirection_;
  const AcGeVector3d pathNormal = normal != nullptr ? *normal : rowNormal_;
  setPathFromPoints(points, bulges, direction, pathNormal);
  if (referenceDirection != nullptr) referenceDirection_ = *referenceDirection;
  if (normal != nullptr) rowNormal_ = *normal;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::pathCopy(AcDbPolyline*& copy) const {
  assertReadEnabled();
  if (path_ == nullptr) return Acad::eNullObjectPointer;
  // Filed out and read back; the new polyline is handed over whatever the read answers, left
  // without vertices when the read failed.
  const Acad::ErrorStatus status = CopyPolylineByFiling(*path_, copy);
  if (status != Acad::eOk && copy != nullptr) copy->reset(false, 0);
  return status;
}

Acad::ErrorStatus MoRcBarRowReference::appendPolyline(const AcDbPolyline& polyline) {
  assertWriteEnabled();
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  if (path_ != nullptr) OpenPointList(*path_, points, bulges);
  // The appended polyline starts where this path ends: that vertex is kept once.
  if (!points.isEmpty()) {
    points.removeLast();
    bulges.removeLast();
  }
  OpenPointList(polyline, points, bulges);
  return setPathFromPoints(points, bulges, referenceDirection_, rowNormal_);
}

namespace {

// The point list of a path continued by (`keepPath`) or replaced with the chain moved to start
// at the path's end; a straight path whose plane the chain leaves turns its normal so that
// the chain lies in it.
Acad::ErrorStatus ContinuedPointList(const AcDbPolyline& path, const AcGePlane& plane, const AcGePoint3dArray& chain,
                                     bool keepPath, AcGeVector3d& normal, AcGePoint3dArray& points,
                                     AcGeDoubleArray& bulges) {
  if (chain.length() < 2) return Acad::eInvalidInput;
  OpenPointList(path, points, bulges);
  if (points.isEmpty()) return Acad::eInvalidInput;
  const AcGeVector3d shift =
      chain[0].isEqualTo(points.last()) ? AcGeVector3d::kIdentity : chain[0] - points.last();
  const AcGeVector3d chainDirection = (chain[1] - chain[0]).normal();
  if (!chainDirection.isPerpendicularTo(plane.normal()) && points.length() == 2) {
    const AcGeVector3d pathDirection = points[points.length() - 2] - points.last();
    if (!pathDirection.isParallelTo(chainDirection)) normal = pathDirection.crossProduct(chainDirection).normal();
  }
  if (keepPath) {
    points.removeLast();
    bulges.removeLast();
  } else {
    points.setLogicalLength(0);
    bulges.setLogicalLength(0);
  }
  for (int j = 0; j < chain.length(); ++j) {
    points.append(chain[j] - shift);
    bulges.append(0.0);
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::extendPath(const AcGePoint3dArray& points) {
  return continuePathWith(points, /*keepPath=*/true);
}

Acad::ErrorStatus MoRcBarRowReference::replacePathFromEnd(const AcGePoint3dArray& points) {
  return continuePathWith(points, /*keepPath=*/false);
}

Acad::ErrorStatus MoRcBarRowReference::continuePathWith(const AcGePoint3dArray& points, bool keepPath) {
  assertWriteEnabled();
  AcGePlane plane;
  if (const Acad::ErrorStatus status = isPathPlanar(plane); status != Acad::eOk) return status;
  AcGePoint3dArray continued;
  AcGeDoubleArray bulges;
  AcGeVector3d normal = rowNormal_;
  if (const Acad::ErrorStatus status = ContinuedPointList(*path_, plane, points, keepPath, normal, continued, bulges);
      status != Acad::eOk) {
    return status;
  }
  rowNormal_ = normal;
  return setPathFromPoints(continued, bulges, referenceDirection_, rowNormal_);
}

Acad::ErrorStatus MoRcBarRowReference::reversePath() {
  assertWriteEnabled();
  if (path_ == nullptr) return Acad::eNullObjectPointer;
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  OpenPointList(*path_, points, bulges);
  points.reverse();
  // Segment i of the reversed path is segment n - 2 - i run backwards: its bulge negated.
  AcGeDoubleArray reversed;
  const int n = bulges.length();
  for (int i = 0; i + 1 < n; ++i) reversed.append(-bulges[n - 2 - i]);
  if (n > 0) reversed.append(0.0);
  return setPathFromPoints(points, reversed, referenceDirection_, rowNormal_);
}

Acad::ErrorStatus MoRcBarRowReference::applyEndOffset() {
  assertWriteEnabled();
  if (endOffset_ == 0.0) return Acad::eOk;
  if (path_ == nullptr || path_->numVerts() < 2) return Acad::eInvalidInput;
  AcGePoint3d lastBar;
  if (const Acad::ErrorStatus status = path_->getPointAtDist(rowLength_ - endOffset_, lastBar); status != Acad::eOk) {
    return status;
  }
  AcDbPolyline* trimmed = path_.release();
  const Acad::ErrorStatus status = TrimPolylineAtPoint(lastBar, trimmed, true);
  path_.reset(trimmed);
  if (status != Acad::eOk) return status;
  endOffset_ = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::applyStartOffset() {
  assertWriteEnabled();
  reverse();
  const Acad::ErrorStatus status = applyEndOffset();
  reverse();
  return status;
}

void MoRcBarRowReference::setPathEndFromStart(const AcGeVector3d& vector) {
  assertWriteEnabled();
  if (path_ == nullptr || path_->numVerts() == 0) return;
  AcGePoint3d first;
  path_->getPointAt(0, first);
  const AcGePoint3d end = AcGeMatrix3d::worldToPlane(rowNormal_) * (first + vector);
  path_->setPointAt(path_->numVerts() - 1, AcGePoint2d(end.x, end.y));
}

Acad::ErrorStatus MoRcBarRowReference::isPathPlanar(AcGePlane& plane) const {
  assertReadEnabled();
  if (path_ == nullptr) return Acad::eNullObjectPointer;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  if (const Acad::ErrorStatus status = path_->getPlane(plane, planarity); status != Acad::eOk) return status;
  return planarity == AcDb::kPlanar ? Acad::eOk : status::kPathNotPlanar;
}

Acad::ErrorStatus MoRcBarRowReference::pathLength(double& length) const {
  assertReadEnabled();
  length = 0.0;
  if (path_ == nullptr || path_->numVerts() < 2) return Acad::eOk;
  const unsigned int segments = SegmentCount(*path_);
  for (unsigned int i = 0; i < segments; ++i) length += GetPolylineSegmentLength(*path_, i);
  return Acad::eOk;
}

double MoRcBarRowReference::segmentLength(unsigned int index) const {
  assertReadEnabled();
  return path_ != nullptr ? GetPolylineSegmentLength(*path_, index) : 0.0;
}

double MoRcBarRowReference::lengthToPoint(const AcDbPolyline& polyline, unsigned int index, const AcGePoint3d& point,
                                          bool towardsEnd) {
  switch (polyline.segType(index)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d line;
      if (polyline.getLineSegAt(index, line) != Acad::eOk) return 0.0;
      return towardsEnd ? point.distanceTo(line.endPoint()) : line.startPoint().distanceTo(point);
    }
    case AcDbPolyline::kArc: {
      AcGePoint3d start;
      AcGePoint3d end;
      const unsigned int next = index + 1 < polyline.numVerts() ? index + 1 : 0;
      if (polyline.getPointAt(index, start) != Acad::eOk || polyline.getPointAt(next, end) != Acad::eOk) return 0.0;
      double startDistance = 0.0;
      double endDistance = 0.0;
      polyline.getDistAtParam(static_cast<double>(index), startDistance);
      polyline.getDistAtParam(static_cast<double>(index + 1), endDistance);
      AcGePoint3d middle;
      if (polyline.getPointAtDist((startDistance + endDistance) / 2.0, middle) != Acad::eOk) return 0.0;
      const AcGeCircArc3d arc = towardsEnd ? AcGeCircArc3d(point, middle, end) : AcGeCircArc3d(start, middle, point);
      return arc.radius() * std::fabs(arc.startAng() - arc.endAng());
    }
    default:
      return 0.0;
  }
}

Acad::ErrorStatus MoRcBarRowReference::transformPath(const AcGeMatrix3d& transform, bool announce) {
  assertWriteEnabled();
  if (path_ == nullptr) return status::kRefusedOrUnavailable;
  const Acad::ErrorStatus status = path_->transformBy(transform);
  if (status == Acad::eOk && announce) ownerChanged(nullptr, false);
  return status;
}

Acad::ErrorStatus MoRcBarRowReference::barTransformAt(const AcGePoint3d& point, AcGeMatrix3d& matrix,
                                                      AcGeVector3d* zAxis) const {
  assertReadEnabled();
  AcGeVector3d center;
  if (const Acad::ErrorStatus status = shapeCenterAt(center, -1); status != Acad::eOk) return status;
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (const Acad::ErrorStatus status = computeBarPositions(stations, directions, false); status != Acad::eOk) {
    return status;
  }
  if (stations.isEmpty() && computeBarPositions(stations, directions, true) != Acad::eOk) return Acad::eInvalidInput;
  AcGeVector3d barX;
  AcGeVector3d barY;
  AcGeVector3d barZ;
  MoRcBarReference::getAxes(barX, barY, barZ, -1);
  barX.rotateBy(rotationAngle(), barZ);
  barY.rotateBy(rotationAngle(), barZ);
  AcGeVector3d centerOffset = center;
  if (placementKind_ != kUnturned) {
    const double turn = placementKind_ == kRadial
                            ? referenceDirection_.angleTo(point - referencePoint_, rowNormal_) + kQuarterTurn
                            : barTurnAngle(directions.first());
    barX.rotateBy(turn, rowNormal_);
    barY.rotateBy(turn, rowNormal_);
    barZ.rotateBy(turn, rowNormal_);
  }
  if (placementKind_ == kUnturned || placementKind_ == kRadial) centerOffset = AcGeVector3d::kIdentity;
  const AcGeMatrix3d rotation = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                            AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                            AcGePoint3d::kOrigin, barX, barY, barZ);
  AcGeVector3d turnedOffset = centerOffset;
  turnedOffset.transformBy(rotation);
  const AcGePoint3d origin = point - turnedOffset;
  matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                       AcGeVector3d::kZAxis, origin, barX, barY, barZ);
  if (zAxis != nullptr) *zAxis = barZ;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::segmentAt(const AcGePoint3d& point, AcGeVector3d& direction) const {
  assertReadEnabled();
  if (path_ == nullptr) return Acad::ePointNotOnEntity;
  const AcGePoint3d inPlane = AcGeMatrix3d::worldToPlane(path_->normal()) * point;
  const AcGePoint2d planePoint(inPlane.x, inPlane.y);
  for (unsigned int i = 0; i < path_->numVerts(); ++i) {
    double param = 0.0;
    if (!path_->onSegAt(i, planePoint, param)) continue;
    switch (path_->segType(i)) {
      case AcDbPolyline::kLine: {
        AcGeLineSeg3d line;
        if (path_->getLineSegAt(i, line) != Acad::eOk) return Acad::ePointNotOnEntity;
        direction = (line.endPoint() - line.startPoint()).normal();
        return Acad::eOk;
      }
      case AcDbPolyline::kArc: {
        AcGeCircArc3d arc;
        if (path_->getArcSegAt(i, arc) != Acad::eOk) return Acad::ePointNotOnEntity;
        const AcGePoint3d closest = arc.closestPointTo(point);
        AcGeLine3d tangent;
        if (!arc.tangent(closest, tangent)) return Acad::ePointNotOnEntity;
        direction = tangent.direction().rotatedBy(kHalfTurn, path_->normal()).normal();
        return Acad::eOk;
      }
      default:
        return Acad::ePointNotOnEntity;
    }
  }
  return Acad::ePointNotOnEntity;
}

Acad::ErrorStatus MoRcBarRowReference::setUcsToBar(int barIndex) { return MoRcBarReference::setUcsToBar(barIndex); }

int MoRcBarRowReference::queryFlag1(int unused) { return MoRcBarReference::queryFlag1(unused); }

int MoRcBarRowReference::queryFlag2(int unused) { return MoRcBarReference::queryFlag2(unused); }

Acad::ErrorStatus MoRcBarRowReference::getPlacementMatrix(AcGeMatrix3d& matrix, const MoRcBarDefinition* definition,
                                                          int barIndex) const {
  return getBarPlacement(definition, barIndex, matrix, nullptr, nullptr, nullptr, nullptr);
}

Acad::ErrorStatus MoRcBarRowReference::stationAt(double distance, AcGePoint3d& point,
                                                 AcGeVector3d& direction) const {
  if (path_ == nullptr || path_->numVerts() < 2) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus status = path_->getPointAtDist(distance, point); status != Acad::eOk) return status;
  if (!IsFinite(point)) return status::kStationNotFinite;
  AcGeVector3d tangent;
  if (const Acad::ErrorStatus status = path_->getFirstDeriv(point, tangent); status != Acad::eOk) return status;
  direction = tangent.normal();
  return Acad::eOk;
}

void MoRcBarRowReference::barFrame(const AcGePoint3d& station, const AcGeVector3d& direction, BarFrame& frame) const {
  assertReadEnabled();
  MoRcBarReference::getAxes(frame.x, frame.y, frame.z, -1);
  frame.x.rotateBy(rotationAngle(), frame.z);
  frame.y.rotateBy(rotationAngle(), frame.z);
  if (placementKind_ != kUnturned) {
    double turn = 0.0;
    if (placementKind_ == kRadial) {
      const AcGeVector3d unitNormal = rowNormal_.normal();
      AcGeVector3d outward = station - referencePoint_;
      outward = (outward - unitNormal * outward.dotProduct(unitNormal)).normal();
      turn = referenceDirection_.angleTo(outward, rowNormal_) + kQuarterTurn;
    } else {
      turn = barTurnAngle(direction);
    }
    frame.x.rotateBy(turn, rowNormal_);
    frame.y.rotateBy(turn, rowNormal_);
    frame.z.rotateBy(turn, rowNormal_);
  }
  frame.turn = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                           AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, frame.x, frame.y, frame.z);
}

Acad::ErrorStatus MoRcBarRowReference::getBarPlacement(const MoRcBarDefinition* definition, int barIndex,
                                                       AcGeMatrix3d& matrix, AcGePoint3d* origin, AcGeVector3d* x,
                                                       AcGeVector3d* y, AcGeVector3d* z) const {
  assertReadEnabled();
  AcGePoint3d center;
  if (definition != nullptr) shapeCenter(center, *definition);
  // The row as a whole stands at its first station; bar i at its own.
  AcGePoint3d station;
  AcGeVector3d pathDirection;
  if (barIndex < 0) {
    AcGePoint3dArray stations;
    AcGeVector3dArray directions;
    if (const Acad::ErrorStatus status = computeBarPositions(stations, directions, false); status != Acad::eOk) {
      return status;
    }
    if (stations.isEmpty()) return Acad::eInvalidInput;
    station = stations.first();
    pathDirection = directions.first();
  } else if (const Acad::ErrorStatus status = barStation(barIndex, station, pathDirection); status != Acad::eOk) {
    return status;
  }

  BarFrame frame;
  barFrame(station, pathDirection, frame);
  const AcGeVector3d& barX = frame.x;
  const AcGeVector3d& barY = frame.y;
  const AcGeVector3d& barZ = frame.z;
  AcGeVector3d centerOffset = center.asVector();
  if (placementKind_ == kUnturned || placementKind_ == kRadial) centerOffset = AcGeVector3d::kIdentity;
  // A bar's own shift is kept in definition units.
  if (barVectors_ != nullptr && barIndex >= 0 && barIndex < barVectors_->length()) {
    UnitsAndInputs units;
    centerOffset -= barVectors_->at(barIndex) * units.unitFactor();
  }

  AcGePoint3d barOrigin = station;
  if (placementKind_ != kUnturned) {
    AcGeVector3d turned = centerOffset;
    turned.transformBy(frame.turn);
    barOrigin = station - turned * drawScale();
  }
  matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                       AcGeVector3d::kZAxis, barOrigin, barX, barY, barZ);
  if (drawScale() != 1.0) matrix = AcGeMatrix3d::scaling(drawScale(), barOrigin) * matrix;
  if (origin != nullptr) *origin = barOrigin;
  if (x != nullptr) *x = barX;
  if (y != nullptr) *y = barY;
  if (z != nullptr) *z = barZ;
  return Acad::eOk;
}

bool MoRcBarRowReference::barAxes(int barIndex, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const {
  AcGeMatrix3d placement;
  return placementMatrix(barIndex, placement, nullptr, &x, &y, &z) == Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::placementMatrix(int barIndex, AcGeMatrix3d& matrix, AcGePoint3d* origin,
                                                       AcGeVector3d* x, AcGeVector3d* y, AcGeVector3d* z) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  return getBarPlacement(definition.get(), barIndex, matrix, origin, x, y, z);
}

AcGeMatrix3d MoRcBarRowReference::placementMatrix(int barIndex) const {
  AcGeMatrix3d matrix;
  if (placementMatrix(barIndex, matrix, nullptr, nullptr, nullptr, nullptr) != Acad::eOk) {
    return MoRcBarReference::placementMatrix(barIndex);
  }
  return matrix;
}

