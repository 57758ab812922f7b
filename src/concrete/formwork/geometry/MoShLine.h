// MoShLine: the product line's line entity (start, end, normal), the outline line of
// formwork, formwork cuts and owners. Registered by the companion MoRcFormwork.arx.
#pragma once
#include "common/base/MoShEntity.h"
#include "common/filing/RecordAccess.h"

class AcDbLine;
class AcGiGeometry;

class MoShLine : public MoShEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoShLine);

  static constexpr Adesk::UInt32 kCurrentVersion = 1;
  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 1;
  static constexpr int kProxyFlags = 125;
  static constexpr const ACHAR* kDxfSubclass = L"MoShLine";

  // Registers the class (parent "MoShEntity", DXF name "MOSHLINE"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Empty line of the current version, normal (0, 0, 0).
  MoShLine();
  // From a platform line: its points and normal, its properties without sub-entities.
  explicit MoShLine(const AcDbLine& line);
  MoShLine(const AcGePoint3d& start, const AcGePoint3d& end);
  ~MoShLine() override;

  AcGePoint3d& startPoint() { return start_; }
  AcGePoint3d& endPoint() { return end_; }
  const AcGePoint3d& startPoint() const { return start_; }
  const AcGePoint3d& endPoint() const { return end_; }
  const AcGeVector3d& normal() const { return normal_; }
  void setNormal(const AcGeVector3d& normal) { normal_ = normal; }
  Adesk::UInt32 classVersion() const { return version_; }

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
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

  // The polyline of the two points that every drawing of the line makes.
  void drawSegment(AcGiGeometry& geometry) const;

  AcGePoint3d start_;
  AcGePoint3d end_;
  AcGeVector3d normal_{0.0, 0.0, 0.0};  // never normalised by the line
  Adesk::UInt32 version_ = kCurrentVersion;
};
