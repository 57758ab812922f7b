// Entities: database objects with layer, colour, linetype and visibility, and the virtual
// protocol through which the host draws, lists, snaps, transforms, explodes and edits them.
#pragma once
#include <string>

#include "db/AcDbExtents.h"
#include "db/AcDbObject.h"
#include "db/AcDbSubentId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcCmEntityColor;
class AcGePlane;
class AcGiWorldDraw;
class AcGiViewportDraw;

namespace AcDb {
// Object-snap modes with the platform's numbering.
enum OsnapMode {
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIntersec = 6,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
  kOsModeApint = 11,
  kOsModePar = 12,
  kOsModeStart = 13,
};
enum Visibility { kVisible = 0, kInvisible = 1 };
// Which operands an intersection may extend beyond their ends (the platform's numbers).
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
// What a plane query found: no plane, a plane, or a line (any plane through it).
enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };
}  // namespace AcDb

class AcDbEntity : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);
  AcDbEntity();
  ~AcDbEntity() override;

  // Common properties. Colour 0 is by block, 256 by layer.
  Adesk::UInt16 colorIndex() const { return colorIndex_; }
  virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true);
  // A colour value: the entity keeps it as its index (an RGB colour as the nearest ACI index
  // of the standard table, the foreground as 7), set through setColorIndex. eInvalidInput
  // for the method "none".
  virtual Acad::ErrorStatus setColor(const AcCmEntityColor& color, bool doSubents = true);
  AcDbObjectId layerId() const { return layerId_; }
  virtual Acad::ErrorStatus setLayer(AcDbObjectId layer, bool doSubents = true, bool allowHidden = false);
  // By name in the entity's database (the working database for an entity outside one);
  // eKeyNotFound when there is no such layer.
  Acad::ErrorStatus setLayer(const ACHAR* layerName, bool doSubents = true);
  // The layer's name as a new[] copy; null without a layer.
  ACHAR* layer() const;
  AcDbObjectId linetypeId() const { return linetypeId_; }
  virtual Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true);
  // By name in the entity's database (the working database for an entity outside one);
  // eKeyNotFound when there is no such linetype. Virtual like the form by id, so that an
  // entity with parts of its own passes either on to them.
  virtual Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true);
  double linetypeScale() const { return linetypeScale_; }
  virtual Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
  int lineWeight() const { return lineWeight_; }
  // eInvalidInput for a value that is no AcDb::LineWeight.
  virtual Acad::ErrorStatus setLineWeight(int weight, bool doSubents = true);
  AcDb::Visibility visibility() const { return static_cast<AcDb::Visibility>(visibility_); }
  // eInvalidInput for a value that is neither kVisible nor kInvisible.
  virtual Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true);
  // Layer, linetype, colour, linetype scale, line weight and visibility of another entity.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* source, bool doSubents = true);
  // The database's current layer (CLAYER), linetype (CELTYPE), colour by layer, scale 1,
  // line weight by layer. Uses the entity's database, else the given one, else the
  // working database.
  void setDatabaseDefaults(AcDbDatabase* database = nullptr);

  // Marks (or unmarks) the graphics as modified in the open write session; read through
  // isModifiedGraphics, recorded by the host checks (graphicsUpdates) when the session ends.
  void recordGraphicsModified(bool setModified = true);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Public entry points; each calls its sub-operation.
  Adesk::Boolean worldDraw(AcGiWorldDraw* draw);
  void viewportDraw(AcGiViewportDraw* draw);
  void list() const;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform);
  // A new entity outside any database: a copy of this one transformed by the matrix, owned by
  // the caller; null with a failure status when it cannot be made.
  Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const;
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entities) const;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& points) const;
  Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Points where this entity meets another; markers name the subentities meant (0: all).
  // The projected form intersects both as seen along the plane's normal and gives the
  // points on this entity.
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                  Adesk::GsMarker thisMarker = 0, Adesk::GsMarker otherMarker = 0) const;
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                  AcGePoint3dArray& points, Adesk::GsMarker thisMarker = 0,
                                  Adesk::GsMarker otherMarker = 0) const;
  // Sub-entity paths. The paths of the sub-entities of a type that a selection marker of the
  // last drawing stands for: a new[] array the caller releases with delete[] (null and 0 on
  // failure). The stack of the picked entity and the block references it was seen through
  // (outermost first) gives each path's ids; without one the path holds the entity's own id.
  Acad::ErrorStatus getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                             const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewTransform,
                                             int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts = 0,
                                             AcDbObjectId* entityAndInsertStack = nullptr) const;
  // The selection markers the drawing gives the sub-entity of a path (appended).
  Acad::ErrorStatus getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                             AcArray<Adesk::GsMarker>& gsMarkers) const;
  // A new entity outside any database standing for the sub-entity of the path, owned by the
  // caller; null when there is none.
  AcDbEntity* subentPtr(const AcDbFullSubentPath& path) const;

  // Highlighting on the screen. The null path (kNullSubent) stands for the whole entity, as
  // does any path when highlightAll is set; a path of a sub-entity highlights the entity as
  // well, since the host draws no sub-entity apart. The set of highlighted entities is what
  // HighlightedEntities.h lets tests read. eNotInDatabase for an entity outside a database.
  Acad::ErrorStatus highlight(const AcDbFullSubentPath& subId = kNullSubent, bool highlightAll = false) const;
  Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& subId = kNullSubent, bool highlightAll = false) const;

  // The plane the entity lies in. Default: eNotApplicable.
  virtual Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const;

  // Proxy graphics, called by the host at save time with a world draw whose regen type is
  // kAcGiSaveWorldDrawForProxy, for entities of classes that are not the host's own. Default:
  // worldDraw with it.
  virtual void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType);

 protected:
  virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw);
  virtual void subViewportDraw(AcGiViewportDraw* draw);
  virtual void subList() const;
  virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                              const AcGePoint3d& pickPoint,
                                              const AcGePoint3d& lastPoint,
                                              const AcGeMatrix3d& viewTransform,
                                              AcGePoint3dArray& snapPoints,
                                              AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform);
  // Default: clone() then transformBy; eOutOfMemory when no clone can be made, the transform's
  // status (and no copy) when it fails.
  virtual Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const;
  virtual Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const;
  virtual Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                             AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                                const AcGeVector3d& offset);
  virtual Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const;
  virtual Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                   const AcGeVector3d& offset);
  virtual Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const;
  // Default: eNotApplicable, no points.
  virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const;
  virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                             const AcGePlane& projPlane, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const;
  // Defaults: eNotApplicable with no paths and no markers; no sub-entity (null).
  virtual Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                        const AcGePoint3d& pickPoint,
                                                        const AcGeMatrix3d& viewTransform, int& numPaths,
                                                        AcDbFullSubentPath*& subentPaths, int numInserts,
                                                        AcDbObjectId* entityAndInsertStack) const;
  virtual Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                        AcArray<Adesk::GsMarker>& gsMarkers) const;
  virtual AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const;

 private:
  // Every entity of a drawing carries these: the ids and the scale first, the small fields
  // packed after them (a line weight and a visibility are checked before they are stored,
  // and both fit their narrow types).
  AcDbObjectId layerId_;
  AcDbObjectId linetypeId_;
  double linetypeScale_ = 1.0;
  Adesk::UInt16 colorIndex_ = 256;
  Adesk::Int16 lineWeight_ = -1;
  Adesk::UInt8 visibility_ = AcDb::kVisible;
};

// Opens an entity; eNotThatKindOfClass for an object that is not one.
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
