// MoRcOwner: an entity that owns a private list of entities outside the database (lines,
// arcs, circles, ellipses, points, polylines and splines, the family's or the platform's) and
// stands for them in the drawing: it draws them, answers snaps, intersections, grips and
// stretch points through them, passes trait changes on to them, and files them as one
// geometry block inside its own record (MoRcOwnerFiling.cpp, OwnerGeometryBlock.h). The
// formwork cut derives from it. Registered by the companion MoRcFormwork.arx.
#pragma once
#include <memory>
#include <vector>

#include "common/base/MoRcEntity.h"
#include "common/draw/FQViewportDraw.h"
#include "common/filing/RecordAccess.h"

class MoRcOwner : public MoRcEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoRcOwner);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 125;
  static constexpr Adesk::UInt32 kCurrentVersion = 0;
  static constexpr const ACHAR* kDxfSubclass = L"MoRcOwner";

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCOWNER", application name "MoRcOwner"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // An empty owner.
  MoRcOwner();
  // Deletes the private entities.
  ~MoRcOwner() override;

  // ---- private entities ----
  // Deletes every private entity and empties the list.
  void clearEntities();
  int entityCount() const { return static_cast<int>(entities_.size()); }
  // The private entity at an index (null outside the list); it stays the owner's.
  AcDbEntity* entityAt(int index) const;
  // The private entities in order, as the geometry block files them.
  const std::vector<std::unique_ptr<AcDbEntity>>& entitiesForFiling() const { return entities_; }
  // Takes over an entity made outside the database and appends it (null is ignored).
  void appendPrivateEntity(std::unique_ptr<AcDbEntity> entity);
  // Per private entity, the index of its first point among the points the last grip or
  // stretch query added.
  const std::vector<int>& gripOffsets() const { return gripOffsets_; }
  // The class version the last DWG read found (0 for a new owner).
  Adesk::UInt32 classVersion() const { return classVersion_; }
  // The drawing context of the last viewport drawing: its traits decode the host's markers
  // into (private entity index, that entity's own marker).
  const FQViewportDraw& drawContext() const { return drawContext_; }

  // ---- conversion of picked entities (MoRcOwnerConversion.cpp) ----
  // Converts the entities of the ids in order (one that cannot be opened is skipped) and,
  // with eraseSources, erases each source afterwards, converted or not. eNotApplicable when
  // the owner is not in a database (nothing converted); else eOk.
  Acad::ErrorStatus appendEntities(const AcDbObjectIdArray& ids, bool eraseSources);
  // Converts one platform entity open for read: a line, arc, circle or ellipse (or a class
  // derived from one) becomes the family's entity and a lightweight polyline a MoShPolyline
  // (each source upgraded to write and cleared of its extended data first); a spline of
  // exactly the platform's class is copied and left as it is; anything else adds nothing.
  // The new private entity carries no extended data and no reactors. Answers eOk.
  Acad::ErrorStatus appendEntity(AcDbEntity* source);
  // Appends to `copies`, per private entity in order, a new copy (the caller owns them).
  void copyEntities(AcDbVoidPtrArray& copies) const;

  // ---- records (MoRcOwnerFiling.cpp) ----
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- traits: with doSubents the private entities get the same change first ----
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus setColor(const AcCmEntityColor& color, bool doSubents = true) override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true) override;
  // The owner alone.
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override;
  // Each private entity's world drawing, or its own proxy drawing when it draws per viewport.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

  // ---- link protocol ----
  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // Do nothing.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;

  // ---- own operations ----
  // Sets the owner's layer (hidden layers not allowed) and, with doSubents, the private
  // entities' first. Answers the owner's status.
  virtual Acad::ErrorStatus setLayerWithParts(AcDbObjectId layer, bool doSubents);
  virtual Acad::ErrorStatus setLayerWithParts(const ACHAR* layerName, bool doSubents);

 protected:
  // ---- drawing and edits (MoRcOwnerDraw.cpp) ----
  // False: the owner draws per viewport.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  // Each private entity with its traits; entity i under tag i and, unless it is a polyline
  // (which numbers its segments itself), the selection marker i + 1.
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subClose() override;
  // The owner's erase, then each private entity's (their answers are not used).
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // The owner's listing, the count and each private entity's class name.
  void subList() const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // Visible copies of the private entities.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // The union of the private entities' extents; the origin when none has any.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

  // ---- queries through the private entities (MoRcOwnerQueries.cpp) ----
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // No sub-entity paths (eNotApplicable).
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewTransform,
                                                int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                AcDbObjectId* entityAndInsertStack) const override;
  // A copy of the entity the path's first id names; null when it cannot be opened.
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;

  // ---- copies (MoRcOwnerDeepClone.cpp) ----
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;

  // The private entity a host marker of the last drawing stands for, with that entity's own
  // marker; null when the marker's tag is no index of the list.
  AcDbEntity* entityOfMarker(Adesk::GsMarker marker, Adesk::GsMarker& entityMarker) const;

  // The private entities, for classes built on the owner.
  std::vector<std::unique_ptr<AcDbEntity>>& entities() { return entities_; }

 private:
  // Both kinds of intersection: the plane is null for the unprojected one.
  Acad::ErrorStatus intersectThroughParts(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane* projPlane,
                                          AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                          Adesk::GsMarker otherMarker) const;

  // The record's field list (MoRcOwnerFiling.cpp); Self is const for the writers.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  mutable std::vector<int> gripOffsets_;
  std::vector<std::unique_ptr<AcDbEntity>> entities_;
  FQViewportDraw drawContext_;
  Adesk::UInt32 classVersion_ = kCurrentVersion;
};
