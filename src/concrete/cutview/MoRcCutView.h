// MoRcCutView: the section view of one formwork, placed in model space. It keeps the cut plane
// and the depth plane (the slab of the model it shows), the view direction, its system and
// scale in the drawing, and the ids of what belongs to it: its bar cuts, the formwork cuts it
// shows and their images, its section marks, its title text and scale label. Registered by the
// companion MoRcCutView.arx.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "common/base/MoRcEntity.h"
#include "common/filing/RecordAccess.h"
#include "concrete/cutview/BarCutIndex.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbDatabase;
class AcDbExtents;
class AcDbIdMapping;
class AcDbText;
class DrawTarget;
class MoRcBarCut;
class MoRcBarDefinition;
class OpenObjectCache;
class PlacedBarNotice;
class CutViewDocData;
struct CutElementRecord;
class AcGiDrawable;
class MoRcBarReference;
class MoRcFormworkCut;
class MoRcFormworkCut2d;
class MoRcCutViewMark;
class MoRcCutViewScale;
struct CutViewParams;

class MoRcCutView : public MoRcEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoRcCutView);

  // One placement per bar position of a placed bar (a single bar has one position): the
  // matrix from the bar definition into the model for a position that crosses the view, none
  // for one that does not.
  using BarPlacements = std::vector<std::optional<AcGeMatrix3d>>;

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 5;
  static constexpr int kProxyFlags = 125;
  // The newest record version; a view made here files it.
  static constexpr Adesk::UInt32 kRecordVersion = 5;
  static constexpr const ACHAR* kDxfSubclass = L"MoRcCutView";
  // The application name of the element-name xdata.
  static constexpr const ACHAR* kElementXDataApp = L"MORC_CUTVIEW_ELEM";
  // The longest view name, in characters.
  static constexpr std::size_t kMaxNameLength = 1000;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 5, proxy
  // flags 125, DXF name "MORCCUTVIEW", application name "MoRcCutView"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Record version 5, null ids, empty lists, scale 1, anchor 0, no limits, name, title parts
  // or layer key, display options and draw filter from the bar drawing settings, planes never
  // set (a zero view direction: the view crosses nothing); put on the limits layer of the
  // working database (made when missing; without a working database the layer stays unset).
  MoRcCutView();
  // The view of a formwork made from `formworkCut`, with the creation's section cut, a copy of
  // `name` when given, the anchor index and the scale; the rest as the default view.
  MoRcCutView(AcDbObjectId formwork, AcDbObjectId formworkCut, AcDbObjectId sectionCut, const wchar_t* name,
              Adesk::Int32 anchorIndex, double scale);
  // Every filed member of the source (the record's fields through its field list), the draw
  // filter, the anchor index, the limits, the pending images and the moved descriptions; the
  // section and template cuts null, the transient state cleared.
  explicit MoRcCutView(const MoRcCutView& source);
  ~MoRcCutView() override;

 private:
  // The empty view a file reader or a clone fills: as the default view, but on no layer, so
  // that reading a drawing never adds a layer to the working database (which may be another
  // drawing, or the one being read, whose handles are not all known yet).
  struct Unfilled {};
  explicit MoRcCutView(Unfilled);

 public:

  // ---- records (MoRcCutViewFiling.cpp) ----
  // DWG, after the MoRcEntity part: UInt32 23, UInt32 version, then as the version files them
  // the display options (1), name and label byte (2), title parts (3), draw filter (4) and
  // layer key (5); the four limit corners (zeros without limits), formwork and title ids,
  // scale label id (1), formwork cut and mark ids, both planes as point and normal, the
  // direction, the bar-cut, formwork-cut, image and mark lists, the image offsets, the view
  // system, scale and anchor offset. A view is written back in the version it was read in.
  // Reading: 301 for a version above 5 (nothing read); version 0 takes the display options
  // and the draw filter from the settings; the first failed read ends the record with the
  // filer's status, the field keeping its value. The bar-cut list keeps only bar cuts, the
  // formwork-cut list formwork cuts listed once (an id that does not open, or opens as a
  // proxy, stays); the view's matrix is aligned to its formwork cut afterwards.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: 100 "MoRcCutView", 70 23, 70 version (always 5 written), 280-284 display options,
  // 1 name, 285 label byte, 1 and 1 title parts, 10-13 limit corners, 330 formwork, 331 title
  // and scale label, 332 formwork cut, 334 mark, 10/11 and 12/13 the planes, 14 direction, the
  // four lists (90 and a 330 each), 72 and a 10 per image offset, 15 origin, 16-18 axes,
  // 40 scale, 19 anchor offset. Neither the draw filter nor the layer key is filed; the lists
  // are read as they stand.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- the view's own operations, in slot order ----
  // Places the view's contents (MoRcCutViewPlanes.cpp): the view's axes are the world's (X and
  // Z reversed when mirrored) turned by the plan rotation of its first formwork cut that
  // opens; the anchor point of the formwork cuts' common extents, seen in those axes, gives
  // the anchor offset (kept as it was when no formwork cut opens); axes and offset are turned
  // by `angle` about the world Z axis and the view's system set at `insertion`. Answers the
  // stored anchor offset. Write access asserted.
  virtual AcGeVector3d computePlacement(const AcGePoint3d& insertion, double angle, bool mirrored);
  // Stores the cut plane and the direction (the depth plane derived) and brings the bar cuts
  // in line: the formwork's formwork cuts (the temporary one passed over) between the planes
  // join the formwork-cut list; their crossing placed bars without a cut get one, the cuts of
  // bars that no longer cross are erased by the view. The image offsets are rebuilt (the
  // farthest-reaching formwork cut first unless `keepOrder`). 20101 for a normal not along the
  // direction, the formwork's open status, 20102 for a view that shows nothing (message 5401),
  // 20103 when the user declines a view of bar cuts without formwork cuts (message 5400); no
  // message while "MORCREGENTNP" runs.
  virtual Acad::ErrorStatus setCutPlane(const AcGePlane& cutPlane, const AcGeVector3d& viewDirection, bool keepOrder);
  // Stores the planes as setCutPlane does and rebuilds every bar cut: both lists emptied, the
  // formwork cuts between the planes (the temporary one too) listed again, the images of
  // those that entered the view built, every old cut erased (its erased-by-view mark left
  // set), a new cut made and placed for every crossing placed bar.
  virtual Acad::ErrorStatus setCutPlaneFull(const AcGePlane& cutPlane, const AcGeVector3d& viewDirection);
  // Stores the origin and the axes (write access asserted).
  virtual void setViewSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                             const AcGeVector3d& zAxis);
  virtual void getViewSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                             AcGeVector3d& zAxis) const;
  // Recomputes the view's matrix: the view's system (origin and axes) onto the system of
  // `formworkCut`, or, when none is given, of the view's formwork cut opened for read (its
  // open status answered when that fails).
  virtual Acad::ErrorStatus alignToFormworkCut(MoRcFormworkCut* formworkCut = nullptr);
  // Empties the bar-cut list; a view open for read is upgraded for the call.
  virtual void clearBarCutIds();
  // Appends a bar-cut id (a null id is ignored; no duplicate test), a view open for read
  // upgraded for the call.
  virtual void addBarCutId(AcDbObjectId barCutId);
  // Whether a placed bar (or a definition) placed by the inverse of `toDefinition` meets the
  // band of the planes: the planes and the direction are copied and mapped by the matrix and
  // the definition's own band test answers (0 when it does not open, and for a view whose
  // planes were never set). `parallel` tells whether the definition's shape plane is parallel
  // to the mapped cut plane.
  virtual int crossesPlanes(const AcGeMatrix3d& toDefinition, const AcDbObject* barOrDefinition,
                            bool& parallel) const;
  // The same with a copy of the matrix.
  virtual int crossesPlanesCopy(AcGeMatrix3d toDefinition, const AcDbObject* barOrDefinition, bool& parallel) const;
  // Drops the null ids of the image list (write access asserted) and copies it into `out`.
  virtual void formworkCutImageIds(AcDbObjectIdArray& out);
  // The four display options given; the draw filter and showVertices from the settings.
  virtual void setDisplayOptions4(Adesk::Int32 option1, Adesk::Int32 option2, Adesk::Int32 option3,
                                  Adesk::Int32 option4);
  // All six from the bar drawing settings (their defaults when the settings module is
  // missing): the draw filter when the filter setting is not 1, showVertices when the hide
  // setting is 0, option1..4 from the fourth, first, second and third option settings.
  virtual void displayOptionsFromSettings();
  // The five display options handed to every bar cut; answers option4.
  virtual Adesk::Int32 getDisplayOptions(bool& showVertices, Adesk::Int32& option1, Adesk::Int32& option2,
                                         Adesk::Int32& option3, Adesk::Int32& option4) const;
  // Shows or hides every bar cut of the view that opens for write (MoRcCutViewContents.cpp).
  virtual void setBarCutsShown(bool shown);

  // ---- transform and the matrices between model and view (CutViewTransform.cpp) ----
  // Moves the view (write access asserted): CutViewLimitsTransformed cleared; the origin
  // (unless `keepOrigin`), axes and scale, the limits (CutViewLimitsTransformed set for a view
  // in a drawing); unless the copy's first transform is to skip it (the flag cleared), the
  // content of a view in a drawing (moveContent). The selection is the view alone when
  // `selectedAlone` (a grip move), else the command's. The cuts' descriptions and bar-row
  // dimensions are told with the matrix (MovedNotice) when the view moves (the selection does
  // not hold it, or holds cut views only; never under COPY, MIRROR, ARRAY or MORCCOPYALL,
  // always under MOVE); otherwise only the row dimensions that measure a selected cut. The
  // anchor offset follows when the view has cuts. 0.
  virtual Acad::ErrorStatus transformView(const AcGeMatrix3d& transform, bool selectedAlone, bool keepOrigin);
  // Both planes follow the matrix; the direction stays.
  virtual void transformPlanes(const AcGeMatrix3d& transform);
  // The matrix from a formwork cut's system into the view: through the first image that opens
  // (its formwork cut aligned onto the image's placement, then scaled by the view's scale about
  // it; with `projectOrigin` the cut's origin projected onto the cut plane first), else from
  // the given formwork cut onto the view's system, unscaled. False when the cut does not open.
  virtual bool modelToViewTransform(AcDbObjectId formworkCut, AcGeMatrix3d& transform, bool projectOrigin) const;
  // The matrix that places the bar cuts: the first listed formwork cut's system (the view's
  // formwork cut when none opens) onto the origin plus the anchor offset with the view's X and
  // Y axes and the world Z axis, scaled by the view's scale about the origin. 0, or the open
  // status (16 without a formwork cut).
  Acad::ErrorStatus placementTransform(AcGeMatrix3d& transform) const;
  // The origin's z set to 0; with `imagesToo`, every image's origin too.
  void flattenImages(bool imagesToo);
  // Every id the view keeps replaced by its clone where the map holds one (write access
  // asserted).
  void translateIds(const AcDbIdMapping& idMap);
  // The view's id given to each bar cut and each image that opens for write.
  void registerWithBarCuts();
  void registerWithImages();
  // The labels and marks of a copy as they stood before the host translated its ids after a
  // deep clone; `keepCopiedParts` then lets go of those the translation left unchanged: they were
  // not copied with the view and remain its source's, which the copy must neither erase nor
  // rename.
  struct PartsBeforeTranslation {
    AcDbObjectId title, scale, mark;
    AcDbObjectIdArray marks;
  };
  PartsBeforeTranslation partsBeforeTranslation() const;
  void keepCopiedParts(const PartsBeforeTranslation& before);
  // The extents of the formwork cuts that open, in the first one's system, then turned about
  // the world Z axis by the first cut's plan angle when its Z axis is vertical. 30 when none
  // gives extents.
  virtual Acad::ErrorStatus formworkCutsExtents(AcDbExtents& extents) const;

  // ---- formwork cuts and bar cuts of the view (MoRcCutViewPlanes.cpp) ----
  // The plane of a formwork cut (its origin with its X and Y axes) into `plane` when given;
  // true when it is parallel to the cut plane (tolerance 1e-5).
  bool formworkCutPlane(const MoRcFormworkCut& formworkCut, AcGePlane* plane) const;
  // The same for an id opened for read; the open's status (`parallel` false then).
  Acad::ErrorStatus formworkCutPlaneById(AcDbObjectId formworkCut, AcGePlane* plane, bool& parallel) const;
  // Whether a formwork cut belongs to the view: parallel to the cut plane and lying in the cut
  // plane, in the depth plane or strictly between them. False for one that does not open.
  bool crossesFormworkCut(const MoRcFormworkCut& formworkCut) const;
  bool crossesFormworkCutById(AcDbObjectId formworkCut) const;
  // Which positions of a placed bar (a bar row's bars, or the one bar) cross the view: one
  // entry per position, in position order; `row` for a bar row, `parallel` as the last
  // position's test left it, `crossing` when any position crosses. The open status of the bar
  // or its definition (nothing crossing then).
  Acad::ErrorStatus crossesBar(AcDbObjectId placedBar, BarPlacements& placements, bool& row, bool& parallel,
                               bool& crossing) const;
  // Moves the formwork cut reaching farthest from its own origin (the maximum corner of its
  // extents in its own system, z dropped) to the front of the formwork-cut list; on a tie the
  // earlier stays. Nothing when no formwork cut opens.
  void choosePrimaryFormworkCut();
  // Appends the offset of the formwork cut's origin from the first listed formwork cut's
  // origin, in that first cut's system, z 0; the open status of the first cut (or of the id).
  Acad::ErrorStatus addFormworkCutOffset(AcDbObjectId formworkCut);
  Acad::ErrorStatus addFormworkCutOffset(const MoRcFormworkCut& formworkCut);

  // ---- making and placing bar cuts (CutViewBarCuts.cpp, MoRcCutViewContents.cpp) ----
  // Makes the cut of a placed bar that crosses the view: a row cut for a bar row (its
  // positions as `placements` holds them), a ring cut for a ring definition, else a plain
  // cut, with the view's planes, the bar's layer and properties, visibility by its
  // definition (and by `openDefinition` when given), the view's display options (not while
  // "MORCMAKECUTVIEW" runs) and the view's id; appended to model space, listed by the view and
  // by the bar. The bar is opened for write; one on a locked layer through its layer unlocked
  // for the time, one its caller holds open through a notify open and an upgrade. Unless
  // `formworkCutRecorded` was set, it is set and a formwork cut parallel to the cut plane
  // joins the formwork-cut list. `lying` is not used. The open or append status on failure.
  Acad::ErrorStatus makeBarCut(AcDbObjectId placedBar, const MoRcBarDefinition* openDefinition,
                               AcDbObjectId formworkCut, BarPlacements placements, bool row, bool lying,
                               bool& formworkCutRecorded, AcDbObjectId* newCut);
  // Gives every bar cut that opens for write the view's display options and origin, places it
  // in the view (scale, origin plus anchor offset, the view's X and Y axes, the world Z axis)
  // from the system of the first listed formwork cut (the view's own formwork cut when none is
  // listed) and tells its descriptions. That formwork cut's open status when it does not open.
  Acad::ErrorStatus placeBarCuts();
  // Builds, into the pending images, an image of each listed formwork cut whose index is in
  // `indices` (every one without a list), at its image offset with the view's axes and scale.
  void buildFormworkCutImages(const std::vector<int>* indices = nullptr);
  // Makes the view's section mark from the parameters of the view being created
  // (CurrentCutViewParams): its mark fields, host view and display flags, through makeMark.
  // eNullObjectPointer while no view is being created.
  virtual Acad::ErrorStatus createMark();
  // Makes the view's section mark: the view's name becomes the mark's text, the mark is made
  // from the settings with the three display flags and appended to model space (the working
  // database's), it becomes the view's mark, its host view lists it (this view's own list when
  // it lies in this view) and it records this view. When the append fails the mark is
  // deleted, the view's mark and every mark list stay, and the append's status is answered.
  // createMark passes it the parameters of the view being created.
  Acad::ErrorStatus makeMark(const MoRcCutViewMark::Settings& settings, bool shown, bool showArrows,
                             bool showTexts);
  // The images built and not yet in the database; the view deletes those left when it goes.
  const std::vector<AcDbEntity*>& pendingImages() const { return pendingImages_; }
  // Hands the pending images over to the caller (the list emptied).
  std::vector<AcDbEntity*> takePendingImages();

  // ---- creation parameters and labels (MoRcCutViewLabels.cpp) ----
  // Applies a parameter block (nothing while CutViewOptionParams is null, whose label switches
  // are obeyed; write access asserted): a changed scale scales the formwork-cut images about
  // the view's origin, then scale and label byte; the title, scale label and element-name
  // label made, updated or erased (the other two only with the title), each 1.5 of the
  // previous label's height below it from the top left of the view's extents, on the label
  // layer of the key (kind 17, else 11, else the current layer); the element-name xdata; the
  // name; the mark's look; the display options, draw filter and showVertices. Unless
  // `keepCuts`, the bar cuts are placed again (a failure there is not reported).
  virtual void applyParameters(const CutViewParams* params, bool keepCuts);
  // Fills a block from the view and its labels (nothing for null); read access asserted.
  virtual void fillParameters(CutViewParams* params) const;

  // ---- placing a new view (CutViewJig.cpp) ----
  // The anchor index the placement takes (an index outside 0 to 8 anchors at the top left);
  // write access asserted.
  void setAnchorIndex(Adesk::Int32 index) {
    assertWriteEnabled();
    anchorIndex_ = index;
  }

  // ---- link protocol ----
  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // The view's reactions (CutViewChangePropagation.cpp); nothing while "MORCCOPYALL" runs,
  // while ids are in flux, for a null sender or while the view updates its own cuts. A placed
  // bar's notice (its definition as sender, a PlacedBarNotice): ids of the cut list that are not
  // valid or were erased dropped; the listed cut of that bar refreshed with the bar open for
  // read (the box "Can't open barReference (READ)" when it does not open, but for too many
  // readers); no new cut after a dropped id, a cut busy elsewhere or one under a grip edit or
  // stretch (edit mark 2 or 3); otherwise, when the bar crosses the planes, a cut made, given
  // the display options (a row cut's exploded ones for this view) and placed. A formwork cut:
  // the images marked modified; the view's own formwork cut moved (change flag 1) or
  // transformed (8) takes the planes and direction along. A section mark (its skip flag clear,
  // the new plane and direction as the first two entries): the planes set, the cuts of bars
  // that left erased by the view, the others refreshed, the entering bars cut, every cut given
  // the display options (under a "GRIP..." command its own first one kept), placed, and its
  // descriptions and bar-row dimensions told. The notice observer, when one is set, hears every
  // notice first.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // A bar cut's erase drops its id from the list, its unerase lists it again (once); the same
  // for a formwork-cut image and the image list. The observer hears it first too.
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // The formwork the view shows.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;
  // Appends the view's own id.
  void appendViewIds(AcDbObjectIdArray& ids) override;

  // ---- change propagation (CutViewChangePropagation.cpp) ----
  // Applies the batch's recorded changes (records of "MORCCOPYALL" dropped first; nothing more
  // when none is left), every open through the batch's cache: each listed cut linked to its
  // placed bar and refreshed with the bar's record (an ElementChangeNotice; only the cuts that
  // may cut a recorded bar, see cutsToWalk), cuts made and
  // placed for recorded bars of the view's formwork that cross, the formwork cuts cleaned, and
  // the cuts of erased bars erased and recorded in the batch's erasures. Write access asserted.
  virtual void applyChanges(CutViewDocData& batch);
  // Re-cuts the view from its section mark (the given one, else the view's mark opened for
  // write): the plane through the mark's start point across its line, both carried from the
  // drawing of the mark's host view into the model, handed to the view's own reaction to a
  // moved mark. A view without a mark: the plane moved through its formwork cut's origin, set
  // (setCutPlane) and the formwork cut's notice given. Nothing for a null view.
  static void recutFromMark(MoRcCutView* view, MoRcCutViewMark* mark);

  // What watches the views' link protocol from outside (a test's probe): told of each notice
  // before the view reacts to it. None is set in production, so the views keep no log.
  class NoticeObserver {
   public:
    virtual ~NoticeObserver() = default;
    virtual void modified(const MoRcCutView& view, AcDbObject* sender, AcDbVoidPtrArray* context) = 0;
    virtual void erased(const MoRcCutView& view, AcDbObject* sender, bool erasing) = 0;
  };
  // Sets the observer of every view (null for none) and answers the one set before.
  static NoticeObserver* setNoticeObserver(NoticeObserver* observer);

  // ---- the platform's entity protocol: nothing audited ----
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;

  // ---- drawing, limits, snaps, grips and erase (CutViewDrawing.cpp, CutViewSnapsAndGrips.cpp,
  // CutViewErase.cpp) ----
  // Draws into the proxy graphics what a world draw shows.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;
  // What the view draws: its limits recomputed under REGEN, MORCNEWELEMENT, MORCFORMWORK and
  // MORCMAKECUTVIEW (not while dragging, and under the first three not for a view without cuts
  // whose limits a transform has just moved); without limits they are computed (not while
  // dragging) and the pending images drawn, else the closed frame (five points, marker 0). The
  // view's mark shows the view's name; a view in a drawing brings its element-name label's text
  // up to date. The first failing step of the label (xdata, formwork, label open or upgrade)
  // ends the draw with its status.
  Acad::ErrorStatus drawView(DrawTarget& target);
  // The limits from the view's extents (subGetGeomExtents), a tenth of the larger extent
  // around them, z 0, counter-clockwise from the lower left. A view the host opened for read
  // (a draw) is changed without a write check.
  void resetLimits();
  // resetLimits; a view whose four corners coincide is erased (the erase status, else 0).
  Acad::ErrorStatus refreshLimitsOrErase();

  // ---- element-name xdata (MoRcCutViewNaming.cpp) ----
  // 126 when the view has no "MORC_CUTVIEW_ELEM" xdata; else 0, `name` (when given) holding
  // the first element name cut to `length` - 1 characters (empty without one) and `labelId`
  // the object of the first label handle in the view's database (the working database while
  // the view is not in one), null without one or for a handle that names nothing.
  Acad::ErrorStatus readElementXData(wchar_t* name, std::size_t length, AcDbObjectId* labelId) const;
  // Sets the xdata: the application name, then (with a name) the name and the label's handle.
  // Write access asserted; the caller registers the application first.
  Acad::ErrorStatus writeElementXData(const wchar_t* elementName, AcDbObjectId labelId);
  // The element-name label's text into `buffer` of `length` characters: the name cut to fit,
  // and, when it leaves at least 20 characters free, a blank and the formwork's value written as
  // a length. Answers the open status of the formwork (its value 0 when it does not open).
  Acad::ErrorStatus elementLabelText(const wchar_t* elementName, wchar_t* buffer, std::size_t length) const;
  // The name for a new view: the heaviest name of the views in the working database's model
  // space (an earlier name kept on a tie, "0" without one) with its last character raised by
  // one code.
  static std::wstring nextViewName();
  // Replaces the second title part by the form the label byte selects: 0 empty, 1 N " - " N,
  // 2 N "-" N, 3 N alone.
  void makeTitleText(const wchar_t* name);

  // ---- plain accessors ----
  AcGePlane cutPlane() const;
  AcGePlane depthPlane() const;
  AcGeVector3d viewDirection() const { return viewDirection_; }
  double scale() const { return scale_; }
  // The scale the view's contents are drawn at; write access asserted; a value that is not
  // finite is refused (eInvalidInput).
  Acad::ErrorStatus setScale(double scale);
  // Stores the cut plane and the view direction (whose length is the view's depth) and derives
  // the depth plane from them; write access asserted. No bar cut is touched. Planes that are not
  // finite are not stored: the view keeps those it had.
  void storeCutPlane(const AcGePlane& cutPlane, const AcGeVector3d& viewDirection);
  // The depth plane through the cut plane's point moved by the direction, normal to it.
  void updateDepthPlane();
  // The view's name, null without one.
  const wchar_t* name() const { return name_ ? name_->c_str() : nullptr; }
  // Takes the new name (cut to kMaxNameLength characters); null removes it.
  void setName(const wchar_t* name);
  bool hasScaleText() const { return !scaleTextId_.isNull(); }
  bool hasTitleText() const { return !titleTextId_.isNull(); }
  AcDbObjectId scaleTextId() const { return scaleTextId_; }
  AcDbObjectId titleTextId() const { return titleTextId_; }
  AcDbObjectId markId() const { return markId_; }
  AcDbObjectId formworkCutId() const { return formworkCutId_; }
  AcDbObjectId sectionCutId() const { return sectionCutId_; }
  AcDbObjectId templateCutId() const { return templateCutId_; }
  void setTemplateCutId(AcDbObjectId id) { templateCutId_ = id; }
  Adesk::Int32 labelFlag() const { return labelFlag_; }
  // 0 to 3; another value is refused (eInvalidInput).
  Acad::ErrorStatus setLabelFlag(Adesk::Int32 flag);
  void setLayerKey(const wchar_t* key);
  const wchar_t* layerKey() const { return layerKey_ ? layerKey_->c_str() : nullptr; }
  const wchar_t* titlePrefix() const { return titlePrefix_ ? titlePrefix_->c_str() : nullptr; }
  const wchar_t* titleText() const { return titleText_ ? titleText_->c_str() : nullptr; }
  Adesk::UInt32 recordVersion() const { return recordVersion_; }
  Adesk::Int32 anchorIndex() const { return anchorIndex_; }
  AcGeVector3d anchorOffset() const { return anchorOffset_; }
  const AcGeMatrix3d& viewMatrix() const { return viewMatrix_; }
  // Copies of the lists; the bar-cut list asserts read access.
  void barCutIds(AcDbObjectIdArray& out) const;
  void formworkCutIds(AcDbObjectIdArray& out) const;
  void markIds(AcDbObjectIdArray& out) const;
  // The image list as it stands, null ids included (read access asserted).
  void imageIds(AcDbObjectIdArray& out) const;
  const std::vector<AcGeVector3d>& imageOffsets() const { return imageOffsets_; }
  // Keeps in the image list only the ids that open as formwork-cut images.
  void purgeImageIds();
  // The four corners of the limit frame, none without limits.
  std::optional<std::array<AcGePoint3d, 4>> limits() const;
  // While it is on, the view's bar cuts whose own suppress flag is set are not drawn.
  bool drawFilterFlag() const { return drawFilterFlag_ != 0; }
  // The layer "CUTVIEWLIMITS" of the working database, made when missing (red, not plotted,
  // on, thawed, unlocked); the layer table's open status when it does not open for write.
  static Acad::ErrorStatus limitsLayerId(AcDbObjectId& layer);
  // The formwork cut the view is processing at this moment (open, the caller's), else null.
  // Transient: never filed, not copied.
  MoRcFormworkCut* currentFormworkCut() const { return currentFormworkCut_; }
  void setCurrentFormworkCut(MoRcFormworkCut* formworkCut) { currentFormworkCut_ = formworkCut; }

  // Data setters of the view's creation and tests (write access asserted).
  void setFormworkId(AcDbObjectId formwork);
  void setFormworkCutId(AcDbObjectId formworkCut);
  void setTitleTextId(AcDbObjectId id);
  void setScaleTextId(AcDbObjectId id);
  void setMarkId(AcDbObjectId id);
  void setTitleParts(const wchar_t* prefix, const wchar_t* text);
  void setDrawFilterFlag(bool on);
  void setLimits(const std::array<AcGePoint3d, 4>& corners);
  void setFormworkCutIds(const AcDbObjectIdArray& ids);
  void setImageIds(const AcDbObjectIdArray& ids);
  void setMarkIds(const AcDbObjectIdArray& ids);
  void setImageOffsets(const std::vector<AcGeVector3d>& offsets);
  void setAnchorOffset(const AcGeVector3d& offset);

  // ---- what a section mark asks of its views: the mark asserts write access on the view it
  // opened first, so these do not ----
  void removeMarkId(AcDbObjectId id) { markIds_->remove(id); }
  void addMarkId(AcDbObjectId id) { markIds_->append(id); }
  void clearMarkId() { markId_ = AcDbObjectId::kNull; }
  void setViewDirection(const AcGeVector3d& direction) { viewDirection_ = direction; }

 protected:
  Acad::ErrorStatus subClose() override;
  void subList() const override;
  // ---- drawing, snaps, grips and erase ----
  // World draw: the view's drawing (vertex dots not suppressed); no viewport pass.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  // On the limit frame's edge the marker names (a negative one the first; one past the last
  // corner none; the last edge ends at corner 0), z 0: the end nearer the pick (the first on a
  // tie), the middle, the nearest point. Nothing for other modes or without limits; always 0.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // One grip at the frame's centre (none without limits); moving it moves the whole view
  // (transformView, the view selected alone).
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // No stretch points; both answer 0.
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The platform's erase, then (unless CutViewEraseLock is on) with every layer unlocked for
  // the time: the title, scale and element-name labels erased with the view when it has a
  // title (not under MORCDRAWINGEXPLODE, never unerased here); its cuts and images told, erased
  // ones too; its listed marks erased or unerased, erased ones too, and its own mark while it
  // is live, each by its view; the formwork told; its section cut erased or unerased while it
  // is live. The platform's status.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  // ---- transform, copy, clone and explode (CutViewTransform.cpp, CutViewCloning.cpp,
  // CutViewDrawing.cpp) ----
  // With transformFlag set, the planes and the direction first follow the matrix (the flag
  // cleared); then transformView with the matrix's Z translation dropped.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // A copy through a deep-clone filer whose first transform moves only itself; with it the
  // bar cuts (not under MORCCOPYALL, where the copy keeps the source's cut ids) and the images
  // are cloned into the same owner, as the view is; the formwork lists the copy unless it is
  // selected or MORCCOPYALL runs. 0 (also when the map holds a clone of the view already), 6
  // when no object is made, 221 for a primary clone into an owner that is no block table
  // (record).
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // No clone and 0: WBLOCK and INSERT never carry a view.
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // The limit frame as one polygon with the view's colour, layer, linetype, its scale and
  // lineweight; nothing without limits. 0.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // No intersections: 0 with no points.
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

 private:
  // The record's fields, listed once (MoRcCutViewFiling.cpp).
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;
  // What a record of the version read lacks, given its default before the fields are read:
  // version 0 the display options from the settings (in DWG the draw filter too), below 2 no
  // name and label byte 0, below 3 no title parts, in DWG below 4 no filter and below 5 no
  // layer key. The name is read afresh.
  void applyVersionDefaults(bool dwg);
  Acad::ErrorStatus takeVersionDefaults(AcDbDwgFiler* filer);
  Acad::ErrorStatus takeVersionDefaultsDxf(AcDbDxfFiler* filer);
  Acad::ErrorStatus writeNothing(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus writeNothingDxf(AcDbDxfFiler* filer) const;
  // A corner of the limits read: the view has limits.
  void markLimitsRead();
  // The bar-cut list keeps bar cuts, the formwork-cut list formwork cuts listed once.
  void filterListsRead();
  // Once a drawing file is read whole, whichever form: the lists filtered with every record read.
  static void filterListsAfterRead(AcDbObject* object, const std::vector<std::uint8_t>& pictures);
  // The bar-cut index rebuilt from the list (bars not known yet).
  void indexBarCuts();
  // Asserts write, upgrading a view open for read for the time of `change`.
  template <class Change>
  void withWriteAccess(Change change);

  // The first listed cut of that bar that opens (the candidates of cutsByBar_ only), or null.
  AcDbObjectId listedCutOfBar(const MoRcBarReference& bar);
  // Appends a bar cut to the list, with the bar it cuts when known (else null); asserts write.
  void listBarCut(AcDbObjectId barCut, AcDbObjectId bar);
  // Removes the view's cuts of a placed bar that no longer crosses the view (`found` the
  // first of them), erasing each by the view.
  void dropCutsOfBar(AcDbObjectId placedBar, AcDbObjectId found);
  // The first listed cut of the placed bar (opened for read), or null.
  AcDbObjectId firstCutOfBar(AcDbObjectId placedBar);
  // placeBarCuts, telling the cuts' descriptions or not.
  Acad::ErrorStatus placeCuts(bool tellDescriptions);
  // What a transform carries along (CutViewTransform.cpp): the descriptions of the cuts (each
  // once, not the selected ones), the cuts (under MOVE all, else the unselected ones), the
  // images, labels and listed marks that are not selected.
  void moveContent(const AcGeMatrix3d& transform, const AcDbObjectIdArray& selection);

  // Change propagation (CutViewChangePropagation.cpp).
  // Where the view places its cuts: the view's side and its coordinate source's system.
  struct Placement {
    double scale = 1.0;
    AcGePoint3d viewOrigin;
    AcGePoint3d contentsOrigin;
    AcGeVector3d viewX = AcGeVector3d::kXAxis;
    AcGeVector3d viewY = AcGeVector3d::kYAxis;
    AcGePoint3d modelOrigin;
    AcGeVector3d modelX = AcGeVector3d::kXAxis;
    AcGeVector3d modelY = AcGeVector3d::kYAxis;
    AcGeVector3d modelZ = AcGeVector3d::kZAxis;
    void place(MoRcBarCut& cut) const;
  };
  void definitionChanged(const PlacedBarNotice& notice, AcDbVoidPtrArray* context);
  void formworkCutChanged(MoRcFormworkCut& formworkCut);
  void markMoved(const MoRcCutViewMark& mark, AcDbVoidPtrArray* context);
  bool dropDeadCutIds();
  // The listed cuts applyChanges walks for the records, in the list's order.
  std::vector<AcDbObjectId> cutsToWalk(const std::vector<CutElementRecord>& records, OpenObjectCache& cache);
  void cleanFormworkCuts();
  void giveDisplayOptions(MoRcBarCut& cut, bool newCut, bool keepFirst) const;
  std::optional<Placement> placementOf(OpenObjectCache* cache) const;

  // The members in the order the view keeps them; those marked transient are never filed.
  Adesk::UInt32 recordVersion_ = kRecordVersion;
  AcDbObjectId formworkId_;
  AcDbObjectId titleTextId_;
  AcDbObjectId scaleTextId_;
  AcDbObjectId formworkCutId_;
  AcDbObjectId sectionCutId_;   // transient
  AcDbObjectId templateCutId_;  // transient
  std::unique_ptr<AcDbObjectIdArray> markIds_;
  AcDbObjectId markId_;
  // The cut plane and the depth plane as point and normal.
  AcGePoint3d cutPoint_;
  AcGeVector3d cutNormal_ = AcGeVector3d::kZAxis;
  AcGePoint3d depthPoint_;
  AcGeVector3d depthNormal_ = AcGeVector3d::kZAxis;
  AcGeVector3d viewDirection_;  // zero while the planes were never set
  std::unique_ptr<AcDbObjectIdArray> barCutIds_;
  std::unique_ptr<AcDbObjectIdArray> formworkCutIds_;
  std::unique_ptr<AcDbObjectIdArray> imageIds_;
  AcGePoint3d viewOrigin_;
  double scale_ = 1.0;
  AcGeVector3d viewX_ = AcGeVector3d::kXAxis;
  AcGeVector3d viewY_ = AcGeVector3d::kYAxis;
  AcGeVector3d viewZ_ = AcGeVector3d::kZAxis;
  std::vector<AcDbEntity*> pendingImages_;  // transient, owned until the jig appends them
  AcGeVector3d anchorOffset_;
  Adesk::Int32 anchorIndex_ = 0;
  std::vector<AcGeVector3d> imageOffsets_;
  std::array<AcGePoint3d, 4> limitCorners_{};  // zeros without limits
  bool hasLimits_ = false;
  bool skipContentTransform_ = false;  // transient
  Adesk::Int32 showVertices_ = 1;
  Adesk::Int32 option1_ = 1;
  Adesk::Int32 option2_ = 1;
  Adesk::Int32 option3_ = 0;
  Adesk::Int32 option4_ = 0;
  std::unique_ptr<AcDbObjectIdArray> movedDescriptionIds_;  // transient
  MoRcFormworkCut* currentFormworkCut_ = nullptr;            // transient
  std::optional<std::wstring> name_;
  Adesk::Int32 labelFlag_ = 0;
  Adesk::Int32 updating_ = 0;  // transient
  AcGeMatrix3d viewMatrix_;    // transient
  std::optional<std::wstring> titlePrefix_;
  std::optional<std::wstring> titleText_;
  Adesk::Int32 drawFilterFlag_ = 1;
  std::optional<std::wstring> layerKey_;
  bool transformFlag_ = false;  // transient

  // Transient: the listed cuts by the bar they cut, kept with barCutIds_ (never filed).
  cut_view::BarCutIndex cutsByBar_;
  // The observer of every view's notices (none in production).
  static NoticeObserver* noticeObserver_;
};

// True unless an id of the list opens as something other than a cut view; ids that do not open
// are passed over.
bool IdsAreAllCutViews(AcDbObjectIdArray ids);

// The weight of a view name: the sum over its characters of (code - 33) x 94 to the power of
// the characters after it, each term cut to an integer, all in doubles (a long name weighs
// infinity, never an integer overflow).
double CutViewNameWeight(const wchar_t* name);
// Text `number` of "MoRcConcrete.fqr", loaded and freed for the call, in a shared buffer of
// 1000 characters; "Library 'Concrete.fqr' not found" when the library does not load.
const wchar_t* LoadConcreteString(int number);
// The id of the text style `styleName` of `database`: 15 without a database, the table's
// lookup status for a missing style, 22 for a shape file, else 0.
Acad::ErrorStatus TextStyleIdByName(AcDbObjectId& id, const wchar_t* styleName, AcDbDatabase* database);
// The layer of the view's labels for a layer-standard key: of the label kind (17), else of the
// text kind (11); the null id when the standard has neither (MoRcCutViewLabels.cpp).
AcDbObjectId CutViewLabelLayer(const std::wstring& key);
// Deletes every object of the list and empties it.
void DeleteDrawables(std::vector<AcDbEntity*>& drawables);
// Opens an id as a formwork-cut image, a section mark, a text or a scale label, the class
// tested by the open (eNotThatKindOfClass for another).
Acad::ErrorStatus OpenFormworkCutImage(MoRcFormworkCut2d*& image, AcDbObjectId id, AcDb::OpenMode mode,
                                       bool openErased = false);
Acad::ErrorStatus OpenCutViewMark(MoRcCutViewMark*& mark, AcDbObjectId id, AcDb::OpenMode mode,
                                  bool openErased = false);
Acad::ErrorStatus OpenText(AcDbText*& text, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
Acad::ErrorStatus OpenCutViewScale(MoRcCutViewScale*& scale, AcDbObjectId id, AcDb::OpenMode mode,
                                   bool openErased = false);
