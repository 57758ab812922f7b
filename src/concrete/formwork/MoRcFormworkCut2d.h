// MoRcFormworkCut2d: the image of a formwork cut inside a cut view. It keeps the cut's id, a
// placement (origin and three axes), a scale vector and the cut view's id; whenever it is
// drawn it copies the cut's outline curves again, carried from the section's axes into its
// own and scaled, and draws, snaps and intersects through those drawn curves. A copy made by
// the platform's copy filing carries the drawn curves and draws them without its cut.
// Registered by the companion MoRcFormwork.arx; cut views make images through
// CreateFormworkCut2ds and PostFormworkCut2ds.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "base/AcArray.h"
#include "common/base/MoRcEntity.h"
#include "common/draw/FQViewportDraw.h"
#include "common/filing/RecordAccess.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class MoRcFormworkCut2d : public MoRcEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoRcFormworkCut2d);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 125;
  static constexpr Adesk::UInt32 kClassVersion = 0;
  static constexpr const ACHAR* kDxfSubclass = L"MoRcFormworkCut2d";
  // The class name of the sender whose erase the image follows.
  static constexpr const ACHAR* kCutViewClassName = L"MoRcCutView";

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCFORMWORKCUT2D", application name "MoRcFormworkCut2d").
  static void rxInit();
  static void rxUninit();
  // The create callback: an image with a null cut and scale 1.0.
  static AcRxObject* createObject();

  // An image of the cut at the world origin and axes, with the scale vector (scale, 0, 0) and
  // no cut view.
  explicit MoRcFormworkCut2d(AcDbObjectId cut = AcDbObjectId::kNull, double scale = 1.0);
  // Deletes the drawn curves, last first.
  ~MoRcFormworkCut2d() override;

  // ---- records (MoRcFormworkCut2dFiling.cpp) ----
  // DWG: the MoRcEntity record, UInt32 23, UInt32 class version, the cut (soft pointer),
  // origin, X, Y, Z axes, scale vector, the cut view (hard pointer); a copy filer adds the
  // point counts and each drawn curve as its class name and its own record. Reading answers
  // the base record's failure, 301 for a class version other than 0, else 0; the drawn state
  // is read only for the curve classes an owner may hold, and reading it stops at any other
  // name or at a curve that does not read.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  // Answers 0.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: the MoRcEntity groups, 100 "MoRcFormworkCut2d", 10 origin, 11-13 axes, 14 scale
  // vector, 330 cut, 340 cut view. Reading: 52 without the subclass marker; other groups are
  // skipped; a handle that does not resolve ends the read.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Does nothing (0).
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;

  // ---- properties: with doSubents the cut gets the same change first ----
  Acad::ErrorStatus setColor(const AcCmEntityColor& color, bool doSubents = true) override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true) override;
  // Proxy graphics: the curves as a draw gives them now (refreshDrawnCurves); those that do not
  // draw for the world give their own.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

  // ---- link protocol ----
  int queryFlag1(int unused) override;  // 0
  int queryFlag2(int unused) override;  // 0
  // Asserts write access, nothing more.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // A cut view's erase or unerase erases or unerases the image; other senders change nothing.
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // The formwork of the cut: null and the open's status when the cut does not open.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;
  // Appends the cut view's id.
  void appendViewIds(AcDbObjectIdArray& ids) override;

  // ---- own virtual operations, in slot order ----
  // With doSubents the cut and its outline curves take the layer first; then the image
  // (hidden layers not allowed). The image's status.
  virtual Acad::ErrorStatus setLayerWithCut(const ACHAR* layerName, bool doSubents);
  virtual Acad::ErrorStatus setLayerWithCut(AcDbObjectId layer, bool doSubents);
  virtual AcDbObjectId cutViewId(AcDbObjectId& out) const;
  // Stores the cut id (no write check).
  virtual AcDbObjectId setCutId(AcDbObjectId cut);
  virtual AcDbObjectId cutId(AcDbObjectId& out) const;
  // The scale vector keeps its direction and gets the length `scale`.
  virtual void setScale(double scale);
  // Stores the four values as given (no write check).
  virtual void setPlacement(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                            const AcGeVector3d& zAxis);
  virtual void getPlacement(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                            AcGeVector3d& zAxis) const;
  // Stores the cut view's id (no write check).
  virtual AcDbObjectId setCutViewId(AcDbObjectId cutView);
  // Makes the image's system the current UCS and turns the view to look along its Z axis at
  // its extents (width and height 1.1 times the extents' maximum corner in that system);
  // without force, nothing more when the view already looks along Z.
  virtual void setViewToCut(bool force);
  // Normalises the axes and makes the image's system the current UCS; the UCS call's status.
  virtual Acad::ErrorStatus setCurrentUcs();

  // ---- outside the virtual table ----
  // Deletes the drawn curves, last first, and empties the list; true.
  bool deleteEntities();
  // The origin's Z becomes 0.
  void clearOriginZ();
  const AcGeVector3d& scaleVector() const { return scaleVector_; }
  int drawnCurveCount() const { return static_cast<int>(drawn_.size()); }
  // The drawn curve at the index (null outside the list); it stays the image's.
  AcDbEntity* drawnCurveAt(int index) const;
  // Per drawn curve, how many grip or stretch points it gave at the last query.
  const std::vector<Adesk::Int32>& pointCounts() const { return pointCounts_; }
  // The drawn curve and its own index that a point index of the last grip or stretch query
  // names; (-1, -1) beyond the points counted.
  std::pair<int, int> curveOfPoint(int pointIndex) const;
  // A copy made by deep clone, not transformed yet.
  bool isJustCloned() const { return justCloned_; }
  // The drawing context of the last viewport drawing: its traits decode the host's markers
  // into (drawn curve index, that curve's own marker).
  const FQViewportDraw& drawContext() const { return drawContext_; }
  // The matrix that carries the cut's section into the image: a point at section coordinates
  // (u, v, w) lands at origin + s (u X + v Y + w Z), s the scale vector's length.
  AcGeMatrix3d sectionToImage(const AcGePoint3d& reference, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                              const AcGeVector3d& zAxis) const;

 protected:
  // ---- drawing (MoRcFormworkCut2dDraw.cpp) ----
  // True only for proxy graphics, so that the host asks for the viewport drawing otherwise.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  // A drag copy (no id, drawn curves held) draws its curves as they are; any other image
  // rebuilds them from its cut and draws them, numbering their markers.
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subClose() override;
  // The platform's listing, then the cut's.
  void subList() const override;
  // The union of the curves as a draw gives them now (refreshDrawnCurves); the origin when it
  // is empty.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // The drawn curves as they are: the family's curves by their own explode, others copied.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;

  // ---- editing (MoRcFormworkCut2dEditing.cpp) ----
  // Moves the placement (axes normalised) and the scale vector (not normalised: a scaling of
  // the image changes its scale); drops the drawn curves. An image in a drawing moved alone
  // (its cut view not selected, not a fresh copy) moves its whole cut view by the same matrix;
  // a fresh copy's first transform only clears its just-cloned flag. 0.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // Tells the cut view (not for a fresh copy), then the platform's erase and its status.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // A copy with the link, placement, scale vector and cut view but no drawn curves, flagged as
  // just cloned; the cut view is copied too unless it is selected. 0; 6 when no copy can be
  // made; 221 for a primary copy into an owner that is no block table (record).
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // No copy: images are not written to other drawings.
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // A drag copy (no object id) moves the grips of its drawn curves, one per index. An image in
  // a drawing moves the first named grip of its cut's outline, the offset divided by the scale
  // and carried into the section's axes (the cut's grip-moved flag set). 0.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // Nothing while the selection holds whole formworks. A drag copy empties the list of
  // stretched images and stretches its drawn curves; an image in a drawing stretches its cut's
  // outline once until that list is emptied (the cut's stretched flag set). An arc whose three
  // stretch points come in a row moves as a whole. 0.
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  // ---- queries through the drawn curves (MoRcFormworkCut2dQueries.cpp) ----
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;

 private:
  // The record's fields in order (MoRcFormworkCut2dFiling.cpp); Self is const for the writers.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;
  // The drawn state a copy record carries after the fields (DWG, copy filing only).
  Acad::ErrorStatus writeDrawnState(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus readDrawnState(AcDbDwgFiler* filer);
  // Deletes the drawn curves and copies the cut's outline curves into the image again; none
  // when the cut does not open or is no formwork cut.
  void buildDrawnCurves() const;
  // The curves as a draw gives them now: an image in a drawing copies them from its cut again
  // (what the cut gives may have changed since the last copy, or the cut be gone); a drag copy
  // (no id) keeps the curves it was filed with.
  void refreshDrawnCurves() const;
  // The drawn curve a host marker of the last drawing stands for, with its own marker.
  const AcDbEntity* curveOfMarker(Adesk::GsMarker marker, Adesk::GsMarker& curveMarker) const;
  // Both kinds of intersection: the plane is null for the unprojected one.
  void intersectThroughCurves(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane* projPlane,
                              AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                              Adesk::GsMarker otherMarker) const;

  AcDbObjectId cutId_;
  AcGePoint3d origin_;
  AcGeVector3d xAxis_ = AcGeVector3d::kXAxis;
  AcGeVector3d yAxis_ = AcGeVector3d::kYAxis;
  AcGeVector3d zAxis_ = AcGeVector3d::kZAxis;
  AcGeVector3d scaleVector_;
  AcDbObjectId cutViewId_;
  Adesk::UInt32 classVersion_ = kClassVersion;

  // Not filed (the drawn curves and point counts travel in copy filing only).
  mutable std::vector<std::unique_ptr<AcDbEntity>> drawn_;
  mutable std::vector<Adesk::Int32> pointCounts_;
  FQViewportDraw drawContext_;
  // Set on a copy made by deep clone; its first transform clears it without moving the view.
  bool justCloned_ = false;
};

// Makes one image per formwork cut for a cut view: each placed at the point of the same index
// with the view's axes and scale, on its cut's layer, not in a database; appended to `images`
// (the caller owns them). A cut that does not open gives no image. 3 when the cut ids and the
// points differ in number (nothing made), else 0.
Acad::ErrorStatus CreateFormworkCut2ds(const AcDbObjectIdArray& cutIds, const AcGePoint3dArray& points,
                                       const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                       const AcGeVector3d& zAxis, double scale, AcDbVoidPtrArray& images);
// The same, each image appended to the current space (and closed); the new ids are appended
// to `imageIds`.
Acad::ErrorStatus PostFormworkCut2ds(const AcDbObjectIdArray& cutIds, const AcGePoint3dArray& points,
                                     const AcGeVector3d& xAxis, const AcGeVector3d& yAxis, const AcGeVector3d& zAxis,
                                     double scale, AcDbObjectIdArray& imageIds);
