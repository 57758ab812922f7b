// MoRcBarCut: the entity protocol and the cut's own operations outside its record; each
// gives the neutral answer its declaration names.
#include "concrete/cuts/MoRcBarCut.h"

Acad::ErrorStatus MoRcBarCut::audit(AcDbAuditInfo*) { return Acad::eOk; }

Acad::ErrorStatus MoRcBarCut::transformCut(const AcGeMatrix3d&, bool, bool, bool& viewMoved) {
  viewMoved = false;
  return Acad::eOk;
}
Acad::ErrorStatus MoRcBarCut::cloneLinkedObjects(AcDbIdMapping&) const { return Acad::eOk; }
bool MoRcBarCut::isSameShape(const MoRcBarCut&) const { return false; }

Acad::ErrorStatus MoRcBarCut::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }
Acad::ErrorStatus MoRcBarCut::subClose() { return AcDbEntity::subClose(); }
Acad::ErrorStatus MoRcBarCut::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const {
  return AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
}
Acad::ErrorStatus MoRcBarCut::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const {
  return AcDbEntity::subWblockClone(owner, clone, idMap, isPrimary);
}
Acad::ErrorStatus MoRcBarCut::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }
Acad::ErrorStatus MoRcBarCut::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eOk;
}
Acad::ErrorStatus MoRcBarCut::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus MoRcBarCut::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarCut::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}
