// MoShBarDescription: the description of one bar position or a group of equal bars: a bubble
// (circle or rectangle) around one or two mask rows (the position number, "&I"), up to two label
// rows beside it (masks such as "&N&P&S&D1 á &A1 mm") and up to two leader nodes whose leaders
// end on the described bar cuts, bar row cuts or bar-row dimension. It adds to the description
// base the bubble, the mask-row text entities, the four layers, the bubble size rules, the run
// of a bar-row dimension it labels (two 16-bit values in an xrecord filed inside its record)
// and the objects linked to it. The arc, plain, line and side descriptions derive from it.
//
// Its operations are declared here in their slot order. Its links follow its leaders
// (BarDescriptionLinks.cpp).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/base/CutAnnotation.h"
#include "common/base/LinkNotices.h"
#include "common/filing/RecordAccess.h"
#include "description/entities/MoShDescription.h"
#include "description/parts/OwnedList.h"
#include "gi/AcGiTextStyle.h"

class AcDbDatabase;
class AcDbExtents;
class AcDbText;
class AcDbXrecord;
class AcGiWorldDraw;
class FQDataItemingBar;
class FQDataItemingNet;
struct LeaderOrigin;
struct MaskItem;

class MoShBarDescription : public MoShDescription, public CutAnnotation {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarDescription);
  // Registers the class (maintenance version 7); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarDescription(); }

  // The class version of the DWG record (4 to 7 are read) and of the DXF header (4).
  static constexpr Adesk::Int32 kClassVersion = 7;
  static constexpr Adesk::Int32 kOldestVersion = 4;
  // The DXF header's version: from kWholeDxfVersion on the record holds every field (4, the
  // header alone, is still read).
  static constexpr Adesk::Int32 kDxfVersion = 5;
  static constexpr Adesk::Int32 kWholeDxfVersion = 5;
  static constexpr const wchar_t* kDxfSubclass = L"MoShBarDescription";
  // At most two mask rows and two label rows.
  static constexpr int kMaxMaskRows = 2;
  static constexpr int kMaxLabelRows = 2;
  // The characters of the joined label mask that collectMaskItems lists from.
  static constexpr int kJoinedMaskCapacity = 300;

  // ---- construction ----
  // Empty lists, null ids, a circle bubble, then the defaults (setDefaults).
  MoShBarDescription();
  // A circle (or rectangle) with mask row "&I", a label row per label text given, the
  // insertion point, and one node with one leader from `leaderEnd` to bar `barIndex` of
  // `object` (attached). The main object stays null.
  MoShBarDescription(const AcGePoint3d& insertion, const AcGePoint3d& leaderEnd, Adesk::Int32 barIndex,
                     AcDbObjectId object, const wchar_t* label1, const wchar_t* label2, bool circle);
  // As above with one leader per end point i (bar index i of the list, the same object); the
  // main object is `object`. Missing bar indices are 0.
  MoShBarDescription(const AcGePoint3d& insertion, const AcGePoint3dArray& leaderEnds,
                     const AcArray<Adesk::Int32>& barIndices, AcDbObjectId object, const wchar_t* label1,
                     const wchar_t* label2, bool circle);
  // A copy of `source` that keeps its leader number `leader` (counted over node 0 and then node
  // 1) in a node of its own, or no leader when there is none of that number. The run values,
  // the row offsets, the reserved flag and the counts-as-runs flag are not copied.
  MoShBarDescription(const MoShBarDescription& source, int leader);
  ~MoShBarDescription() override;

  // ---- the platform's protocol, in its slot order ----
  // The records: the description base's, then the bar description's (DWG: versions 4 to 7,
  // another is kept as a proxy; a mask-row count outside 0 to 2 is a damaged record). The DXF
  // record holds only the class marker and header 23, 4.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // Draws through the platform's world draw.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

  // ---- the link protocol ----
  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;
  // Open for write. A changed bar cut pulls its leaders onto its bars (the description erased
  // when none is left); a changed bar-row dimension lets a mismatched cut go and pulls its
  // leaders onto the run; a bar summary's or a dimension's movement (MovedNotice) moves the
  // description unless it is selected. Every notice is recorded (notices()).
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // Open for write. An erased object takes its leaders (the description erased when none is
  // left; an unerase brings none back), then a mismatched cut is let go; without leaders the
  // description is erased and unerased with its main object. Recorded (notices()).
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // "&B": the number of distinct leaders; "&T" (also "&T1", "&T2"): the bars of the position
  // of the main object, else of the first leader's object (countBarsOfPosition, counted again
  // while a round lets go of something erased). 1 for every other code.
  int getPropertyText(int maskCode, wchar_t** text) override;

  // ---- the description base's operations ----
  AcGePoint3d textRowPosition(int i) const override;
  void bubbleIntersection(const AcGePoint3d& point, AcGePoint3d& out) const override;
  void leaderStartPoint(const AcGePoint3d& point, AcGePoint3d& out, Adesk::Int32 node) const override;
  // The label rows joined by "\": eOk; eInvalidInput (the buffer untouched) when the text needs
  // `size` characters or more.
  Acad::ErrorStatus labelMask(wchar_t* buffer, Adesk::Int32 size) const override;
  // With leader nodes: each node's distinct leader objects, node after node; with `resolve` a
  // single object that is a bar-row dimension gives its cuts instead, and a single object that
  // was erased erases the description. Without nodes: the main object (resolved: a bar-row
  // dimension's cuts; nothing when it does not open).
  void describedObjectIds(AcDbObjectIdArray& ids, bool resolve) override;
  AcArray<Adesk::Int32>& leaderBarIndices(AcArray<Adesk::Int32>& indices) const override;
  // The base's remap of the leaders, then the main object and the linked objects.
  void remapIds(AcDbIdMapping& idMap) override;
  // The base's label style, then the mask text style and every mask text's height and width.
  void updateTextStyle() override;
  // The base's defaults; no base side, fixed size or bubble only, no mask rows, no main
  // object; the current itemising settings; the text styles; no reserved flag.
  void setDefaults() override;
  // The first leader's object when there are leader nodes, else the main object.
  AcDbObjectId firstDescribedObjectId() const override;

  // ---- own operations, in slot order ----
  // The formwork of the main object (null without nodes, or when it does not open).
  virtual void formworkId(AcDbObjectId& out) const;
  // The first point of every leader, node 0 first; answers `points`.
  virtual AcGePoint3dArray& leaderEndPoints(AcGePoint3dArray& points) const;
  // Some row's text contains "&B".
  virtual bool hasBarCountCode() const;
  virtual bool setLastLeaderEnd(const AcGePoint3d& point);
  virtual Adesk::Int32 runtimeValue() const;
  virtual void setRuntimeValue(Adesk::Int32 value);
  // Lays the description out into its own store; whether the labels went to the far side.
  virtual bool relayout();
  virtual void layoutSize(double& width, double& height);
  // The given layers (null: left as they are).
  virtual void setLayers(const AcDbObjectId* bubble, const AcDbObjectId* leader, const AcDbObjectId* maskText,
                         const AcDbObjectId* labelText);
  virtual void snapLeadersToBars();
  // Nothing for a null first text; else the label rows become the first text and the second
  // when given.
  virtual void setLabelRows(const wchar_t* first, const wchar_t* second);
  // A mask row with its text entity, behind the mask rows there are: false when there are two.
  virtual bool addMaskRow(const wchar_t* mask);
  // A label row at the end: false when there are two.
  virtual bool addLabelRow(const wchar_t* text);
  // Every row removed, no mask rows; the mask text entities stay (entry i serves mask row i).
  virtual void clearRows();
  // The described cuts list the description: every distinct bar cut of the leaders, or without
  // leaders the main object (its open status when it does not open for write, eNotApplicable
  // when it is no bar cut).
  virtual Acad::ErrorStatus registerWithObjects();
  // The run of the bar-row dimension the description labels: first and last bar index, each
  // kept in 16 bits.
  virtual void setXrecordValues(Adesk::Int32 first, Adesk::Int32 last);
  // True with both values when the run was set; false otherwise (a value read stays written).
  virtual bool xrecordValues(Adesk::Int32& first, Adesk::Int32& last) const;
  virtual void initFromSettings(const FQDataItemingBar& record, const wchar_t* labelMask, AcDbObjectId mainObject);
  virtual Acad::ErrorStatus positionNumber(Adesk::Int32& number);
  virtual double bubbleRadius() const;
  virtual AcDbObjectId mainObjectId() const;
  virtual void setMainObjectId(AcDbObjectId id);
  virtual bool stateFlag() const;
  virtual void setStateFlag(bool on);
  virtual void writeSettings(FQDataItemingBar& record, int unused) const;
  virtual void writeSettingsTo(FQDataItemingBar& record) const;
  virtual void readSettingsFrom(const FQDataItemingBar& record);
  // The four layers: bubble, leaders, mask texts, label texts.
  virtual void layers(AcDbObjectId& bubble, AcDbObjectId& leader, AcDbObjectId& maskText,
                      AcDbObjectId& labelText) const;
  // The current settings and the text styles again; with `keepDirection` the text direction
  // stays as it was.
  virtual void resetToDefaults(bool keepDirection);
  virtual void placeAt(const AcGePoint3d& point);
  virtual void setBubbleOnly(bool on);
  virtual void setCircleBubble(bool on);
  // What a selection marker of the drawing picked: 0 for a marker of 0 or less, 1 the bubble,
  // 2 a mask row, 3 a label row, 4 anything else (a base segment, a leader, past the last
  // primitive), read against the last layout as the drawing numbers (DescriptionMarkers.h).
  virtual Adesk::Int32 rowKind(Adesk::Int32 marker) const;
  // The leaders over all nodes.
  virtual Adesk::Int32 leaderTotal() const;
  // The current bar and net itemising records into applyItemingSettings.
  virtual void applyCurrentSettings();
  // The mask text height, width factor and style of the record, then the base's label part.
  virtual void readTextSettingsFrom(const FQDataItemingBar& record);
  // The bubble rules of the records (circle: fixed diameter or factor; rectangle: automatic or
  // fixed width, height by factor or fixed), then readTextSettingsFrom. Nothing without a bar
  // record; a rectangle without a net record keeps its width and height settings.
  virtual void applyItemingSettings(const FQDataItemingBar* bar, const FQDataItemingNet* net);
  // The reaction to a change without re-snapping or following a matrix: a changed bar cut or
  // bar-row dimension whose bar definition no longer matches is let go, a dimension's leaders
  // pulled onto its run; the description erased when no leader is left.
  virtual void updateFromObject(AcDbObject* sender);
  // The leaders to these bar cuts are deleted and the cuts forget the description.
  virtual void detachFromCuts(const AcDbObjectIdArray& ids);
  // Lays the description out and draws it: the bubble, the rows and, unless it shows its bubble
  // only, the leaders. With `explode` the drawing's layer is the entity's own.
  virtual void worldDraw(AcGiWorldDraw* draw, bool explode);
  // The platform's entry point (which comes here through subWorldDraw) stays visible.
  using AcDbEntity::worldDraw;
  virtual Acad::ErrorStatus moveBubbleGrip(Adesk::Int32 grip, const AcGeVector3d& offset);
  virtual void drawStrings(AcGiWorldDraw* draw, int& marker);
  virtual void drawLeaders(AcGiWorldDraw* draw, int& marker);
  virtual void drawBubble(AcGiWorldDraw* draw, int& marker);
  virtual void gripPoints(AcGePoint3dArray& points) const;
  virtual double bubbleHalfWidth() const;
  virtual double bubbleHalfHeight() const;
  virtual void bubbleExtents(AcDbExtents& extents) const;
  virtual void fitBubble(const AcDbExtents& box, double widestMaskWidth);
  virtual void leaderOrigin(LeaderOrigin& origin) const;
  virtual void layoutMaskRows(const AcGePoint3d& centre, const AcGiTextStyle& maskStyle, AcDbObjectId object,
                              StoreGeomAndText& store, AcDbExtents& box, double textSize, bool final);
  virtual void layoutBaseSegments(const AcGePoint3d& centre, StoreGeomAndText& store, double& leaderAngle,
                                  bool farSide);
  virtual int layoutLabelRows(const AcGePoint3d& centre, const AcGiTextStyle& labelStyle, AcDbObjectId object,
                              StoreGeomAndText& store, AcDbExtents& box, double leaderAngle, double textSize,
                              bool final, const wchar_t* secondLabelText);
  // The label text of `mask` for the object, a new[] text the caller frees (null for none).
  virtual void expandLabel(const wchar_t* mask, wchar_t*& text, AcDbObjectId object, bool secondRow);
  virtual void layout(StoreGeomAndText& store, bool final);
  // The layout proper into `store` about the bubble centre `centre`: the text direction turned
  // back by half a turn when it points at or past the half turn (the entity keeps it), the mask
  // rows, the bubble fitted, the base segments, the label rows, and the base segments again on
  // the labels' far side. `box` receives the mask block. Writes the entity also when it is
  // open only for read.
  void layoutCore(const AcGePoint3d& centre, const AcGiTextStyle& maskStyle, const AcGiTextStyle& labelStyle,
                  AcDbObjectId object, StoreGeomAndText& store, AcDbExtents& box, bool final);
  // The description's own store (the base's accessors).
  using MoShDescription::layout;
  // The drawing keeps the last layout of a description of exactly this class in its store and
  // draws it again while nothing it was made from has changed. Forgets it: the next drawing
  // lays the description out again. Every write open, a modified close, a record read and
  // each notice of a described object forget it; so do another command or selection, other
  // text styles or another working drawing, which the drawing compares.
  void dropKeptLayout() { layoutKept_ = false; ++layoutDrops_; }
  // Whether the store holds a kept layout.
  bool hasKeptLayout() const { return layoutKept_; }
  // The layouts made in this process (every layoutCore), for tests that count them.
  static std::uint64_t layoutsMade();

  // ---- not virtual ----
  // Appends an object told when the description is erased.
  void addLinkedObject(AcDbObjectId id);
  // When the leaders' bar cuts no longer share one bar definition (a variable-length
  // definition counting as its base), the changed object is let go (detachFromCuts). Nothing
  // while the product line suspends it (SuspendRemoving), or for a description or object
  // outside a drawing.
  void dropMismatchedCut(AcDbObjectId changed);
  // The larger of the label and the number text height (the number height when they are equal).
  double maxTextHeight() const;
  // The texts of the first and second label row into the caller's buffers of the given sizes
  // (characters, the closing NUL included), each cut to its buffer; empty for a missing row.
  // A null buffer or a size below 1 is left alone.
  void labelRows(wchar_t* first, int firstSize, wchar_t* second, int secondSize) const;
  // The leader (counted over node 0, then node 1) that a selection marker of the drawing
  // picked (DescriptionMarkers.h); false for a marker of anything else.
  bool markerToLeaderIndex(Adesk::Int32 marker, Adesk::Int32& leader) const;
  // The same rows, the same position number, equal row texts in order and as many mask
  // items: false also when either position number cannot be evaluated.
  static bool isSameContent(MoShBarDescription& a, MoShBarDescription& b);
  // Joins the leaders of an equal description (its node 0, or node 1 when node 0 is empty)
  // into node 0 of this one (node 1 when node 0 is absent) and registers this description
  // with the objects only the other one described. False when the other has no node or an
  // object does not open for write (the leaders copied stay).
  bool mergeLeadersFrom(MoShBarDescription& other);
  const AcDbObjectIdArray& linkedObjectIds() const { return linkedObjectIds_; }
  // The mask rows' height vector (its length is the mask text height).
  AcGeVector3d numberSizeVector() const { return maskHeight_; }
  bool countsAsRuns() const { return countsAsRuns_; }
  // Write check.
  void setCountsAsRuns(bool on);
  bool isBubbleOnly() const { return bubbleOnly_; }
  bool isCircleBubble() const { return circleBubble_; }
  bool fixedBubbleSize() const { return fixedBubbleSize_; }
  double bubbleFactor() const { return bubbleFactor_; }
  bool autoWidth() const { return autoWidth_; }
  double rectHalfWidth() const { return rectHalfWidth_; }
  bool baseSide() const { return baseSide_; }
  bool labelsOnLeft() const { return labelsOnLeft_; }
  bool reservedFlag() const { return reservedFlag_; }
  AcDbObjectId maskTextStyleId() const { return maskTextStyleId_; }
  double maskWidthFactor() const { return maskWidthFactor_; }
  const AcGiTextStyle& maskTextStyle() const { return maskTextStyle_; }
  int maskRowCount() const { return maskRowCount_; }
  // The text entity of mask row i (never in a database); i below the entities held.
  const AcDbText* maskTextAt(int i) const { return maskTexts_.at(i); }
  int maskTextCount() const { return maskTexts_.length(); }
  // The class number and version of the record read last (DWG or DXF); 0 before any.
  Adesk::Int32 filedClassNumber() const { return filedClassNumber_; }
  Adesk::Int32 filedVersion() const { return filedVersion_; }
  // Sets the offset of row i when i is below the row count.
  void setRowOffset(int i, const AcGeVector3d& offset);
  // Lists the mask items of the label rows (or of `mask`) for the first described object.
  void collectMaskItems(bool onlyMissing, const wchar_t* mask, AcArray<MaskItem>& items);
  // Rewrites each label row from the items; the mask rows stay.
  void applyMaskItems(const AcArray<MaskItem>& items);
  // Slides the end of leader i (counted over node 0 and then node 1) along its bar, or onto the
  // run of its bar-row dimension, to where the end moved by `offset` lands, and moves the
  // description by the same vector. eInvalidInput (3) when there is no leader i; the open
  // status when its object does not open; eOk otherwise, also when nothing could move.
  Acad::ErrorStatus moveLeaderGrip(Adesk::Int32 leader, const AcGeVector3d& offset);
  // moveLeaderGrip with the first index.
  void moveFirstLeaderGrip(const AcDbIntArray& indices, const AcGeVector3d& offset);
  // The extents of the last layout: the bubble's, and each laid-out label row's box; with
  // `withLeaders` the leaders are asked too, and they add nothing.
  void extentsWithRows(AcDbExtents& extents, bool withLeaders) const;
  // The bars of the position that `object` (a bar cut or a placed bar) belongs to, over the
  // model space: every placed bar of the same definition whose owner is a formwork cut of the
  // same formwork, a bar row counting its bars. 1 for another object; 80 when the object was
  // erased (the description has then let go of what was erased, dropErasedReferences); an open
  // status otherwise.
  Acad::ErrorStatus countBarsOfPosition(AcDbObjectId object, Adesk::Int32& count);
  // An erased main object is forgotten; otherwise the leaders to erased objects go, and a
  // description left without leaders erases itself.
  void dropErasedReferences();
  // The colour index of the layer; 256 (by layer) when it does not open.
  static Adesk::UInt16 layerColorIndex(AcDbObjectId layer);
  // The layer a part drawn on `layer` takes: itself, or none when it names no layer record.
  static AcDbObjectId drawnLayer(AcDbObjectId layer);

  // A description of exactly this class; the classes derived from it are other labels.
  Kind annotationKind() const override { return Kind::kBarDescription; }
  // Both come in through the link protocol.
  void labelledChanged(AcDbObject* labelled, AcDbVoidPtrArray* notice) override { modifiedNotify(labelled, notice); }
  void labelledErased(AcDbObject* labelled, bool erasing) override {
    erasedNotify(labelled, erasing ? Adesk::kTrue : Adesk::kFalse);
  }
  void refreshFromLabelled(AcDbObject* labelled) override { updateFromObject(labelled); }
  void labelledObjectIds(AcDbObjectIdArray& out) override { describedObjectIds(out, /*resolve=*/false); }

 protected:
  // ---- the platform's protocol, in its slot order ----
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  // The platform's erase, then the linked objects, the described objects (through the leaders,
  // or the main object when its class is exactly a bar cut's, a bar row cut's or a bar-row
  // dimension's) and each attached cut hear of it.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // A write open forgets the kept layout; so does a close after a change.
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;

  // The linked objects, which a plain description keeps as its described cuts.
  AcDbObjectIdArray& mutableLinkedObjectIds() { return linkedObjectIds_; }
  // ---- for the variants' own layouts ----
  // Whether the label rows went to the far side (the variants' label layouts set it).
  void setLabelsOnLeft(bool onLeft) { labelsOnLeft_ = onLeft; }
  // A bubble resized by a grip keeps its size: the radius, fixed, and no automatic width.
  void setResizedBubbleRadius(double radius) {
    bubbleRadius_ = radius;
    fixedBubbleSize_ = true;
    autoWidth_ = false;
  }

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;
  // The mask text entities' and the xrecord's records, filed in place.
  Acad::ErrorStatus dwgOutMaskTexts(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInMaskTexts(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutMaskTexts(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInMaskTexts(AcDbDxfFiler* filer);
  // The sizes the description lays itself out with, as read, stay within kLargestSize.
  bool sizesInRange() const;
  Acad::ErrorStatus dwgOutRunXrecord(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInRunXrecord(AcDbDwgFiler* filer);
  // A mask text entity as a new mask row or a record read starts it.
  static std::unique_ptr<AcDbText> newMaskText();
  // The bubble size of an itemising record: a fixed radius (half the diameter) or a factor.
  void readBubbleFrom(const FQDataItemingBar& record);
  // The leader work of a change notice (fromUpdate: updateFromObject's).
  void followLinkedObject(AcDbObject* sender, bool fromUpdate);
  // Adds a leader per end point to a new node.
  void addLeaderNode(const AcGePoint3dArray& ends, const AcArray<Adesk::Int32>& barIndices, AcDbObjectId object);

  Adesk::Int32 runtimeValue_ = 0;
  bool fixedBubbleSize_ = false;
  AcDbObjectId mainObjectId_;
  bool stateFlag_ = false;
  Adesk::Int32 maskRowCount_ = 0;
  OwnedList<AcDbText> maskTexts_;
  bool baseSide_ = false;
  bool labelsOnLeft_ = false;
  double bubbleFactor_ = 0.0;
  AcGiTextStyle maskTextStyle_;
  AcDbObjectId maskTextStyleId_;
  AcGeVector3d maskHeight_;
  double maskWidthFactor_ = 0.0;
  AcDbObjectId bubbleLayerId_;
  AcDbObjectId leaderLayerId_;
  AcDbObjectId maskTextLayerId_;
  AcDbObjectId labelTextLayerId_;
  std::unique_ptr<AcDbXrecord> runXrecord_;
  double bubbleRadius_ = 0.0;
  bool circleBubble_ = true;
  AcDbObjectIdArray linkedObjectIds_;
  bool bubbleOnly_ = false;
  bool reservedFlag_ = false;
  bool autoWidth_ = false;
  double rectHalfWidth_ = 0.0;
  bool countsAsRuns_ = false;
  Adesk::Int32 filedClassNumber_ = 0;
  Adesk::Int32 filedVersion_ = 0;
  // The kept layout (never filed): what it was made against, and how often it was forgotten.
  void layoutForDrawing(AcGiWorldDraw* draw);
  bool layoutKept_ = false;
  std::uint64_t layoutDrops_ = 0;
  std::uint64_t keptGeneration_ = 0;
  const AcDbDatabase* keptDatabase_ = nullptr;
  AcGiTextStyle keptLabelStyle_;
  AcGiTextStyle keptMaskStyle_;
  // The text styles as the drawing last built them, built again only when what they are built
  // from may have changed: the description's style fields, the working drawing and its current
  // style, and the style records (any change a database tells of).
  struct TextStyleSources {
    std::uint64_t changes = 0;
    const AcDbDatabase* database = nullptr;
    AcDbObjectId labelStyle;  // as drawn: the current style for none
    AcDbObjectId maskStyle;
    double labelWidth = 0.0;
    double labelSize = 0.0;
    double maskWidth = 0.0;
    double maskSize = 0.0;
    bool operator==(const TextStyleSources&) const = default;
  };
  TextStyleSources textStyleSources() const;
  void updateTextStyleForDrawing();
  void sizeMaskTexts();
  bool textStylesKept_ = false;
  TextStyleSources keptTextStyleSources_;
  // How often the text styles were built, and how often when the layout was kept: while the
  // two agree, the styles are the kept ones without comparing them.
  std::uint64_t textStyleBuilds_ = 0;
  std::uint64_t keptTextStyleBuilds_ = 0;

};
