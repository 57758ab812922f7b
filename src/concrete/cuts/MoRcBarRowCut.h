// MoRcBarRowCut: the mark of a whole bar row in a cut view: a bar cut whose single-bar data
// stand for the row's first position, with one optional coordinate system per row position
// (null where the view does not cut that bar) and one shown flag per position (an empty list
// shows every position). Registered by the companion MoRcCutView.arx.
#pragma once
#include <memory>

#include "base/AcArray.h"
#include "concrete/cuts/MoRcBarCut.h"

class MoRcBarRowCut : public MoRcBarCut {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarRowCut);

  static constexpr int kMaintenanceVersion = 0;
  // The version of the row's own record part; any other is kept as a proxy (301).
  static constexpr Adesk::UInt32 kOwnVersion = 0;

  // Registers the class (parent "MoRcBarCut", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCBARROWCUT", application name "MoRcBarRowCut").
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcBarRowCut();
  // The bar-cut part is made with the first entry of `positions` (possibly null) as the bar
  // system, the planes, the direction and the layer; every non-null entry is copied into a
  // matrix the cut owns, null entries stay null; no flags. The matrices `positions` points to
  // stay the caller's.
  MoRcBarRowCut(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
                AcArray<AcGeMatrix3d*> positions, AcGePlane cutPlane, AcGePlane depthPlane,
                const AcGeVector3d& projectionDirection, AcDbObjectId layerId);
  // Deletes every position matrix and the drag transform.
  ~MoRcBarRowCut() override;

  // DWG: after the bar-cut part, 23 and the own version 0 (UInt32), the position count, per
  // position an Int8 (1: its origin and three axes follow, 0: no matrix), the flag count and
  // the flags (Boolean). An own version other than 0 answers 301.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: after the bar-cut part, subclass "MoRcBarRowCut", the position count, per position a
  // flag (1 followed by 10 origin, 11/12/13 axes, or 0), the flag count and the flags, all
  // under 280. A count above 127 is written under 90, which the reader also takes; a negative
  // count is a damaged record (the filer's error; positions and flags stay as they were).
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- own virtual operations, in slot order ----
  // The cut's answer to its row being split into parts of the given bar counts: the ids of
  // the cuts made for the parts go into `newCuts`. This cut makes none: the list is left
  // empty and the answer is 0.
  virtual Acad::ErrorStatus setPositionData(AcDbObjectIdArray& newCuts, const AcArray<Adesk::Int32>& barCounts);
  // The next drawn segment of one position: the segment walk (MoRcBarCut::segmentAt, not the
  // whole chain) of that position's cut, with the same index passed on: 0 a segment, 20105 a
  // single point, 20092 no further segment. 20092 also when the row has no positions, the
  // position does not exist or has no matrix, or the bar definition does not open.
  virtual Acad::ErrorStatus positionSegment(AcGePoint3d points[2], AcGeVector3d& direction, int& index,
                                            int position) const;
  // Draws the shown positions (see MoRcBarRowCutDraw.cpp) and records their drawn points and
  // kinds as the row's snap points. Answers 0.
  virtual Acad::ErrorStatus drawRow(DrawTarget& target);

  // The nearest end point of the shown positions with a matrix: the given point is replaced
  // by it and 0 answered; 20092 (the point stays) when none gives one, when the row has no
  // positions or the bar definition does not open.
  Acad::ErrorStatus closestEndPoint(AcGePoint3d& point) const override;

  // A new copy (the caller's) of the drawn chain of the position's cut; null under the
  // conditions that make positionSegment answer 20092.
  MoRcBarVertexArray* positionVertexArray(int position) const;
  // Appends copies of that chain's vertices to `out` and answers 0; 20092 as positionSegment.
  Acad::ErrorStatus getPositionVertexArray(int position, MoRcBarVertexArray& out) const;
  // From `firstPosition` upwards, the position whose drawn chain (straight pieces and arcs,
  // z 0) lies strictly nearest to the point; 0 when no position has a chain, -1 when the row
  // has no positions.
  int nearestPosition(const AcGePoint3d& point, int firstPosition) const;
  // Of the positions whose bar Z axis (by the position's matrix, then barMatrix) lies in the
  // world XY plane, the one whose bar plane lies strictly nearest to the point: its number
  // (index + 1) and 0; 1 (the number stays) when there is none.
  int positionAtPoint(const AcGePoint3d& point, int& positionNumber) const;

  // Empties `out` and appends the cut's own matrix pointers, nulls included, without copying
  // them; they stay the cut's and are valid while it is open and its positions are kept.
  void positionSystems(AcArray<AcGeMatrix3d*>& out) const;
  // Deletes the current matrices and keeps copies of the non-null entries (nulls stay null).
  void setPositionSystems(AcArray<AcGeMatrix3d*> positions);
  // The flags list itself (no copy, no access check).
  const AcArray<Adesk::Int32>& positionFlags() const { return positionFlags_; }
  // Asserts write access and empties the flags; a non-empty list given is copied.
  void setPositionFlags(const AcArray<Adesk::Int32>* flags);

  // ---- transform ----
  // The transform the image the host drags (a row cut without an id) was last given; null for
  // a resident row cut and before the first transform.
  const AcGeMatrix3d* dragTransform() const { return dragTransform_.get(); }

 protected:
  // Moves the bar row rather than the mark (see MoRcBarRowCutTransform.cpp); a row cut without
  // an id only keeps the transform to draw with. Always 0.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // ---- end of transform ----

 public:
  // ---- update, grips, explode, clone ----
  // The update (asserts write; nothing for no sender, a sender without an id or a fresh
  // clone). From a bar definition with its DefinitionChangeNotice: the owner cut taken from the
  // notice's formwork cut when missing and a refresh. From the bar row or a definition: the
  // positions taken again from the row (the flags emptied when the bar count changed), or,
  // when the row moved with its whole formwork (the command context's whole-formwork effect:
  // MOVE, ROTATE), moved with it so that the mark stays in the view (COPY, MIRROR: nothing); a
  // refresh against the formwork cut a PlacedBarNotice names; then the descriptions and
  // dimensions are told. From the cut view with an ElementChangeNotice the same with the
  // record's command and transformed byte, the row opened through the notice's open-object cache.
  // Answers 0.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // The single cut's, whatever it answers; 0.
  Acad::ErrorStatus cloneLinkedObjects(AcDbObject* owner, AcDbIdMapping& idMap, bool primary) override;

 protected:
  // The bar row's grip or stretch points, asked with the cut's view direction and shown in
  // the view (z 0); none when the row does not open. 0.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  // Moves the row's grip at the first index by the offset carried back into the model; the
  // cut closes itself meanwhile (edit mark 3). Nothing for a cut without an id. 0.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // Stretches the row once per stretch (StretchedRowBarIds), the cut closed meanwhile (edit
  // mark 2); a cut without an id (the drag image) empties the list; nothing when the selection
  // takes whole formworks. 0.
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // Under EXPLODE the bar row becomes single bars, whose cuts the views make with this cut's
  // options per view (RowCutExplodeOptions); the row is erased; 0 with no entities, 2 when the
  // row gave none, 20092 when it does not open for write. Under any other command the drawn
  // row as entities with the cut's properties.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // A copy through a deep-clone filer marked as a clone (rigid for an explode or an insert);
  // the attached dimensions (re-pointed at the copy) and descriptions are cloned with it as
  // primary objects. 6 when no copy is made, 221 for a primary copy under another owner.
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;

 private:
  // The update's common part: the positions from the row (following: those that had a
  // matrix, with the view placement and planes carried along; else those the view's planes
  // cross); false when the row has no bars.
  bool takePositionsFromRow(const class MoRcBarReference& row, const MoRcEntity& view, bool following);
  // Tells the descriptions and, with `dimensions`, the bar-row dimensions (no context).
  void tellAttachedOfUpdate(bool dimensions);

 public:

 protected:
  // Draw the row through a world target with vertex dots, without recomputing; true.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  // Draws the row through a world target with vertex dots suppressed (proxy graphics).
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;
  // The extents of every shown position with a matrix together: 0 once one gave extents; 30
  // when the row has no positions or none was asked; otherwise the last position's status, or
  // the open status of the bar definition.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // Snap points from the row's drawn points as the last drawing left them (end, middle,
  // centre, perpendicular, nearest); always 0.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // A formwork-cut image is met by the row's drawn lines, another row cut not at all; any
  // other entity by one position's cut when the positions look alike in the view, else by
  // every position with a matrix (see MoRcBarRowCutIntersect.cpp).
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  using MoRcBarCut::subIntersectWith;

 private:
  void deletePositionSystems();
  // The bar definition (definitionId) opened for read: whether it is a ring definition; the
  // open status when it does not open.
  Acad::ErrorStatus definitionIsRing(bool& ring) const;
  // The cut of one position: a single cut (a ring cut for a ring definition) of the row's
  // ids, the position's matrix, the planes, direction, layer, cut view and display options,
  // recomputed for the position and finished in the view. Null for a position without matrix.
  std::unique_ptr<MoRcBarCut> makePositionCut(int position, bool ring) const;
  // makePositionCut after the definition's ring test; null under positionSegment's 20092.
  std::unique_ptr<MoRcBarCut> positionCut(int position) const;
  bool hasMatrix(int position) const {
    return position >= 0 && position < positionSystems_.length() && positionSystems_.at(position) != nullptr;
  }

  Adesk::UInt32 ownVersion_ = kOwnVersion;
  AcArray<AcGeMatrix3d*> positionSystems_;
  AcArray<Adesk::Int32> positionFlags_;
  std::unique_ptr<AcGeMatrix3d> dragTransform_;
};
