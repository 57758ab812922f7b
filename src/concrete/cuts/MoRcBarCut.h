// MoRcBarCut: the mark that one placed bar leaves in a cut view. It links the bar definition,
// the placed bar, the formwork cut that owns the bar and the cut view, keeps the ids of the
// descriptions and bar-row dimensions attached to it, the placements of the bar and the view,
// the view's planes and direction, the drawn chain derived from the bar and the display
// options. Registered by the companion MoRcCutView.arx; the row and ring cuts derive from it.
#pragma once
#include <memory>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/base/MoRcEntity.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbIdMapping;
class DrawTarget;

class MoRcBarCut : public MoRcEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarCut);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 5;
  static constexpr int kProxyFlags = 125;
  // The record version this class writes; a newer DWG record is kept as a proxy (301).
  static constexpr Adesk::UInt32 kClassVersion = 5;
  // Statuses of the cut's own operations: no further segment, cuts that differ, no geometry.
  static constexpr Acad::ErrorStatus kNotAvailable = static_cast<Acad::ErrorStatus>(20092);
  // The segment walk met a single point.
  static constexpr Acad::ErrorStatus kSinglePoint = static_cast<Acad::ErrorStatus>(20105);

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
  // the recompute first. A version above 5 answers 301.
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
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;  // draws nothing

  // ---- link protocol ----
  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // With the cut open for write, a bar-definition sender (open for read) and a context whose
  // first element is the formwork cut holding the bar: the cut takes that formwork cut as its
  // owner when it has none and takes the diameter from the definition. Other senders do
  // nothing here.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;  // 0
  int getPropertyText(int maskCode, wchar_t** text) override;                           // the platform's answer
  // The owner formwork cut's formwork: the platform's answer.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;
  // Appends the cut view the cut lies in (also when it is null).
  void appendViewIds(AcDbObjectIdArray& ids) override;

  // ---- own virtual operations, in slot order ----
  // 0 when every persistent member equals the other cut's (ids, matrices, planes, direction,
  // both chains by shape, the bar ends, numbers, end points, options, flags, crossing points,
  // scale centre, unit factor), kNotAvailable at the first difference. The class version, the
  // id lists, `visible`, `oblique`, `rowWork`, `rigidClone` and the drawn points are not
  // compared.
  virtual Acad::ErrorStatus isEqualCut(const MoRcBarCut& other) const;
  virtual Acad::ErrorStatus eraseByView(bool erasing);  // 0, nothing changed
  // 0, nothing moved; `viewMoved` false.
  virtual Acad::ErrorStatus transformCut(const AcGeMatrix3d& transform, bool viewOnly, bool moveBar, bool& viewMoved);
  virtual Acad::ErrorStatus cloneLinkedObjects(AcDbIdMapping& idMap) const;  // 0, nothing cloned
  // 0, the placements stay.
  virtual Acad::ErrorStatus placeInView(const AcGePoint3d& viewOrigin, const AcGeVector3d& viewX,
                                        const AcGeVector3d& viewY, double scale, const AcGeMatrix3d& modelSystem);
  virtual void setScaleMatrix(const AcGeMatrix3d& scaling);  // stores it (asserts write)
  // scaleMatrix = a uniform scaling by `factor` about scaleCentre (asserts write).
  virtual void setScale(double factor);
  // viewMatrix = the view's scaling x `transform` (asserts write).
  virtual void setViewTransform(const AcGeMatrix3d& transform);
  // The placements stay.
  virtual void alignToView(const AcGeMatrix3d& modelSystem, const AcGeMatrix3d& viewSystem);
  // Stores the bar's placement (asserts write).
  virtual void setBarTransform(const AcGeMatrix3d& transform);
  virtual bool isSameShape(const MoRcBarCut& other) const;  // false
  // Stores the five display options and nothing else (asserts write).
  virtual void setDisplayOptions(bool wideLines, int lineMode, int endMode, int endOption, int lineOption);
  virtual Acad::ErrorStatus takeDisplayOptionsFromView();  // 0, the options stay
  virtual double inclination() const;                      // 0.0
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
  virtual Acad::ErrorStatus addDescriptionId(AcDbObjectId description);     // 0, the list stays
  virtual Acad::ErrorStatus removeDescriptionId(AcDbObjectId description);  // 0, the list stays
  virtual Acad::ErrorStatus addDimensionId(AcDbObjectId dimension);         // 0, the list stays
  virtual Acad::ErrorStatus removeDimensionId(AcDbObjectId dimension);      // 0, the list stays
  // 20092 (no drawn end); the point stays.
  virtual Acad::ErrorStatus closestEndPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus setShown(bool shown);  // 0, `shown` stays
  virtual int itemNumber() const;                  // 0
  // The four option values and wideLines.
  virtual void getDisplayOptions5(int& lineMode, int& endMode, int& endOption, int& lineOption, bool& wideLines) const;
  virtual void getDisplayOptions(int& lineMode, int& endMode, int& endOption, int& lineOption) const;
  // Store the options as setDisplayOptions; answer 0.
  virtual Acad::ErrorStatus setDisplayOptions5(int lineMode, int endMode, int endOption, int lineOption,
                                               bool wideLines);
  virtual Acad::ErrorStatus setDisplayOptions4(int lineMode, int endMode, int endOption, int lineOption);
  // The derivation of the drawn geometry from the bar: counts its runs (recomputeRuns) and
  // answers 16 (no formwork cut found) with the members as they were.
  virtual Acad::ErrorStatus recompute(int index, AcDbObjectId formworkCut);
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
  virtual void listBar() const;                        // lists nothing
  virtual Acad::ErrorStatus draw(DrawTarget* target);  // 0, draws nothing

  // ---- a bar row's cut point in the view ----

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
  // The dimension list itself (null when there is none).
  const AcDbObjectIdArray* linkedIds() const { return dimensionIds_.get(); }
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

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;    // draws nothing
  void subViewportDraw(AcGiViewportDraw* draw) override;        // draws nothing
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;      // the platform's
  Acad::ErrorStatus subClose() override;                        // the platform's
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;  // the platform's
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;  // the platform's
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = Adesk::kTrue) const override;  // the platform's
  void subList() const override;                                                             // lists nothing
  // eNotApplicable, no points.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;  // eNotApplicable
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;   // eNotApplicable
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;  // 0, no points
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override;      // eNotApplicable
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;  // 0, no points
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                           const AcGeVector3d& offset) override;  // eNotApplicable
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;       // eInvalidExtents
  // eNotApplicable, no points.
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

  // ---- drawing and end marks ----

  // ---- links and update ----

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
  [[maybe_unused]] Adesk::Int32 rowWork_ = 0;
  [[maybe_unused]] Adesk::UInt8 rigidClone_ = 0;
  AcGePoint3dArray drawnPoints_;
  AcArray<Adesk::Int32> drawnPointKinds_;
  int recomputeRuns_ = 0;
};
