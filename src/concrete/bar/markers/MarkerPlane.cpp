// The marker plane's axes, angles in that plane and the view height that sizes the markers.
#include "concrete/bar/markers/MarkerPlane.h"

#include <cmath>

#include "base/AcDbResbuf.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "ed/AcEdSystemVariables.h"
#include "ge/AcGePoint3d.h"

namespace markers {

namespace {
// Builds an axis triple from a plane's normal and uses it in both directions: to carry a glyph
// from the world axes into the plane, and to carry a direction back and read its angle. Both ways
// take their axes from the same helper, so an angle measured here fits a glyph placed here. The
// normal must be of unit length, because Y' is its cross product with X' and takes on its length.
struct PlaneAxes {
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeVector3d z;
};

PlaneAxes AxesOf(const AcGeVector3d& normal) {
  const AcGeVector3d x = normal.perpVector();
  return {x, normal.crossProduct(x), normal};
}
}  // namespace

AcGeMatrix3d WorldToMarkerPlane(const AcGeVector3d& normal) {
  const PlaneAxes axes = AxesOf(normal);
  return AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                     AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, axes.x, axes.y, axes.z);
}

double AngleInMarkerPlane(const AcGeVector3d& direction, const AcGeVector3d& normal) {
  const PlaneAxes axes = AxesOf(normal);
  AcGeVector3d inWorld = direction;
  inWorld.transformBy(AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, axes.x, axes.y, axes.z,
                                                  AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                  AcGeVector3d::kYAxis, AcGeVector3d::kZAxis));
  double angle = std::atan2(inWorld.y, inWorld.x);
  // atan2 answers in (-pi, pi], so a negative angle gains one full turn: -pi/2 becomes 3 pi/2.
  if (angle < 0.0) angle += bar_shapes::kFullTurn;
  return angle;
}

double CurrentViewSize() {
  resbuf value{};
  acedGetVar(L"VIEWSIZE", &value);
  return value.restype == RTREAL ? value.resval.rreal : 0.0;
}

}  // namespace markers
