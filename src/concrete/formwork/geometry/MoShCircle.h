// MoShCircle: the product line's full circle, its radius kept as a vector in its plane so that
// it has a reference direction; four grips on that vector and its perpendicular resize it.
// Registered by the companion MoRcFormwork.arx.
#pragma once
#include "common/base/MoShEntity.h"
#include "common/filing/RecordAccess.h"

class AcDbCircle;

class MoShCircle : public MoShEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoShCircle);

  static constexpr Adesk::UInt32 kCurrentVersion = 1;
  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 1;
  static constexpr int kProxyFlags = 125;
  static constexpr const ACHAR* kDxfSubclass = L"MoShCircle";

  // Registers the class (parent "MoShEntity", DXF name "MOSHCIRCLE"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Empty circle of the current version: normal Z, null radius vector.
  MoShCircle();
  // From a platform circle: the radius vector (radius, 0, 0) carried into its plane.
  explicit MoShCircle(const AcDbCircle& circle);
  ~MoShCircle() override;

  const AcGePoint3d& center() const;
  const AcGeVector3d& normal() const;
  double radius() const;  // the length of the radius vector
  const AcGeVector3d& radiusVector() const { return radiusVector_; }
  Adesk::UInt32 classVersion() const { return version_; }
  void set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& radiusVector);

  // Appends centre ± (normal × radius vector), centre ∓ radius vector, centre (indices 0-4).
  virtual Acad::ErrorStatus getGripPointsOfCircle(AcGePoint3dArray& points) const;
  // Turns the circle's plane parallel to the world XY plane through the centre; and back.
  virtual AcGeMatrix3d ecsMatrix() const;
  virtual AcGeMatrix3d ecsMatrixInverse() const;
  // The same circle as a platform circle, owned by the caller.
  AcDbCircle* toAcDbCircle() const;

Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

  int queryFlag1(int unused) override;  // 0
  int queryFlag2(int unused) override;  // 0
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;

 private:
  // The record's fields in order (the class's filing file); Self is const for the writers.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  AcGePoint3d center_;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d radiusVector_;
  Adesk::UInt32 version_ = kCurrentVersion;
};
