// MoShBarRowDimension: the dimension of the bars of one bar row cut, or of a list of separate
// bar cuts, in a cut view: a dimension line offset from the bars, a mark at every run
// boundary, extension lines down to the bars and, per run of equal spacing, its count,
// spacing and length. It keeps one line description per run and follows its cuts through the
// link protocol; the bar cuts read it through BarRowDimensionLinks.
//
// The record: its members in declaration order (the parameters the user sets, the lists the
// dimension derives from its cuts, the work records of its drawing), its own operations in
// slot order. Operations whose behaviour is not built yet answer with a least body: nothing
// drawn, nothing computed, a neutral answer; each file says which.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/base/BarRowDimensionLinks.h"
#include "common/base/CutAnnotation.h"
#include "common/base/LinkNotices.h"
#include "description/dimension/MoShDimension.h"
#include "description/dimension/RowDimensionRecord.h"
#include "description/parts/DescStringArray.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiTextStyle.h"

class AcDbIdMapping;
class AcGiCommonDraw;
class FQDataBarDraw;
class FQDataItemingBar;
class FQDataItemingNet;
class IndexRunIterator;
class UnitsAndInputs;
struct ExtLineGeometry;
class MoRcBarDefinition;
class MoShBarDescription;
class MoRcBarRowCut;
class MoRcBarRowReference;

class MoShBarRowDimension : public MoShDimension, public BarRowDimensionLinks, public CutAnnotation {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarRowDimension);
  // Registers the class (maintenance version 12); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarRowDimension(); }

  // The class version of the DWG record (9 to 12 are read).
  static constexpr Adesk::Int32 kClassVersion = 12;
  static constexpr Adesk::Int32 kOldestVersion = 9;
  static constexpr const wchar_t* kDxfSubclass = L"MoShBarRowDimension";

  // ---- work records (RowDimensionRecord.h) ----
  using PositionMark = row_dimension::PositionMark;
  using RowCutInfo = row_dimension::RowCutInfo;
  using RowDimGeometry = row_dimension::RowDimGeometry;
  using LineRecord = row_dimension::LineRecord;
  using TextRecord = row_dimension::TextRecord;
  using PointTriple = row_dimension::PointTriple;
  using IdIndexPair = row_dimension::IdIndexPair;

  // What a new dimension measures: the cuts (the row cut first for a row), whether they are
  // the positions of one bar row cut, whether the row's bars are uniform, and the range.
  struct CreationParams {
    bool isRow = false;
    bool uniformBars = false;
    AcDbObjectIdArray cutIds;
    Adesk::Int32 first = 0;
    Adesk::Int32 last = 0;
  };

  // ---- construction ----
  // Every member at its initial value, then the current settings (loadDefaults).
  MoShBarRowDimension();
  // As the default constructor, then what is dimensioned (setRow), the settings again and a
  // recompute with them (update(true)). Only this class's own operations are called.
  explicit MoShBarRowDimension(const CreationParams& params);
  // Frees only its own memory: the linked descriptions, cuts and schemes stay.
  ~MoShBarRowDimension() override;

  // ---- the platform's operations ----
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override;
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

  // ---- link protocol ----
  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;
  // A linked object changed (MoShBarRowDimensionReactions.cpp): the dimension drops the cuts the
  // command leaves behind, recomputes itself, gives each run one line description again and
  // carries its descriptions along; a sender without an id changes nothing.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // A linked cut, scheme or description was erased or unerased (MoShBarRowDimensionErasing.cpp).
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // eNotApplicable for an invalid dimension. Otherwise its first cut, opened for read (for notify
  // when it is open for write elsewhere), answers: code 1 with its definition's position number
  // (the base definition's for one of variable length), other codes with its own answer. The
  // buffer holds MoRcBarDefinition::kPropertyTextCapacity characters (propertyTextInto).
  int getPropertyText(int maskCode, wchar_t** text) override;
  // The same into a buffer of `capacity` characters: the cut's answer is cut to fit.
  int propertyTextInto(int maskCode, wchar_t* text, std::size_t capacity);
  // Kind 3 and the number of text positions.
  void markCountInfo(Adesk::Int32& kind, Adesk::Int32& count) const override;

  // ---- own operations, in slot order ----
  virtual Acad::ErrorStatus followTransform(const AcGeMatrix3d& transform);
  // The value of a mask code for the run start..end (the run of the linked description
  // `descriptionId` instead, when it is one); `changed` is set to false.
  // The text goes into the caller's buffer of `capacity` characters (cut to fit). eNotApplicable
  // for an invalid dimension, status::kNoPositionRuns without runs.
  virtual Acad::ErrorStatus runPropertyText(int code, AcDbObjectId descriptionId, Adesk::Int32 start,
                                            Adesk::Int32 end, wchar_t** text, std::size_t capacity,
                                            int unusedDigit, int unusedKind, int unusedDecimals, bool* changed,
                                            bool flag);
  // The first cut's formwork and its cut view (the cut opened for read, borrowed when it is open
  // for write elsewhere): the null id, and a list of one null id, without that cut.
  virtual void formworkId(AcDbObjectId& id) const;
  virtual void viewIds(AcDbObjectIdArray& ids) const;
  // Per entry of a run index list: +1 (a run starting there starts one position later), -1 (a
  // run ending there ends one earlier) or 0.
  virtual void runEndAdjustments(const AcArray<Adesk::Int32>& runIndices, AcArray<Adesk::Int32>& adjustments) const;
  virtual Acad::ErrorStatus collectRowFlags(AcArray<Adesk::Int32>& flags);
  // The view point of position `index` (a mark between two bars: the middle of the gap);
  // false for a dimension over separate cuts and for a position without a system.
  virtual bool positionPoint(AcGePoint3d& point, const AcArray<Adesk::Int32>& unusedList, Adesk::Int32 index,
                             const AcGeMatrix3d& viewTransform, const AcArray<AcGeMatrix3d*>& systems) const;
  virtual void setOffset(const AcGeVector3d& direction, double distance);
  virtual bool update(bool reloadDefaults);
  virtual void setRow(bool isRow, bool uniformBars, const AcDbObjectIdArray& cutIds, Adesk::Int32 first,
                      Adesk::Int32 last);
  virtual AcGeVector3d offsetVector() const;
  virtual AcGePoint3d basePoint() const;
  virtual void runGeometry(Adesk::Int32& code, AcGePoint3d& anchor, AcGeVector3d& offset, AcGeVector3d& run,
                           Adesk::Int32 first, Adesk::Int32 last, bool isFirstRun, bool isLastRun, bool& special);
  // Links a line description labelling run `runNumber`; asserts write.
  virtual void addDescription(AcDbObjectId description, Adesk::Int32 runNumber);
  // The last step of createDescriptions: the made description appended to model space and closed,
  // its id in `objectId` (null when it cannot be appended, which is not reported) and linked with
  // the run; 0 either way.
  Acad::ErrorStatus appendDescription(std::unique_ptr<MoShBarDescription> description, AcDbObjectId& objectId,
                                      Adesk::Int32 runNumber);
  virtual bool runEndPoints(AcGePoint3d& start, AcGePoint3d& end, Adesk::Int32 first, Adesk::Int32 last);
  // The descriptions' question through the links: the run's two points on the dimension line
  // (eOk). The geometry is derived data, computed also while the dimension is only read.
  Acad::ErrorStatus runEndPoints(AcGePoint3d& start, AcGePoint3d& end, int first, int last) const override;
  // runEndPoints, answering whether both points were found (eNotApplicable through the links
  // when not).
  bool findRunEndPoints(AcGePoint3d& start, AcGePoint3d& end, Adesk::Int32 first, Adesk::Int32 last);
  virtual void computePositions();
  virtual Acad::ErrorStatus showPickedPositions(const AcDbObjectIdArray& pickedCutIds,
                                                const AcArray<Adesk::Int32>& pickedPositions, bool fromRuns);
  virtual Acad::ErrorStatus claimRun(AcDbObjectId cutId, Adesk::Int32 position, IndexRunIterator& iterator,
                                     bool keepShown);
  virtual Acad::ErrorStatus syncCutFlags();
  // The offset of a dimension made without dragging: a third of the first bar's extents,
  // along them; extents of a single point change nothing.
  virtual void offsetFromBarExtents();
  virtual Acad::ErrorStatus createDescriptions(Adesk::Int32 start, Adesk::Int32 end, const wchar_t* label1,
                                               const wchar_t* label2, bool isFirstRun, bool isLastRun,
                                               AcDbObjectId& objectId, AcDbObjectId bubbleLayer,
                                               AcDbObjectId leaderLayer, AcDbObjectId maskLayer,
                                               AcDbObjectId labelLayer, Adesk::Int32 runNumber,
                                               const AcGeVector3d& lineLeader, double lineLength,
                                               const AcGeVector3d& rowOffset1, const AcGeVector3d& rowOffset2,
                                               bool useLimits, const AcGePoint3d& limit1, const AcGePoint3d& limit2);
  virtual bool computeMarks();
  // Tells each measured cut that opens for write and is a bar cut (MoRcBarCut::addDimensionId);
  // a cut that does not open, or is another object, is passed over.
  virtual void attachToCuts();
  virtual void lineStartFrom(const AcGePoint3d& point, AcGePoint3d& result) const;
  virtual void positionIndices(AcArray<Adesk::Int32>& list, bool singleRun);
  // The run text of a linked line description into `text` (at most capacity - 1 characters),
  // the text style to draw it with and the distance of the text from its line (style_.textOffset).
  // A run whose bounds are equal prints its distance alone in modes 2 and 3.
  Acad::ErrorStatus distanceText(AcDbObjectId descriptionId, Adesk::Int32 start, Adesk::Int32 end,
                                 AcGiTextStyle& textStyle, AcDbObjectId unused, wchar_t* text, std::size_t capacity,
                                 double& offset) override;
  virtual AcGeVector3d rowDirection();
  virtual AcGeVector3d textDirection() const;
  // "<number of cuts>x" for a row dimension of more than one cut.
  bool countPrefix(wchar_t* text, std::size_t capacity) const override;
  virtual double textAngle(const AcGePoint3d& start, const AcGePoint3d& end) const;
  virtual Acad::ErrorStatus recomputeLayout();
  virtual void setCurved(bool curved);
  virtual bool hasText() const;
  // False when the dimension is not drawn as an arc (isArcLayout) or its bars give no arc;
  // otherwise the dimension arc's centre, start, middle and end, its sense, and true.
  bool arcRunGeometry(const AcGePoint3d& unusedPoint, AcGePoint3d& centre, AcGePoint3d& start, AcGePoint3d& middle,
                      AcGePoint3d& end, bool& counterClockwise) override;
  // The parameter setters: each asserts write and stores; a length that is not finite is
  // refused with eInvalidInput, nothing stored.
  virtual Acad::ErrorStatus setTextMode(Adesk::Int32 mode);
  virtual Acad::ErrorStatus setInnerMarkKind(Adesk::Int32 kind);
  virtual Acad::ErrorStatus setEndMarkKind(Adesk::Int32 kind);
  virtual Acad::ErrorStatus setLineDescParam3(Adesk::Int32 value);
  virtual Acad::ErrorStatus setLineDescParam1(Adesk::Int32 value);
  virtual Acad::ErrorStatus setLineDescParam4(Adesk::Int32 value);
  virtual Acad::ErrorStatus setLineDescParam2(Adesk::Int32 value);
  virtual Acad::ErrorStatus setMarkSize(double size);
  virtual Acad::ErrorStatus setExtLineLength(double length);
  virtual Acad::ErrorStatus setExtLineOffset(double gap);
  virtual Acad::ErrorStatus setExtLineExtension(double extension);
  virtual Acad::ErrorStatus setTextOffset(double offset);
  virtual Acad::ErrorStatus setTextWidthFactor(double factor);
  virtual Acad::ErrorStatus setTextStyleId(AcDbObjectId textStyleId);
  virtual Acad::ErrorStatus setTextHeight(double height);
  virtual Acad::ErrorStatus setTextAbove(bool above);
  // No spacing measured: an empty text and status::kNoPositionRuns.
  virtual Acad::ErrorStatus spacingRangeText(AcDbObjectId descriptionId, Adesk::Int32 start, Adesk::Int32 end,
                                             wchar_t** text, std::size_t capacity, bool rangeWanted);
  virtual Acad::ErrorStatus createRunCurve(bool whole, Adesk::Int32 first, Adesk::Int32 last, AcDbObjectIdArray& ids);
  virtual bool firstDescriptionSettings(FQDataItemingBar& settings1, FQDataItemingNet& settings2);
  // The defaults of the current settings records (bar drawing, concrete dimensioning).
  virtual void loadDefaults();
  virtual void remapIds(AcDbIdMapping& idMap);
  virtual bool computeBarPoints();
  virtual bool computeRunPoints(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings);
  virtual bool computeStraightPoints(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings);
  virtual bool computeArcPoints(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings);
  virtual bool collectRuns(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings, bool addAddedPositions,
                           bool addShownPositions);
  virtual void buildSegments(const AcArray<Adesk::Int32>& runIndices, const FQDataBarDraw* settings, bool reloading);
  virtual bool layoutTexts(const AcArray<Adesk::Int32>& runIndices, const AcGePoint3dArray& starts,
                           AcGeVector3dArray toLines, AcGeCircArc3d arc);
  virtual Acad::ErrorStatus gripPointsOf(AcGePoint3dArray& points, bool withMiddle, bool withTexts, bool withEnds);
  // The grips of the dimension line from its line geometry (nothing without it): straight, the
  // middle, start and end of the line (the bar-side ends with withEnds); as an arc, the arc's
  // middle, its ends (and the first and last base points).
  void lineGrips(AcGePoint3dArray& points, const AcGePoint3dArray& starts, const AcGeVector3dArray& toLines,
                 bool withMiddle, bool withEnds) const;
  // A line grip of lying bars moved by `offset`: the offset through the nearest point of the
  // first cut's segment; true, with the shift and turn for the descriptions, when the dimension
  // has an id and moved. False, nothing changed, when no point, perpendicular or crossing is found.
  bool moveLyingLineGrip(int grip, const AcGeVector3d& offset, AcGeVector3d& shift, double& angle);
  // The linked descriptions and folded schemes not selected follow the dimension's transform.
  Acad::ErrorStatus carryLinkedEntities(const AcGeMatrix3d& transform);
  // The matrix that takes the text system at `from` (the text direction, its quarter turn, +Z)
  // onto the same axes transformed and flattened at `to`.
  AcGeMatrix3d linkedAlignment(const AcGePoint3d& from, const AcGePoint3d& to, const AcGeMatrix3d& transform) const;
  virtual Acad::ErrorStatus countText(AcDbObjectId descriptionId, Adesk::Int32 start, Adesk::Int32 end,
                                      wchar_t** text, std::size_t capacity);
  // No spacing measured: an empty text and status::kNoPositionRuns.
  virtual Acad::ErrorStatus barsPerLengthText(AcDbObjectId descriptionId, Adesk::Int32 start, Adesk::Int32 end,
                                              wchar_t** text, std::size_t capacity, bool rangeWanted);
  virtual void commonDraw(AcGiCommonDraw* draw, bool exploding);
  virtual void updateTextAngle();

  // ---- not virtual ----
  // The dimension's parameters become the current defaults of the settings.
  void storeAsDefaults();
  // The run highlight (MoShBarRowDimensionRunCurves.cpp): a red filled arrowhead of the mark
  // size in model space with its tip at `tip`, pointing along `direction` (the null id for a
  // zero direction or when it cannot be appended); the point moved to the mark of the
  // dimension line nearest to it along the walk from the first mark.
  AcDbObjectId createArrowhead(const AcGePoint3d& tip, const AcGeVector3d& direction);
  void snapToMark(AcGePoint3d& point, const AcGePoint3dArray& starts, const AcGeVector3dArray& toLines,
                  bool skipFirst) const;
  // An offset that cannot be used (a distance that is not finite, a direction of zero length or
  // not finite) becomes the row's direction at distance 0.
  void repairOffset();
  // The row jig's offsets: the offset direction from the row at distance 1 (an aligned row
  // dimension takes it from its first bar with a system; the open status of the row cut when
  // it cannot be read), and the distance that puts the dimension line through `point` (3 when
  // a dimension of lying bars finds no line to meet).
  Acad::ErrorStatus relayoutFromRow();
  Acad::ErrorStatus offsetToPoint(const AcGePoint3d& point);
  // The sum of the segment vectors: the dimension line from its first point to its last.
  AcGeVector3d lineVector() const;

  // Bar positions: the text style, the length scale, the row-end shifts and whether the range
  // reaches the row's last bar; the axis along which the row advances; whether the row-end
  // shifts are drawn as segments of their own; whether the texts show no count.
  Acad::ErrorStatus prepareGeometry();
  void prepareTextStyle();
  void refreshBarAxis();
  bool shiftsAsSegments(bool force) const;
  bool textWithoutCount() const { return style_.textMode < 2; }

  // Other operations the bar positions and the drawing rely on.
  // The whole range counts as one run: texts with the count (unless every bar is dimensioned in
  // row style 6 or 7), row styles 2, 4 and 5, or at most one run among the positions.
  bool needsSingleDescription();
  // Adds to the cuts of a row dimension every other row cut of the first cut's view that lies
  // exactly over the first (same bar definition, as many positions, each bar's extents on the
  // first cut's bar), then keeps one cut per placed bar or row. The view's row cuts come from the
  // index of them (runs/IdenticalCutIndex.h) or, for the tests that compare the two, read anew.
  enum class IdenticalCutSource { kIndex, kDirect };
  void gatherIdenticalCuts(IdenticalCutSource source = IdenticalCutSource::kIndex);
  // Whether segment b1 b2 lies on segment a1 a2 (either way round), ends within 0.040001 real
  // length of each other counting as one.
  bool segmentsCoincide(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGePoint3d& b1,
                        const AcGePoint3d& b2) const;
  // A drawing length as a real length in stored units (the length scale applied).
  double savedRealLength(double length) const;
  // The row-end shifts (lineGeometry_.startShift, lineGeometry_.endShift) of a row dimension from the row's path and
  // offsets; `rowCut` is the first cut, held open by the caller, `viewTransform` its view
  // transform. Failures leave the shifts as they were.
  void computeEndShifts(MoRcBarRowCut* rowCut, const AcGeMatrix3d& viewTransform);
  // The arc of a polyline segment from p1 to p2 with `bulge` (the tangent of a quarter of the
  // included angle, positive counterclockwise about `normal`); `normal` is turned round in
  // place for a negative bulge. A bulge of 0 is no arc: `arc` is left as it was.
  static void ArcFromBulge(AcGeCircArc3d& arc, const AcGePoint3d& p1, const AcGePoint3d& p2, double bulge,
                           AcGeVector3d& normal);
  Adesk::Int32 classifyBoundary(const AcArray<Adesk::Int32>& runIndices, Adesk::Int32 k,
                                const AcGeMatrix3d& viewTransform, const AcArray<AcGeMatrix3d*>& systems) const;
  bool showsShifts() const;
  bool showsStartShift() const;
  bool showsEndShift() const;

  // Segments and layout (MoShBarRowDimensionSegments.cpp): the low and high corner of the shape
  // of the bar at a position (the row's variant there) in the bar's own XY plane, drawing units;
  // eNotApplicable without cuts, else the status of an open that failed. The construction of a
  // variant of an inconsistent definition throws (MoRcException); nothing stays open then.
  Acad::ErrorStatus barExtents(AcGePoint3d& low, AcGePoint3d& high, Adesk::Int32 position);
  // The spacing before each boundary whose bar and the bar before it have a system.
  void runSpacings(const AcArray<Adesk::Int32>& runIndices, const AcGeMatrix3d& viewTransform,
                   const AcArray<AcGeMatrix3d*>& systems, AcGeDoubleArray& spacings) const;
  static AcGePoint3d midpoint(const AcGePoint3d& a, const AcGePoint3d& b);

  // Geometry of the dimension lines (MoShBarRowDimensionLines.cpp): per extension-line position
  // whether it is shown, its start, its far end and its dimension point (appended to the lists
  // the caller passes empty), and the dimension arc of an arc layout; fullCircle intersects the
  // extension directions with the whole circle. A dimension of lying bars also builds its line
  // records, point triples and texts.
  void computeLineGeometry(AcArray<Adesk::Boolean>& shown, AcGePoint3dArray& starts, AcGeVector3dArray& toEnds,
                           AcGeVector3dArray& toLines, AcGeCircArc3d& arc, bool fullCircle);
  // The dimension arc: the arc through the three bar points carried by the offset; the arc
  // through the bars and the three points themselves when asked for.
  void dimensionArc(AcGeCircArc3d& arc, AcGeCircArc3d* barArc, AcGePoint3d* first, AcGePoint3d* middle,
                    AcGePoint3d* last);
  // The first, middle and last dimensioned bar of a row in the view; false when the row cut
  // does not open (the points then stay), true and untouched for separate cuts.
  bool rowArcPoints(AcGePoint3d& first, AcGePoint3d& middle, AcGePoint3d& last);
  // Across the row: the bar axis turned by a quarter turn, normalised.
  AcGeVector3d acrossDirection() const;
  // The texts of a dimension of lying bars.
  void buildLyingTexts();
  // Where one text of lying bars stands (centred on the middle of its range, read from left to
  // right, beside or on the line) and which way it reads; false, the record unchanged, for a
  // range of one position or one outside the cut records.
  bool placeLyingText(TextRecord& record);
  // Where the extension lines and the dimension line lie (the arc's middle kept in
  // caches_.arcMiddle); the drawing, grips, run geometry, layout and run curves read it.
  void computeLineGeometry(ExtLineGeometry& geometry, bool fullCircle);
  void textOffsetVectors(AcGeVector3d& offset, AcGeVector3d* beyond, AcGeVector3d* half) const;
  Acad::ErrorStatus validateLinks(bool& invalid);

  // What the texts of the dimension line measure: the text angle with the follow-the-line
  // choice given; the spacing after a position (times the length scale, eInvalidInput when
  // the position has no next one); the vectors between neighbouring shown bars with whether
  // the two are next to each other; the direction of the first dimensioned bar.
  double textAngleWith(bool followLine, const AcGePoint3d& start, const AcGePoint3d& end) const;
  void clearTexts();
  Acad::ErrorStatus spacingLength(Adesk::Int32 position, double& length);
  bool shownBarVectors(AcGeVector3dArray& vectors, AcArray<Adesk::Int32>& adjacent);
  Acad::ErrorStatus barDirection(AcGeVector3d& direction);
  // The point of the dimension arc along the offset from the first start moved by `shift`,
  // less the first start; of two points of an arc's circle the one on the arc or nearer to it.
  AcGeVector3d arcPointAlongOffset(const AcGeVector3d& shift, const AcGePoint3dArray& starts,
                                   const AcGeCircArc3d& arc) const;
  static void nearerArcPoint(const AcGeCircArc3d& arc, AcGePoint3d& first, const AcGePoint3d& second);
  // The kind of each mark from the first to the last; one mark drawn in the marks' colour.
  void markKinds(AcArray<Adesk::Int32>& kinds);
  void drawMark(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& direction, Adesk::Int32 kind,
                bool second) const;

  // ---- accessors ----
  bool isRow() const override { return runs_.isRow; }
  // Appends the measured cuts (a copy of the list).
  void cutIds(AcDbObjectIdArray& out) const override;
  void barCutIds(AcDbObjectIdArray& out) const { cutIds(out); }
  // Replaces the measured cuts by the list (taken over); asserts write.
  void setCutIds(AcDbObjectIdArray cutIds) override;
  // Appends the ids of the folded schemes.
  void schemeIds(AcDbObjectIdArray& out) const override;
  // Appends a folded scheme; asserts write.
  void addSchemeId(AcDbObjectId schemeId);
  bool hasSchemes() const { return !links_.schemeIds.isEmpty(); }
  // The linked line descriptions, with the run number each one labels.
  void descriptionIds(AcDbObjectIdArray& out, AcArray<Adesk::Int32>* runNumbers = nullptr) const override;
  // A copy of the per-position shown flags.
  void positionFlags(AcArray<Adesk::Int32>& out) const override;
  // Replaces the per-position shown flags (what the shown-bar operations write); asserts write.
  void setPositionFlags(const AcArray<Adesk::Int32>& flags);

  void setSuppressFirstExtLine(bool suppress);
  void setSuppressLastExtLine(bool suppress);
  bool suppressFirstExtLine() const { return style_.suppressFirstExtLine; }
  bool suppressLastExtLine() const { return style_.suppressLastExtLine; }
  void setDistanceRadius(Adesk::Int32 kind);
  Adesk::Int32 distanceChoice() const { return style_.distanceKind; }
  void setAligned(bool aligned);
  bool alignedFlag() const { return style_.aligned; }
  void setSingleRun(bool singleRun);
  // Used by the row jig while it owns the object: no access check.
  void setUniformBars(bool uniformBars) { runs_.uniformBars = uniformBars; }
  bool secondFlag() const { return runs_.uniformBars; }
  void setSecondFlag(bool uniformBars) { runs_.uniformBars = uniformBars; }
  bool textDirectionFlag() const { return style_.textFollowsLine; }
  void setTextDirectionFlag(bool followsLine) { style_.textFollowsLine = followsLine; }
  void setConcreteOption(bool option);
  bool concreteOption() const;
  AcGeVector3d offsetDirection() const override { return lineGeometry_.offsetDirection; }
  Adesk::Int32 rowStyle() const override { return style_.rowStyle; }
  Adesk::Int32 textMode() const { return style_.textMode; }
  Adesk::Int32 firstIndex() const { return runs_.firstIndex; }
  Adesk::Int32 lastIndex() const { return runs_.lastIndex; }
  bool everyBarFlag() const { return style_.everyBar; }
  // Laid out as an arc: curved and not aligned.
  bool isArcLayout() const { return runs_.curved && !style_.aligned; }
  Adesk::Int32 firstMarkKind() const { return style_.endMarkKind; }
  Adesk::Int32 secondMarkKind() const { return style_.innerMarkKind; }
  Adesk::Int32 lineDescriptionValue1() const { return style_.colours.texts; }
  Adesk::Int32 lineDescriptionValue2() const { return style_.colours.line; }
  Adesk::Int32 lineDescriptionValue3() const { return style_.colours.marks; }
  Adesk::Int32 lineDescriptionValue4() const { return style_.colours.extLines; }
  double markSize() const { return style_.markSize; }
  double dimensionDistance1() const { return style_.extLineBelow; }
  double dimensionDistance2() const { return style_.extLineBeyond; }
  double dimensionDistance3() const { return style_.extLineGap; }
  double textOffset() const { return style_.textOffset; }
  double widthFactor() const { return style_.widthFactor; }
  double textHeight() const { return style_.textHeight; }
  void textStyleId(AcDbObjectId& id) const { id = style_.textStyleId; }
  bool textSide() const { return style_.textAbove; }
  // Gathers the identical cuts; the descriptions' mask expander asks it before a value. The
  // requests are counted (identicalCutsUpdates).
  void updateIdenticalCuts() override;
  int identicalCutsUpdates() const { return caches_.identicalCutsUpdates; }

  // ---- shown bars (MoShBarRowDimensionShownBars.cpp) ----
  // The first row cut's flags with every dimensioned position cleared, extended to the row's
  // positions (1 outside the range); kNothingDone when the first cut is not a bar row cut.
  Acad::ErrorStatus clearedRangeFlags(AcArray<Adesk::Int32>& flags);
  // A copy of the flags the first row cut keeps (possibly empty); kNothingDone, the list
  // untouched, for a dimension over separate cuts.
  Acad::ErrorStatus rowCutPositionFlags(AcArray<Adesk::Int32>& flags) const;

  // ---- folded schemes after an edit (MoShBarRowDimensionSchemes.cpp) ----
  // The last step of the refresh after an edit (modifiedNotify, the dimension open for write,
  // runs_.positionFlags as it was before the recompute; first0 and last0 the range before it): the
  // shown flags carried over to the new range are written into every dimensioned row cut and
  // each folded scheme is redrawn by the bar-summary module ("droopScheme2Cut" of
  // "MoRcBarSummary.arx") at the next shown position, keeping the scheme id it hands back.
  // Empty flags change nothing; a first cut that is no row cut ends it before any scheme; a
  // missing library (message 5068) or procedure leaves runs_.positionFlags as it was.
  void refreshCutsAndSchemes(Adesk::Int32 first0, Adesk::Int32 last0);
  // Marks in `flags` the positions of the new range that the shown positions of first0..last0
  // map onto (the whole new range when none was hidden) and maps the added positions likewise.
  void remapShownFlags(AcArray<Adesk::Int32>& flags, Adesk::Int32 first0, Adesk::Int32 last0);

  // ---- what a description's masks ask (MoShBarRowDimensionMaskTexts.cpp) ----
  // runPropertyText for the descriptions: the moved run answered in the query, `preformatted`
  // cleared, the description's bar-count flag as the range flag.
  Acad::ErrorStatus clampToRuns(RunQuery& query, wchar_t* text, std::size_t capacity) override;
  // The run of a linked description (its run number, the bounds adjusted) into start and end:
  // false when the id is not linked; true with status::kRefusedOrUnavailable in `status` when
  // its run no longer exists.
  bool linkedRun(AcDbObjectId descriptionId, Adesk::Int32& start, Adesk::Int32& end, Acad::ErrorStatus& status);
  // runPropertyText with the moved run handed back.
  Acad::ErrorStatus runValueText(int code, AcDbObjectId descriptionId, Adesk::Int32& start, Adesk::Int32& end,
                                 wchar_t* text, std::size_t capacity, bool* changed, bool flag);

  // ---- as the label of its cuts ----
  // A dimension of exactly this class; the classes derived from it are other labels.
  Kind annotationKind() const override { return Kind::kBarRowDimension; }
  // Both come in through the link protocol and are recorded there.
  void labelledChanged(AcDbObject* labelled, AcDbVoidPtrArray* notice) override { modifiedNotify(labelled, notice); }
  void labelledErased(AcDbObject* labelled, bool erasing) override {
    erasedNotify(labelled, erasing ? Adesk::kTrue : Adesk::kFalse);
  }

  // ---- reactions to linked objects (MoShBarRowDimensionReactions.cpp) ----
  // Under a command other than MORCMAKECUTVIEW, a row cut `sender` makes the dimension drop
  // the cuts the command does not take along (and unlinks their descriptions and dimensions
  // that the sender lists); null scheme ids always go.
  void dropUnselectedCuts(AcDbObject* sender);
  // Gives every run exactly one line description again: matched ones keep their ids (each
  // matched to one run at most), the others are erased, missing ones made; the ids and their
  // run numbers 0, 1, 2, ... in run order. Both lists end empty when a description cannot be made;
  // without runs (its positions could not be read) the descriptions stay as they are.
  void rematchDescriptions();

  // ---- erasing (MoShBarRowDimensionErasing.cpp) ----
  // Gives the dimensioned bars back to the cut view unless another dimension of the first row
  // cut covers this one's whole range (nothing when that cut is erased).
  void restoreCutsAfterErase();
  // Shows the dimensioned positions (row cuts) or cuts (separate cuts) that the command does
  // not hold, and the cuts themselves.
  void showDimensionedCuts();

 protected:
  // The drawing's steps: whether there is something to draw, the texts, the dimension line
  // (straight, or the arc), one straight piece broken around texts centred on it, the marks
  // with the extension lines, the erase of a dimension that lost its cuts, and the drawing of
  // a dimension over lying bars.
  bool readyToDraw(bool dragging);
  void drawTexts(AcGiCommonDraw* draw, const AcGePoint3dArray& starts, const AcGeVector3dArray& toLines);
  void drawDimensionLine(AcGiCommonDraw* draw, const AcGePoint3dArray& starts, const AcGeVector3dArray& toLines);
  void drawStraightLine(AcGiCommonDraw* draw, const AcGePoint3dArray& starts, const AcGeVector3dArray& toLines);
  void drawArcLine(AcGiCommonDraw* draw, const AcGePoint3dArray& starts, const AcGeVector3dArray& toLines);
  void drawLineAroundTexts(AcGiCommonDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to,
                           const AcGePoint3d& firstPoint);
  void drawMarksAndExtLines(AcGiCommonDraw* draw, const ExtLineGeometry& geometry);
  void eraseWhileDrawn();
  void drawLyingTexts(AcGiCommonDraw* draw);
  void drawLyingMarks(AcGiCommonDraw* draw);
  void drawLyingLines(AcGiCommonDraw* draw);
  // The texts of the segments, and of every bar, with their placements and stagger values.
  void layoutSegmentTexts(UnitsAndInputs& units, const AcArray<Adesk::Int32>& runIndices,
                          const AcGePoint3dArray& starts, const AcGeCircArc3d& arc);
  void layoutEveryBarTexts(UnitsAndInputs& units);
  void appendText(const std::wstring& text, double angle, const AcGeVector3d& placement, Adesk::Int32 stagger);

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  // The platform's erase; then (not under U, UNDO, REDO, MREDO) the linked descriptions go or
  // come back with it, the schemes no other dimension of the first cut keeps are told, and on
  // an erase the unselected cuts keep its id and are shown again (not during an explode).
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // Copied only with a cut or scheme it links (once per clone), with its descriptions and,
  // except under MORCCOPYALL, its schemes; eInvalidOwnerObject, nothing made, for a primary
  // copy into an owner that is not a block.
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;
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

  // ---- the record in named parts, for the classes derived from it ----
  // The arc dimension reads and computes its lists through these; other modules use the
  // accessors above.
  row_dimension::Style& style() { return style_; }
  row_dimension::Runs& runs() { return runs_; }
  row_dimension::TextLayout& textLayout() { return textLayout_; }
  row_dimension::LinkedIds& links() { return links_; }
  row_dimension::LineGeometry& lineGeometry() { return lineGeometry_; }
  row_dimension::Caches& caches() { return caches_; }
  const row_dimension::Style& style() const { return style_; }
  const row_dimension::Runs& runs() const { return runs_; }
  const row_dimension::TextLayout& textLayout() const { return textLayout_; }
  const row_dimension::LinkedIds& links() const { return links_; }
  const row_dimension::LineGeometry& lineGeometry() const { return lineGeometry_; }
  const row_dimension::Caches& caches() const { return caches_; }

 private:
  // The record's items after the class pair, as a record of `version` holds them.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self, Adesk::Int32 version);
  // The steps after the last item read (both forms).
  void afterReading();
  // The points of the dimensioned positions of a row (each moved by `shift`) and the row cut's
  // shown flags.
  void collectRowPoints(const MoRcBarRowCut& row, const MoRcBarRowReference& reference, const AcGeVector3d& shift);
  // Asserts write and stores a length that is finite.
  Acad::ErrorStatus storeLength(double& member, double value);
  // The steps of buildSegments (MoShBarRowDimensionSegments.cpp) and of the lying-bar path.
  void buildRowSegments(const AcArray<Adesk::Int32>& runIndices, bool reloading);
  void buildRunSegments(const AcArray<Adesk::Int32>& runIndices, const AcGeMatrix3d& view,
                        const AcArray<AcGeMatrix3d*>& systems, AcGePoint3d running);
  void buildEveryBarRowSegments(const AcArray<Adesk::Int32>& runIndices, const AcArray<Adesk::Int32>& flags,
                                const AcGeMatrix3d& view, const AcArray<AcGeMatrix3d*>& systems, AcGePoint3d running,
                                bool reloading);
  void buildSeparateCutSegments(const AcArray<Adesk::Int32>& runIndices);
  void appendBarExtents(Adesk::Int32 position, const AcGeMatrix3d& transform);
  void buildLyingCutRecords();
  void buildLyingLineRecords();
  // The dimensioned positions' flags computed from the run index list, before the last one; with
  // `companions` an isolated shown boundary takes a neighbour when texts show no count.
  void flagsFromRuns(AcArray<Adesk::Int32>& flags, const AcArray<Adesk::Int32>& runs, const MoRcBarRowCut& row,
                     bool companions) const;

  // ---- the record (RowDimensionRecord.h); the filing walks it in its file order ----
  row_dimension::Style style_;
  row_dimension::Runs runs_;
  row_dimension::TextLayout textLayout_;
  row_dimension::LinkedIds links_;
  row_dimension::LineGeometry lineGeometry_;
  row_dimension::Caches caches_;
  row_dimension::KeptUnused keptUnused_;
  // Tests set and read the record's parts through this one class (tests' dimension support).
  friend class RowDimensionTestAccess;
};

// The low and high corner (x and y, z 0) of a bar definition's shape vertices after the first,
// in drawing units; both start at the origin, so the shape's origin always lies inside.
void DefinitionExtents2d(MoRcBarDefinition& definition, AcGePoint3d& low, AcGePoint3d& high);

// Turns an angle strictly between the two text-angle limits (120.5 and 300.5 degrees) by -pi,
// so that the text reads from left to right.
void NormalizeTextAngle(double& angle);
