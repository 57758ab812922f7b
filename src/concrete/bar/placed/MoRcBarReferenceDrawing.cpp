// MoRcBarReference: the placement edits (transform, rotations) and the shape centres.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

Acad::ErrorStatus MoRcBarReference::transformPlacement(const AcGeMatrix3d& transform, double scale) {
  assertWriteEnabled();
  insertionPoint_.transformBy(transform);
  xAxis_ = xAxis_.transformBy(transform).normal();
  yAxis_ = yAxis_.transformBy(transform).normal();
  zAxis_ = zAxis_.transformBy(transform).normal();
  if (scale > 0.0) drawScale_ = scale;
  return Acad::eOk;
}
Acad::ErrorStatus MoRcBarReference::rotateAroundAxis(double angle, const AcGeVector3d&, const AcGePoint3d&) {
  setRotation(angle, false);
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
void MoRcBarReference::getDrawingAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, int barIndex) const {
  getAxes(x, y, z, barIndex);
}
AcGePoint3d MoRcBarReference::definitionShapeCenter() const { return AcGePoint3d::kOrigin; }
AcGeVector3d MoRcBarReference::shapeCenterVector() const { return AcGeVector3d::kIdentity; }
AcGeVector3d MoRcBarReference::shapeCenterAt(int) const { return AcGeVector3d::kIdentity; }
