// MoRcBarRowReference: placement at a station, and switching the row to another definition
// so that its bars keep their place.
//
// Redefinition and shape queries. redefine links the row to another definition and moves it by a transform given in
// the bar's own axes so that the bars keep their place: the placed bar's insertion point and axes take the transform
// carried into the world by its own placement; bar 0 moves by the transform's translation turned into its frame plus
// how far the shape centre moves between the old and the new definition (none for kinds 1 and 3); the middle bar
// (stations / 2) works out its own movement the same way. Kinds 2 and 3 scale the row about bar 0's new place by how
// far the middle bar went compared with bar 0's movement, turned through bar 0 (a negative factor) when the middle
// bar went to the other side; path, row normal, reference direction and reference point follow, the spacings take
// the factor with the spacing checks, and the owner hears of the change. A row without stations answers 3, a
// definition that does not open its open status, both before anything changes. barPointsAtDistance gives the corners
// of a bar placed at any path distance (first or drawn points, an arc's middle vertex left out; none for a variable
// definition). segmentTracks builds, per segment code (-1: none), a 3-D polyline through the points where that
// segment of each bar (its own variant, placed as the bar) crosses the boundary seen along the boundary's normal,
// moved towards a neighbouring arc by the code, and extended to the bar planes at the path's two ends; an arc
// segment gets no crossing (only its correction per bar), so callers pass -1 for arcs; a code past the shape's
// segments or the caller's entries ends the walk with 3. isSameShapeAs compares the other definition's loose shape
// (diameter, vertex kinds, bend angles, ends not compared) with the row's definition, or for a variable definition
// with every bar's variant made a plain definition starting at the origin; definitions that do not open answer true.
// The shape queries show the row's warning box when the definition's shape cannot be had. notifyCutAnnotations sends
// each description and bar-row dimension of every linked cut a modifiedNotify from the row with one matrix: the
// movement seen in that cut's view (view placement × movement × its inverse); cuts and annotations that do not open
// are passed over. subTransformBy calls it for a row moved without its formwork; notifyCutAnnotationsOfMove is the
// same for a translation.
#include "concrete/bar/row/MoRcBarRowReference.h"

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "db/entities/AcDbPolyline.h"

namespace {

constexpr double kQuarterTurnAngle = 1.57079632679489661923;

// How one bar moves under the redefinition: the transform's translation turned into the bar's
// old frame, plus how far the definition's shape centre (placed by the bar's new and old
// frames) moves.
AcGeMatrix3d BarMovement(const AcGeVector3d& translation, const AcGeMatrix3d& oldTurn, const AcGeMatrix3d& newTurn,
                         const AcGeVector3d& oldOffset, const AcGeVector3d& newOffset) {
  AcGeVector3d turnedTranslation = translation;
  turnedTranslation.transformBy(oldTurn);
  AcGeVector3d oldCentre = oldOffset;
  oldCentre.transformBy(oldTurn);
  AcGeVector3d newCentre = newOffset;
  newCentre.transformBy(newTurn);
  return AcGeMatrix3d::translation(turnedTranslation + (newCentre - oldCentre));
}

// Where the row puts the definition's shape centre relative to a bar's origin: the centre
// times the drawing scale for the kinds that centre the bar on the path, none for the others.
AcGeVector3d ShapeCentreOffset(const MoRcBarRowReference& row, const MoRcBarDefinition& definition) {
  const Adesk::UInt8 kind = row.placementKind();
  if (kind == MoRcBarRowReference::kUnturned || kind == MoRcBarRowReference::kRadial) return AcGeVector3d::kIdentity;
  AcGePoint3d centre;
  row.shapeCenter(centre, definition);
  return centre.asVector() * row.drawScale();
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::redefine(AcDbObjectId definition, const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  // Bar 0 and the middle bar carry the row: without stations nothing can be kept in place.
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (computeBarPositions(stations, directions, /*firstOnly=*/false) != Acad::eOk || stations.isEmpty() ||
      stations.length() != directions.length()) {
    return Acad::eInvalidInput;
  }
  // Both definitions give their shape centres; either failing to open leaves the row as it was.
  OpenedObject<MoRcBarDefinition> oldDefinition(definitionId(), AcDb::kForRead);
  if (!oldDefinition) return oldDefinition.status();
  OpenedObject<MoRcBarDefinition> newDefinition(definition, AcDb::kForRead);
  if (!newDefinition) return newDefinition.status();

  const int middle = stations.length() / 2;
  const AcGeVector3d translation = transform.translation();
  BarFrame firstBefore;
  BarFrame middleBefore;
  barFrame(stations[0], directions[0], firstBefore);
  barFrame(stations[middle], directions[middle], middleBefore);

  // The transform acts in the bar's own coordinate system: carried into the world by the placed
  // bar's own placement, it moves the insertion point and turns the axes. A refused scaling
  // leaves them as they were.
  AcGeMatrix3d placement;
  MoRcBarReference::getPlacementMatrix(placement, nullptr, 0);
  MoRcBarReference::subTransformBy(placement * transform * placement.inverse());

  BarFrame firstAfter;
  BarFrame middleAfter;
  barFrame(stations[0], directions[0], firstAfter);
  barFrame(stations[middle], directions[middle], middleAfter);
  const AcGeVector3d oldOffset = ShapeCentreOffset(*this, *oldDefinition);
  const AcGeVector3d newOffset = ShapeCentreOffset(*this, *newDefinition);
  oldDefinition.close();
  newDefinition.close();
  setDefinitionId(definition, 0);

  const AcGeMatrix3d firstMovement = BarMovement(translation, firstBefore.turn, firstAfter.turn, oldOffset, newOffset);
  const AcGeMatrix3d middleMovement =
      BarMovement(translation, middleBefore.turn, middleAfter.turn, oldOffset, newOffset);
  const AcGePoint3d first = firstMovement * stations[0];
  const AcGePoint3d middleByFirst = firstMovement * stations[middle];
  const AcGePoint3d middleByOwn = middleMovement * stations[middle];

  // Kinds 2 and 3 scale the row about bar 0's new place: by how far the middle bar's own
  // movement takes it from bar 0 against how far bar 0's movement would; a middle bar that went
  // to the other side turns the row through bar 0 as well.
  double factor = 1.0;
  AcGeMatrix3d movement = firstMovement;
  if (placementKind_ == kAlongPathCentred || placementKind_ == kRadial) {
    if (!middleByOwn.isEqualTo(first) && !middleByFirst.isEqualTo(first)) {
      factor = (middleByOwn - first).length() / (middleByFirst - first).length();
    }
    const bool reversed = (middleByOwn - first).dotProduct(middleByFirst - first) < 0.0;
    movement = AcGeMatrix3d::scaling(reversed ? -factor : factor, first) * firstMovement;
  }

  transformPath(movement, /*announce=*/false);
  rowNormal_ = rowNormal_.transformBy(movement).normal();
  referenceDirection_ = referenceDirection_.transformBy(movement).normal();
  referencePoint_.transformBy(movement);
  scaleSpacings(factor, /*check=*/true);
  ownerChanged(nullptr, false);
  return Acad::eOk;
}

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
  if (path_ == nullptr || path_->numVerts() < 2 || distanceAt == nullptr) return Acad::eInvalidInput;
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
