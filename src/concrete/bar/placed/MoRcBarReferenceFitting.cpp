// MoRcBarReference: fitting to changed outline paths.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

// Accepts the calls that would fit a bar to changed outlines and answers eOk without reading the
// arguments or changing the bar, so eOk tells a caller nothing about whether a point, row path or
// segment moved.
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
void MoRcBarReference::debugSegments() const {}
