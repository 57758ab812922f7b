// MoRcBarReference: the transform with its refusal of uniform scaling, the rotations and the
// axes that labels of the bar are drawn with.
//
// - transformBy refuses a uniform scaling (equal diagonal other than 1 and 0, corner 1) with status 1 unless
//   CMDNAMES is exactly "AECDWGUNITSSETUP"; otherwise the axes (renormalised) and the insertion point follow, the
//   draw scale stays and the stretched mark is cleared. A bar row stops there; a single bar then calls
//   ownerChanged(nullptr, false), unless the skip flag (set by nothing but tests' subclasses) swallows that one
//   notice;
// - transformPlacement (a scale other than 0 becomes the draw scale; nobody told), rotateBy, and rotateAroundAxis
//   (angle, axis, point, centre, apply): against the current UCS normal the angle becomes 6.28318530717958 − angle;
//   the point turned about the axis through the centre is the new insertion point, the axis the rotation axis, then
//   setRotation;
//
// - getDrawingAxes: the owner cut's coordinate axes when the bar's Z axis is parallel to the cut's Z (flag true);
//   else the bar's own axes, or the axes of the row's bar at the index;
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"

namespace {

// The 3×3 part has three exactly equal diagonal entries other than 1 and 0 and the corner
// entry is exactly 1: a uniform scaling (possibly with a translation).
bool IsUniformScaling(const AcGeMatrix3d& transform) {
  const double diagonal = transform(0, 0);
  return transform(1, 1) == diagonal && transform(2, 2) == diagonal && transform(3, 3) == 1.0 && diagonal != 1.0 &&
         diagonal != 0.0;
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  // Scaling would change the bar's size without changing its definition: refused, except
  // while the drawing's units are converted, when the bar moves and keeps its size.
  if (IsUniformScaling(transform) && !CommandContext::Running().is(Command::kUnitsSetup)) {
    return Acad::eNotImplementedYet;
  }
  stretched_ = 0;
  xAxis_ = xAxis_.transformBy(transform).normal();
  yAxis_ = yAxis_.transformBy(transform).normal();
  zAxis_ = zAxis_.transformBy(transform).normal();
  insertionPoint_.transformBy(transform);
  // A bar row tells its partners itself.
  if (isBarRow()) return Acad::eOk;
  if (skipNextNotify_) {
    skipNextNotify_ = false;
  } else {
    ownerChanged(nullptr, false);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::transformPlacement(const AcGeMatrix3d& transform, double scale) {
  assertWriteEnabled();
  xAxis_ = xAxis_.transformBy(transform).normal();
  yAxis_ = yAxis_.transformBy(transform).normal();
  zAxis_ = zAxis_.transformBy(transform).normal();
  insertionPoint_.transformBy(transform);
  if (scale != 0.0) drawScale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& base) {
  assertWriteEnabled();
  insertionPoint_.rotateBy(angle, axis, base);
  xAxis_.rotateBy(angle, axis);
  yAxis_.rotateBy(angle, axis);
  zAxis_.rotateBy(angle, axis);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::rotateAroundAxis(double angle, const AcGeVector3d& axis, const AcGePoint3d& point,
                                                     const AcGePoint3d& centre, bool apply) {
  assertWriteEnabled();
  // Angles are given counter-clockwise seen from the UCS; about an axis pointing away from the
  // viewer the same turn is the rest of a full turn.
  AcGeVector3d ucsNormal;
  if (GetUcsNormal(ucsNormal) && ucsNormal.isParallelTo(axis) && !ucsNormal.isCodirectionalTo(axis)) {
    angle = bar_shapes::kFullTurn - angle;
  }
  AcGePoint3d rotated = point;
  rotated.rotateBy(angle, axis, centre);
  insertionPoint_ = rotated;
  rotationAxis_ = axis;
  setRotation(angle, apply);
  return Acad::eOk;
}

bool MoRcBarReference::barAxes(int, AcGeVector3d&, AcGeVector3d&, AcGeVector3d&) const { return false; }

void MoRcBarReference::getDrawingAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, bool& takenFromOwner,
                                      int barIndex) const {
  assertReadEnabled();
  takenFromOwner = true;
  AcGePoint3d ownerOrigin;
  AcGeVector3d ownerX;
  AcGeVector3d ownerY;
  AcGeVector3d ownerZ;  // stays zero when the owner does not open
  PlacedBarOwnerCutOf().coordinateSystemOf(ownerCutId_, ownerOrigin, ownerX, ownerY, ownerZ);
  if (!zAxis_.isParallelTo(ownerZ)) takenFromOwner = false;
  if (takenFromOwner) {
    x = ownerX;
    y = ownerY;
    z = ownerZ;
    return;
  }
  // A bar of a row: that bar's axes, when its placement can be had.
  if (barAxes(barIndex, x, y, z)) return;
  x = xAxis_;
  y = yAxis_;
  z = zAxis_;
}
