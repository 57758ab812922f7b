// MoShBarRowDimension: the operations whose behaviour comes later, each with its least body:
// the grips, snaps, stretching and transforms (none; eNotApplicable to a move), the arc of a
// run (the one a test sets), the id remapping (nothing) and the visibility and
// proxy graphics (the platform's).
#include "description/dimension/MoShBarRowDimension.h"

#include "db/AcDbExtents.h"

Acad::ErrorStatus MoShBarRowDimension::followTransform(const AcGeMatrix3d&) { return Acad::eOk; }

void MoShBarRowDimension::setArcRun(const ArcRun& arc) {
  assertWriteEnabled();
  arcRun_ = arc;
}

bool MoShBarRowDimension::arcRunGeometry(const AcGePoint3d&, AcGePoint3d& centre, AcGePoint3d& start,
                                         AcGePoint3d& middle, AcGePoint3d& end, bool& counterClockwise) {
  assertReadEnabled();
  if (!isArcLayout()) return false;
  centre = arcRun_.centre;
  start = arcRun_.start;
  middle = arcRun_.middle;
  end = arcRun_.end;
  counterClockwise = arcRun_.counterClockwise;
  return true;
}

void MoShBarRowDimension::remapIds(AcDbIdMapping&) {}

Acad::ErrorStatus MoShBarRowDimension::gripPointsOf(AcGePoint3dArray&, bool, bool, bool) { return Acad::eOk; }

void MoShBarRowDimension::saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) { AcDbEntity::saveAs(draw, saveType); }

Acad::ErrorStatus MoShBarRowDimension::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                         const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                         AcDbIntArray&) const {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus MoShBarRowDimension::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

Acad::ErrorStatus MoShBarRowDimension::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus MoShBarRowDimension::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eOk; }

Acad::ErrorStatus MoShBarRowDimension::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus MoShBarRowDimension::subGetGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

Acad::ErrorStatus MoShBarRowDimension::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                    Adesk::Boolean isPrimary) const {
  return MoShDimension::subDeepClone(owner, clone, idMap, isPrimary);
}
