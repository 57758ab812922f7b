// The filled disc and the object-plane angle used by the entity-building draw contexts.
#include "common/explode/ExplodeEntities.h"

#include "ge/AcGeMatrix3d.h"

namespace {
// Builds filled discs and measures angles in the plane of a normal; both functions first replace a
// zero normal here, so that a plane always exists.
AcGeVector3d usableNormal(const AcGeVector3d& normal) {
  return normal.isZeroLength() ? AcGeVector3d::kZAxis : normal;
}
}  // namespace

AcDbPolyline* NewFilledDisc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) {
  const AcGeVector3d planeNormal = usableNormal(normal);
  const AcGePoint3d inPlane = AcGeMatrix3d::worldToPlane(planeNormal) * center;
  auto* disc = new AcDbPolyline(2);
  // Radius 2 at the origin gives vertices (1, 0) and (-1, 0): a centreline of radius 1 whose width
  // 2 covers distances 0 to 2.
  const double half = radius / 2.0;
  disc->addVertexAt(0, AcGePoint2d(inPlane.x + half, inPlane.y), 1.0, radius, radius);
  disc->addVertexAt(1, AcGePoint2d(inPlane.x - half, inPlane.y), 1.0, radius, radius);
  disc->setNormal(planeNormal);
  disc->setElevation(inPlane.z);
  disc->setClosed(Adesk::kTrue);
  return disc;
}

double AngleInObjectPlane(const AcGeVector3d& direction, const AcGeVector3d& normal) {
  const AcGeVector3d planeNormal = usableNormal(normal);
  return planeNormal.perpVector().angleTo(direction, planeNormal);
}
