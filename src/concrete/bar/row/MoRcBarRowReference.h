// MoRcBarRowReference: a placed bar row, many bars of one definition laid out at the interval
// points of its sub-rows along its path. It keeps the sub-rows, the start and end offsets, the
// variant list (one variant index per bar) and optional per-bar offset vectors, the path, the
// row normal and reference direction the bars are turned with, how they are placed, and the
// overlap check. Registered by the companion MoRcBarDefinition.arx.
//
// The operations are grouped by subject, each subject in its own source file:
//   MoRcBarRowReference.cpp               model: construction, offsets, variant list, classify
//   MoRcBarRowReferenceRecord.cpp         DWG and DXF records
//   MoRcBarRowReferenceSubRows.cpp        sub-rows, intervals, bar stations and directions
//   MoRcBarRowReferenceLengthChanges.cpp  length changes at the row ends, refitting the sub-rows
//   MoRcBarRowReferenceOverlap.cpp        bar count, overlap check, one bar's outline
//   MoRcBarRowReferenceVariants.cpp       variant list, bar vectors, one bar's shape
//   MoRcBarRowReferencePropertyText.cpp   texts for description masks
//   MoRcBarRowReferencePathGeometry.cpp   the path and the placement of each bar
//   MoRcBarRowReferenceDrawing.cpp        drawing, listing, extents
//   MoRcBarRowReferenceExplode.cpp        explode into single bars or one row per sub-row
//   MoRcBarRowReferenceExplodeParts.cpp   explode's variant definitions, path cuts, summaries
//   MoRcBarRowReferenceTransform.cpp      transformation, saved graphics, owner notices, fitting
//   MoRcBarRowReferenceWorldGeometry.cpp  world points, segment points and centre of each bar
//   MoRcBarRowReferenceViewRelation.cpp   how the row is seen in the current view
//   MoRcBarRowReferenceGrips.cpp          grip and stretch lists, moving the path
//   MoRcBarRowReferenceShapeGrips.cpp     the grips of one bar's shape
//   MoRcBarRowReferenceGripMoves.cpp      grip moves
//   MoRcBarRowReferenceStretching.cpp     stretch moves, stretching the path
//   MoRcBarRowReferencePathEnds.cpp       moving the path's ends
//   MoRcBarRowReferenceStraightPlacement.cpp  straight placement, spacing limits, variants
//   MoRcBarRowReferenceSplit*.cpp         splitting a row (at a station, at points, by a line
//                                         or a curve, and the tracks they follow)
//   MoRcBarRowReferenceSingleBar.cpp      one bar made a single placed bar
//   MoRcBarRowReferenceRedefine.cpp       another definition, placement at a station
//   MoRcBarRowReferenceShapeQueries.cpp   a bar's points at a station, the same-shape question
//   MoRcBarRowReferenceSegmentTracks.cpp  tracks of shape segments across a boundary
//   MoRcBarRowReferenceCutAnnotations.cpp the row's movement told to its cuts' annotations
#pragma once
#include <functional>
#include <memory>

#include "base/AcArray.h"
#include "common/status/Status.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxClass.h"

class AcDb3dPolyline;
class AcDbCurve;
class AcDbPolyline;
struct MoRcBarRowSettings;

class MoRcBarRowReference : public MoRcBarReference {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarRowReference);

  static constexpr int kMaintenanceVersion = 2;
  // The record version this class writes; rows read from older records keep theirs.
  static constexpr Adesk::Int32 kRowVersion = 2;


  // How the bars stand on the path: turned with the path direction, shape centre on the path
  // (0; 2 and 4 place alike); not turned, bar origin on the path (1); turned towards the
  // reference point, bar origin on the path (3).
  enum PlacementKind : Adesk::UInt8 { kAlongPath = 0, kUnturned = 1, kAlongPathCentred = 2, kRadial = 3, kStraight = 4 };

  // The questions of classify and their answers.
  enum Question { kPathShape = 0, kSubRowStructure = 3, kPlacementFamily = 6, kFixedAngleSet = 9,
                  kDefinitionKind = 12, kBarPlanes = 16, kPlacementKindOf = 19 };
  enum Answer {
    kUnknownQuestion = -2, kNone = -1, kBent = 1, kStraightPath = 2, kSubRowsSimple = 4, kSubRowsComplex = 5,
    kBarOriginOnPath = 7, kShapeCentreOnPath = 8, kNoFixedAngle = 10, kHasFixedAngle = 11, kPlainDefinition = 13,
    kVariableDefinition = 14, kParallelPlanes = 17, kTurnedPlanes = 18, kKind0 = 20, kKind1 = 21, kKind2 = 22,
    kKind3 = 23
  };

  // Registers the class (parent "MoRcBarReference", DWG version 23, maintenance version 2,
  // proxy flags 125, DXF name "MORCBARROWREFERENCE", application name "MoRcBarRowReference")
  // by the shared registration rule, without or with the application-name-change callback.
  static void rxInit();
  static void rxInit(AppNameChangeFuncPtr appNameCallback);
  static void rxUninit();
  static AcRxObject* createObject();

  // ---- construction ----
  // Every constructor clears the module-wide stretch-collection flag of the grip code and
  // leaves the row at record version 2.
  // A row without path, sub-rows, variants or bar vectors; fixed angle 0.0.
  MoRcBarRowReference();
  // A row of `definitionId` owned by `ownerCutId`, registered as the placed bar's constructor
  // does; otherwise as the default row.
  MoRcBarRowReference(AcDbObjectId definitionId, AcDbObjectId ownerCutId);
  // A row made from a placed bar: the source's filed fields (for a row source also its path,
  // sub-rows, variant list and bar vectors) without its cuts; `owner` when not null becomes
  // the owner, and the definition registers it; linked id and drawing scale from the source;
  // the X axis times `xAxisFactor` when that is not 0; offsets, row length, overlap check and
  // fixed angle from the settings block (-1 unless its flags give one, normalised by a full
  // turn); `placementKind`, reference point at the origin.
  MoRcBarRowReference(const MoRcBarReference& source, const MoRcBarRowSettings& settings,
                      Adesk::Int16 xAxisFactor, AcDbObjectId owner, Adesk::UInt8 placementKind);
  // A copy of `source` (entity properties included) with its linked id; without cuts when
  // `dropCuts`; drawing scale `scale`, and when that is not 1 the insertion point scaled about
  // the first path vertex and the spacings scaled by it (scaleSpacings).
  MoRcBarRowReference(const MoRcBarRowReference& source, bool dropCuts, double scale);
  // releaseOwnedData, then the variant list and the base.
  ~MoRcBarRowReference() override;

  // ---- records (MoRcBarRowReferenceRecord.cpp) ----
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- overrides of the placed bar's operations, in slot order ----
  // Older drawing formats.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;
  // The protocol queries of the product line's entities: 1.
  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  int getPropertyText(int maskCode, wchar_t** text) override;
  // With index -1 the insertion point; otherwise the origin of bar i's placement.
  void position(AcGePoint3d& out, int barIndex) const override;
  // The variant of bar i: -1 for an empty variant list or an index outside it.
  Adesk::Int32 variantIndexOf(int barIndex) const override;
  // The row's axes (X and Y turned by the stored rotation), for a bar turned about the row
  // normal by its turn angle; unturned for index -1, an index outside the bars or kind 1.
  void getAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, int barIndex) const override;
  // The value at the index of the flat sub-row list; 0.0 outside it.
  double segmentValueAt(Adesk::UInt16 index) const override;
  double segmentValueAtIndex(Adesk::UInt16 index) const override;
  // The number of bars the row places: one per station on the path. With the overlap check
  // on, a bar that the check hides counts only when `countHidden` is set. 0 when the
  // definition does not open (one held by the undo replay is read in memory) or the stations
  // cannot be had.
  Adesk::Int32 barCount(int countHidden) const override;
  bool isBarRow() const override { return true; }
  // The axes of the bar's placement (placementMatrix).
  bool barAxes(int barIndex, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const override;
  Acad::ErrorStatus setUcsToBar(int barIndex) override;
  Acad::ErrorStatus fitToPaths(const AcDbEntity& cut, const AcGePoint3d& newStart, const AcGePoint3d& newEnd,
                               const AcGePoint3d& oldStart, const AcGePoint3d& oldEnd) override;
  Acad::ErrorStatus getVerticesWcs(AcGePoint3dArray& points, bool drawnPoints, int barIndex) const override;
  Acad::ErrorStatus getSegmentMidpointsWcs(AcGePoint3dArray& points, int barIndex) const override;
  Acad::ErrorStatus extentsCenter(AcGePoint3d& center, int barIndex) const override;
  Acad::ErrorStatus getPlacementMatrix(AcGeMatrix3d& matrix, const MoRcBarDefinition* definition,
                                       int barIndex) const override;
  // The matrix of the bar at the index; the row's own placement when the bar's cannot be had.
  AcGeMatrix3d placementMatrix(int barIndex) const override;
  Acad::ErrorStatus transformPlacement(const AcGeMatrix3d& transform, double scale) override;
  Acad::ErrorStatus shapeCenterAt(AcGeVector3d& vector, int barIndex) const override;
  Acad::ErrorStatus vertexBoxCenterWcs(MoRcBarDefinition* definition, AcGePoint3d& center,
                                       int barIndex) const override;
  // Transforms the path (announced to the owner when `announce`): 20092 without a path.
  virtual Acad::ErrorStatus transformPath(const AcGeMatrix3d& transform, bool announce);

  // ---- the row's own operations, in slot order ----
  // The owned path; null when the row has none.
  virtual const AcDbPolyline* path() const;
  // Offsets, remainders, fixed angle and row length of `row`, its intervals as sub-rows (runs
  // of equal intervals merged) and a copy of its path; nothing else.
  virtual void copyRowFrom(const MoRcBarRowReference& row);
  // Joins `row` behind this one: its variant list, the joining interval (its start offset plus
  // this row's end offset) when above 0, its intervals, and its path appended to this path.
  virtual void appendRow(const MoRcBarRowReference& row);
  // Turns the row end for end: the definition's variants (a variable definition), the
  // sub-rows and the path; the path's status.
  virtual Acad::ErrorStatus reverse();
  // Moves the insertion point to `point` and the row by how far the shape centre moved,
  // within the plane of the row's Z axis; 1 when it did not move, the open status when the
  // definition does not open.
  virtual Acad::ErrorStatus moveBasePoint(const AcGePoint3d& point);
  // Hides bars whose outline overlaps the previous shown bar (`flag` 1), with the full bar
  // thickness; a cleared flag keeps thickness 0.
  virtual void setOverlapCheck(Adesk::Int32 flag, double thickness);
  // Per bar 0 when shown, 1 when the overlap check hides it. Trial intervals (write access)
  // stand in for the sub-rows meanwhile; the sub-rows are rebuilt from the row's own intervals
  // afterwards.
  virtual Acad::ErrorStatus overlapFlags(AcArray<Adesk::Int32>& flags, const AcGeDoubleArray* intervals);
  virtual void overlapCheck(Adesk::Int32& flag, double& thickness) const;
  // The fixed turn angle of the bars; -1 for none.
  virtual void setFixedAngle(double angle);
  virtual double fixedAngle() const;
  virtual double rowLength() const;
  // The stored offsets, or measured: the distance from the path's start (end) to the plane of
  // the first (last) bar.
  virtual double startOffset(bool measured) const;
  virtual double endOffset(bool measured) const;
  virtual Acad::ErrorStatus intervalAndPlaneStepLists(AcGeDoubleArray& intervals, AcGeDoubleArray& planeSteps) const;
  virtual Acad::ErrorStatus intervalList(AcGeDoubleArray& intervals, bool measured) const;
  // The variant list: entry i is the variant index of bar i, negative for none.
  virtual void positionList(AcArray<Adesk::Int32>& out) const;
  virtual void setPositionList(const AcArray<Adesk::Int32>& positions);
  virtual void appendPositions(const AcArray<Adesk::Int32>& positions);
  virtual void reversePositions();
  virtual void clearPositions();
  virtual void clearBarVectors();
  virtual Acad::ErrorStatus rebuildPositions();
  // Both start values abs(start), both end values abs(end), then updateRowLength.
  virtual void setOffsets(double start, double end);
  virtual void updateRowLength();
  virtual void setOffset(double value, bool atStart);
  virtual void scaleOffsets(double factor);
  virtual void clearSubRows();
  // Appends (n, s) pairs to the sub-row list as they are (n intervals of length s at even
  // and odd positions).
  virtual void appendSubRowValues(const AcGeDoubleArray& values);
  // Appends the sub-row (n, s), merged with the last one of the same interval length; nothing
  // for n or s not above 0.
  virtual void addSubRow(double n, double s);
  virtual void reverseSubRows();
  virtual Acad::ErrorStatus pathIntervalsFromPlaneSteps(const AcGeDoubleArray& steps, AcGeDoubleArray& intervals,
                                                        double& rest) const;
  virtual void setPathEndFromStart(const AcGeVector3d& vector);
  // The variants of the bars from `firstIndex` on (to the last station plus `extraCount`),
  // made by the definition from the guide entities and their codes (one per entity, -1 for
  // none) with each bar's placement: the listed placed bar's when `barIds` holds one that
  // opens, else the row's. The variant list is padded with -1 to the stations first.
  virtual void insertPositions(const AcDbVoidPtrArray& entities, const AcArray<Adesk::Int32>& sides,
                               const AcDbObjectIdArray* barIds, Adesk::Int32 firstIndex, Adesk::Int32 extraCount);
  // The same for every bar with the row's placements, each turned as far as the start
  // direction of its listed placed bar is turned from the row's.
  virtual void insertPositionsFromBars(const AcDbVoidPtrArray& entities, const AcArray<Adesk::Int32>& sides,
                                       const AcDbObjectIdArray* barIds);
  virtual Acad::ErrorStatus replacePathFromEnd(const AcGePoint3dArray& points);
  // The path: a polyline through the world points with the bulges (one per point) in the
  // plane of `normal` at the first point's elevation, never in a database;
  // `referenceDirection` and `normal` become the row's. Replaces the path the row had.
  virtual Acad::ErrorStatus setPathFromPoints(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                              const AcGeVector3d& referenceDirection, const AcGeVector3d& normal);
  virtual Acad::ErrorStatus setPath(const AcDbPolyline* polyline, const AcGeVector3d* referenceDirection,
                                    const AcGeVector3d* normal);
  virtual Acad::ErrorStatus pathCopy(AcDbPolyline*& copy) const;
  virtual Acad::ErrorStatus appendPolyline(const AcDbPolyline& polyline);
  virtual Acad::ErrorStatus extendPath(const AcGePoint3dArray& points);
  virtual Acad::ErrorStatus reversePath();
  virtual Acad::ErrorStatus applyStartOffset();
  virtual Acad::ErrorStatus applyEndOffset();
  // The shape of bar `barIndex` in definition space (the definition's getPoints): for a
  // variable-length definition and a row with variants, the drawn points of the variant the
  // list gives the bar (none when it cannot be had); otherwise the points of variant -1 (a row
  // with an empty variant list counts as plain). A bar without a variant (-1) of a
  // variable-length definition, which has no such variant, has the definition's own vertex
  // points. Without a definition the row's own is opened for read, once more when that fails;
  // that status, else 0.
  virtual Acad::ErrorStatus barShapeAt(int barIndex, AcGePoint3dArray& points,
                                       const MoRcBarDefinition* definition) const;
  virtual Acad::ErrorStatus isPathPlanar(AcGePlane& plane) const;
  virtual Acad::ErrorStatus alignToLine(const AcGePoint3d& first, const AcGePoint3d& second, const AcGeVector3d& shift,
                                        const AcGeVector3d& normal, bool projectEnds);
  // Splits where the cutting curve (a planar line or polyline) crosses the bars seen along the
  // view direction; the result ids are moved to the end of `ids`. True when `ids` is not empty.
  virtual bool splitByCurve(const AcDbCurve& curve, const AcGeVector3d& viewDirection, AcDbObjectIdArray& ids,
                            bool keepOneBarRows);
  // Splits where the cutting line from `firstPoint` to `secondPoint` crosses the tracks of the
  // shape points (world coordinates; for a variable definition only their number counts, as
  // vertex indices).
  virtual bool splitByLine(const AcGePoint3d& firstPoint, const AcGePoint3d& secondPoint,
                           const AcGeVector3d& viewDirection, const AcGePoint3dArray& shapePoints,
                           AcDbObjectId& newRowId, AcDbObjectId& firstBarId, AcDbObjectId& secondBarId,
                           bool keepOneBarRows);
  // Splits at the first station past the path's start whose bar passes through one of the
  // points, seen along the view direction (splitAtDistance); a centred kind turns to kind 0.
  virtual bool splitAtPoints(const AcGePoint3dArray& points, const AcGeVector3d& viewDirection, AcDbObjectId& newRowId,
                             AcDbObjectId& firstBarId, AcDbObjectId& secondBarId, bool keepOneBarRows);
  // One of the questions above; kUnknownQuestion for any other.
  virtual int classify(int question) const;
  virtual Acad::ErrorStatus moveStartBy(const AcGeVector3d& offset);
  virtual Acad::ErrorStatus moveEndBy(const AcGeVector3d& offset);
  virtual Acad::ErrorStatus moveStraightEndBy(const AcGeVector3d& offset);
  virtual void setExplodeItemNumber(double itemNumber);
  virtual Acad::ErrorStatus pathLength(double& length) const;
  virtual Acad::ErrorStatus resampleSubRows(double factor);
  virtual Acad::ErrorStatus updatePosition();
  virtual Adesk::UInt8 setReferencePoint(const AcGePoint3d& point, Adesk::UInt8 kind);
  virtual Acad::ErrorStatus fixSingleVariant(AcDbObjectId ignored);
  virtual Acad::ErrorStatus barTransformAt(const AcGePoint3d& point, AcGeMatrix3d& matrix, AcGeVector3d* zAxis) const;
  // The placement of a bar of `definition` at the path distance `*station`, and optionally its
  // insertion point and axes; no bar vector is added.
  virtual Acad::ErrorStatus placementAt(const MoRcBarDefinition& definition, const double* station,
                                        AcGeMatrix3d& matrix, AcGePoint3d* point = nullptr, AcGeVector3d* x = nullptr,
                                        AcGeVector3d* y = nullptr, AcGeVector3d* z = nullptr) const;
  // placementAt with the row's definition opened for read; its open status on failure.
  Acad::ErrorStatus placementAt(double distance, AcGeMatrix3d& matrix) const;
  virtual Acad::ErrorStatus checkDirections(Adesk::Int32 value) const;
  virtual Acad::ErrorStatus moveBy(const AcGeVector3d& offset, bool announce, bool moveShapes);
  virtual Acad::ErrorStatus segmentAt(const AcGePoint3d& point, AcGeVector3d& direction) const;
  // The bar points along the path and the unit path direction at each (only the path's start
  // point with `firstOnly`).
  virtual Acad::ErrorStatus computeBarPositions(AcGePoint3dArray& points, AcGeVector3dArray& directions,
                                                bool firstOnly) const;
  // The vertex points (`secondPoint`: each vertex's second point) of a bar at the path distance,
  // an arc's middle vertex left out; none for a variable definition.
  virtual Acad::ErrorStatus barPointsAtDistance(const double* station, AcGePoint3dArray& points,
                                                bool secondPoint) const;
  virtual Acad::ErrorStatus barExtents(AcDbExtents& extents, AcGeVector3d& zAxis, int barIndex) const;
  // Links the row to `definition` and moves, turns and scales it by `transform` (in the bar's
  // own coordinate system) so that its bars keep their place.
  virtual Acad::ErrorStatus redefine(AcDbObjectId definition, const AcGeMatrix3d& transform);
  virtual void flipReferenceDirection();
  // A single placed bar of the row's definition (for a variable one, a definition of its own for
  // bar `barIndex`) at `point` with the axes, posted through the owner into `id`.
  virtual Acad::ErrorStatus makeSingleBar(const AcGePoint3d& point, const AcGeVector3d& x, const AcGeVector3d& y,
                                          const AcGeVector3d& z, Adesk::Int32 barIndex, AcDbObjectId& id);
  virtual Acad::ErrorStatus segmentDirectionAt(const AcDb3dPolyline& polyline, const AcGePoint3d& point,
                                               double distance, AcGeVector3d& direction) const;
  virtual Acad::ErrorStatus tangentAt(const AcDbCurve& curve, const AcGePoint3d& point, double distance,
                                      AcGeVector3d& direction, int flag) const;
  // For each shape segment whose code is 0 or 1, a new 3-D polyline (the caller's) through the
  // segment's crossings with `boundary` from bar to bar; null for code -1. `tracks` is sized by
  // the caller, one entry per segment.
  virtual Acad::ErrorStatus segmentTracks(const AcDbPolyline& boundary, const AcArray<Adesk::Int32>& codes,
                                          AcDbVoidPtrArray& tracks) const;
  // Whether the row's bars have the shape of the other definition; true when either definition
  // cannot be opened.
  virtual bool isSameShapeAs(const AcDbObjectId* otherDefinition) const;
  virtual Acad::ErrorStatus stretchBy(const AcGeVector3d& offset, bool announce, bool moveShapes);

  // ---- variable row support ----
 protected:
  // The scaled copy's steps after default construction, for a derived row whose own reader
  // must read the record back (run from its constructor, where that reader is the one
  // called): the source filed completely and read back, the row part taken over, the linked
  // id, the cuts dropped when `dropCuts`, the drawing scale (and when not 1 the insertion point
  // and spacings scaled), explodeItemNumber 0. The record version stays as read.
  void copyFiledRow(const MoRcBarRowReference& source, bool dropCuts, double scale);
  // The row part of `source` (path, sub-rows, variant list, bar vectors, offsets, placement)
  // taken over directly, for a copy whose record layout may leave some of it out.
  void takeRowPartOf(const MoRcBarRowReference& source) { copyRowPartOf(source); }

 public:
  // ---- non-virtual members ----
  // The path through the points, straight segments only.
  Acad::ErrorStatus setPathFromPoints(const AcGePoint3dArray& points, const AcGeVector3d& referenceDirection,
                                      const AcGeVector3d& normal);
  // The frame of one bar: the row's axes (X and Y turned by the stored rotation) turned about
  // the row normal by the bar's turn angle (kind kRadial towards the reference point, kUnturned
  // not at all, the others by barTurnAngle of the path direction), and the matrix that aligns
  // the world axes at the origin with them (the bar's turn matrix).
  struct BarFrame {
    AcGeVector3d x;
    AcGeVector3d y;
    AcGeVector3d z;
    AcGeMatrix3d turn;
  };
  void barFrame(const AcGePoint3d& station, const AcGeVector3d& direction, BarFrame& frame) const;
  // The outline of one bar seen edge-on, a closed polygon in the plane through the origin normal
  // to the row normal: the shape's X extent widened by half the overlap thickness on both
  // sides, centred on the shape centre, turned by `turn` and moved to the station. 0 or the
  // status of the shape centre.
  Acad::ErrorStatus barOutline(AcGePoint3dArray& points, const AcGePoint3d& station, const AcGeMatrix3d& turn) const;

  // ---- sub-rows, stations and length changes ----
  // Bar and sub-row indices are 16-bit: a row never expands to more intervals than this.
  static constexpr int kMaxIntervals = 65535;
  // The number of (n, s) pairs.
  int subRowCount() const;
  // Appends one raw value to the flat list (the record readers), the list made when missing.
  void appendSubRowValue(double value);
  // Inserts n and s at the value index and the one after it, unmerged; nothing unless both are
  // above 0.
  void insertSubRow(int valueIndex, double n, double s);
  // Removes the pair at the value index, the first pair or the last pair.
  void removeSubRowAt(int valueIndex);
  void removeFirstSubRow();
  void removeLastSubRow();
  // The station points: the path point at the start offset and one after each interval, those
  // beyond the path end left out (only the path's start point with `firstOnly`). The status of
  // the first look-up, else 0.
  Acad::ErrorStatus barPoints(AcGePoint3dArray& points, bool firstOnly) const;
  // The unit direction at each station: the path's tangent, or with a fixed angle (0 or more)
  // the tangent at the path start turned by the fixed angle less a quarter turn. 3 without a
  // path of two vertices, 5 for a first station that is not finite, the status of a failed
  // look-up or tangent (the directions found so far kept).
  Acad::ErrorStatus barDirections(AcGeVector3dArray& directions, bool firstOnly, Adesk::Int32 value) const;
  // Lengthens (distance > 0) or shortens the row at its start (end) by whole intervals of the
  // end interval's length, the rest taken up by the offsets; `applied` the distance applied.
  Acad::ErrorStatus adjustStartLength(double distance, double& applied);
  Acad::ErrorStatus adjustEndLength(double distance, double& applied);
  // Changes the first (last) sub-row by whole intervals for `distance` and leaves the partial
  // interval as its own sub-row (1, remainder), remembered as the start (end) remainder and
  // taken back by the next call. 3 for a row without sub-rows, when shortening would remove
  // every sub-row or meets a spacing not above 0 (the sub-rows then restored).
  Acad::ErrorStatus adjustLengthAtVertex(bool atEnd, double distance);
  // The sub-rows rebuilt for a new path length from the recorded sub-row shares, walked from
  // the first (last) sub-row; each rounded to whole intervals, the carry left in the offsets.
  // 3 when a sub-row would get a negative length, has a spacing not above 0, or the shares do
  // not cover every sub-row.
  Acad::ErrorStatus fitSubRowsForward(double newLength);
  Acad::ErrorStatus fitSubRowsBackward(double newLength);
  // The share of the path length of each sub-row (the first including the start offset, the
  // last the end offset), recorded by the grips for the fitting above; one list for the
  // process, emptied by the process-state reset.
  static void setSubRowShares(const AcGeDoubleArray& shares);
  static const AcGeDoubleArray& subRowShares();
  // Sub-rows (count, length) from the two lists, pairs taken while both have entries, and the
  // offsets (nominal and current) start and end; when b < a, the row counted from its end:
  // the offsets swapped and each pair put in front.
  Acad::ErrorStatus setSubRowsFromCounts(double start, const AcArray<Adesk::Int32>& counts,
                                         const AcGeDoubleArray& lengths, double end, double a, double b);

 private:
  Acad::ErrorStatus adjustLengthAtEnd(bool atStart, double distance, double& applied);
  Acad::ErrorStatus fitSubRows(double newLength, bool forward);

 public:

  // ---- overlap and variants ----
  // The variant list padded with -1 (and zero bar vectors) to the number of stations; that
  // number, or -1 when the stations cannot be had.
  int padPositionsToStations();
  // Entry `barIndex` of the variant list (padded with -1 up to it) as the definition, open for
  // write, makes or finds it for the bar placed by `matrix`: from the planes of the guides for
  // a variable row of a shape version other than 0, else from the entities (turned by
  // `rotation` when given).
  void makeVariantAt(MoRcBarDefinition& definition, const AcDbVoidPtrArray& entities,
                     const AcArray<Adesk::Int32>& sides, int barIndex, const AcGeMatrix3d& matrix,
                     const AcGeMatrix3d* rotation);

  // ---- drawing and explode ----
  // The answers given to the shape warnings of filing a definition, kept for a whole explode
  // (InsertBarDefinition's answer cells): -1 not asked yet, 1 accepted, 0 declined.
  struct ShapeWarningAnswers {
    int tooLong = -1;
    int segmentShort = -1;
    int ring = -1;
  };
  // Explode's definition of its own for bar `barIndex` of a variable row: the points of the
  // bar's variant moved to start at the origin (their first point, as it was, into
  // `firstPoint`), filed as a plain definition under `itemNumber` (0: the drawing's next free
  // number) through InsertBarDefinition with the answers and `placement`, which the
  // registration fills. Answer 2 (an equal definition exists) turns a given `newBar` of a
  // radial row about its Z axis to the variant's direction. 0 with `made` and `itemNumber` -1
  // (the caller's next bar asks the list again); 20092 when the definition was not filed, 3 for
  // another answer, or the definition's open status.
  Acad::ErrorStatus makeVariantDefinition(Adesk::Int32& itemNumber, int barIndex, AcDbObjectId& made,
                                          ShapeWarningAnswers& answers, AcGeMatrix3d& placement,
                                          AcGeVector3d& firstPoint, MoRcBarReference* newBar) const;
  // Gives `newRow` the working path up to `distance` as its path and keeps the rest as the
  // working path; a distance at the working path's end hands over a copy of all of it. The
  // status of the point look-up or of the split (SplitPolylineAtPoint), 15 without a working
  // path, else 0.
  Acad::ErrorStatus cutPathAt(MoRcBarRowReference& newRow, std::unique_ptr<AcDbPolyline>& workingPath,
                              double distance) const;
  // Tells every bar summary the definition lists (objects of the class "MoRcBarSummary") that
  // this row was replaced by `newIds`. 0, or the definition's open status.
  Acad::ErrorStatus notifyBarSummaries(const AcDbObjectIdArray& newIds) const;

  // ---- straight placement and spacing limits ----
  // The answers of one check run, carried from spacing to spacing: a set bit says the user has
  // accepted that kind of spacing and is not asked again.
  static constexpr int kAcceptedTooSmall = 1;
  static constexpr int kAcceptedTooLarge = 2;
  // One spacing (drawing units) against the bar diameter and the limits of the current concrete
  // settings, with `check`: 0 when acceptable; message 5558 and 20092 below the diameter; below
  // the minimum question 5174, above the maximum question 5175 (each asked once per run, see
  // `answers`): No gives 20106 or 20107. Without `check` 0 at once; the definition's open status
  // when it does not open.
  Acad::ErrorStatus checkSpacing(double spacing, int& answers, bool check) const;

  // The placement of bar `barIndex` (-1: the row as a whole, at its first station): the matrix from
  // definition space (drawing units) into the world, and optionally its origin and axes. The
  // row's axes (turned by the stored rotation) are turned about the row normal by the bar's
  // turn angle, unless the kind is kUnturned; the origin is the station, less the shape centre
  // (turned and times the draw scale) for the kinds that centre the shape on the path; a draw
  // scale other than 1 scales about the origin. 3 without a path of two vertices, 5 for a
  // station that is not a finite point, the path's status when the station lies beyond it.
  Acad::ErrorStatus getBarPlacement(const MoRcBarDefinition* definition, int barIndex, AcGeMatrix3d& matrix,
                                    AcGePoint3d* origin, AcGeVector3d* x, AcGeVector3d* y, AcGeVector3d* z) const;
  // getBarPlacement with the row's definition opened for read; the open status on failure.
  Acad::ErrorStatus placementMatrix(int barIndex, AcGeMatrix3d& matrix, AcGePoint3d* origin, AcGeVector3d* x,
                                    AcGeVector3d* y, AcGeVector3d* z) const;
  // The length of path segment `index` (chord of a line, radius times sweep of an arc, else 0).
  double segmentLength(unsigned int index) const;
  // The length along segment `index` of the polyline from its start vertex to the point, or
  // from the point to its end vertex (`towardsEnd`); 0 for a segment neither line nor arc.
  static double lengthToPoint(const AcDbPolyline& polyline, unsigned int index, const AcGePoint3d& point,
                              bool towardsEnd);
  // The station of bar `barIndex` on the path (start offset plus its first intervals) and the
  // unit direction there (the fixed direction of barDirections when the row has a fixed
  // angle); the statuses as getBarPlacement.
  Acad::ErrorStatus barStation(int barIndex, AcGePoint3d& point, AcGeVector3d& direction) const;
  // The angle from the reference direction to `direction` about the row normal, in [0, 2π);
  // π for a zero reference direction; with a fixed angle, a half turn counts as none.
  double barTurnAngle(const AcGeVector3d& direction) const;
  // Appends `value` to the variant list and a zero vector to the bar vectors.
  void appendPosition(Adesk::Int32 value);
  // Appends the vector to the bar vectors (the list made when missing); the row is written as
  // a current record from then on (version 2).
  void appendBarVector(const AcGeVector3d& vector);
  // Scales every interval, the row length, the offsets, the remainders and the overlap width by
  // `factor`; with `check` each scaled interval is checked first (checkSpacing), and a refused
  // one restores the intervals and answers the check's status.
  Acad::ErrorStatus scaleSpacings(double factor, bool check = false);
  // The shape version of a variable row; 0 for any other row.
  Adesk::Int32 shapeVersionOf() const;
  // Deletes path, sub-row list and bar-vector list and forgets them.
  void releaseOwnedData();
  // How the bars are placed, and the centre of a radial row. Asserts write.
  void setPlacement(Adesk::UInt8 kind, const AcGePoint3d& referencePoint);
  Adesk::UInt8 placementKind() const { return placementKind_; }
  AcGePoint3d referencePoint() const { return referencePoint_; }
  AcGeVector3d rowNormal() const { return rowNormal_; }
  AcGeVector3d referenceDirection() const { return referenceDirection_; }
  Adesk::Int32 version() const { return version_; }
  double nominalStartOffset() const { return nominalStartOffset_; }
  double nominalEndOffset() const { return nominalEndOffset_; }
  double startRemainder() const { return startRemainder_; }
  double endRemainder() const { return endRemainder_; }
  double explodeItemNumber() const { return explodeItemNumber_; }
  // The sub-row list; null when the row has none.
  const AcGeDoubleArray* subRows() const { return subRows_.get(); }
  // The per-bar offset vectors; null when the row has none.
  const AcGeVector3dArray* barVectors() const { return barVectors_.get(); }

  // How the row is seen in the current view (the placed bar's view direction): edge-on, the
  // view direction in the plane of the bars; along the bars, parallel to the Z axis (vector
  // tolerance 0.001) or to the Z axis of a bar turned by its turn angle; any other view, also
  // when the stations cannot be had.
  enum ViewRelation { kOtherView = -1, kEdgeOn = 1, kAlongBars = 2 };
  int viewRelation() const;

  // The module-wide flag that the grip code sets while it collects stretch points; every
  // constructor clears it.
  static bool collectingStretchPoints();
  static void setCollectingStretchPoints(bool collecting);

  // ---- grips and stretching ----
  // The grips of one bar's shape (the view along the bars, and the shape part of the edge-on
  // stretch points): its vertex points placed by the bar's placement; with `segmentPoints` one
  // point per segment (an arc's middle vertex, else the chord's middle, moved onto the outline
  // by the bar's segment value when "POINTSONCUT" is T) and the centre of the box of them all.
  // A ring definition gives the ring's grips. The error box and the status when the shape
  // cannot be had.
  Acad::ErrorStatus shapeGripPoints(AcGePoint3dArray& points, int barIndex, bool segmentPoints) const;
  // Records the share of the path length of each sub-row (the first with the start offset, the
  // last with the end offset) for the refitting of the sub-rows (setSubRowShares).
  void recordSubRowShares() const;

 private:
  // The grips seen edge-on: S, E and M (placement kind 2: H and S), the first two dropped for a
  // variable definition (unless stretch points are collected) and for kind 4.
  Acad::ErrorStatus edgeOnGripPoints(AcGePoint3dArray& points) const;
  // The working definition for a shape edit (opened for write, or a row's private copy), whether
  // it is variable, its number of vertex points and the shape anchor; an opened definition is
  // closed again before the placed bar's edit runs.
  Acad::ErrorStatus beginShapeEdit(bool& variable, int& vertexPoints, AcGePoint3d& anchor);
  // The shape anchor after the placed bar's edit.
  Acad::ErrorStatus shapeAnchor(AcGePoint3d& anchor);
  // How far the shape anchor moved from `before` in the edit, seen in the plane normal to the
  // row's Z axis (`moved` false, the vector untouched, when it stayed); the anchor's status.
  Acad::ErrorStatus anchorMove(const AcGePoint3d& before, AcGeVector3d& move, bool& moved);
  // A variable row moves its guide curves at the vertex indices by `offset` and makes its bars
  // again from them; any other row does nothing.
  void moveGuideCurvesAt(const AcGeVector3d& offset, const AcArray<Adesk::Int32>& indices);
  // The path and the insertion point moved by `offset` seen in the view (the offset without its
  // part along the view direction), the guide curves with them; the reference point too when
  // `withReferencePoint`.
  void moveRowInView(const AcGeVector3d& offset, bool withReferencePoint);
  // The path and the insertion point moved by `offset`, nothing else.
  void movePathAndInsertion(const AcGeVector3d& offset);
  // Placement kind 2: the start dragged by `offset` with the centre H fixed, both ends moving
  // alike. 3 when the sub-rows cannot follow (the path as it was).
  Acad::ErrorStatus changeLengthSymmetrically(const AcGeVector3d& offset);
  // A bent path's first or last vertex moved by `offset` and the sub-rows refitted there.
  Acad::ErrorStatus moveBentPathEnd(const AcGeVector3d& offset, bool atEnd);
  // Path vertex `index` set to the world point.
  void setPathVertex(unsigned int index, const AcGePoint3d& point);

 public:

  // ---- transformation and owner notices ----
  // In the running command's selection while the formwork of the owner cut is not.
  bool movedAlone();
  // Tells the annotations (descriptions, bar-row dimensions) linked to each of the row's cuts of
  // a movement, expressed in that cut's view coordinates (modifiedNotify with the row as sender
  // and a list holding the matrix). Cuts or annotations that do not open are skipped.
  void notifyCutAnnotations(const AcGeMatrix3d& movement) const;
  void notifyCutAnnotationsOfMove(const AcGeVector3d& offset) const;

  // ---- redefinition and shape queries ----
  // redefine and placementAt: MoRcBarRowReferenceRedefine.cpp; barPointsAtDistance and
  // isSameShapeAs: MoRcBarRowReferenceShapeQueries.cpp; segmentTracks:
  // MoRcBarRowReferenceSegmentTracks.cpp; the two notices above:
  // MoRcBarRowReferenceCutAnnotations.cpp.

  // ---- splitting a row ----
  // Splits the row at `station` on its path (`splitPoint` the path point there, `pathStart`
  // the path's first vertex): the bars before it stay, one sub-row per gap; those after it
  // go to a new row (`newRowId`) posted to the owner, its insertion point moved by the
  // station's offset from the path start and a fixed angle kept absolute. A part of one bar
  // becomes a single bar (`firstBarId`, `secondBarId`) unless `keepOneBarRows`; a row left
  // without bars is erased. True on success; false with the row read back from its record and
  // whatever was posted erased.
  bool splitAtDistance(const AcGeVector3d& viewDirection, const AcGePoint3d& pathStart, const AcGePoint3d& splitPoint,
                       double station, AcDbObjectId& newRowId, AcDbObjectId& firstBarId, AcDbObjectId& secondBarId,
                       bool keepOneBarRows);

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  void subList() const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // ---- explode (MoRcBarRowReferenceExplode.cpp) ----
  // Replaces the row by single placed bars (a variable definition, one sub-row, a bent path or
  // a sub-row of one interval) or by one row per sub-row. The owner formwork cut forgets the
  // row and lists the new entities, the row's bar cuts are asked to split by the bar counts,
  // the new entities re-link their definition and the bar summaries hear of them. Each new
  // entity is in model space, closed, when it joins `entities`. The row itself is not changed.
  // A failed posting shows the warning box and ends explode with its status; what was made
  // stays in the drawing.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

 private:
  // Erases a row found unusable while it is drawn or saved, its open upgraded for the while; a
  // row outside the database has nothing to erase.
  void eraseUnusable();
  // Walks the bars the overlap test shows, in order, handing each its frame, its variant (entry
  // i of the variant list for a variable definition, else -1) and where the definition draws
  // it: the station less the centre offset (the shape centre times `centreScale` for the kinds
  // that centre the bar, less the bar's vector times the unit factor), the offset turned with
  // the bar unless the bar is unturned and `turnUnturnedOffset` is false.
  void forEachShownBar(const AcGePoint3dArray& stations, const AcGeVector3dArray& directions,
                       const MoRcBarDefinition& definition, double centreScale, bool turnUnturnedOffset,
                       const std::function<void(const AcGePoint3d&, const BarFrame&, Adesk::Int32)>& draw) const;
  // extendPath (`keepPath`) and replacePathFromEnd: the given chain moved to the path's end and
  // the path continued with it, or made the whole path.
  Acad::ErrorStatus continuePathWith(const AcGePoint3dArray& points, bool keepPath);
  // The path point and unit direction at a distance along the path.
  Acad::ErrorStatus stationAt(double distance, AcGePoint3d& point, AcGeVector3d& direction) const;
  // The row part of `source` (path, sub-rows, variant list, bar vectors) copied into this row.
  void copyRowPartOf(const MoRcBarRowReference& source);
  // The row part of the record, listed once in record order for the filing walkers and the
  // copy (MoRcBarRowReferenceRecord.cpp); `Row` is const for the writers.
  template <class Walk, class Row>
  static void fileRowPart(Walk& walk, Row& row);
  // The DWG record's path block, the list's step between the fixed fields and the vectors.
  Acad::ErrorStatus writePathBlock(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus readPathBlock(AcDbDwgFiler* filer);

  Adesk::Int32 version_ = kRowVersion;
  std::unique_ptr<AcGeDoubleArray> subRows_;
  double fixedAngle_ = 0.0;
  double rowLength_ = 0.0;
  double nominalStartOffset_ = 0.0;
  double nominalEndOffset_ = 0.0;
  double startOffset_ = 0.0;
  double endOffset_ = 0.0;
  double startRemainder_ = 0.0;
  double endRemainder_ = 0.0;
  Adesk::Int32 hideOverlapping_ = 0;
  double overlapHalfWidth_ = 0.0;
  std::unique_ptr<AcDbPolyline> path_;
  AcGeVector3d rowNormal_ = AcGeVector3d::kZAxis;
  AcGeVector3d referenceDirection_ = AcGeVector3d::kXAxis;
  Adesk::UInt8 placementKind_ = kAlongPath;
  AcGePoint3d referencePoint_;
  std::unique_ptr<AcGeVector3dArray> barVectors_;
  double explodeItemNumber_ = 0.0;
  AcArray<Adesk::Int32> positions_;
};
