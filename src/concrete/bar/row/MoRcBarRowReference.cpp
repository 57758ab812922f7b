// MoRcBarRowReference: registration, the bar count from the sub-rows, the variant list, the
// path and the placement of each bar.
#include "concrete/bar/row/MoRcBarRowReference.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "db/entities/AcDbPolyline.h"

ACRX_DEFINE_MEMBERS(MoRcBarRowReference);

void MoRcBarRowReference::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarRowReference", [] {
    return newAcRxClass(L"MoRcBarRowReference", L"MoRcBarReference", kDwgVersion, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarRowReference::createObject, L"MORCBARROWREFERENCE",
                        L"MoRcBarRowReference");
  });
}

void MoRcBarRowReference::rxUninit() { UnregisterClass<MoRcBarRowReference>(); }

AcRxObject* MoRcBarRowReference::createObject() { return new (std::nothrow) MoRcBarRowReference(); }

MoRcBarRowReference::MoRcBarRowReference() = default;

MoRcBarRowReference::MoRcBarRowReference(AcDbObjectId definitionId, AcDbObjectId ownerCutId)
    : MoRcBarReference(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                       ownerCutId, definitionId, nullptr, 1.0) {}

MoRcBarRowReference::~MoRcBarRowReference() = default;

Adesk::Int32 MoRcBarRowReference::barCount(int) const {
  assertReadEnabled();
  if (subRows_.length() < 2) return 0;
  double intervals = 0.0;
  // Pairs (n, s): n intervals of length s; a partial interval still ends in a bar.
  for (int i = 0; i + 1 < subRows_.length(); i += 2) intervals += std::ceil(subRows_.at(i));
  return static_cast<Adesk::Int32>(intervals) + 1;
}

void MoRcBarRowReference::appendSubRowValues(const AcGeDoubleArray& values) {
  assertWriteEnabled();
  for (int i = 0; i < values.length(); ++i) subRows_.append(values.at(i));
}

void MoRcBarRowReference::positionList(AcArray<Adesk::Int32>& out) const {
  assertReadEnabled();
  out = positions_;
}

void MoRcBarRowReference::setPositionList(const AcArray<Adesk::Int32>& positions) {
  assertWriteEnabled();
  positions_ = positions;
}

// ---- placement of the bars ----

namespace {

constexpr Acad::ErrorStatus kNoPath = static_cast<Acad::ErrorStatus>(3);
constexpr Acad::ErrorStatus kNotFinite = static_cast<Acad::ErrorStatus>(5);
constexpr double kQuarterTurn = 1.5707963267949;  // the angle from the world X axis to Y

bool IsFinite(const AcGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace

const AcDbPolyline* MoRcBarRowReference::path() const {
  assertReadEnabled();
  return path_.get();
}

Acad::ErrorStatus MoRcBarRowReference::setPathFromPoints(const AcGePoint3dArray& points,
                                                         const AcGeVector3d& referenceDirection,
                                                         const AcGeVector3d& normal) {
  assertWriteEnabled();
  auto made = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(points.length()));
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  double elevation = 0.0;
  for (int i = 0; i < points.length(); ++i) {
    const AcGePoint3d inPlane = toPlane * points[i];
    if (i == 0) elevation = inPlane.z;
    made->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(inPlane.x, inPlane.y));
  }
  made->setNormal(normal);
  made->setElevation(elevation);
  path_ = std::move(made);
  rowNormal_ = normal;
  referenceDirection_ = referenceDirection;
  return Acad::eOk;
}

void MoRcBarRowReference::setOffsets(double start, double end) {
  assertWriteEnabled();
  startOffset_ = std::max(start, 0.0);
  endOffset_ = std::max(end, 0.0);
}

void MoRcBarRowReference::setPlacement(Adesk::UInt8 kind, const AcGePoint3d& referencePoint) {
  assertWriteEnabled();
  placementKind_ = kind;
  referencePoint_ = referencePoint;
}

Acad::ErrorStatus MoRcBarRowReference::stationAt(double distance, AcGePoint3d& point,
                                                 AcGeVector3d& direction) const {
  if (path_ == nullptr || path_->numVerts() < 2) return kNoPath;
  if (const Acad::ErrorStatus status = path_->getPointAtDist(distance, point); status != Acad::eOk) return status;
  if (!IsFinite(point)) return kNotFinite;
  AcGeVector3d tangent;
  if (const Acad::ErrorStatus status = path_->getFirstDeriv(point, tangent); status != Acad::eOk) return status;
  direction = tangent.normal();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::barStation(int barIndex, AcGePoint3d& point, AcGeVector3d& direction) const {
  assertReadEnabled();
  // Sub-row k follows sub-row k - 1; each of its intervals moves one bar further.
  double distance = startOffset_;
  int intervals = 0;
  for (int i = 0; i + 1 < subRows_.length() && intervals < barIndex; i += 2) {
    const int count = static_cast<int>(std::ceil(subRows_.at(i)));
    for (int k = 0; k < count && intervals < barIndex; ++k, ++intervals) distance += subRows_.at(i + 1);
  }
  return stationAt(distance, point, direction);
}

double MoRcBarRowReference::barTurnAngle(const AcGeVector3d& direction) const {
  assertReadEnabled();
  if (referenceDirection_.isZeroLength()) return 3.14159265358979;
  double angle = referenceDirection_.angleTo(direction, rowNormal_);
  NormalizeAngle(angle);
  return angle;
}

Acad::ErrorStatus MoRcBarRowReference::getBarPlacement(const MoRcBarDefinition* definition, int barIndex,
                                                       AcGeMatrix3d& matrix, AcGePoint3d* origin, AcGeVector3d* x,
                                                       AcGeVector3d* y, AcGeVector3d* z) const {
  assertReadEnabled();
  AcGePoint3d center;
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
  getAxes(barX, barY, barZ, -1);
  barX.rotateBy(rotationAngle(), barZ);
  barY.rotateBy(rotationAngle(), barZ);
  AcGeVector3d centerOffset = center.asVector();
  if (placementKind_ != kUnturned) {
    double turn = 0.0;
    if (placementKind_ == kRadial) {
      const AcGeVector3d unitNormal = rowNormal_.normal();
      AcGeVector3d outward = station - referencePoint_;
      outward = (outward - unitNormal * outward.dotProduct(unitNormal)).normal();
      turn = referenceDirection_.angleTo(outward, rowNormal_) + kQuarterTurn;
    } else {
      turn = barTurnAngle(pathDirection);
    }
    barX.rotateBy(turn, rowNormal_);
    barY.rotateBy(turn, rowNormal_);
    barZ.rotateBy(turn, rowNormal_);
  }
  if (placementKind_ == kUnturned || placementKind_ == kRadial) centerOffset = AcGeVector3d::kIdentity;

  AcGePoint3d barOrigin = station;
  if (placementKind_ != kUnturned) {
    const AcGeMatrix3d rotation = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                              AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                              AcGePoint3d::kOrigin, barX, barY, barZ);
    AcGeVector3d turned = centerOffset;
    turned.transformBy(rotation);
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

Acad::ErrorStatus MoRcBarRowReference::barShapeAt(int barIndex, AcGePoint3dArray& points,
                                                  const MoRcBarDefinition* definition) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> opened;
  if (definition == nullptr) {
    if (opened.open(definitionId(), AcDb::kForRead) != Acad::eOk) return opened.status();
    definition = opened.get();
  }
  const bool variant = definition->isVariable() && barIndex >= 0 && barIndex < positions_.length() &&
                       positions_.at(barIndex) >= 0;
  if (variant) {
    // A variant that cannot be had leaves the list empty (getPoints empties it first).
    definition->getPoints(points, positions_.at(barIndex), Adesk::kFalse);
    return Acad::eOk;
  }
  points.setLogicalLength(0);
  const MoRcBarVertexArray* vertices = definition->vertices();
  for (int i = 0; vertices != nullptr && i < vertices->length(); ++i) points.append(vertices->at(i)->point);
  return Acad::eOk;
}
