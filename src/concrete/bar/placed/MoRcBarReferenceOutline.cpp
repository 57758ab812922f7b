// MoRcBarReference: the definition's shape as a polyline, the outline polylines' points and the
// distances from the bar to the outline of its owner formwork cut.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

namespace {

constexpr Acad::ErrorStatus kRefused = static_cast<Acad::ErrorStatus>(20092);
constexpr Acad::ErrorStatus kNoResult = static_cast<Acad::ErrorStatus>(3);

}  // namespace

Acad::ErrorStatus MoRcBarReference::getShapePolyline(AcGePoint3dArray&, AcGePoint3dArray&, AcGeDoubleArray&,
                                                     AcGeVector3dArray&, double*) const {
  return kNoResult;
}
Acad::ErrorStatus MoRcBarReference::getPolylinePoints(AcDbEntity*, AcGePoint3dArray& points,
                                                      AcGeDoubleArray& bulges) const {
  points.removeAll();
  bulges.removeAll();
  return kRefused;
}
Acad::ErrorStatus MoRcBarReference::measureSegmentValues() { return Acad::eOk; }
bool MoRcBarReference::isOutlineAtDistance(const AcGePoint3d&, const AcGeVector3d&, double) const { return false; }
bool MoRcBarReference::isOutlineAtDistanceBetween(const AcGePoint3d&, const AcGePoint3d&, double) const {
  return false;
}
double MoRcBarReference::nearestOutlineDistanceAlong(const AcGePoint3d&, const AcGeVector3d&) const { return 0.0; }
double MoRcBarReference::nearestOutlineDistanceBetween(const AcGePoint3d&, const AcGePoint3d&) const { return 0.0; }
