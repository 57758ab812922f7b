// MoRcBarRowReference: how the row is seen in the current view, which decides what its grips,
// stretch points and outline fitting do.
#include "concrete/bar/row/MoRcBarRowReference.h"

#include "ge/AcGeLine3d.h"

int MoRcBarRowReference::viewRelation() const {
  AcGeVector3d view;
  viewDirection(view);
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeVector3d z;
  MoRcBarReference::getAxes(x, y, z, -1);
  // Edge-on: the view direction lies in the plane of the bars.
  if (AcGeLine3d(AcGePoint3d::kOrigin, view).isParallelTo(AcGePlane(AcGePoint3d::kOrigin, z))) return kEdgeOn;
  if (view.isParallelTo(z, AcGeTol(AcGeContext::gTol.equalPoint(), 0.001))) return kAlongBars;
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (computeBarPositions(stations, directions, false) != Acad::eOk) return kOtherView;
  for (const AcGeVector3d& direction : directions) {
    AcGeVector3d barZ = z;
    barZ.rotateBy(barTurnAngle(direction), rowNormal_);
    if (view.isParallelTo(barZ)) return kAlongBars;
  }
  return kOtherView;
}
