// MoRcCutViewMark: the section mark, the line in a plan (or in another cut view's drawing) that
// shows where a cut view cuts the model: a cut line (whole, or two end pieces), view-direction
// arrows and the view's letter at both ends. It keeps the view direction of the section (its
// length is the view's depth), the view it defines (cutViewId) and the view in whose drawing it
// lies (hostViewId). Registered by the companion MoRcCutView.arx. Moving, stretching or dragging
// it by its grips re-cuts the view it defines when it is closed.
#pragma once
#include <string>

#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"
#include "common/filing/RecordAccess.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"

struct CutViewParams;
class DrawTarget;

class MoRcCutViewMark : public EntityProtocolDefaults<MoRcEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcCutViewMark);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 1;
  static constexpr int kProxyFlags = 125;
  static constexpr Adesk::UInt32 kClassVersion = 1;
  static constexpr const ACHAR* kDxfSubclass = L"MoRcCutViewMark";
  // The layer kind of the layer standard the mark's layer is made of.
  static constexpr Adesk::Int16 kLayerKind = 14;
  // The longest of the three texts (linetype name, text, text style name); a longer one, from a
  // record or a caller, is cut to it.
  static constexpr std::size_t kMaxTextLength = 999;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 1, proxy flags
  // 125, DXF name "MORCCUTVIEWMARK", application name "MoRcCutViewMark"), with the application's
  // name-change callback when one is given; rxUninit deletes it.
  static void rxInit(AppNameChangeFuncPtr appNameChange = nullptr);
  static void rxUninit();
  static AcRxObject* createObject();

  // Version 1, null ids, points at the origin, zero vectors, numbers and flags 0 (nothing
  // shown), empty texts, linetype scale 1, no pending transform.
  MoRcCutViewMark();
  // A mark from start to end (z set to 0; a line running leftwards, its direction's angle
  // strictly between a quarter and three quarters of a turn, has its ends swapped so that it
  // runs to the right), on the layer of kind 14 of that name, lying in the drawing of
  // `hostView`; null texts leave theirs empty. The display flags are off; the linetypes are
  // resolved and the texts placed.
  struct Settings {
    AcGePoint3d startPoint;
    AcGePoint3d endPoint;
    double endPieceLength = 0.0;
    double lineWidth = 0.0;
    bool wholeLine = false;
    AcGeVector3d viewDirection;
    const ACHAR* linetypeName = nullptr;
    Adesk::Int32 arrowKind = 0;
    double arrowSize = 0.0;
    const ACHAR* text = nullptr;
    const ACHAR* textStyleName = nullptr;
    double textHeight = 0.0;
    double textWidthFactor = 0.0;
    Adesk::Int32 textOrientation = 0;
    const ACHAR* layerName = nullptr;
    AcDbObjectId hostViewId;
  };
  explicit MoRcCutViewMark(const Settings& settings);
  ~MoRcCutViewMark() override;

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1

  // DWG: MoRcEntity's part; 23 and the class version (a version above 1 asks for a proxy), the
  // ids, flags, points, values and texts; the linetype scale from version 1 on. Written as
  // version 1. After a read from a file the linetype ids are resolved again from the names.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: the subclass marker, then the record's items in order (ReadDxfItemsInOrder), the
  // linetype ids resolved after them.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- property setters: write access asserted (recording undo) before the platform's ----
  Acad::ErrorStatus setColor(const AcCmEntityColor& color, bool doSubents = true) override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true) override;
  // By id: the id kept in linetypeId (the name stays). By name: the name kept in linetypeName
  // and the linetypes resolved again.
  Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true) override;
  // Straight to the platform.
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override;

  // The mark's own virtual operations, in their slot order.
  // Moves the mark by the matrix (MoRcCutViewMarkEditing.cpp): its points and text positions as
  // points, the view, line and text directions as vectors; a mark in a database is then due for
  // a re-cut when `markForRecut`. While skipNextTransform is set, only clears it. Write access
  // asserted; 0.
  virtual Acad::ErrorStatus transformMark(const AcGeMatrix3d& transform, bool markForRecut);
  virtual Acad::ErrorStatus setPropertiesFromChecked(const AcDbEntity* source, bool doSubents = true);
  virtual Acad::ErrorStatus setLayerId(AcDbObjectId layer, bool doSubents = true);
  virtual Acad::ErrorStatus setLayerName(const ACHAR* layerName, bool doSubents = true);
  // The layer the layer standard makes or finds for kind 14 and that name becomes the mark's.
  virtual Acad::ErrorStatus setConcreteLayer(const ACHAR* layerName, bool doSubents = true);
  // ---- drawing (MoRcCutViewMarkDrawing.cpp) ----
  // Nothing while the mark is not shown. Otherwise, with selection markers counted from 1: the
  // arrows (when shown), the texts (when shown), the preview outline of a mark not in a
  // database yet, then the cut line.
  virtual void draw(DrawTarget& target) const;
  // A lightweight polyline of the line width and linetype scale in the linetype of the mark,
  // filled: the whole line, or the two end pieces.
  virtual void drawCutLine(DrawTarget& target) const;
  // The view-direction arrows of the arrow kind at both ends (kinds 0 to 8; any other draws
  // nothing visible), continuous.
  virtual void drawArrows(DrawTarget& target) const;
  // The text at both text positions, in the style of its name, height and width factor.
  virtual void drawTexts(DrawTarget& target) const;
  // The outline of the slab the defined view will cut, continuous and in colour 2: start, start
  // and end moved by the view direction, end.
  virtual void drawPreviewLine(DrawTarget& target) const;

  // ---- data ----
  Adesk::UInt32 classVersion() const { return classVersion_; }
  AcDbObjectId hostViewId() const { return hostViewId_; }
  AcDbObjectId cutViewId() const { return cutViewId_; }
  // The view the mark defines; write access asserted.
  void setCutViewId(AcDbObjectId view);
  void getPoints(AcGePoint3d& start, AcGePoint3d& end) const;
  const AcGePoint3d& startTextPosition() const { return startTextPosition_; }
  const AcGePoint3d& endTextPosition() const { return endTextPosition_; }
  const AcGeVector3d& lineDirection() const { return lineDirection_; }
  const AcGeVector3d& textDirection() const { return textDirection_; }
  const AcGeVector3d& viewDirection() const { return viewDirection_; }
  double lineWidth() const { return lineWidth_; }
  double endPieceLength() const { return endPieceLength_; }
  double arrowSize() const { return arrowSize_; }
  double textHeight() const { return textHeight_; }
  double textWidthFactor() const { return textWidthFactor_; }
  double markLinetypeScale() const { return linetypeScale_; }
  Adesk::Int32 arrowKind() const { return arrowKind_; }
  Adesk::Int32 textOrientation() const { return textOrientation_; }
  bool wholeLine() const { return wholeLine_ != 0; }
  const std::wstring& text() const { return text_; }
  const std::wstring& textStyleName() const { return textStyleName_; }
  const std::wstring& linetypeName() const { return linetypeName_; }
  AcDbObjectId markLinetypeId() const { return linetypeId_; }
  AcDbObjectId continuousLinetypeId() const { return continuousLinetypeId_; }

  // The three display flags, set without a write check; displayFlags answers `shown` and
  // writes the other two where asked.
  void setDisplayFlags(bool shown, bool showArrows, bool showTexts);
  bool displayFlags(bool* showArrows = nullptr, bool* showTexts = nullptr) const;

  // The look of the mark from a parameter block (write access asserted): the display flags,
  // whole line, linetype, layer (by name), line width, end-piece length, arrow size, text
  // orientation, style, height and width factor; the arrow kind from the option block
  // (CutViewOptionParams; kept without one). The text, the points and the view direction stay.
  // The linetypes are resolved again and the texts placed.
  void applyParameters(const CutViewParams& params);

  // The text at both ends (cut to 999 characters), then the directions recomputed; the texts
  // keep their places.
  void setText(const ACHAR* text);
  // Looks "CONTINUOUS" and the linetype name up in the linetype table of the mark's database
  // (the working database when it has none), unless the table's ids are in flux. A name the
  // table lacks leaves its id as it was and answers 137; a table that does not open answers
  // the open's status.
  Acad::ErrorStatus resolveLinetypes();
  // lineDirection and textDirection from the points; with `placeTexts` the text positions too.
  void computeGeometry(bool placeTexts);
  // textDirection: the X axis for orientation 0, the Y axis for 1, the reading direction of the
  // cut line for any other.
  void computeTextDirection();

  // While set, the next transform of the mark only clears it (for the companion application).
  bool skipNextTransform() const { return skipNextTransform_; }
  void setSkipNextTransform(bool skip) { skipNextTransform_ = skip; }
  // Above 0 while a cut view erases the mark.
  Adesk::Int32 eraseByViewCount() const { return eraseByViewCount_; }
  void raiseEraseByViewCount() { ++eraseByViewCount_; }
  void lowerEraseByViewCount() { --eraseByViewCount_; }

  // ---- behaviour: what happened since the last close ----
  // The mark was moved or its depth changed since the last close (never filed).
  bool recutPending() const { return recutPending_; }
  // A move of the mark alone, to be applied to the defined view at close.
  const AcGeMatrix3d& pendingTransform() const { return pendingTransform_; }
  // A change of the view direction made by its grip, to be applied at close.
  const AcGeVector3d& pendingDirectionChange() const { return pendingDirectionChange_; }

  // The grip items, over the full list (MoRcCutViewMarkGrips.cpp).
  enum GripItem {
    kStartTextGrip = 0,   // startTextPosition, with the texts shown
    kStartGrip = 1,       // startPoint
    kStartPieceMiddle = 2,  // middle of the start piece, line in pieces
    kStartPieceEnd = 3,   // end of the start piece, line in pieces
    kMiddleGrip = 4,      // middle of the cut line
    kEndPieceStart = 5,   // start of the end piece, line in pieces
    kEndPieceMiddle = 6,  // middle of the end piece, line in pieces
    kEndGrip = 7,         // endPoint
    kEndTextGrip = 8,     // endTextPosition, with the texts shown
    kDepthGrip = 9,       // middle of the depth line (the cut line moved by the view direction)
    kGripItemCount = 10,
  };
  // The item a grip or stretch index of the present list names; -1 beyond the list.
  int gripItemOfIndex(int index) const;

 protected:
  // ---- drawing and snaps (MoRcCutViewMarkDrawing.cpp) ----
  // Nothing, false: the host asks for the viewport drawing.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
 public:
  // The proxy graphics: the mark as the viewport drawing shows it.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

 protected:
  // Entities of the mark's colour, layer, linetype, linetype scale and lineweight; 0.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // End and middle snaps of the cut line (whole, or its two pieces); nothing for other modes.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // No extents (eInvalidExtents).
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

  // ---- grips and stretch (MoRcCutViewMarkGrips.cpp) ----
  // The present items in item order; the stretch points are the same list.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  // Only the first moved item acts: texts move, the start and end grips lengthen or shorten
  // the line (the outer grips symmetrically), the piece grips change the end-piece length, the
  // middle moves the whole mark (a move to apply to the defined view), the depth grip changes
  // the view direction across the line. A mark in a database is then due for a re-cut when it
  // moved or its depth changed. 0.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // All four line grips stretched move the whole mark; otherwise the first rule whose items are
  // stretched: both start items, both end items, then one item as its grip would. 0.
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  // ---- transform, close, erase and copy (MoRcCutViewMarkEditing.cpp) ----
  // Under MOVE with the mark alone selected, the matrix is kept to move the defined view at
  // close; then transformMark with a re-cut due.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // After the platform's close, unless MORCCOPYALL runs: a mark due for a re-cut hands its
  // defined view the new cut plane and direction, seen through its host view (under
  // GRIP_STRETCH the view takes the mark's direction and re-cuts from the mark); not when
  // MOVE carries the view along with the mark. The re-cut is due no more.
  Acad::ErrorStatus subClose() override;
  // Refused (eInvalidInput) outside a view's own erase while the selection holds neither of
  // the mark's views; after the platform's erase, both views drop or list the mark again
  // (not while CutViewEraseLock is on).
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // A mark selected without its defined view is not copied (0, no clone); otherwise the
  // platform's deep clone.
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;
  // Whether the item is in the present grip list.
  bool gripItemPresent(int item) const;
  // The point of a grip item.
  AcGePoint3d gripItemPoint(int item) const;
  // The end pieces' vector along the line: lineDirection normalised times endPieceLength.
  AcGeVector3d endPieceVector() const;
  // What moving one grip item does (the middle grip's move of the whole mark included).
  void moveGripItem(int item, const AcGeVector3d& offset);

  Adesk::UInt32 classVersion_ = kClassVersion;
  AcDbObjectId hostViewId_;
  AcDbObjectId cutViewId_;
  Adesk::Int32 shown_ = 0;
  AcGePoint3d startPoint_;
  AcGePoint3d endPoint_;
  double lineWidth_ = 0.0;
  AcGeVector3d lineDirection_;
  double endPieceLength_ = 0.0;
  std::wstring linetypeName_;
  AcDbObjectId linetypeId_;
  AcDbObjectId continuousLinetypeId_;  // not filed
  Adesk::Int32 wholeLine_ = 0;
  Adesk::Int32 arrowKind_ = 0;
  double arrowSize_ = 0.0;
  Adesk::Int32 showArrows_ = 0;
  std::wstring text_;
  std::wstring textStyleName_;
  AcGeVector3d textDirection_;
  double textHeight_ = 0.0;
  double textWidthFactor_ = 0.0;
  Adesk::Int32 textOrientation_ = 0;
  Adesk::Int32 showTexts_ = 0;
  AcGePoint3d startTextPosition_;
  AcGePoint3d endTextPosition_;
  AcGeVector3d viewDirection_;
  double linetypeScale_ = 1.0;
  // Not filed: what happened since the last close, for the mark's behaviour.
  bool recutPending_ = false;
  AcGeMatrix3d pendingTransform_;
  AcGeVector3d pendingDirectionChange_;
  bool skipNextTransform_ = false;
  Adesk::Int32 eraseByViewCount_ = 0;
};
