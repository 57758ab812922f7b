// MoRcBarCut: the entity protocol and the cut's own operations outside its record; each
// gives the neutral answer its declaration names.
#include "concrete/cuts/MoRcBarCut.h"

Acad::ErrorStatus MoRcBarCut::audit(AcDbAuditInfo*) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarCut::erasedNotify(AcDbObject*, Adesk::Boolean) { return Acad::eOk; }
int MoRcBarCut::getPropertyText(int maskCode, wchar_t** text) { return MoRcEntity::getPropertyText(maskCode, text); }
Acad::ErrorStatus MoRcBarCut::formworkId(AcDbObjectId* out) { return MoRcEntity::formworkId(out); }

Acad::ErrorStatus MoRcBarCut::eraseByView(bool) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarCut::transformCut(const AcGeMatrix3d&, bool, bool, bool& viewMoved) {
  viewMoved = false;
  return Acad::eOk;
}
Acad::ErrorStatus MoRcBarCut::cloneLinkedObjects(AcDbIdMapping&) const { return Acad::eOk; }
Acad::ErrorStatus MoRcBarCut::placeInView(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, double,
                                          const AcGeMatrix3d&) {
  return Acad::eOk;
}
void MoRcBarCut::alignToView(const AcGeMatrix3d&, const AcGeMatrix3d&) {}
bool MoRcBarCut::isSameShape(const MoRcBarCut&) const { return false; }
Acad::ErrorStatus MoRcBarCut::takeDisplayOptionsFromView() { return Acad::eOk; }
Acad::ErrorStatus MoRcBarCut::addDescriptionId(AcDbObjectId) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarCut::removeDescriptionId(AcDbObjectId) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarCut::addDimensionId(AcDbObjectId) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarCut::removeDimensionId(AcDbObjectId) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarCut::closestEndPoint(AcGePoint3d&) const { return kNotAvailable; }
Acad::ErrorStatus MoRcBarCut::setShown(bool) { return Acad::eOk; }

Acad::ErrorStatus MoRcBarCut::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }
Acad::ErrorStatus MoRcBarCut::subClose() { return AcDbEntity::subClose(); }
Acad::ErrorStatus MoRcBarCut::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }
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
