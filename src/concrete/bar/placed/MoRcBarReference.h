// MoRcBarReference: one placed occurrence of a bar definition, owned by a formwork cut. It
// keeps an insertion point and three unit axes, its definition (hard pointer), its owner
// formwork cut (soft pointer), the ids of its bar cuts, one value per bar end and segment,
// and two texts. Registered by the companion MoRcBarDefinition.arx; the bar rows derive from
// it and override the operations that take a bar index.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"
#include "common/filing/RecordAccess.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class MoRcBarDefinition;
class MoRcBarVertexArray;
class AcDbExtents;
class AcDbPolyline;

class MoRcBarReference : public EntityProtocolDefaults<MoRcEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarReference);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 1;
  static constexpr int kProxyFlags = 125;
  // The record version this class writes; a newer one is kept as a proxy (301).
  static constexpr Adesk::Int32 kClassVersion = 1;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 1, proxy
  // flags 125, DXF name "MORCBARREFERENCE", application name "MoRcBarReference") by the shared
  // registration rule; rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  // The create callback: a default placed bar, null when allocation fails.
  static AcRxObject* createObject();

  // Every constructor leaves the bar unstretched, without a pending rotation and with an
  // empty linked-cut list; those given an owner cut register it with the definition
  // (registerWithDefinition), the others register nothing.
  MoRcBarReference();
  // Placed at `insertion` with the normalised X and Y directions; the Z axis is X × Y
  // (normalised; the hint gives the same unit vector when codirectional) and is also the
  // rotation axis. The values are copied when given.
  MoRcBarReference(const AcGePoint3d& insertion, const AcGeVector3d& xDirection, const AcGeVector3d& yDirection,
                   const AcGeVector3d& zHint, AcDbObjectId ownerCutId, AcDbObjectId definitionId,
                   const AcGeDoubleArray* segmentValues, double scale);
  // A copy of `source`'s filed state (written and read back through a deep-clone filer)
  // without its cuts, with its linked and notify-target ids, no rotation axis and `scale`.
  MoRcBarReference(const MoRcBarReference& source, double scale);
  // As the copy with a scale, placed at `insertion` with scale 1.0.
  MoRcBarReference(const MoRcBarReference& source, const AcGePoint3d& insertion);
  // As the copy at a point, drawing `definitionId` (no previous definition).
  MoRcBarReference(const MoRcBarReference& source, const AcGePoint3d& insertion, AcDbObjectId definitionId);
  // One bar of `row` at `insertion` with axes from the directions as in the full form: the
  // row's version, short values, definition, owner, linked and notify-target ids, segment
  // values and texts.
  MoRcBarReference(const MoRcBarReference& row, const AcGePoint3d& insertion, const AcGeVector3d& xDirection,
                   const AcGeVector3d& yDirection, const AcGeVector3d& zHint);
  // A bar of `row` at `insertion` with the row's axes and the given segment values.
  MoRcBarReference(const MoRcBarReference& row, const AcGePoint3d& insertion, const AcGeDoubleArray& segmentValues);
  ~MoRcBarReference() override;
  MoRcBarReference(const MoRcBarReference&) = delete;
  MoRcBarReference& operator=(const MoRcBarReference&) = delete;

  // ---- records ----
  // DWG: the MoRcEntity part, the version (Int32), insertion point, two Int16, the three
  // axes, definition (hard pointer), owner (soft pointer), the value count and values, the
  // cut ids, the first text and, from version 1, the second (code-page strings). Reading
  // resets the bar first; a version above 1 answers 301; a record that ends early answers
  // the filer's status with the values read so far kept.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: subclass "MoRcBarReference", 90 version, 10 point, 71/72, 11/12/13 axes, 340
  // definition, 330 owner, 91 count and its 40 values (a 41 appends one more), 90 and 330 the
  // cut ids, 1 and (from version 1) 2 the texts. A group out of place is pushed back and
  // answered with 51; what was read before it stays.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- link protocol ----
  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // From a formwork cut without a context (the owner changed): the definition hears
  // placedBarModified with this bar. With the cut's outline snapshot as context and change
  // flags set: flag 1 applies the cut's movement through transformBy unless it is the
  // identity; otherwise flags 2 or 4 pair the cut's outline curves with the snapshot (lines
  // fitToPaths, polylines matchRowPaths) when the counts agree; then ownerChanged(cut, false).
  // Every notice from a cut is recorded (ownerChanges). From a bar cut with a context: the bar
  // takes the cut's entity properties (setPropertiesToCuts). The open is upgraded for the time
  // and left in its mode. Anything else does nothing.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // An erased bar cut leaves the linked-cut list, an unerased one joins it again (once). The
  // bar follows its own definition or its own owner: erased with it, unerased with it
  // (upgrading its open for the time). Any other sender: 0 and nothing more.
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // The formwork of the owner formwork cut (borrowed through a notify open when it does not
  // open for read); `out` stays as it was when the owner id is not valid, and the notify
  // open's status is answered when that fails too.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;
  // The definition's text for the mask code (MoRcBarDefinition::getPropertyText); the open
  // status when the definition does not open for read.
  int getPropertyText(int maskCode, wchar_t** text) override;

  // ---- entity properties passed to the bar cuts ----
  // Each listed cut that opens for write takes the same setting first, then the bar itself;
  // the bar's status is answered. Visibility stays the bar's alone.
  Acad::ErrorStatus setColor(const AcCmEntityColor& color, bool doSubents = true) override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true) override;
  // The proxy graphics: the definition drawn at the bar's placement (nothing without an owner
  // or when the definition does not open).
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;
  // Whether a drawing file keeps the bar's link to its owner cut: not when there is none or the
  // cut is erased (a file writes a link to an erased object as none). What the proxy graphics
  // draw depends on it: the link is noted as read, so that a kept picture goes when the cut is
  // erased or comes back.
  bool savesOwnerCut() const;

  // ---- own virtual operations, in slot order ----
  // The plane through the insertion point with the Z axis as normal.
  virtual void getBarPlane(AcGePlane& plane) const;
  // Keep a copy of the text; null changes nothing.
  virtual void setFirstText(const wchar_t* text);
  virtual void setSecondText(const wchar_t* text);
  // The text, "" when there is none.
  virtual const wchar_t* firstText() const;
  virtual const wchar_t* secondText() const;
  virtual void setPosition(const AcGePoint3d& point);
  // The insertion point (the index names a bar of a row).
  virtual void position(AcGePoint3d& out, int barIndex) const;
  // The Z axis of the bar at the index crossed with `vector` (Z × vector).
  virtual void getNormal(AcGeVector3d& out, const AcGeVector3d& vector, int barIndex) const;
  // The variant of the definition the bar at the index uses: 0.
  virtual Adesk::Int32 variantIndexOf(int barIndex) const;
  // With an object id and `apply`: the axes turn by the angle about the rotation axis and
  // the stored angle becomes 0. Otherwise the angle is stored and left pending for the draw.
  virtual void setRotation(double angle, bool apply);
  virtual void flipX();
  virtual void flipY();
  // The X axis for the world X axis, the Y axis for the world Y axis, else the Z axis.
  virtual void axis(AcGeVector3d& out, const AcGeVector3d& worldAxis) const;
  virtual void getAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, int barIndex) const;
  // The axes labels are drawn with. `takenFromOwner` says which: true, the owner cut's axes
  // (the bar's Z axis is parallel to the cut's Z); false, the bar's own axes, or for a bar row
  // the axes of the bar at the index (an owner that does not open counts as not parallel).
  virtual void getDrawingAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, bool& takenFromOwner,
                              int barIndex) const;
  // X and Y normalised; Z = X × Y unless that agrees with the hint within 0.001 or the
  // definition is a spatial bar, when the normalised hint is kept. `resetAngle` 1 clears the
  // stored rotation.
  virtual void setAxes(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& zHint, int resetAngle);
  // The bar definition the placed bar draws; read access only, no failure.
  virtual AcDbObjectId definitionId() const;
  // Remembers the current definition as the previous one, stores `definition`, registers the
  // owner cut with it (registerWithDefinition) and tells the bar-table application
  // (ChangeIdFreeLenTbl), whose answer is answered. The flag is not used.
  virtual Acad::ErrorStatus setDefinitionId(AcDbObjectId definition, int flag);
  // Switches back to the previous definition when there is one other than the current.
  virtual Acad::ErrorStatus restorePreviousDefinition();
  // Adds `owner` to the owner list of `definition` (MoRcBarDefinition::addOwner): 20092 when
  // either id is null, the open status when the definition does not open for write, else 0.
  virtual Acad::ErrorStatus registerWithDefinition(AcDbObjectId definition, AcDbObjectId owner);
  // The formwork cut that owns the placed bar.
  virtual AcDbObjectId ownerCutId() const;
  // Sets the owner cut without registering it with the definition.
  virtual void setOwnerCutId(AcDbObjectId owner);
  // Drops a listed bar cut (opened for read to see that it is one); 0 whatever happened.
  virtual Acad::ErrorStatus removeCut(AcDbObjectId cut);
  // linkCut for the id at `index` of `ids` (nothing outside the list); 0.
  virtual Acad::ErrorStatus linkCutAt(const AcDbObjectIdArray& ids, int index);
  // Opens the cut for write (unlocking a locked layer for the time); a bar cut is listed when
  // missing and pointed at this bar. 0 whatever happened.
  virtual Acad::ErrorStatus linkCut(AcDbObjectId cut);
  // Lists a valid id not listed yet (taking the undo record unless the ids are in flux); the
  // cut is not touched. False for an invalid or listed id.
  virtual bool addCutId(AcDbObjectId cut);
  // The linked-cut list itself (owned by the bar).
  virtual const AcDbObjectIdArray* cutIds() const;
  // The owner cut, opened for write (a locked layer unlocked for the time), lists the open
  // entity (MoRcFormworkCut::appendBarReference; the entity may come back reopened) or posts
  // it to model space and lists it (addNewBarReference, the new id in `id`). The owner's
  // status, or the open status.
  virtual Acad::ErrorStatus appendToOwner(AcDbEntity*& entity);
  virtual Acad::ErrorStatus postToOwner(AcDbEntity* entity, AcDbObjectId& id);
  // Rotates `point` by the angle about the axis through `centre` into the insertion point and
  // makes the axis the rotation axis; then setRotation(angle, apply) turns the axes or leaves
  // the angle pending for the draw. An axis opposite to the current UCS normal turns by
  // 6.28318530717958 - angle (the bar library's short full turn). Answers 0.
  virtual Acad::ErrorStatus rotateAroundAxis(double angle, const AcGeVector3d& axis, const AcGePoint3d& point,
                                             const AcGePoint3d& centre, bool apply);
  // Rotates the insertion point and the axes about the axis through `base` (write asserted).
  virtual Acad::ErrorStatus rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& base);
  // The value list, made from the definition's segment count (s + 2 zeros) when missing;
  // null when there is none and the definition does not open.
  virtual AcGeDoubleArray* segmentValues();
  // Replaces the list by a copy of `values`.
  virtual void setSegmentValues(const AcGeDoubleArray& values);
  // Sets the value at the index; an index outside the list (or no list) changes nothing.
  virtual void setSegmentValue(int index, double value);
  virtual void appendSegmentValue(double value);
  virtual void appendSegmentValues(const AcGeDoubleArray& values);
  // Brings a longer list back to the definition's s + 2 values, keeping the first s + 1
  // (atEnd) or the last s + 1 and zeroing the other end value.
  virtual void fitSegmentValues(bool atEnd);
  virtual void clearSegmentValues();
  virtual int segmentValueCount() const;
  // The value at the index; 0.0 outside the list or without one.
  virtual double segmentValueAt(Adesk::UInt16 index) const;
  virtual double segmentValueAtIndex(Adesk::UInt16 index) const;
  // The number of bars the entity places: 1 for a single bar (the argument is not used).
  virtual Adesk::Int32 barCount(int argument) const;
  // Whether the entity places a row of bars (a bar row tells the partners of its moves itself,
  // keeps its insertion point when it has two vertices, and edits its shape as a row).
  virtual bool isBarRow() const { return false; }
  // The axes of the bar at the index of a row; false for a single bar, or when the bar's
  // placement cannot be had.
  virtual bool barAxes(int barIndex, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const;
  // The value at index 1 when `point` is the first world vertex, else at count − 2; 0.0 when
  // that index lies outside the list (fewer than two values) or there is no list.
  virtual double endSegmentValue(const AcGePoint3d& point) const;
  // Sets the draw scale (no write assertion).
  virtual void setScale(double scale);
  // Shifts the bars of a fit so that their unchanged parts stay in place. Each pair names a
  // bar and owns its fitted points; `offsets` holds one vector per pair (definition space, the
  // fitted first point). Another bar is opened for write (the first that does not open ends
  // the walk with its status): it takes `definition` when that is not null, hears hookB with
  // the translation by `worldVector`, and its position moves by its offset placed by its
  // placement (a vector: rotation and scale only). This bar takes `definition` likewise and
  // moves by its placed offset when that is not zero; hookB is not called for it. 0.
  virtual Acad::ErrorStatus moveToPoints(const std::vector<std::pair<AcDbObjectId, AcGePoint3dArray>>& fitted,
                                         const AcGeVector3dArray& offsets, const AcGeVector3d& worldVector,
                                         AcDbObjectId definition);
  // Makes the bar's placement (bar 0, whatever the index) the current UCS; the UCS call's
  // status.
  virtual Acad::ErrorStatus setUcsToBar(int barIndex);
  // Appends each vertex of the polyline in order (3-D point and bulge); a closed polyline
  // gives its first point once more with bulge 0.0, so that its closing side is listed too.
  virtual void getPolylinePoints(const AcDbPolyline& polyline, AcGePoint3dArray& points,
                                 AcGeDoubleArray& bulges) const;
  // Reaction to a change of the bar (`entity` the partner that caused it, or null): the cut
  // views of the formwork (notifyCutViews with notifyTargetId), then the owner (notifyOwner,
  // whose answer is answered). With `toCuts` each linked cut is told instead
  // (modifiedNotify, the entity as the context's only element). 1 without an object id.
  virtual Acad::ErrorStatus ownerChanged(AcDbEntity* entity, bool toCuts);
  // Closes the bar, tells the entity when it is a formwork cut, else the owner cut opened for
  // write (modifiedNotify, no context), and opens the bar again in its former mode: that
  // open's status. 1 without an object id.
  virtual Acad::ErrorStatus notifyOwner(AcDbEntity* entity);
  // Each linked cut, opened for write (erased ones too), hears erasedNotify from the bar.
  virtual Acad::ErrorStatus notifyCutsErased(Adesk::Boolean erasing);
  // Whether the definition's vertex at the index starts an arc; false when the definition's
  // vertices cannot be had or there is no such vertex.
  virtual bool isArcVertex(int vertexIndex) const;
  // The shape index that the grip at `gripIndex` stands for on `side` (0 or 1) of a grip edit,
  // written to `index`. Plain bars: gripIndex + side, within the vertex count. Spatial bars of
  // the tabled shape numbers map by the view in which they are seen; other spatial numbers,
  // springs and rings answer true without an index. False when the shape cannot be had, the
  // grip index lies outside the vertex count or the table has no entry for it.
  virtual bool mapGripIndex(int gripIndex, int side, int& index) const;
  // Measures every per-segment value (the covers) from the placed shape to the owner cut's
  // straight outline, searching up to `limit`: each end along its direction, each segment
  // along its start vertex's direction (nearestOutlineDistanceAlong / Between). A position
  // without a direction gets 0; one without a hit within the limit keeps its value (the
  // definition's when the bar's list has another length). 0; the shape query's status, with
  // nothing changed, when the definition's shape cannot be had. An owner that does not open
  // shows the error box once for every position with a direction.
  virtual Acad::ErrorStatus measureSegmentValues(double limit);
  // An outline polyline of the owner cut moved: when the new and old polylines have as many
  // points (getPolylinePoints) and the points differ, fitToPaths runs for every straight
  // piece (old bulge exactly 0.0) with its new and old end points. The status of the last
  // run, 0 when there was none; arc pieces and polylines whose point count changed are not
  // followed.
  virtual Acad::ErrorStatus matchRowPaths(const AcDbEntity& cut, const AcDbPolyline& now,
                                          const AcDbPolyline& before);
  // An outline line of the owner cut moved from (oldStart, oldEnd) to (newStart, newEnd)
  // (world points). This bar and the cut's other listed bars of its definition keep their
  // ends and segments at their covers (the per-segment values) to the moved line: each bar's
  // copy of the definition's points (drawing units) is fitted in its own definition space
  // (fitEndToOutline, fitSegmentToOutline); a closed shape (first point equal to the last)
  // keeps its ends tied. A bar whose value list is not n + 1 long takes no part (a shorter
  // list is padded with zeros for the next change). The definition receives the first changed
  // bar's points (first point at the origin, definition units; reshapeByVertices with mode 1
  // when some bar did not change, else 0), alignTo runs with its coordinate system before the
  // change, and on 0, 25, 26 or 110 the changed bars are shifted (moveToPoints, with the
  // returned definition on 26 and 110). 20092 when the line did not move or no bar changed; 1 for a
  // shape with an arc; the open status when the definition or a listed bar does not open;
  // else the reshape's status.
  virtual Acad::ErrorStatus fitToPaths(const AcDbEntity& cut, const AcGePoint3d& newStart,
                                       const AcGePoint3d& newEnd, const AcGePoint3d& oldStart,
                                       const AcGePoint3d& oldEnd);
  // Outline distances: the owner cut's lines and the straight sides of its polylines (arcs
  // and other curves are passed over), each moved by `outlineTransform` and projected onto the
  // bar plane through `point` (or `first`) with the bar's Z axis as normal, are met by the line
  // from the point along `direction` (OutlineRayHit) or by the lines from both points
  // (OutlineSegmentHit). An owner cut that does not open shows the error box and answers the
  // open status.
  // 0 when a side lies exactly `distance` ahead, else 3.
  virtual Acad::ErrorStatus isOutlineAtDistance(const AcGePoint3d& point, const AcGeVector3d& direction,
                                                const AcGeMatrix3d& outlineTransform, double distance) const;
  virtual Acad::ErrorStatus isOutlineAtDistanceBetween(const AcGePoint3d& first, const AcGePoint3d& second,
                                                       const AcGeVector3d& direction,
                                                       const AcGeMatrix3d& outlineTransform, double distance) const;
  // The nearest side not further than `limit` (inclusive) written to `limit` with 0; 20092 and
  // the limit unchanged when there is none. The two-point form takes a side parallel to the
  // segment on either side of it.
  virtual Acad::ErrorStatus nearestOutlineDistanceAlong(const AcGePoint3d& point, const AcGeVector3d& direction,
                                                        const AcGeMatrix3d& outlineTransform, double& limit) const;
  virtual Acad::ErrorStatus nearestOutlineDistanceBetween(const AcGePoint3d& first, const AcGePoint3d& second,
                                                          const AcGeVector3d& direction,
                                                          const AcGeMatrix3d& outlineTransform, double& limit) const;
  // The definition's shape in definition space and drawing units, appended to the lists: n
  // vertex points, their n drawn points, n + 1 values (start, each vertex but the last, end)
  // and n + 1 directions alike; `firstValue`, when given, gets the definition's first value
  // (getValueTriple). The definition's open status when it does not open, 3 for an empty
  // shape (nothing appended), else 0.
  virtual Acad::ErrorStatus getShapePolyline(AcGePoint3dArray& points, AcGePoint3dArray& drawnPoints,
                                             AcGeDoubleArray& values, AcGeVector3dArray& directions,
                                             double* firstValue = nullptr) const;
  // The points of the segment that a selection marker names (bar b, segment k: marker
  // b x n + k + 1 for n segments), in definition space and drawing units: two for a straight
  // segment, start, middle and end for an arc (the variant's points k and k + 1 for a
  // variable-length definition); the placement of bar b goes to `matrix`. The definition's
  // open status, or that of its segment query.
  virtual Acad::ErrorStatus getPickedSegmentPoints(Adesk::GsMarker marker, AcGeMatrix3d& matrix,
                                                   AcGePoint3dArray& points) const;
  // The snaps of one picked segment (its points as getPickedSegmentPoints gives them, placed
  // by `matrix`); a ring bar answers as one circle. Snap points are appended.
  // End: the segment's first and last point (a ring: its shape's first and last vertex).
  virtual Acad::ErrorStatus getEndSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                             AcGePoint3dArray& snapPoints) const;
  // Middle: the parametric middle of an arc, the midpoint of a straight segment; 0.
  virtual Acad::ErrorStatus getMidSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                             AcGePoint3dArray& snapPoints) const;
  // Centre: the ring's or the arc's centre; a straight segment gives none.
  virtual Acad::ErrorStatus getCenterSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                                AcGePoint3dArray& snapPoints) const;
  // Asked in the perpendicular mode: the foot of the perpendicular from the last point on a
  // straight segment's line (a ring: the circle's perpendicular snap); an arc gives none.
  virtual Acad::ErrorStatus getTangentSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& viewTransform, Adesk::GsMarker marker,
                                                 AcGePoint3dArray& snapPoints) const;
  // Quadrant: the ring circle's quadrants and its status; other bars none and 0.
  virtual Acad::ErrorStatus getQuadrantSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                  const AcGeMatrix3d& viewTransform, Adesk::GsMarker marker,
                                                  AcGePoint3dArray& snapPoints) const;
  // Asked in the nearest mode: the point of a straight segment found along the view from
  // the pick point (a ring: the circle's nearest snap); an arc gives none. 0.
  virtual Acad::ErrorStatus getApintSnapPoints(const AcGeMatrix3d& matrix, const AcGePoint3dArray& segment,
                                               const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewTransform,
                                               Adesk::GsMarker marker, AcGePoint3dArray& snapPoints) const;
  // The world points of every vertex but the middle vertex of an arc: drawn (second) points
  // or the points as entered, placed by the bar's own placement whatever the index. The
  // error box and the status when the definition's vertices cannot be had.
  virtual Acad::ErrorStatus getVerticesWcs(AcGePoint3dArray& points, bool drawnPoints, int barIndex) const;
  // One world point per segment: the midpoint of a straight one, an arc's middle vertex.
  virtual Acad::ErrorStatus getSegmentMidpointsWcs(AcGePoint3dArray& points, int barIndex) const;
  // Per segment the arc mark of its first vertex (1 an arc, 0 straight), appended.
  virtual Acad::ErrorStatus getSegmentArcFlags(AcArray<Adesk::Int32>& flags) const;
  // The centre of the entity's geometric extents; 0 whatever the extents call answered.
  virtual Acad::ErrorStatus extentsCenter(AcGePoint3d& center, int barIndex) const;
  // Alignment of the world onto the insertion point and axes, then the draw scale about the
  // insertion point when it is not exactly 1.0. The definition is not used here (the bar
  // rows use it). 0.
  virtual Acad::ErrorStatus getPlacementMatrix(AcGeMatrix3d& matrix, const MoRcBarDefinition* definition,
                                               int barIndex) const;
  // The same without a definition at hand.
  virtual AcGeMatrix3d placementMatrix(int barIndex) const;
  // The definition-space shape (drawing units) added to `extents`: every drawn point and 49
  // of 50 samples of each arc. 3 for a shape without vertices, or the definition's open
  // status.
  virtual Acad::ErrorStatus getShapeExtents(AcDbExtents& extents) const;
  // One end (index 0 or the last point; its value is values[0] or values[end + 1]) follows the
  // moved outline segment: when the line through the end point along `direction` meets the
  // old segment (bounded) at the value's distance (within 1e-10) and the new segment at
  // another distance, the point moves by new hit - old hit and `changed` is set. Definition
  // space throughout. 0.
  virtual Acad::ErrorStatus fitEndToOutline(int end, AcGePoint3dArray& points, const AcGeDoubleArray& values,
                                            const AcGeVector3d& direction, const AcGePoint3d& newStart,
                                            const AcGePoint3d& newEnd, const AcGePoint3d& oldStart,
                                            const AcGePoint3d& oldEnd, bool& changed);
  // One straight segment (points segment and segment + 1, value values[segment + 1]; 0.0 binds
  // nothing) shifts parallel onto its cover from the moved outline: both its ends must lie at
  // the cover from the old line (lines along `direction` through them, one of them meeting
  // the bounded old segment) and at one equal other distance from the new line. The shift is
  // new hit - old hit; an inner end slides along its neighbouring segment (the neighbours
  // keep their directions), an outer end moves by the shift. Sets `changed`. 0.
  virtual Acad::ErrorStatus fitSegmentToOutline(int segment, AcGePoint3dArray& points, const AcGeDoubleArray& values,
                                                const AcGeVector3d& direction, const AcGePoint3d& newStart,
                                                const AcGePoint3d& newEnd, const AcGePoint3d& oldStart,
                                                const AcGePoint3d& oldEnd, bool& changed);
  // Transforms the insertion point and axes (axes renormalised); a scale other than 0 becomes
  // the draw scale. Tells nobody and leaves the stretched mark; answers 0.
  virtual Acad::ErrorStatus transformPlacement(const AcGeMatrix3d& transform, double scale);
  // Nothing and 0 when the formwork (formworkId) does not open for read; otherwise the bar
  // takes the visibility (once more through its own setVisibility while the formwork is
  // visible) and the platform's status is answered.
  virtual Acad::ErrorStatus setVisibilityWithFormwork(AcDb::Visibility visibility, bool doSubents = true);
  // The centre of the definition's shape in definition space (shapeCenter); the open status
  // when the definition does not open.
  virtual Acad::ErrorStatus definitionShapeCenter(AcGePoint3d& center) const;
  // In drawing space (the placement of bar 0 without its translation): the shape centre as a
  // vector from the definition's origin (`asVector`), else the shape centre minus the last
  // vertex of the shape in drawing units. Answers 0.
  virtual Acad::ErrorStatus shapeCenterVector(MoRcBarDefinition& definition, AcGeVector3d& vector,
                                              bool asVector) const;
  // shapeCenterVector as a vector with the bar's own definition; its open status on failure.
  // The index names a bar of a row.
  virtual Acad::ErrorStatus shapeCenterAt(AcGeVector3d& vector, int barIndex) const;
  // The direction from the first placed drawn point to the first following one that is not
  // null once projected onto the plane with `normal` (projected, not normalised; the last
  // null projection when all are). 0, or the definition's open status.
  virtual Acad::ErrorStatus projectedStartDirection(const AcGeVector3d& normal, AcGeVector3d& direction,
                                                    int barIndex) const;
  // The centre of the box of the drawn vertices (arc middles left out, the last vertex
  // always in), placed by the bar's own placement. A null definition is opened for read by
  // id and closed again; one passed in stays open. 0, 3 without vertices, or the open status.
  virtual Acad::ErrorStatus vertexBoxCenterWcs(MoRcBarDefinition* definition, AcGePoint3d& center,
                                               int barIndex) const;
  // Re-orients the bar after its definition's coordinate system changed: `matrix` is that
  // system before the change, `definition` an open definition or null, `transform` a matrix
  // or null. The axes turn so that the drawn shape stays in place, and a transform other than
  // the identity moves the bar by its translation; each call is also kept in `alignments`.
  // 0, or the open status of the definition.
  virtual Acad::ErrorStatus alignTo(const AcGeMatrix3d& matrix, MoRcBarDefinition* definition,
                                    const AcGeMatrix3d* transform);
  // The diagnostic listing of the per-segment values: for every end and segment with a
  // direction the line "\n%d\t%.4f" (position, value) and an arrow marker at the drawn point
  // (kind 1: the owner cut's outline does not lie at the value) or from it to the point at the
  // value (kind 2: it does), placed by `displayTransform`, in the owner cut's plane, numbered
  // position + 1; a value beyond the last position is printed too. Then the prompt "\nEnter
  // for continue..." and the markers are erased. 0, or the shape query's status.
  virtual Acad::ErrorStatus debugSegments(const AcGeMatrix3d& displayTransform) const;
  // Answers 0 and does nothing.
  virtual int hookA(AcDbObject* object, int value);
  // Another bar shifted by a fit (moveToPoints) hears the translation by half the movement of
  // the outline's start; a single placed bar does nothing and answers 0 (the bar rows override
  // it).
  virtual int hookB(const AcGeMatrix3d& translation);
  // The source's properties reach every linked cut (unless the source is a bar cut), then the
  // bar; the bar's status.
  virtual Acad::ErrorStatus setPropertiesToCuts(const AcDbEntity* source, bool doSubents = true);
  // The layer, by id (hidden layers refused) or by name, reaches every linked cut, then the
  // bar; the bar's status.
  virtual Acad::ErrorStatus setLayerToCuts(AcDbObjectId layer, bool doSubents = true);
  virtual Acad::ErrorStatus setLayerNameToCuts(const wchar_t* layer, bool doSubents = true);
  // The linked object id, kept without a write assertion.
  virtual void setLinkedId(AcDbObjectId id);
  virtual AcDbObjectId linkedId() const;
  // Moves `point` into the bar's plane (always) and answers whether it lies within the bar's
  // extents (tolerance: the definition's diameter in drawing units, else 0.1); failing that,
  // with `extents` given, whether the bar's extents centre lies within them.
  virtual bool liesWithinExtents(AcGePoint3d& point, const AcDbExtents* extents = nullptr) const;
  // The two world corners of the placed drawn points seen in the plane with `normal`, in the
  // frame of the first point with the projected start direction as X. 3 when that direction
  // is null.
  virtual Acad::ErrorStatus extentsOnPlane(const AcGeVector3d& normal, AcGePoint3d& minPoint, AcGePoint3d& maxPoint,
                                           int barIndex) const;
  // Stretches nothing: 0.
  virtual Acad::ErrorStatus moveStretchPointsWorker(const AcDbIntArray& indices, const AcGeVector3d& offset);
  // The active viewport's view direction (from a copy of its record), also written out.
  virtual AcGeVector3d currentViewDirection(AcGeVector3d& direction) const;
  // Tells the cut views of the bar's formwork (the given one, or all for the null id) about
  // the bar: modifiedNotify from the definition with the owner cut and a pointer to the bar's
  // id as context. The owner is registered with a definition that lists none; views of
  // another formwork are not told; the bar is closed meanwhile and reopened in its mode.
  virtual Acad::ErrorStatus notifyCutViews(AcDbObjectId target);

  // ---- grip and stretch editing: the steps every shape editor shares ----
  // What a general edit (the plain grip editor and the stretch) needs for the clean-up of its
  // reshape step, taken before anything changed.
  struct DefinitionUsers {
    bool shared = false;           // a second owner cut, or another bar of it in the bar's own cut
    AcDbObjectIdArray otherBars;   // the placed bars of the definition the owner cuts list
    std::wstring oldItemKey;       // the definition's position number as text
  };
  // The definition an edit works on: a bar in the drawing opens its definition for write for
  // the length of one edit; a bar without an object id (the copy a command drags) makes a
  // private copy once, through a deep-clone filer, and keeps it. The error box and the open
  // status when the definition does not open.
  Acad::ErrorStatus openWorkingDefinition();
  // Closes the definition opened for the edit; a private copy stays with the bar.
  void closeWorkingDefinition();
  // The definition opened for the edit or the private copy; null when there is neither.
  MoRcBarDefinition* workingDefinition() const;
  // The position number and the users of `definition` (the working definition).
  DefinitionUsers collectDefinitionUsers(MoRcBarDefinition& definition) const;
  // How the reshape step ends. kShapeEditor: the springs', rings', closed shapes' and spatial
  // bars' editors, which answer the definition's status. kGripEdit and kStretch: the general
  // grip editor and the stretch close the definition before the bar follows, drop an old
  // definition only this bar used (the stretch also hands its per-formwork bar counts over),
  // rebuild a variable-length definition, tell the views and the owner, and answer 0.
  enum class ReshapeFinish { kShapeEditor, kGripEdit, kStretch };
  // The reshape step: the working definition takes `points` (definition units; mode -1 for a
  // bar without an object id, else 1 when shared, else 0), which changes it in place (0),
  // changes nothing (25), or hands the shape to an equal (26) or a new definition (110); any
  // other answer is handed back with the bar as it was. The bar then takes `newInsertion`, the
  // definition that holds the shape, and turns with the definition's coordinate system.
  Acad::ErrorStatus reshapeWorkingDefinition(const AcGePoint3dArray& points, const AcGePoint3d& newInsertion,
                                             bool shared, ReshapeFinish finish,
                                             const DefinitionUsers* users = nullptr);

  // ---- the shape editors (their hot indices and world offset; `inverse` and `placement` the
  // bar's placement matrix and its inverse) ----
  Acad::ErrorStatus moveSpringGrips(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                    const AcGeVector3d& offset, const AcGeMatrix3d& inverse,
                                    const AcGeMatrix3d& placement, bool shared);
  Acad::ErrorStatus moveRingGrips(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                  const AcGeVector3d& offset, const AcGeMatrix3d& inverse,
                                  const AcGeMatrix3d& placement, bool shared);
  Acad::ErrorStatus moveSpatialGrips(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                     const AcGeVector3d& offset, const AcGeMatrix3d& inverse,
                                     const AcGeMatrix3d& placement, bool shared);
  // The closed shapes: `cornerCount` corners, the general editor's point and corner lists
  // (definition space, drawing units), the offset in definition space and back in the drawing.
  Acad::ErrorStatus moveGripsShape22(MoRcBarDefinition& definition, int cornerCount, const AcGeMatrix3d& placement,
                                     AcGePoint3dArray& points, const AcGePoint3dArray& corners,
                                     const AcDbIntArray& indices, const AcGeVector3d& localOffset,
                                     const AcGeVector3d& worldOffset, bool shared);
  Acad::ErrorStatus moveGripsShape17(MoRcBarDefinition& definition, int cornerCount, const AcGeMatrix3d& placement,
                                     AcGePoint3dArray& points, const AcGePoint3dArray& corners,
                                     const AcDbIntArray& indices, const AcGeVector3d& localOffset,
                                     const AcGeVector3d& worldOffset, bool shared);

  // ---- spatial bar editors ----
  // One editor per family of spatial catalogue shapes (moveSpatialGrips picks it): the hot
  // indices, the world offset, the bar's view direction, the placement's inverse and the
  // placement, the shape's points (definition space, drawing units; edited) and the shared
  // flag. They move points across the view by their shape's table and answer the reshape
  // step's status; 0 with nothing changed in a view they do not recognise.
  Acad::ErrorStatus moveSpatialGrips37(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                       const AcGeVector3d& offset, const AcGeVector3d& view,
                                       const AcGeMatrix3d& inverse, const AcGeMatrix3d& placement,
                                       AcGePoint3dArray& points, bool shared);
  Acad::ErrorStatus moveSpatialGrips42(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                       const AcGeVector3d& offset, const AcGeVector3d& view,
                                       const AcGeMatrix3d& inverse, const AcGeMatrix3d& placement,
                                       AcGePoint3dArray& points, bool shared);
  Acad::ErrorStatus moveSpatialGrips45(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                       const AcGeVector3d& offset, const AcGeVector3d& view,
                                       const AcGeMatrix3d& inverse, const AcGeMatrix3d& placement,
                                       AcGePoint3dArray& points, bool shared);
  // Shapes 48 and 51 (`shapeNumber` tells which).
  Acad::ErrorStatus moveSpatialGrips48(int shapeNumber, MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                       const AcGeVector3d& offset, const AcGeVector3d& view,
                                       const AcGeMatrix3d& inverse, const AcGeMatrix3d& placement,
                                       AcGePoint3dArray& points, bool shared);
  // Shapes 54 and 57 (`shapeNumber` tells which).
  Acad::ErrorStatus moveSpatialGrips54(int shapeNumber, MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                       const AcGeVector3d& offset, const AcGeVector3d& view,
                                       const AcGeMatrix3d& inverse, const AcGeMatrix3d& placement,
                                       AcGePoint3dArray& points, bool shared);

  // ---- the general grip editor's small helpers ----
  // The number of arc segments (kind 1) among the segment kinds before index n.
  static int countArcSegmentsBefore(const AcArray<Adesk::Int32>& kinds, int n);
  // 1 when another corner equals corner n (global tolerance), with the point position of the
  // first such corner; else 0 and -1.
  static int findCoincidentCorner(const AcGePoint3dArray& corners, const AcArray<Adesk::Int32>& kinds, int n,
                                  int& position);
  // 1 when p and q both lie on the unbounded line through a and b (global tolerance).
  static int pointsOnLine(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& a, const AcGePoint3d& b);

  // ---- non-virtual members ----
  // Grip lists of the special shapes, placed by `placement` (P) and chosen by the view tests
  // in table order (the first that passes decides; none: nothing, 0). 3 and nothing appended
  // for a vertex count other than the shape's. The spatial list carries no box centre: the
  // caller appends it.
  Acad::ErrorStatus spatialGripPoints(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                                      const MoRcBarVertexArray& vertices, const AcGeVector3d& view,
                                      AcGePoint3dArray& points) const;
  // Spring (three vertices): seen along the Z axis V0 (and V1 with `secondPoint`), seen from
  // the side V1 and V2.
  Acad::ErrorStatus springGripPoints(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                                     const MoRcBarVertexArray& vertices, const AcGeVector3d& view,
                                     AcGePoint3dArray& points, bool secondPoint) const;
  // Ring (two vertices): seen along the Z axis V0 (and the centre with `secondPoint`), seen
  // from the side the two ends of its edge across the view.
  Acad::ErrorStatus ringGripPoints(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                                   const MoRcBarVertexArray& vertices, const AcGeVector3d& view,
                                   AcGePoint3dArray& points, bool secondPoint) const;
  // How many grips subGetGripPoints yields in that view (the spatial box centre included), or
  // 0 when the view is none of the tested ones.
  int spatialGripCount(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                       const AcGeVector3d& view) const;
  int springGripCount(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                      const AcGeVector3d& view) const;
  int ringGripCount(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                    const AcGeVector3d& view) const;
  // The placed direction of the segment (second minus first point) when the effective view
  // looks along it, else the zero vector. The effective view: the active viewport's when no
  // view direction is stored; the stored one when the viewport looks along world Z; else none.
  AcGeVector3d segmentViewDirection(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                                    int segment) const;
  // The same for the normal of the plane of the two segments (their chords crossed).
  AcGeVector3d planeViewDirection(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement, int first,
                                  int second) const;
  // The centre of the definition's drawn shape in definition space (drawing units): the
  // middle of the box of its drawn points and of 49 of 50 samples of each arc.
  void shapeCenter(AcGePoint3d& center, const MoRcBarDefinition& definition) const;
  // That centre for the bar's own definition, opened for read: the point of the shape's
  // coordinates (drawing units) that the placement carries onto the shape's centre in the
  // drawing. The open status when the definition does not open.
  Acad::ErrorStatus shapeCenterWcs(AcGePoint3d& center) const;
  // The definition's geometry (generated vertices for rings) in drawing units; the definition
  // is opened for read, erased included. 3 for an empty list, the open status on failure.
  Acad::ErrorStatus getDefinitionGeometry(MoRcBarVertexArray& vertices) const;
  // The definition's shape as stored (not scaled), from `definition` or, when null, from the
  // bar's own definition opened for read (erased included); optionally its segment count.
  // 3 for an empty list, the open status on failure.
  Acad::ErrorStatus getShapeVertices(MoRcBarDefinition* definition, MoRcBarVertexArray& vertices,
                                     int* segmentCount = nullptr) const;
  // That box centre for a vertex array (Z 0); the origin for an empty one.
  static AcGePoint3d shapeBoxCenter(const MoRcBarVertexArray& vertices);
  // The stored view direction when there is one, else the active viewport's; normalised.
  void viewDirection(AcGeVector3d& direction) const;
  // The placement with its optional outs: the insertion point and the unit axes the matrix
  // carries (those of the bar at the index on a bar row).
  Acad::ErrorStatus getPlacementMatrix(AcGeMatrix3d& matrix, const MoRcBarDefinition* definition, int barIndex,
                                       AcGePoint3d* insertion, AcGeVector3d* xAxis = nullptr,
                                       AcGeVector3d* yAxis = nullptr, AcGeVector3d* zAxis = nullptr) const;
  Acad::ErrorStatus placementMatrix(int barIndex, AcGeMatrix3d& matrix, AcGePoint3d* insertion = nullptr,
                                    AcGeVector3d* xAxis = nullptr, AcGeVector3d* yAxis = nullptr,
                                    AcGeVector3d* zAxis = nullptr) const;
  Adesk::Int32 stretchedMark() const { return stretched_; }
  // The view direction that the grip and stretch queries and moves take instead of the active
  // viewport's (a bar cut sets its own direction around them); the zero vector for none. No
  // write check: the cut sets it on a bar opened for read.
  const AcGeVector3d& storedViewDirection() const { return storedViewDirection_; }
  void setStoredViewDirection(const AcGeVector3d& direction) { storedViewDirection_ = direction; }
  // Empties the linked-cut list (asserting write when there is one).
  void clearCutIds();
  // Frees the cut list, value list, texts and working definition (null afterwards).
  void reset();

  double drawScale() const { return drawScale_; }
  Adesk::Int32 classVersion() const { return classVersion_; }
  Adesk::Int16 shortValue1() const { return shortValue1_; }
  Adesk::Int16 shortValue2() const { return shortValue2_; }
  void setShortValues(Adesk::Int16 first, Adesk::Int16 second);
  AcGeVector3d rotationAxis() const { return rotationAxis_; }
  double rotationAngle() const { return rotationAngle_; }
  bool rotationPending() const { return rotationPending_; }
  AcDbObjectId notifyTargetId() const { return notifyTargetId_; }
  void setNotifyTargetId(AcDbObjectId id) { notifyTargetId_ = id; }
  // The definition before the last setDefinitionId.
  AcDbObjectId previousDefinitionId() const { return previousDefinitionId_; }
  // Set, the next transform clears it instead of telling the owner; nothing sets it.
  bool skipsNextNotify() const { return skipNextNotify_; }
  // Whether the bar holds a value list at all.
  bool hasSegmentValueList() const { return segmentValueList_ != nullptr; }

  // One notice of the owner formwork cut, as received (the bar reacts as modifiedNotify says).
  struct OwnerChange {
    AcDbObjectId sender;
    bool withOutline = false;       // the outline snapshot came as context
    int outlineCurves = 0;          // curves in the snapshot
    Adesk::UInt32 changeFlags = 0;  // the cut's flags (with the snapshot only)
    bool follows = false;           // flag 1 with a movement other than the identity
    AcGeMatrix3d movement;          // that movement
  };
  const std::vector<OwnerChange>& ownerChanges() const { return ownerChanges_; }
  void clearOwnerChanges() { ownerChanges_.clear(); }

  // One alignTo call, as received.
  struct Alignment {
    AcGeMatrix3d matrix;
    bool withDefinition = false;
    bool withTransform = false;
    AcGeMatrix3d transform;  // the identity without one
  };
  const std::vector<Alignment>& alignments() const { return alignments_; }

 protected:
  // ---- links and lifecycle ----
  // After a modification: null cut ids leave the list and every listed bar cut is pointed at
  // this bar; notifyTargetId becomes null. Not while the drawing's ids are in flux.
  Acad::ErrorStatus subClose() override;
  // Tells the owner formwork cut (erasedNotify, so that it drops or lists the bar), then the
  // definition (erasedNotify, so that it keeps its owner list right), each opened for write
  // and skipped when it does not open, then the cuts (notifyCutsErased); the platform's erase.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // The platform's clone placed by its owner and filled through a deep-clone filer; the copy
  // keeps the cut list only when exploding or inserting, and is listed with the owner cut
  // unless that is selected too. 6 when no object is made, 221 for a primary clone into
  // another owner, a failed append's status (printed).
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // Asserts read; the platform's wblock clone.
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = Adesk::kTrue) const override;

  // ---- geometry and object snaps ----
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

  // ---- grip and stretch points ----
  // Plain bars: every corner (arc middles excepted), then every segment middle (an arc's
  // middle vertex; a straight one moved onto the outline by its segment value when the
  // AutoLISP symbol "POINTSONCUT" is T), then the box centre for more than two vertices.
  // Spatial bars of the tabled shape numbers, springs and rings: the short list of the view
  // they are seen in (spatialGripPoints, springGripPoints, ringGripPoints). The error box and
  // the status when the shape cannot be had; 3 for a special shape of the wrong vertex count.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  // The special shapes' grip lists; every vertex of a plain bar, arc middles included.
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  // Reshapes the definition by the hot grips and the drag offset (the dispatch to the shape
  // editors, the general editor, the reshape step); MovedVertexIndices lists what it changed.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // Marks the bar stretched and runs moveStretchPointsWorker.
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  // ---- drawing, listing and transforming ----
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  void subList() const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker marker,
                                                const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewTransform,
                                                int& pathCount, AcDbFullSubentPath*& paths, int insertCount,
                                                AcDbObjectId* insertStack) const override;
  Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                AcArray<Adesk::GsMarker>& markers) const override;
  // Nothing in the system sets the flag; subclasses in tests do.
  void setSkipNextNotify(bool skip) { skipNextNotify_ = skip; }
  // ---- grip-state flag of the bar rows ----
  // The rows' grip moves clear the stretched mark and their stretch sets it, around the placed
  // bar's own edit.
  void setStretchedMark(Adesk::Int32 mark) { stretched_ = mark; }
  // The copy of the definition that grip and stretch editing draw while they run (null: none).
  void holdWorkingDefinition(std::unique_ptr<MoRcBarDefinition> copy);

 private:
  // Tests set the run-time marks (the stretched mark) through this one class (tests/support).
  friend class PlacedBarTestAccess;

  // The placed bar's record, listed once in record order for the filing walkers
  // (MoRcBarReferenceFiling.cpp); `Bar` is const for the writers.
  template <class Walk, class Bar>
  static void fileFields(Walk& walk, Bar& bar);
  friend struct rebar::filing::RecordAccess;
  // The record's step after the definition id is read: no previous definition is known.
  void forgetPreviousDefinition() { previousDefinitionId_ = AcDbObjectId::kNull; }

  // modifiedNotify from the owner cut with its outline before the change: follow a rigid
  // move or fit to the changed outline, then tell the views and the owner.
  void followOwnerCut(AcDbEntity& cut, const std::vector<const AcDbEntity*>& outlineBefore);
  // The copying constructors' common part: the source's filed state through a deep-clone
  // filer, no cuts, its linked and notify-target ids.
  void copyFiledStateOf(const MoRcBarReference& source);
  // The row constructors' common part.
  void copyRowStateOf(const MoRcBarReference& row);
  // X and Y normalised, Z = X × Y; the rotation axis untouched.
  void placeAxes(const AcGeVector3d& xDirection, const AcGeVector3d& yDirection);
  // The value list, made empty when missing.
  AcGeDoubleArray& valueList();
  const AcGeDoubleArray* valueListAt(int index) const;

  AcGeVector3d storedViewDirection_;
  Adesk::Int32 stretched_ = 0;
  double drawScale_ = 1.0;
  AcDbObjectId linkedObjectId_;
  AcDbObjectId notifyTargetId_;
  Adesk::Int32 classVersion_ = kClassVersion;
  std::unique_ptr<MoRcBarDefinition> workingDefinition_;  // a dragged copy's private definition
  MoRcBarDefinition* openedDefinition_ = nullptr;         // the definition open for write during an edit
  AcGeVector3d xAxis_ = AcGeVector3d::kXAxis;
  AcGeVector3d yAxis_ = AcGeVector3d::kYAxis;
  AcGeVector3d zAxis_ = AcGeVector3d::kZAxis;
  AcGeVector3d rotationAxis_ = AcGeVector3d::kZAxis;
  AcGePoint3d insertionPoint_;
  double rotationAngle_ = 0.0;
  Adesk::Int16 shortValue1_ = 1;
  Adesk::Int16 shortValue2_ = 1;
  AcDbHardPointerId barDefinitionId_;
  AcDbSoftPointerId ownerCutId_;
  std::unique_ptr<AcDbObjectIdArray> linkedCutIds_ = std::make_unique<AcDbObjectIdArray>();
  std::unique_ptr<AcGeDoubleArray> segmentValueList_;
  std::unique_ptr<std::wstring> text1_;
  std::unique_ptr<std::wstring> text2_;
  bool skipNextNotify_ = false;
  AcDbObjectId previousDefinitionId_;
  bool rotationPending_ = false;
  std::vector<OwnerChange> ownerChanges_;
  std::vector<Alignment> alignments_;
};
