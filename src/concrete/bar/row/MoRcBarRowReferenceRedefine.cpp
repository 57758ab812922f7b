// MoRcBarRowReference: placement at a station, another definition and shape comparisons.
// placementAt is built; the others answer 20092 (false for the comparison) and change nothing.
#include "concrete/bar/row/MoRcBarRowReference.h"

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "db/entities/AcDbPolyline.h"

namespace {
constexpr double kQuarterTurnAngle = 1.57079632679489661923;
}  // namespace

Acad::ErrorStatus MoRcBarRowReference::redefine(AcDbObjectId, const AcGeMatrix3d&) { return kRefused; }

// The bar of the row's definition placed at a path distance: the station's point and direction
// (with a fixed angle the tangent turned by the fixed angle less a quarter turn), the row's axes
// turned by the placement kind's angle there, and for kinds other than 1 and 3 the shape centre
// put on the path. Unlike the placement of bar i, no bar's own shift is added.
Acad::ErrorStatus MoRcBarRowReference::placementAt(double distance, AcGeMatrix3d& matrix) const {
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  return placementAt(*definition.get(), &distance, matrix);
}

Acad::ErrorStatus MoRcBarRowReference::placementAt(const MoRcBarDefinition& definition, const double* distanceAt,
                                                   AcGeMatrix3d& matrix, AcGePoint3d* point, AcGeVector3d* x,
                                                   AcGeVector3d* y, AcGeVector3d* z) const {
  assertReadEnabled();
  if (path_ == nullptr || path_->numVerts() < 2 || distanceAt == nullptr) return kInvalidInput;
  const double distance = *distanceAt;
  AcGePoint3d center;
  shapeCenter(center, definition);

  double param = 0.0;
  if (const Acad::ErrorStatus status = path_->getParamAtDist(distance, param); status != Acad::eOk) return status;
  AcGePoint3d station;
  if (const Acad::ErrorStatus status = path_->getPointAtParam(param, station); status != Acad::eOk) return status;
  AcGeVector3d direction;
  if (const Acad::ErrorStatus status = tangentAt(*path_, station, distance, direction, 0); status != Acad::eOk) {
    return status;
  }
  if (fixedAngle_ >= 0.0) direction.rotateBy(fixedAngle_ - kQuarterTurnAngle, rowNormal_);
  direction.normalize();

  BarFrame frame;
  barFrame(station, direction, frame);
  AcGePoint3d origin = station;
  if (placementKind_ != kUnturned && placementKind_ != kRadial) {
    AcGeVector3d turned = center.asVector();
    turned.transformBy(frame.turn);
    origin = station - turned * drawScale();
  }
  matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                       AcGeVector3d::kZAxis, origin, frame.x, frame.y, frame.z);
  if (drawScale() != 1.0) matrix = AcGeMatrix3d::scaling(drawScale(), origin) * matrix;
  if (point != nullptr) *point = origin;
  if (x != nullptr) *x = frame.x;
  if (y != nullptr) *y = frame.y;
  if (z != nullptr) *z = frame.z;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::barPointsAtDistance(const double*, AcGePoint3dArray&, bool) const {
  return kRefused;
}

Acad::ErrorStatus MoRcBarRowReference::segmentTracks(const AcDbPolyline&, const AcArray<Adesk::Int32>&,
                                                     AcDbVoidPtrArray&) const {
  return kRefused;
}

bool MoRcBarRowReference::isSameShapeAs(const AcDbObjectId*) const { return true; }

void MoRcBarRowReference::notifyCutAnnotations(const AcGeMatrix3d&) const {}

void MoRcBarRowReference::notifyCutAnnotationsOfMove(const AcGeVector3d& offset) const {
  notifyCutAnnotations(AcGeMatrix3d::translation(offset));
}
