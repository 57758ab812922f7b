// Smallest concrete classes over the five abstract bases: every pure operation answers
// trivially, and each class files one UInt32 of its own after its base, so tests can see
// where the base's part ends.
#pragma once
#include "common/base/MoFqEntity.h"
#include "common/base/MoFqObject.h"
#include "common/base/MoRcEntity.h"
#include "common/base/MoRcObject.h"
#include "common/base/MoShEntity.h"
#include "db/AcDbDwgFiler.h"

namespace rebar::test {

// The value each test class files after its base.
constexpr Adesk::UInt32 kOwnValue = 4242;

// Makes an abstract entity base instantiable. Only the two dwg functions do work of their own:
// each runs Base's part first and then handles one UInt32, in the same order for reading and
// writing. The other overrides give fixed answers or pass the call on.
template <class Base>
class ConcreteEntity : public Base {
 public:
  Adesk::UInt32 ownValue = 0;  // read back by dwgInFields

  Acad::ErrorStatus audit(AcDbAuditInfo*) override { return Acad::eOk; }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
    // Base's fields come first in the stream. If Base fails, the function returns at once and
    // ownValue keeps what it held before.
    if (const Acad::ErrorStatus status = Base::dwgInFields(filer); status != Acad::eOk) return status;
    filer->readUInt32(&ownValue);
    // Returns the filer's status after the last read, so a stream that ends too early is reported
    // by the filer and not taken for a good value.
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
    if (const Acad::ErrorStatus status = Base::dwgOutFields(filer); status != Acad::eOk) return status;
    // Writes the constant, not ownValue. A new object holds 0, files 4242 and gets 4242 on
    // reading; another number there means that Base read more or less than it had written.
    filer->writeUInt32(kOwnValue);
    return filer->filerStatus();
  }
  // DXF carries no value of this class, so ownValue is unchanged by a DXF read.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override { return Base::dxfInFields(filer); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override { return Base::dxfOutFields(filer); }
  void saveAs(AcGiWorldDraw*, AcDb::SaveType) override {}
  int queryFlag1(int) override { return 1; }
  int queryFlag2(int) override { return 1; }
  Acad::ErrorStatus modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) override { return Acad::eOk; }
  Acad::ErrorStatus erasedNotify(AcDbObject*, Adesk::Boolean) override { return Acad::eOk; }

 protected:
  // In ObjectARX a true result says that the world draw is complete and no viewport draw is
  // needed, which fits the empty subViewportDraw below.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kTrue; }
  void subViewportDraw(AcGiViewportDraw*) override {}
  void subList() const override {}
  // Reports success but leaves the arrays as they came, so a caller sees no added points. The
  // grip, stretch and explode functions answer in the same way.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                      const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&) const override {
    return Acad::eOk;
  }
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray&) const override { return Acad::eOk; }
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const override {
    return Acad::eOk;
  }
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) override { return Acad::eOk; }
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray&) const override { return Acad::eOk; }
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) override { return Acad::eOk; }
  // The extents are not touched: a box that the caller has just constructed stays in its empty
  // state despite eOk.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents&) const override { return Acad::eOk; }
  // Pure at the MoRcEntity level; the platform's behaviour for the others.
  Acad::ErrorStatus subClose() override { return AcDbEntity::subClose(); }
  // The qualified call goes straight to AcDbEntity, so a subErase defined in Base does not run for
  // this class.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override { return AcDbEntity::subErase(erasing); }
};

// The counterpart for bases that are not drawn: the same filing order and fixed answers, without
// the graphics functions.
template <class Base>
class ConcreteObject : public Base {
 public:
  Adesk::UInt32 ownValue = 0;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
    if (const Acad::ErrorStatus status = Base::dwgInFields(filer); status != Acad::eOk) return status;
    filer->readUInt32(&ownValue);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
    if (const Acad::ErrorStatus status = Base::dwgOutFields(filer); status != Acad::eOk) return status;
    // As for entities, the constant is filed whatever ownValue holds, so only a read changes
    // ownValue.
    filer->writeUInt32(kOwnValue);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override { return Base::dxfInFields(filer); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override { return Base::dxfOutFields(filer); }
  int queryFlag1(int) override { return 1; }
  int queryFlag2(int) override { return 1; }
  Acad::ErrorStatus modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) override { return Acad::eOk; }
  Acad::ErrorStatus erasedNotify(AcDbObject*, Adesk::Boolean) override { return Acad::eOk; }
};

using TestFqEntity = ConcreteEntity<MoFqEntity>;
using TestRcEntity = ConcreteEntity<MoRcEntity>;
using TestShEntity = ConcreteEntity<MoShEntity>;
using TestFqObject = ConcreteObject<MoFqObject>;
using TestRcObject = ConcreteObject<MoRcObject>;

}  // namespace rebar::test
