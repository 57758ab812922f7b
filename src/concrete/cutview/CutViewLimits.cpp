// MoRcCutView: the extents of the formwork cuts the view shows, seen in the first cut's own
// system and turned by its angle in plan.
#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbExtents.h"

// Unions the world extents of the listed cuts that open, then maps the box into the system of the
// first that opened. Only that cut decides the returned status, which stays eInvalidExtents when
// none opens.
Acad::ErrorStatus MoRcCutView::formworkCutsExtents(AcDbExtents& extents) const {
  Acad::ErrorStatus status = Acad::eInvalidExtents;
  AcGePoint3d origin;
  AcGeVector3d xAxis = AcGeVector3d::kXAxis, yAxis = AcGeVector3d::kYAxis, zAxis = AcGeVector3d::kZAxis;
  bool first = true;
  for (const AcDbObjectId& id : *formworkCutIds_) {
    OpenedObject<MoRcFormworkCut> cut(id, AcDb::kForRead);
    if (!cut) continue;
    if (first) {
      first = false;
      status = cut->getGeomExtents(extents);
      cut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
      continue;
    }
    AcDbExtents part;
    // A later cut without valid extents adds nothing and leaves the status as it was.
    if (cut->getGeomExtents(part) == Acad::eOk) extents.addExt(part);
  }
  extents.transformBy(AcGeMatrix3d::alignCoordSys(origin, xAxis, yAxis, zAxis, AcGePoint3d::kOrigin,
                                                  AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis));
  if (formworkCutIds_->isEmpty()) return status;
  OpenedObject<MoRcFormworkCut> reference(formworkCutIds_->at(0), AcDb::kForRead);
  if (!reference) return status;
  reference->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  // The plan angle is applied only when the cut's Z axis is vertical; otherwise the box stays as
  // aligned.
  if (zAxis.isParallelTo(AcGeVector3d::kZAxis)) {
    // With Z (0,0,-1) and X (-1,0,0), planX becomes (1,0,0), so the angle is 0 and nothing turns.
    const AcGeVector3d planX = zAxis.z < 0.0 ? -xAxis : xAxis;
    const double angle = AcGeVector3d::kXAxis.angleTo(planX);
    extents.transformBy(AcGeMatrix3d::rotation(-angle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
  }
  return status;
}
