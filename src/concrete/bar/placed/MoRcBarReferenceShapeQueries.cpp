// MoRcBarReference: placement, shape, snap, outline and notice operations. The bar places its
// definition by its insertion point, axes and draw scale; the shape queries that need the
// definition's geometry answer no points, the outline queries find no outline, and the
// notices tell nobody.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "db/AcDbExtents.h"

namespace {

// getPolylinePoints, appendToOwner and postToOwner return this, so their callers get a status
// other than eOk.
constexpr Acad::ErrorStatus kRefused = static_cast<Acad::ErrorStatus>(20092);
constexpr Acad::ErrorStatus kNoResult = static_cast<Acad::ErrorStatus>(3);

}  // namespace

// ---- placement ----

Acad::ErrorStatus MoRcBarReference::getPlacementMatrix(AcGeMatrix3d& matrix, const MoRcBarDefinition*,
                                                       int barIndex) const {
  // The definition argument is not read: the placement depends only on the bar's own insertion
  // point, axes and draw scale, so a null definition gives the same matrix.
  matrix = placementMatrix(barIndex);
  return Acad::eOk;
}

// Maps definition space to world space. The bar index is not read, so bar 0 and bar 5 get the same
// matrix.
AcGeMatrix3d MoRcBarReference::placementMatrix(int) const {
  assertReadEnabled();
  AcGeMatrix3d matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                    AcGeVector3d::kZAxis, insertionPoint_, xAxis_, yAxis_, zAxis_);
  // The scaling stands on the left, so it acts after the alignment and about the insertion point,
  // which stays fixed. With world axes, insertion point (10,0,0) and draw scale 2, the definition
  // point (3,0,0) goes to (13,0,0) and then to (16,0,0). Swapping the factors would scale about
  // the wrong point.
  if (drawScale_ != 1.0) matrix = AcGeMatrix3d::scaling(drawScale_, insertionPoint_) * matrix;
  return matrix;
}

Acad::ErrorStatus MoRcBarReference::transformPlacement(const AcGeMatrix3d& transform, double scale) {
  assertWriteEnabled();
  insertionPoint_.transformBy(transform);
  // Vectors take only the linear part of the transform, not its translation. Normalising drops any
  // scaling: a transform that doubles sizes turns (1,0,0) into (2,0,0) and back into (1,0,0). A
  // change of size therefore has to come in through the scale argument.
  xAxis_ = xAxis_.transformBy(transform).normal();
  yAxis_ = yAxis_.transformBy(transform).normal();
  zAxis_ = zAxis_.transformBy(transform).normal();
  // The scale replaces the stored one and is not multiplied into it: 2 followed by a call with 3
  // leaves 3, not 6. Zero or a negative value keeps the current scale.
  if (scale > 0.0) drawScale_ = scale;
  return Acad::eOk;
}

// Only the angle counts here, handed to setRotation; the axis and base point are not read. Turning
// about a given axis is what rotateBy does.
Acad::ErrorStatus MoRcBarReference::rotateAroundAxis(double angle, const AcGeVector3d&, const AcGePoint3d&) {
  setRotation(angle, false);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& base) {
  assertWriteEnabled();
  // The point turns about the base, the axes about the direction alone, all by the same angle, so
  // the axes keep their angles to each other. A quarter turn about world Z through the origin
  // takes an insertion point (1,0,0) to (0,1,0).
  insertionPoint_.rotateBy(angle, axis, base);
  xAxis_.rotateBy(angle, axis);
  yAxis_.rotateBy(angle, axis);
  zAxis_.rotateBy(angle, axis);
  return Acad::eOk;
}

void MoRcBarReference::getDrawingAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, int barIndex) const {
  getAxes(x, y, z, barIndex);
}

AcGeVector3d MoRcBarReference::projectedStartDirection(const AcGeVector3d& normal) const {
  assertReadEnabled();
  const AcGeVector3d unit = normal.normal();
  // Removes the part of the X axis along the normal, which need not have unit length. For X axis
  // (0.6,0,0.8) and normal (0,0,5) the result is (0.6,0,0). It is not normalised, and is zero when
  // the bar runs along the normal.
  return xAxis_ - unit * xAxis_.dotProduct(unit);
}

// The insertion point stands in for the box centre, whatever the index; extentsCenter passes on
// the same point.
AcGePoint3d MoRcBarReference::vertexBoxCenterWcs(int) const {
  assertReadEnabled();
  return insertionPoint_;
}

Acad::ErrorStatus MoRcBarReference::extentsCenter(AcGePoint3d& center, int barIndex) const {
  center = vertexBoxCenterWcs(barIndex);
  return Acad::eOk;
}

// These overloads without output arguments open no definition and return constants. kIdentity is
// the additive identity, the zero vector.
AcGePoint3d MoRcBarReference::definitionShapeCenter() const { return AcGePoint3d::kOrigin; }
AcGeVector3d MoRcBarReference::shapeCenterVector() const { return AcGeVector3d::kIdentity; }
AcGeVector3d MoRcBarReference::shapeCenterAt(int) const { return AcGeVector3d::kIdentity; }

AcGeVector3d MoRcBarReference::currentViewDirection() const { return storedViewDirection_; }

Acad::ErrorStatus MoRcBarReference::setUcsToBar() { return Acad::eOk; }

// ---- shape and snaps ----

Acad::ErrorStatus MoRcBarReference::getShapePolyline(AcGePoint3dArray& points, AcGeDoubleArray& values,
                                                     AcGeVector3dArray& directions) const {
  // The arrays are emptied before the status is returned, so points from an earlier call cannot be
  // taken for this one's.
  points.removeAll();
  values.removeAll();
  directions.removeAll();
  return kNoResult;
}

Acad::ErrorStatus MoRcBarReference::getPolylinePoints(AcDbEntity*, AcGePoint3dArray& points,
                                                      AcGeDoubleArray& bulges) const {
  points.removeAll();
  bulges.removeAll();
  return kRefused;
}

// This overload and the snap queries below leave the caller's array untouched and still answer
// eOk. The status does not tell whether points were added; the array length before and after does.
Acad::ErrorStatus MoRcBarReference::getPickedSegmentPoints(Adesk::GsMarker, AcGePoint3dArray&) const {
  return Acad::eOk;
}
Acad::ErrorStatus MoRcBarReference::getEndSnapPoints(AcGePoint3dArray&) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::getMidSnapPoints(AcGePoint3dArray&) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::getCenterSnapPoints(AcGePoint3dArray&) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::getTangentSnapPoints(AcGePoint3dArray&) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::getQuadrantSnapPoints(AcGePoint3dArray&) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::getApintSnapPoints(AcGePoint3dArray&) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::getVerticesWcs(AcGePoint3dArray&, int) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::getSegmentMidpointsWcs(AcGePoint3dArray&, int) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::getSegmentArcFlags(AcArray<bool>&) const { return Acad::eOk; }
bool MoRcBarReference::isArcVertex(int) const { return false; }
int MoRcBarReference::mapGripIndex(int gripIndex, int) const { return gripIndex; }

// The extents argument is not written, so the caller's box keeps its earlier value.
Acad::ErrorStatus MoRcBarReference::getShapeExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }
bool MoRcBarReference::liesWithinExtents(AcGePoint3d&) const { return false; }
Acad::ErrorStatus MoRcBarReference::extentsOnPlane(const AcGePlane&, AcDbExtents&) const { return kNoResult; }

// ---- fitting, stretching and outline distances ----

Acad::ErrorStatus MoRcBarReference::moveToPoints(const AcGePoint3dArray&, const AcGeVector3dArray&) {
  return Acad::eOk;
}
Acad::ErrorStatus MoRcBarReference::matchRowPaths(AcDbEntity*, AcDbEntity*) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::fitToPaths(const AcGePoint3dArray&) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::fitEndToOutline(int, const AcGePoint3d&, const AcGePoint3d&) {
  return Acad::eOk;
}
Acad::ErrorStatus MoRcBarReference::fitSegmentToOutline(int, const AcGePoint3d&, const AcGePoint3d&) {
  return Acad::eOk;
}
Acad::ErrorStatus MoRcBarReference::moveStretchPointsWorker(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eOk;
}
Acad::ErrorStatus MoRcBarReference::measureSegmentValues() { return Acad::eOk; }
bool MoRcBarReference::isOutlineAtDistance(const AcGePoint3d&, const AcGeVector3d&, double) const { return false; }
bool MoRcBarReference::isOutlineAtDistanceBetween(const AcGePoint3d&, const AcGePoint3d&, double) const {
  return false;
}
// The 0.0 means that no outline was found, in line with the false from isOutlineAtDistance; it is
// not a measured distance.
double MoRcBarReference::nearestOutlineDistanceAlong(const AcGePoint3d&, const AcGeVector3d&) const { return 0.0; }
double MoRcBarReference::nearestOutlineDistanceBetween(const AcGePoint3d&, const AcGePoint3d&) const { return 0.0; }
void MoRcBarReference::debugSegments() const {}

// ---- owner, cuts and properties ----

Acad::ErrorStatus MoRcBarReference::restorePreviousDefinition() {
  assertWriteEnabled();
  // With no previous definition, or one equal to the current, there is nothing to restore and that
  // counts as success.
  if (previousDefinitionId_.isNull() || previousDefinitionId_ == barDefinitionId_) return Acad::eOk;
  barDefinitionId_ = previousDefinitionId_;
  // Clearing the stored id makes this a single step back: with current B and previous A, the first
  // call leaves A and null, and a second call returns at the check above.
  previousDefinitionId_ = AcDbObjectId::kNull;
  // Registration comes after the swap and its status is the result; if it fails, the bar already
  // refers to the restored definition.
  return registerWithDefinition(barDefinitionId_, ownerCutId_);
}

Acad::ErrorStatus MoRcBarReference::appendToOwner(AcDbEntity*) { return kRefused; }
// The id argument is left as the caller passed it.
Acad::ErrorStatus MoRcBarReference::postToOwner(AcDbEntity*, AcDbObjectId&) { return kRefused; }
Acad::ErrorStatus MoRcBarReference::ownerChanged() { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::notifyOwner() { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::notifyCutsErased(Adesk::Boolean) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::notifyCutViews(AcDbObjectId) { return Acad::eOk; }

Acad::ErrorStatus MoRcBarReference::setVisibilityWithFormwork(AcDb::Visibility visibility) {
  return setVisibility(visibility);
}
Acad::ErrorStatus MoRcBarReference::setPropertiesToCuts(const AcDbEntity* source) {
  // A null source means nothing to copy and is not an error. Otherwise the properties go to this
  // bar itself.
  return source != nullptr ? setPropertiesFrom(source) : Acad::eOk;
}
Acad::ErrorStatus MoRcBarReference::setLayerToCuts(AcDbObjectId layer) { return setLayer(layer); }
Acad::ErrorStatus MoRcBarReference::setLayerNameToCuts(const wchar_t* layer) { return setLayer(layer); }
