// MoRcOwner: the entity that owns private outline curves (the base of the formwork cut). The
// curves live outside the database: the owner files them inside its own record, transforms,
// stretches, explodes and lists them. Registered by the companion MoRcFormwork.arx.
#pragma once
#include "base/AcArray.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"

class MoRcOwner : public EntityProtocolDefaults<MoRcEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcOwner);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 125;
  static constexpr Adesk::UInt32 kClassVersion = 0;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCOWNER", application name "MoRcOwner"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcOwner();
  ~MoRcOwner() override;
  MoRcOwner(const MoRcOwner&) = delete;
  MoRcOwner& operator=(const MoRcOwner&) = delete;

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1

  // DWG: the MoRcEntity part, UInt32 23, UInt32 class version, the grip offsets, the byte
  // block of the private entities (count, then per entity its class name and its
  // whole-object filing), the entity count again and per entity its layer and linetype ids.
  // DXF: 100 "MoRcOwner", the layer/linetype id list (90, 340...), the block (90, 310...).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Deletes every private entity and empties the list.
  void clearEntities();
  // Appends to `out`, for every private entity in order, a copy made through a deep-clone
  // filer; the caller owns the copies.
  void copyEntities(AcDbVoidPtrArray& out) const;
  // Turns the picked entities into private ones (appendEntity), erasing each source when
  // `eraseFlag` is 1. 2 when the owner is not in a database; ids that do not open are skipped.
  Acad::ErrorStatus appendEntities(const AcDbObjectIdArray& ids, int eraseFlag);
  // Appends a private copy of a platform curve: a line, arc, circle or ellipse becomes the
  // product line's entity of that kind, a polyline a converted MoShPolyline, a spline a copy
  // of itself; anything else appends nothing. Answers 0.
  Acad::ErrorStatus appendEntity(AcDbEntity* source);

 protected:
  Acad::ErrorStatus subClose() override;
  // The platform's erase of the owner, then the erase of every private entity.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // The platform's deep clone: a copy of the same class filled through the clone filer.
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // The platform's listing, the number of private entities and their class names.
  void subList() const override;
  // Drawing (MoRcOwnerDraw.cpp): nothing alone in the world geometry; per viewport every
  // private entity, nested in the owner's drawing.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  // Transforms every private entity.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // Copies of the private entities, made visible.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // The private entities' grips and stretch points; the grip offsets remember where each
  // entity's points start.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The union of the private entities' extents; the origin when none has any.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

  AcArray<AcDbEntity*> entities_;  // owned
  mutable AcArray<Adesk::Int32> gripOffsets_;
  Adesk::UInt32 classVersion_ = kClassVersion;
};

// A new entity of the same class filled by copying `source` through a deep-clone filer (write,
// rewind, read); null when it cannot be made.
AcDbEntity* CopyThroughCloneFiler(const AcDbEntity* source);
