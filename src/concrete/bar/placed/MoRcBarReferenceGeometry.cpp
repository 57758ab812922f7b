// MoRcBarReference: placement, placed points, extents, view direction and object snaps.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "db/AcDbExtents.h"

namespace {

constexpr Acad::ErrorStatus kNoResult = static_cast<Acad::ErrorStatus>(3);

}  // namespace

Acad::ErrorStatus MoRcBarReference::getPlacementMatrix(AcGeMatrix3d& matrix, const MoRcBarDefinition*,
                                                       int barIndex) const {
  matrix = placementMatrix(barIndex);
  return Acad::eOk;
}
AcGeMatrix3d MoRcBarReference::placementMatrix(int) const {
  assertReadEnabled();
  AcGeMatrix3d matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                    AcGeVector3d::kZAxis, insertionPoint_, xAxis_, yAxis_, zAxis_);
  if (drawScale_ != 1.0) matrix = AcGeMatrix3d::scaling(drawScale_, insertionPoint_) * matrix;
  return matrix;
}
AcGeVector3d MoRcBarReference::projectedStartDirection(const AcGeVector3d& normal) const {
  assertReadEnabled();
  const AcGeVector3d unit = normal.normal();
  return xAxis_ - unit * xAxis_.dotProduct(unit);
}
AcGePoint3d MoRcBarReference::vertexBoxCenterWcs(int) const {
  assertReadEnabled();
  return insertionPoint_;
}
Acad::ErrorStatus MoRcBarReference::extentsCenter(AcGePoint3d& center, int barIndex) const {
  center = vertexBoxCenterWcs(barIndex);
  return Acad::eOk;
}
AcGeVector3d MoRcBarReference::currentViewDirection() const { return storedViewDirection_; }
Acad::ErrorStatus MoRcBarReference::setUcsToBar() { return Acad::eOk; }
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
Acad::ErrorStatus MoRcBarReference::getShapeExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }
bool MoRcBarReference::liesWithinExtents(AcGePoint3d&) const { return false; }
Acad::ErrorStatus MoRcBarReference::extentsOnPlane(const AcGePlane&, AcDbExtents&) const { return kNoResult; }
void MoRcBarReference::shapeCenter(AcGePoint3d& center, const MoRcBarDefinition&) const {
  center = AcGePoint3d::kOrigin;
}
