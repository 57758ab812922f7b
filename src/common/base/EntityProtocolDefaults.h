// The entity protocol of a class whose data and behaviour have not been given to it yet (the
// descriptions and dimensions, the placed bar, cuts, cut views and formwork): it files only
// its base's part, draws nothing, and answers "not applicable" to edits. The classes derive
// from it until they get their own operations.
#pragma once
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"

template <class Base>
class EntityProtocolDefaults : public Base {
 public:
  Acad::ErrorStatus audit(AcDbAuditInfo*) override { return Acad::eOk; }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override { return Base::dwgInFields(filer); }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override { return Base::dwgOutFields(filer); }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override { return Base::dxfInFields(filer); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override { return Base::dxfOutFields(filer); }
  // No proxy graphics: most of the system's classes store none yet; the formwork records its
  // box, a placed bar its definition drawn at its place, a scale label its label and a bar
  // description what it draws.
  void saveAs(AcGiWorldDraw*, AcDb::SaveType) override {}
  Acad::ErrorStatus modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) override { return Acad::eOk; }
  Acad::ErrorStatus erasedNotify(AcDbObject*, Adesk::Boolean) override { return Acad::eOk; }

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kTrue; }
  void subViewportDraw(AcGiViewportDraw*) override {}
  void subList() const override {}
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                      const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                      AcDbIntArray&) const override {
    return Acad::eNotApplicable;
  }
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d&) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray&) const override { return Acad::eNotApplicable; }
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const override {
    return Acad::eOk;
  }
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) override {
    return Acad::eNotApplicable;
  }
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray&) const override { return Acad::eOk; }
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) override {
    return Acad::eNotApplicable;
  }
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents&) const override { return Acad::eInvalidExtents; }
};
