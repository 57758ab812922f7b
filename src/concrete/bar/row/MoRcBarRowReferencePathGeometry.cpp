// MoRcBarRowReference: the path, its geometry, and the placement of each bar on it. Built so
// far: paths of points and bulges, the placement per kind at the bar stations, the path's
// length, copying, appending, reversing and transforming the path.
#include "concrete/bar/row/MoRcBarRowReference.h"

#include <cmath>
#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "db/entities/AcDbPolyline.h"

namespace {

// Added to the radial turn in getBarPlacement.
constexpr double kQuarterTurn = 1.5707963267949;  // the angle from the world X axis to Y

// One NaN or infinite coordinate is enough to reject the point; stationAt uses this before it asks
// the path for a tangent there.
bool IsFinite(const AcGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace

// Builds a new polyline in the plane given by the normal and makes it the row's path. A polyline
// stores 2D vertices and one elevation, so each world point is turned into plane coordinates
// first. The elevation is taken from the first point, and the heights of later points over the
// plane are not kept. No points give a path without vertices.
Acad::ErrorStatus MoRcBarRowReference::setPathFromPoints(const AcGePoint3dArray& points,
                                                         const AcGeDoubleArray& bulges,
                                                         const AcGeVector3d& referenceDirection,
                                                         const AcGeVector3d& normal) {
  assertWriteEnabled();
  auto made = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(points.length()));
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  double elevation = 0.0;
  for (int i = 0; i < points.length(); ++i) {
    const AcGePoint3d inPlane = toPlane * points[i];
    if (i == 0) elevation = inPlane.z;
    // The bulge list may be shorter than the point list: vertices past its end start straight
    // segments, which is how the overload without bulges works.
    const double bulge = i < bulges.length() ? bulges[i] : 0.0;
    made->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(inPlane.x, inPlane.y), bulge);
  }
  made->setNormal(normal);
  made->setElevation(elevation);
  // The old path is replaced only once the new one is complete. appendPolyline and reversePath
  // pass the row's own direction and normal here, so the assignments below then leave them as they
  // were.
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

namespace {

// The world points and bulges of a polyline, in vertex order.
void PointsAndBulges(const AcDbPolyline& polyline, AcGePoint3dArray& points, AcGeDoubleArray& bulges) {
  // Values are added behind what the arrays already hold, so callers start with empty ones. Both
  // arrays grow together and stay index for index in step.
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    AcGePoint3d point;
    double bulge = 0.0;
    polyline.getPointAt(i, point);
    polyline.getBulgeAt(i, bulge);
    points.append(point);
    bulges.append(bulge);
  }
}

}  // namespace

// The row keeps a clone, so the caller's polyline stays the caller's. A null direction or normal
// leaves the row's present one in place; a null polyline changes nothing.
Acad::ErrorStatus MoRcBarRowReference::setPath(const AcDbPolyline* polyline, const AcGeVector3d* referenceDirection,
                                               const AcGeVector3d* normal) {
  assertWriteEnabled();
  if (polyline == nullptr) return kNoPath;
  path_.reset(static_cast<AcDbPolyline*>(polyline->clone()));
  if (referenceDirection != nullptr) referenceDirection_ = *referenceDirection;
  if (normal != nullptr) rowNormal_ = *normal;
  return Acad::eOk;
}

// The copy belongs to the caller, who must delete it or hand it on. Without a path the caller's
// pointer is left untouched.
Acad::ErrorStatus MoRcBarRowReference::pathCopy(AcDbPolyline*& copy) const {
  assertReadEnabled();
  if (path_ == nullptr) return kNoPath;
  copy = static_cast<AcDbPolyline*>(path_->clone());
  return copy != nullptr ? Acad::eOk : Acad::eOutOfMemory;
}

// Reads both polylines back into points and bulges and rebuilds the path through
// setPathFromPoints, in the row's own plane. A row without a path simply takes over the added
// vertices.
Acad::ErrorStatus MoRcBarRowReference::appendPolyline(const AcDbPolyline& polyline) {
  assertWriteEnabled();
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  if (path_ != nullptr) PointsAndBulges(*path_, points, bulges);
  AcGePoint3dArray added;
  AcGeDoubleArray addedBulges;
  PointsAndBulges(polyline, added, addedBulges);
  // The appended path starts where this one ends: that vertex is kept once.
  const bool joined = !points.isEmpty() && !added.isEmpty() && points.last().isEqualTo(added.first());
  // Joining A, B with B, C gives A, B, C. The copy of B dropped is the first one, because a bulge
  // shapes the segment that leaves its vertex: the B that stays must carry the bulge towards C.
  // When the ends do not meet, both vertices stay and a segment links them.
  if (joined) {
    points.removeLast();
    bulges.removeLast();
  }
  points.append(added);
  bulges.append(addedBulges);
  return setPathFromPoints(points, bulges, referenceDirection_, rowNormal_);
}

Acad::ErrorStatus MoRcBarRowReference::extendPath(const AcGePoint3dArray&) { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::replacePathFromEnd(const AcGePoint3dArray&) { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::reversePath() {
  assertWriteEnabled();
  if (path_ == nullptr) return kNoPath;
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  PointsAndBulges(*path_, points, bulges);
  points.reverse();
  // Segment i of the reversed path is segment n - 2 - i run backwards: its bulge negated.
  AcGeDoubleArray reversed;
  const int n = bulges.length();
  // With bulges b0, b1, b2 on three vertices the result is -b1, -b0, 0: the new last vertex starts
  // no segment.
  for (int i = 0; i + 1 < n; ++i) reversed.append(-bulges[n - 2 - i]);
  if (n > 0) reversed.append(0.0);
  return setPathFromPoints(points, reversed, referenceDirection_, rowNormal_);
}

Acad::ErrorStatus MoRcBarRowReference::applyStartOffset() { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::applyEndOffset() { return kRefused; }

void MoRcBarRowReference::setPathEndFromStart(const AcGeVector3d&) {}

// Only kNonPlanar or a failed query is refused, so a path reported as linear passes as well.
Acad::ErrorStatus MoRcBarRowReference::isPathPlanar(AcGePlane& plane) const {
  assertReadEnabled();
  if (path_ == nullptr) return kNoPath;
  AcDb::Planarity planarity;
  if (path_->getPlane(plane, planarity) != Acad::eOk || planarity == AcDb::kNonPlanar) return kPathNotPlanar;
  return Acad::eOk;
}

// A missing path, one with fewer than two vertices and a failed end parameter all give length 0
// with eOk, so callers must test the length and not the status.
Acad::ErrorStatus MoRcBarRowReference::pathLength(double& length) const {
  assertReadEnabled();
  length = 0.0;
  if (path_ == nullptr || path_->numVerts() < 2) return Acad::eOk;
  double endParam = 0.0;
  if (path_->getEndParam(endParam) != Acad::eOk) return Acad::eOk;
  path_->getDistAtParam(endParam, length);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::transformPath(const AcGeMatrix3d& transform, bool) {
  assertWriteEnabled();
  if (path_ == nullptr) return kRefused;
  return path_->transformBy(transform);
}

Acad::ErrorStatus MoRcBarRowReference::barTransformAt(const AcGePoint3d&, AcGeMatrix3d&, AcGeVector3d*) const {
  return kRefused;
}

Acad::ErrorStatus MoRcBarRowReference::segmentAt(const AcGePoint3d&, AcGeVector3d&) const { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::setUcsToBar(int barIndex) { return MoRcBarReference::setUcsToBar(barIndex); }

int MoRcBarRowReference::queryFlag1(int unused) { return MoRcBarReference::queryFlag1(unused); }

int MoRcBarRowReference::queryFlag2(int unused) { return MoRcBarReference::queryFlag2(unused); }

Acad::ErrorStatus MoRcBarRowReference::getPlacementMatrix(AcGeMatrix3d& matrix, const MoRcBarDefinition* definition,
                                                          int barIndex) const {
  // The row as a whole, as the placed bar's drawing and shape queries take it.
  return MoRcBarReference::getPlacementMatrix(matrix, definition, barIndex);
}

// Gives the point at a distance along the path and the unit tangent there. A distance the polyline
// refuses comes back as its own error. The point may already be set when a later step fails, so
// the outputs count only on eOk.
Acad::ErrorStatus MoRcBarRowReference::stationAt(double distance, AcGePoint3d& point,
                                                 AcGeVector3d& direction) const {
  if (path_ == nullptr || path_->numVerts() < 2) return MoRcBarRowReference::kInvalidInput;
  if (const Acad::ErrorStatus status = path_->getPointAtDist(distance, point); status != Acad::eOk) return status;
  if (!IsFinite(point)) return MoRcBarRowReference::kStationNotFinite;
  AcGeVector3d tangent;
  if (const Acad::ErrorStatus status = path_->getFirstDeriv(point, tangent); status != Acad::eOk) return status;
  direction = tangent.normal();
  return Acad::eOk;
}

// Finds the station, turns the placed bar's axes to suit the placement kind, shifts the origin
// where the shape centre belongs on the path, then builds the matrix. On failure the matrix and
// the optional outputs stay untouched.
Acad::ErrorStatus MoRcBarRowReference::getBarPlacement(const MoRcBarDefinition* definition, int barIndex,
                                                       AcGeMatrix3d& matrix, AcGePoint3d* origin, AcGeVector3d* x,
                                                       AcGeVector3d* y, AcGeVector3d* z) const {
  assertReadEnabled();
  AcGePoint3d center;
  // Without a definition the centre stays at the origin, so no shift results.
  if (definition != nullptr) shapeCenter(center, *definition);
  // The row as a whole stands at the path start; bar i at its station.
  AcGePoint3d station;
  AcGeVector3d pathDirection;
  const Acad::ErrorStatus status =
      barIndex < 0 ? stationAt(0.0, station, pathDirection) : barStation(barIndex, station, pathDirection);
  if (status != Acad::eOk) return status;

  AcGeVector3d barX;
  AcGeVector3d barY;
  AcGeVector3d barZ;
  MoRcBarReference::getAxes(barX, barY, barZ, -1);
  // X and Y turn by the same angle about Z, which keeps the three axes a rigid frame and leaves Z
  // as it is.
  barX.rotateBy(rotationAngle(), barZ);
  barY.rotateBy(rotationAngle(), barZ);
  AcGeVector3d centerOffset = center.asVector();
  if (placementKind_ != kUnturned) {
    double turn = 0.0;
    if (placementKind_ == kRadial) {
      const AcGeVector3d unitNormal = rowNormal_.normal();
      AcGeVector3d outward = station - referencePoint_;
      // The part along the normal is removed so that only the direction within the row's plane
      // counts. With normal (0,0,1), an offset of (3,4,5) becomes (3,4,0) and then (0.6,0.8,0).
      // The normal must have unit length for this subtraction to be right.
      outward = (outward - unitNormal * outward.dotProduct(unitNormal)).normal();
      // The angle is measured about the row normal, which fixes its sense. With normal Z and both
      // directions along X it is 0, so the turn is a quarter: a bar X axis along world X ends
      // along world Y, and its Y axis points back to the reference point.
      turn = referenceDirection_.angleTo(outward, rowNormal_) + kQuarterTurn;
    } else {
      turn = barTurnAngle(pathDirection);
    }
    barX.rotateBy(turn, rowNormal_);
    barY.rotateBy(turn, rowNormal_);
    barZ.rotateBy(turn, rowNormal_);
  }
  // For these two kinds the bar's own origin stands on the station. A radial bar still passes
  // through the shift below, with a zero offset.
  if (placementKind_ == kUnturned || placementKind_ == kRadial) centerOffset = AcGeVector3d::kIdentity;

  AcGePoint3d barOrigin = station;
  if (placementKind_ != kUnturned) {
    const AcGeMatrix3d rotation = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                              AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                              AcGePoint3d::kOrigin, barX, barY, barZ);
    AcGeVector3d turned = centerOffset;
    turned.transformBy(rotation);
    // The offset is in the definition's units, so it needs the bar's turn and the draw scale. With
    // centre (10,0,0), scale 2, unturned axes and station (100,0,0) the origin is (80,0,0), and
    // the scaled matrix puts the centre back at 80 + 20 = 100.
    barOrigin = station - turned * drawScale();
  }
  matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                       AcGeVector3d::kZAxis, barOrigin, barX, barY, barZ);
  // The scaling stands on the left, so it acts after the placement, and it is centred on the bar's
  // origin, which therefore does not move. The axes handed out below stay unscaled.
  if (drawScale() != 1.0) matrix = AcGeMatrix3d::scaling(drawScale(), barOrigin) * matrix;
  if (origin != nullptr) *origin = barOrigin;
  if (x != nullptr) *x = barX;
  if (y != nullptr) *y = barY;
  if (z != nullptr) *z = barZ;
  return Acad::eOk;
}

// Opens the row's definition for reading and passes it to getBarPlacement; if it cannot be opened,
// its status is returned and no output is set. subExplode calls this once per bar.
Acad::ErrorStatus MoRcBarRowReference::placementMatrix(int barIndex, AcGeMatrix3d& matrix, AcGePoint3d* origin,
                                                       AcGeVector3d* x, AcGeVector3d* y, AcGeVector3d* z) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  return getBarPlacement(definition.get(), barIndex, matrix, origin, x, y, z);
}

// This form cannot report a failure: it falls back to the placed bar's matrix. Callers that must
// know whether the bar has a station need the overload with a status.
AcGeMatrix3d MoRcBarRowReference::placementMatrix(int barIndex) const {
  AcGeMatrix3d matrix;
  if (placementMatrix(barIndex, matrix, nullptr, nullptr, nullptr, nullptr) != Acad::eOk) {
    return MoRcBarReference::placementMatrix(barIndex);
  }
  return matrix;
}

