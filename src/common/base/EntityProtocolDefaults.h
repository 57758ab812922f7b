// The entity protocol's defaults for a class that overrides only what it has (the placed bar,
// the cut view's mark): it files only its base's part, draws nothing, and answers "not
// applicable" to edits it does not override.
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
  // No proxy graphics unless the class records its own.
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
