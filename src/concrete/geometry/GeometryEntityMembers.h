// The members every geometry entity of the family (line, arc, circle, ellipse) overrides,
// declared once: its record and audit, its proxy graphics, the link protocol it answers and the
// entity protocol it draws, lists, snaps, grips, stretches, transforms, explodes, measures and
// intersects through, and the field list its filing file walks.
#pragma once
#include "common/base/MoShEntity.h"
#include "common/filing/RecordAccess.h"

// Named inside a class of the family after its own public members; what follows it is private.
// queryFlag1/2 take an argument they do not read; Self of fileFields is const for the writers.
#define MOSH_GEOMETRY_ENTITY_MEMBERS                                                                            \
 public:                                                                                                       \
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;                                                      \
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;                                                \
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;                                         \
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;                                                \
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;                                         \
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;                                         \
  int queryFlag1(int unused) override;                                                                        \
  int queryFlag2(int unused) override;                                                                        \
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;                   \
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;                        \
                                                                                                               \
 protected:                                                                                                    \
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;                                                  \
  void subViewportDraw(AcGiViewportDraw* draw) override;                                                      \
  Acad::ErrorStatus subClose() override;                                                                      \
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;                                                \
  void subList() const override;                                                                              \
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint, \
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,        \
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;    \
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;                                   \
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;                                    \
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,                      \
                                     AcDbIntArray& geomIds) const override;                                   \
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;    \
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;                             \
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;  \
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;                                   \
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points, \
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override; \
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane, \
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,                    \
                                     Adesk::GsMarker otherMarker) const override;                             \
                                                                                                               \
 private:                                                                                                      \
  friend struct rebar::filing::RecordAccess;                                                                  \
  template <class Walk, class Self>                                                                           \
  static void fileFields(Walk& walk, Self& self)
