// MoRcBarCut: the mark that one placed bar leaves in a cut view. It links the bar definition,
// the placed bar, the formwork cut that owns the bar and the cut view, keeps the ids of the
// descriptions and bar-row dimensions attached to it, the placements of the bar and the view,
// the view's planes and direction, the drawn chain derived from the bar and the display
// options. Registered by the companion MoRcCutView.arx; the row and ring cuts derive from it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/base/MoRcEntity.h"
#include "common/status/Status.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbIdMapping;
class DrawTarget;
class MoRcFormworkCut;

class MoRcBarCut : public MoRcEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarCut);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 5;
  static constexpr int kProxyFlags = 125;
  // The record version this class writes; a newer DWG record is kept as a proxy (301).
  static constexpr Adesk::UInt32 kClassVersion = 5;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 5, proxy
  // flags 125, DXF name "MORCBARCUT", application name "MoRcBarCut") with the application-
  // name-change function; rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();
  // Handed to the host with the registration: a renamed application changes nothing here.
  static void applicationNameChanged(const AcRxClass* classObject, ACHAR*& newName, int saveVersion);

  // Every member at its default (the creation function's cut, read from a record).
  MoRcBarCut();
  // A cut of `placedBarId` (a bar of `definitionId` owned by `formworkCutId`): the bar
  // placement is `barSystem` when given, the identity otherwise; the planes, the view
  // direction and the entity's layer as given; every other member at its default.
  MoRcBarCut(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
             const AcGeMatrix3d* barSystem, AcGePlane cutPlane, AcGePlane depthPlane,
             const AcGeVector3d& projectionDirection, AcDbObjectId layerId);
  // Copies the persistent members and the working state (deep copies of the id lists and the
  // vertex arrays); `visible` is 1, `rowWork` and `rigidClone` 0, no drawn points.
  MoRcBarCut(const MoRcBarCut& other);
  MoRcBarCut& operator=(const MoRcBarCut&) = delete;
  ~MoRcBarCut() override;

  // ---- platform operations ----
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;  // 0
  // DWG: after the MoRcEntity part, 23 and the class version (UInt32), the four ids (soft),
  // the three placements as coordinate systems, the planes, the direction, the display
  // options, both id lists (hard pointers; soft before version 5; the dimension list from
  // version 3), the chains and the derived values (see MoRcBarCutFiling.cpp). Every write runs
  // the recompute first, and writes a drawing file the record-only values the cut keeps aside
  // (keepsRecordOnly). A record read from a drawing file is recomputed once the file is read. A
  // version above 5 answers 301.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: subclass "MoRcBarCut", 70 23 and 70 version, 330 ×4 ids, the placements, planes and
  // direction under 10-13, 280 wideLines and edgeOn, 281-284 the options, both id lists (90
  // and 340), 280 shown and visible. Out-of-place groups are skipped; the chains are
  // recomputed after the read, which answers 0.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // Asserts write access, then sets the platform's visibility.
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override;
  // The proxy graphics: draws what the cut holds with vertex dots suppressed; a cut read from a
  // drawing file's binary record and not recomputed since is recomputed first. A cut that keeps
  // the pictures its record came with (keptPictures) tries the recompute and, when it fails
  // again, hands them on as they are.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

  // ---- link protocol ----
  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // The update (asserts write): without a sender a refresh whose finish step runs whatever the
  // recompute answered; from a bar definition with its DefinitionChangeNotice the owner taken
  // from the notice's formwork cut when the cut has none, the diameter and a refresh against
  // that cut; from its placed bar (a PlacedBarNotice passed on by the view names the formwork
  // cut to refresh against) or from its cut view (an ElementChangeNotice: the view's record and
  // its open-object cache) the definition and placement retaken from the bar, recomputed, or,
  // when the bar moved with its whole formwork (the command context's whole-formwork effect:
  // MOVE, ROTATE), the view placement and planes moved with it unrecomputed (COPY, MIRROR:
  // nothing); then, unless the cut is a fresh clone, every attached description and bar-row
  // dimension is told. Other senders and other notices: nothing.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // The placed bar erased or unerased: the cut follows; its cut view: eraseByView; a label
  // whose annotation kind (CutAnnotation) is a bar description or a bar-row dimension: its id
  // dropped from or added to that list. 0.
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // Kind 2 (the count) of a single cut, or of a row cut whose formwork plane does not face the
  // view, writes "1"; every other kind is the placed bar's text. 20092 when the formwork cut
  // or the placed bar does not open.
  int getPropertyText(int maskCode, wchar_t** text) override;
  // The formwork shown by the cut view: null first, then the view's formwork; the view's open
  // status when it does not open for write.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;
  // Appends the cut view the cut lies in (also when it is null).
  void appendViewIds(AcDbObjectIdArray& ids) override;

  // ---- own virtual operations, in slot order ----
  // 0 when every persistent member equals the other cut's (ids, matrices, planes, direction,
  // both chains by shape, the bar ends, numbers, end points, options, flags, crossing points,
  // scale centre, unit factor), status::kRefusedOrUnavailable at the first difference. The class version, the
  // id lists, `visible`, `oblique`, `rowWork`, `rigidClone` and the drawn points are not
  // compared.
  virtual Acad::ErrorStatus isEqualCut(const MoRcBarCut& other) const;
  // Erases (or unerases) the cut marked as erased by its view; the erase status.
  virtual Acad::ErrorStatus eraseByView(bool erasing);
  // Moves the cut by `transform` as the running command asks (see MoRcBarCutEditing.cpp):
  // under MOVE with its cut view selected (and not `viewOnly`) nothing; a scaling of a cut
  // selected alone, or asked by its view, is refused (2); with the view or a formwork-cut image
  // selected (or `viewOnly`, the view moving its cuts) the cut follows the view; otherwise the
  // change seen in the view is carried back into the model and the placed bar transformed by
  // it (not under MORCCOPYALL), then the unselected descriptions and bar-row dimensions are
  // told twice, with the matrix and without. `moveBar`: the bar is moved although the cut has
  // no id; a cut without an id (a dragged image) still opens nothing for write. 0 or 2.
  virtual Acad::ErrorStatus transformCut(const AcGeMatrix3d& transform, bool viewOnly, bool moveBar, bool& viewMoved);
  // Completes the links of a cut cloned without its partners: none of the placed bar, the cut
  // view and the formwork cut in the map: the placed bar is cloned into `owner` and linked
  // with the cut, and the cut view lists the cut; only the view in the map: the placed bar
  // lists the cut. Always 0.
  virtual Acad::ErrorStatus cloneLinkedObjects(AcDbObject* owner, AcDbIdMapping& idMap, bool primary);
  // Marks the graphics modified and recomputes the model geometry (no formwork cut); when that
  // succeeds, setScale(scale), alignToView with the two systems and the finish step into the
  // new view placement. The recompute's status.
  virtual Acad::ErrorStatus placeInView(double scale, const AcGePoint3d& viewOrigin, const AcGeVector3d& viewX,
                                        const AcGeVector3d& viewY, const AcGeVector3d& viewZ,
                                        const AcGePoint3d& modelOrigin, const AcGeVector3d& modelX,
                                        const AcGeVector3d& modelY, const AcGeVector3d& modelZ);
  // The setters of the three matrices store without a write check and recompute nothing.
  virtual void setScaleMatrix(const AcGeMatrix3d& scaling);
  // scaleMatrix = a uniform scaling by `factor` about scaleCentre.
  virtual void setScale(double factor);
  // viewMatrix = the view's scaling x `transform`.
  virtual void setViewTransform(const AcGeMatrix3d& transform);
  // viewMatrix = scaleMatrix x the alignment of the model system onto the view system (no
  // write check); the new viewMatrix.
  virtual AcGeMatrix3d alignToView(const AcGePoint3d& viewOrigin, const AcGeVector3d& viewX,
                                   const AcGeVector3d& viewY, const AcGeVector3d& viewZ,
                                   const AcGePoint3d& modelOrigin, const AcGeVector3d& modelX,
                                   const AcGeVector3d& modelY, const AcGeVector3d& modelZ);
  // Stores the bar's placement.
  virtual void setBarTransform(const AcGeMatrix3d& transform);
  // False when the diameters differ by more than the smallest normal double, else whether the
  // two drawn chains have the same shape.
  virtual bool isSameShape(const MoRcBarCut& other) const;
  // Stores the five display options and nothing else: no write check, no recompute (a new cut).
  virtual void setDisplayOptions(bool wideLines, int lineMode, int endMode, int endOption, int lineOption);
  // The view's five display options straight into the cut's (no recompute); with no view given
  // the cut view is opened for read (its open status on failure) and its close status answered.
  virtual Acad::ErrorStatus takeDisplayOptionsFromView(MoRcEntity* view = nullptr);
  // angle := 0, or for an edge-on cut the arc cosine of barMatrix's element (0, 0); answers
  // edgeOn.
  virtual Adesk::Int32 inclination(double& angle) const;
  // viewMatrix x barMatrix: the bar's model system into the view.
  virtual AcGeMatrix3d totalTransform() const;
  // The walk over the drawn segments: from `index` (callers start at 0 and pass the same
  // index on) the next segment's two ends (z 0) into `points` and, for a segment of two
  // distinct ends, `direction` = its unit vector x drawnWidth / 2. Answers 0 a segment, 20105
  // a single point (direction unchanged), 20092 no further segment. Line mode 0 answers each
  // crossing point once; line mode 2 with a stored edge-on segment answers that segment once
  // per crossing point and once more; otherwise each zone run of the drawn chain gives the
  // pair of its vertices farthest apart (`wholeChain`: the whole chain from `index`).
  virtual Acad::ErrorStatus segmentAt(AcGePoint3d points[2], AcGeVector3d& direction, int& index,
                                      bool wholeChain) const;
  // The attached descriptions and bar-row dimensions, each id listed once: 15 without the
  // list, 20108 for an id already listed (add), 20109 for one not listed (remove), else 0. A
  // cut open for read is upgraded for the change and downgraded again; when the upgrade fails
  // its status is answered and the list stays.
  virtual Acad::ErrorStatus addDescriptionId(AcDbObjectId description);
  virtual Acad::ErrorStatus removeDescriptionId(AcDbObjectId description);
  virtual Acad::ErrorStatus addDimensionId(AcDbObjectId dimension);
  virtual Acad::ErrorStatus removeDimensionId(AcDbObjectId dimension);
  // The whole list replaced by the given ids in order (null: emptied); a cut without the list
  // is left alone. A cut open for read is upgraded for the change and downgraded again; when
  // the upgrade fails its status is answered and the list stays.
  Acad::ErrorStatus setDescriptionIds(const AcDbObjectIdArray* descriptions);
  Acad::ErrorStatus setDimensionIds(const AcDbObjectIdArray* dimensions);
  // The drawn end nearest to the point (z 0) replaces it: the edge-on cut's ends or walked
  // segments, else the drawn chain's vertices. 20092, the point unchanged, with nothing drawn.
  virtual Acad::ErrorStatus closestEndPoint(AcGePoint3d& point) const;
  // Shows (non-zero) or hides the cut (write check, `visible` and the entity's visibility),
  // then tells each description with the context {null, pointer to the shown value}.
  virtual void setShown(int shown);
  // The position number of the bar definition (opened for read); -1 when it does not open.
  virtual int itemNumber() const;
  // The four option values and wideLines.
  virtual void getDisplayOptions5(int& lineMode, int& endMode, int& endOption, int& lineOption, bool& wideLines) const;
  virtual void getDisplayOptions(int& lineMode, int& endMode, int& endOption, int& lineOption) const;
  // Write check, store the options, refresh; 0.
  virtual Acad::ErrorStatus setDisplayOptions5(int lineMode, int endMode, int endOption, int lineOption,
                                               bool wideLines);
  virtual Acad::ErrorStatus setDisplayOptions4(int lineMode, int endMode, int endOption, int lineOption);
  // Derives the cut's chains from its placed bar (the whole bar for `index` -1, else that
  // position of a bar row): the definition's vertices with end hooks and bend arcs, placed by
  // barMatrix, clipped at the cut and depth planes, projected onto the cut plane along the
  // view direction, with the crossing points, edgeOn, oblique and the end flags. The formwork
  // cut given (stays open), else the view's current one, the owner cut or the bar's owner gives
  // the fallback bar plane. Counts its runs. 0 (the caller runs the finish step), 16 no formwork
  // cut, the bar's or definition's open status, 20092 a row shape of another point count, 3 no
  // vertices, or a result not finite here or in the view (derived values then kept as held).
  virtual Acad::ErrorStatus recompute(int index, MoRcFormworkCut* formworkCut);
  // The step that follows a successful recompute: marks the cut computed and not erased by
  // its view, takes the drawing-unit factor, brings the drawn geometry into the view
  // (viewMatrix), sets the drawn width to diameter x the scale of scaleMatrix x unitFactor
  // and turns each arc of the drawn chain (three vertices) into one vertex carrying the arc's
  // bulge in its bend value. A spatial bar's arc whose middle vertex is outside the zone
  // stays three straight segments.
  void finishRecompute();
  // Moves the drawn geometry in place: the working points of the drawn chain, the four end
  // points when line mode 2 has a stored segment, and the crossing points. Answers 0.
  Acad::ErrorStatus transformDrawnGeometry(const AcGeMatrix3d& matrix);
  // Prints the two list lines of the open definition: 14 blanks, item key, `typeText` and
  // name; 14 blanks, diameter and length (four decimals each).
  virtual void listBar(const class MoRcBarDefinition* definition, const wchar_t* typeText) const;
  // Draws the cut as its display options say, every piece with `marker`, and records the
  // drawn points with their kinds (drawnPoints, drawnPointKinds): the lying chain, or the
  // segment lines of an edge-on cut and the marks at their ends.
  virtual void draw(DrawTarget& target, Adesk::Int32 marker);

  // ---- a bar row's cut point in the view ----
  // For a cut whose placed bar is a bar row with a straight bar (two shape points) at position
  // 0: where that bar, placed by the row's matrix of position 0, crosses the cut plane between
  // its ends, in the view (z 0), less the bar origin in the view. The zero vector otherwise.
  void cutPointShiftInView(AcGeVector3d& shift) const;
  // The same crossing point in the view (z 0): 1 with the point, 0 when the placed bar is no
  // bar row, its first bar is not straight or does not cross the cut plane between its ends.
  int cutPointInView(AcGePoint3d& point) const;
  // The row cut builds, recomputes and draws one single cut per row position (never in a
  // database) and reads and writes the drawing state of both.
  friend class MoRcBarRowCut;

  // ---- accessors ----
  // The cut's bar definition, re-read from its placed bar when that opens for read (stored
  // without a write check), else the stored id.
  AcDbObjectId barDefinitionId();
  AcDbObjectId barReferenceId() const { return placedBarId_; }
  // Stores the placed bar after the write check.
  void setBarReferenceId(AcDbObjectId placedBarId);
  AcDbObjectId formworkCutId() const { return ownerCutId_; }
  AcDbObjectId cutViewId() const { return viewId_; }
  // Stores the cut view; no write check (the view calls it on the cuts it makes).
  void setCutViewId(AcDbObjectId viewId) { viewId_ = viewId; }
  // The dimensions that label the cut, the list itself (null when there is none).
  const AcDbObjectIdArray* dimensionIds() const { return dimensionIds_.get(); }
  const AcDbObjectIdArray* descriptionIds() const { return descriptionIds_.get(); }
  // The drawn chain itself.
  const MoRcBarVertexArray* vertexArray() const { return viewVertices_.get(); }
  const MoRcBarVertexArray* modelVertexArray() const { return modelVertices_.get(); }
  double barDiameter() const { return diameter_; }
  AcGeMatrix3d scaleTransform() const { return scaleMatrix_; }
  // A copy of the placement in the view (bar coordinates into the view, scaling included).
  AcGeMatrix3d viewTransform() const { return viewMatrix_; }
  AcGeMatrix3d barTransform() const { return barMatrix_; }
  const AcGePlane& cutPlane() const { return cutPlane_; }
  const AcGePlane& depthPlane() const { return depthPlane_; }
  const AcGeVector3d& projectionDirection() const { return projectionDirection_; }
  Adesk::UInt32 classVersion() const { return classVersion_; }
  Adesk::UInt8 shown() const { return shown_; }
  Adesk::UInt8 visible() const { return visible_; }
  const AcGePoint3d& endPoint(int index) const { return endPoints_[index]; }
  const BarEnd& barEnd(int index) const { return barEnds_[index]; }
  // How often the recompute ran on this cut since it was made.
  int recomputeRuns() const { return recomputeRuns_; }
  // The stored pictures its record came with, kept by a cut read from a drawing file that could
  // not be recomputed once the file was read (its definition or placed bar missing, or of a
  // class not loaded): it draws and saves them in place of its own geometry until a recompute
  // succeeds. Empty otherwise.
  const std::vector<std::uint8_t>& keptPictures() const { return keptPictures_; }
  // Whether the cut keeps the record-only values of its binary record aside (see keepRecordOnly):
  // its geometry is unknown until a recompute succeeds, and it gives what a DXF record gives.
  bool keepsRecordOnly() const { return keptRecord_ != nullptr; }

 protected:
  // Recompute (the finish step when it succeeds), then draw with marker 1, vertex dots
  // allowed; a failed recompute draws the geometry held. Answers true.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  // As subWorldDraw, through the viewport.
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;      // the platform's
  Acad::ErrorStatus subClose() override;                        // the platform's
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;  // the platform's
  // A copy through a deep-clone filer, marked cloned (and rigid under explode or insert), with
  // the bar-row dimensions and the descriptions that the command did not select cloned into
  // the same owner. 0 (also when the map holds a clone already), 6 when no object is made, 221
  // for a primary clone into an owner that is no block table (record). The placed bar is not
  // cloned (cloneLinkedObjects).
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // No clone and 0: a block write never carries a bar cut into another drawing.
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // The platform's lines, then listBar under "Spatial Bar", "Binder Bar" or "Slant Bar" by the
  // definition's kind; only the platform's lines when the definition does not open.
  void subList() const override;
  // Appends the end, middle, centre, quadrant, perpendicular and nearest points of the drawn
  // segment picked by `marker` (an edge-on cut: of every walked segment; a ring lying in the
  // view: of the circle through its drawn vertices 0, n/2 and n - 1). Other modes add nothing;
  // the answer is always 0.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // transformCut(transform, false, false): 0, or 2 for a refused scaling.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // 0: the drawing (no recompute) as entities with the cut's properties; none when a bar-row
  // dimension that measures single cuts has the flag 0 for this cut or does not list it.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // The explode's entities take the cut's colour index, layer, linetype, linetype scale and
  // lineweight.
  void takeEntityTraits(DrawTarget& target) const;
  // The placed bar's grip (stretch) points asked along the cut's projection direction, mapped
  // into the view (z 0); no points when the bar does not open. 0.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  // The placed bar's grip at the first index moves by the offset carried back into the model;
  // the cut closes itself meanwhile. Nothing for a cut without an id. 0.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  // The placed bar's stretch points move by the offset carried back into the model, once per
  // bar and stretch however many of its cuts are caught; a cut without an id (the dragged
  // copy) starts a new stretch. Nothing when the selection takes whole formworks. 0.
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The XY box of the drawn chain (an edge-on cut: of its first walked segment or its stored
  // segment), z 0; a cut with nothing drawn gives min above max. Answers 0.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // The platform's intersections of the drawn geometry with `other`: the drawn chain as one
  // polyline; a ring lying in the view as its circle; an edge-on cut each walked segment alone
  // as a straight piece, a point met by two segments once. 20092 without drawn geometry, else
  // the status of the last intersection made.
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;


 private:
  // Tests read and set the cut's members through this one class (tests/support).
  friend class BarCutTestAccess;

  // The recompute and, when it succeeds, the finish step, as the records run them.
  void recomputeForRecord();
  // The recompute at the record a drawing file's read gives; one that cannot finish there
  // finishes once the file is read whole (recomputeAfterRead).
  void recomputeAtRecord();
  // Once a drawing file is read whole (a read-complete notice): the recompute of a cut read from
  // it; when it fails, the cut keeps the pictures its record came with (those that decode) and
  // puts its record-only values aside (keepRecordOnly).
  static void recomputeAfterRead(AcDbObject* object, const std::vector<std::uint8_t>& pictures);
  // Draws the kept pictures into the draw; false when the cut keeps none.
  bool drawKeptPictures(AcGiWorldDraw* draw) const;
  // What only the binary record carries (MoRcBarCutRecordOnly.cpp): the chains and the values the
  // recompute derives. A cut read from a drawing file that cannot be recomputed once the file is
  // read puts them aside (keptRecord): it holds what a DXF record gives, so that everything that
  // reads its geometry (bar-row dimensions, descriptions) gets the same answer whichever form
  // the drawing came from; a binary write of the file writes them back as they were read.
  struct RecordOnlyValues;
  // Swaps the cut's record-only values with `values`.
  void swapRecordOnly(RecordOnlyValues& values);
  // The read's end found the cut not recomputable: `asRead`, what its record carried, is kept
  // for the file's writes, and the cut holds the record-only values of a new cut.
  void keepRecordOnly(std::unique_ptr<RecordOnlyValues> asRead);
  // The record-only values as the cut holds them now (a copy).
  std::unique_ptr<RecordOnlyValues> copyRecordOnly() const;
  // While a drawing file is written, the kept record-only values stand in the cut's place.
  class KeptRecordWritten;
  // The record's fields listed once, run by the filing walkers (MoRcBarCutFiling.cpp). Self is
  // const for the writers.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  // The id lists without their erased entries while a drawing file is written.
  class FileLists;

  // ---- chain clipping at the cut and depth planes, edge-on segment ----
  void clipToPlanes(MoRcBarVertexArray* chain);
  void clipToPlanes3d(MoRcBarVertexArray* chain);
  void findEdgeOnSegment(MoRcBarVertexArray* chain);
  // The three above take a chain (null: viewVertices) and work on it in place. clipToPlanes
  // (a bar in one plane) splits the chain where it crosses the cut and depth planes, sets each
  // vertex's zone flag (its second flag: the element starting there lies between the planes)
  // and lists the cut-plane crossings in crossingPoints; clipToPlanes3d does the same for a
  // spatial bar without listing crossings. Both first turn depthPlane to the cut plane's
  // normal, and it stays so. findEdgeOnSegment looks for the piece of an edge-on bar that
  // line mode 2 draws as one segment: endPointsValid and endPoints 0 and 1 (hooked ends'
  // three vertices passed over).
  // Split the element (arc or segment) starting at vertex `index` where it crosses `plane`:
  // 1 when a vertex was inserted, else 0. With `cutPlaneCrossing` the crossing is listed (a
  // crossing at the element's start moves to the end of the list instead).
  int splitAtPlane(const AcGePlane& plane, int index, MoRcBarVertexArray* chain, bool cutPlaneCrossing);
  int splitSegmentAtPlane(const AcGePlane& plane, int index, MoRcBarVertexArray* chain, bool cutPlaneCrossing);
  int splitArcAtPlane(const AcGePlane& plane, int index, MoRcBarVertexArray* chain, bool cutPlaneCrossing);
  // The search of findEdgeOnSegment over the vertices first .. last of the chain.
  void selectEdgeOnSegment(MoRcBarVertexArray* chain, int last, int first);

  // ---- end hooks, bend arcs and the geometry computation ----
  // Adds the hook of each hooked end (type above 0) of barEnds to `chain` (null: the drawn
  // chain), the start end first: 20092 for a missing or empty chain, else 0.
  Acad::ErrorStatus addEndHooks(MoRcBarVertexArray* chain);
  // One hook at vertex `endIndex` (its neighbour `neighbourIndex`): the end vertex moves
  // inwards, an arc of the end's bend radius and a straight tail of its absolute length are
  // added in the plane the end's direction gives. Nothing when the definition does not open.
  void addEndHook(BarEnd end, int endIndex, int neighbourIndex, MoRcBarVertexArray* chain);
  // The bend arc of corner `corner` of `chain` (its bend radius, working points): 0 with the
  // arc's start, middle and end in `points`; 20092 for no arc (a corner of an arc, a leg of
  // zero length, legs straight on); 3 for a corner below 1. Sets the global tolerance to
  // 1e-10 first.
  static Acad::ErrorStatus bendPoints(const MoRcBarVertexArray& chain, int corner, AcGePoint3d points[3]);
  // The bar plane's part of the recompute: edgeOn, oblique and unitFactor from the chain in
  // definition coordinates, the bar's Z axis and the formwork cut's plane.
  void classifyAgainstCut(const AcGePlane& formworkPlane, const AcGeVector3d& barZ, bool spatial, bool spring);
  // The end flags from the first drawn segment and the drawn chain's end vertices.
  void setEndFlags();

  // ---- drawing and end marks ----
  // The chain of a bar lying in the view, run by run; records the drawn segments.
  void drawLyingBar(DrawTarget& target);
  // Edge-on segments as lines of the drawn width; true when one is longer than that width.
  bool drawWideSegments(DrawTarget& target);
  // Edge-on segments as centre lines, or with wide lines as the bar's two outline lines.
  void drawSegmentLines(DrawTarget& target);
  // Edge-on segments shortened by half the drawn width at each end.
  void drawShortenedSegments(DrawTarget& target);
  // Edge-on segments shortened as above and dashed: dashes 1.5 x, gaps 1 x the drawn width.
  void drawDashedSegments(DrawTarget& target);
  // Dots (filled or hollow circles) or ticks at the segment ends; `codedShape`: the bar has a
  // shape code of 0 or more; `suppressed`: the ends of true thin segments get no dot.
  void drawEndDots(DrawTarget& target, bool filled, bool codedShape, bool suppressed);
  // Half-circle caps (wide lines) or square ends at the segment ends.
  void drawEndCaps(DrawTarget& target);
  // Crosses at the segment ends.
  void drawEndCrosses(DrawTarget& target);
  // The hook at the second end of a stored edge-on segment, pointing along `direction`.
  void drawHook(const AcGePoint3d& point, const AcGeVector3d& direction, DrawTarget& target);
  // The direction of a single point's marks: the view's X axis x drawnWidth / 2; zero when
  // the view does not open.
  AcGeVector3d singlePointDirection() const;
  // A circle of the drawn width at the point (z 0), normal +Z.
  void drawDot(DrawTarget& target, const AcGePoint3d& center);
  // Appends a drawn point with its kind.
  void recordDrawnPoint(const AcGePoint3d& point, Adesk::Int32 kind);

  // ---- links and update ----
 public:
  // The bar's direction in the view (viewMatrix x barMatrix), normalised: case 1 the bar's Z
  // axis seen in the view; case 2, when the bar's plane faces the view, the perpendicular in
  // the view to the definition's start direction (the X axis when the definition does not
  // open). Written to `direction` and answered.
  AcGeVector3d viewDirection(AcGeVector3d& direction, int& directionCase);
  // The bar point nearest to the view point, through the definition's first segment, and the
  // direction there, both in the view with z 0; the definition's status.
  Acad::ErrorStatus closestPointInView(const AcGePoint3d& point, AcGePoint3d& nearest, AcGeVector3d& direction);
  // Whether the cut view is in the list.
  bool viewInList(const AcDbObjectIdArray& viewIds) const;
  // 2 while the cut stretches its bar, 3 while it moves the bar's grips, else 0.
  Adesk::Int32 editMark() const { return editMark_; }

  // ---- what the cut view sets on its cuts ----
  // The point the scaling of the view scales about (the view's origin); write access asserted.
  void setViewOrigin(const AcGePoint3d& origin) {
    assertWriteEnabled();
    scaleCentre_ = origin;
  }
  const AcGePoint3d& viewOrigin() const { return scaleCentre_; }
  // Replace the cut plane or the depth plane; nothing is recomputed.
  void assignCutPlane(const AcGePlane& plane) { cutPlane_ = plane; }
  void assignDepthPlane(const AcGePlane& plane) { depthPlane_ = plane; }
  // A value other than 0 makes a row cut leave its positions' systems alone at its next
  // transform (its view carries them); no write check.
  void setRowTransformSkip(Adesk::Int32 value) { rowWork_ = value; }
  Adesk::Int32 rowTransformSkip() const { return rowWork_; }
  // Set by the view before it erases a cut it no longer shows, and left set.
  void setErasedByView(bool erased) { erasedByView_ = erased; }
  bool erasedByView() const { return erasedByView_; }

 private:
  // Recompute with position -1 against the formwork cut (or none), then the finish step when
  // the recompute succeeded.
  void refresh(MoRcFormworkCut* formworkCut);
  // The formwork cut a notice of two context elements brings as its first (null otherwise); the
  // cut takes it as its owner cut when it has none.
  MoRcFormworkCut* formworkCutOfContext(const AcDbVoidPtrArray* context);
  // Follows the placed bar moved with its whole formwork: the view placement takes the move
  // that brings `placement` onto barMatrix and the planes the inverse, so that the drawing
  // stays; barMatrix becomes `placement`.
  void followRigidly(const AcGeMatrix3d& placement);
  // Tells each description, then each bar-row dimension, opened for write, of this cut's
  // change (with the context given, or none); those that do not open are skipped.
  void tellAttached(AcDbVoidPtrArray* context, bool descriptionsOnly);
  // The list operations' common path: the upgrade, the check and the change.
  Acad::ErrorStatus changeIdList(std::unique_ptr<AcDbObjectIdArray>& list, AcDbObjectId id, bool add);
  Acad::ErrorStatus replaceIdList(std::unique_ptr<AcDbObjectIdArray>& list, const AcDbObjectIdArray* ids);

  // ---- extents, snaps and listing ----

  Adesk::UInt32 classVersion_ = kClassVersion;
  AcDbSoftPointerId definitionId_;
  AcDbSoftPointerId ownerCutId_;
  AcDbSoftPointerId viewId_;
  AcDbSoftPointerId placedBarId_;
  std::unique_ptr<AcDbObjectIdArray> descriptionIds_ = std::make_unique<AcDbObjectIdArray>();
  std::unique_ptr<AcDbObjectIdArray> dimensionIds_ = std::make_unique<AcDbObjectIdArray>();
  AcGeMatrix3d barMatrix_;
  AcGeMatrix3d viewMatrix_;
  AcGeMatrix3d scaleMatrix_;
  AcGeMatrix3d referenceMatrix_;
  AcGePlane cutPlane_;
  AcGePlane depthPlane_;
  AcGeVector3d projectionDirection_;
  std::unique_ptr<MoRcBarVertexArray> viewVertices_ = std::make_unique<MoRcBarVertexArray>();
  std::unique_ptr<MoRcBarVertexArray> modelVertices_ = std::make_unique<MoRcBarVertexArray>();
  BarEnd barEnds_[2];
  double diameter_ = 0.0;
  double drawnWidth_ = 0.0;
  Adesk::Int32 edgeOn_ = 0;
  bool endPointsValid_ = false;
  AcGePoint3d endPoints_[4];
  bool wideLines_ = false;
  Adesk::Int32 lineMode_ = 0;
  Adesk::Int32 endMode_ = 0;
  Adesk::Int32 endOption_ = 0;
  Adesk::Int32 lineOption_ = 0;
  bool computed_ = false;
  bool erasedByView_ = false;
  AcGePoint3dArray crossingPoints_;
  AcGePoint3d scaleCentre_;
  Adesk::UInt8 cloned_ = 0;
  double unitFactor_ = 1.0;
  Adesk::UInt8 shown_ = 1;
  bool endFlags_[2] = {false, false};
  Adesk::Int32 editMark_ = 0;
  Adesk::UInt8 visible_ = 1;
  [[maybe_unused]] Adesk::UInt8 oblique_ = 0;
  Adesk::Int32 rowWork_ = 0;
  Adesk::UInt8 rigidClone_ = 0;
  AcGePoint3dArray drawnPoints_;
  AcArray<Adesk::Int32> drawnPointKinds_;
  int recomputeRuns_ = 0;
  std::vector<std::uint8_t> keptPictures_;
  std::unique_ptr<RecordOnlyValues> keptRecord_;
};
