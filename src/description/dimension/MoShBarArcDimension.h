// MoShBarArcDimension: a bar-row dimension of the positions of one bar row cut that lie about a
// common centre (bars laid radially in the view, or seen end-on along a circle). It draws a
// dimension arc about that centre with a mark at every run boundary, extension lines from the
// bars to the arc and one text per run along the arc; a run's spacing is the arc length between
// neighbouring bars at the measuring radius (mDistanceKind).
//
// The centre, the position points, the runs and the texts are recomputed from the row cut at
// every update and drawing; only the radius (stored form: drawing radius / length scale,
// converted by sizeForSaving) changes through setRadius (grips, the jig). A transform of the
// dimension alone moves nothing.
//
// Files: MoShBarArcDimension.cpp (construction, radius, scale, the platform's entity
// operations), MoShBarArcDimensionFiling.cpp (the arc block), MoShBarArcDimensionGeometry.cpp
// (centre, position points, runs, boundaries, points on the arc, grips),
// MoShBarArcDimensionDrawing.cpp (drawing, texts, the arc description, the run highlight).
#pragma once
#include "description/dimension/MoShBarRowDimension.h"

class MoShBarArcDimension : public MoShBarRowDimension {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarArcDimension);
  // Registers the class (maintenance version 3); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarArcDimension(); }
  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarRowDimension; }

  // The tag and version of the arc block after the row dimension's record.
  static constexpr Adesk::Int16 kArcClassTag = 23;
  static constexpr Adesk::Int16 kArcClassVersion = 3;
  static constexpr const wchar_t* kArcDxfSubclass = L"MoShBarArcDimension";

  // The row dimension's default construction, the centre at the origin, the arc defaults and
  // the settings once more.
  MoShBarArcDimension();
  // A run first..last of the bar row cut cutIds[0]: no identical cuts are gathered (no setRow);
  // the arc defaults, then a recompute without reloading the settings. The radius stays 0
  // until it is set (the jig, fitRadiusToBars).
  // The parameters' row flag is not read: an arc dimension always measures a row.
  explicit MoShBarArcDimension(const CreationParams& params);
  ~MoShBarArcDimension() override;

  // ---- the platform's operations ----
  // The row dimension's record, then the arc block: Int16 23, Int16 3, centre, radius (stored
  // form), Boolean counter-clockwise (true only when read as 1). A block version other than 3
  // answers eMakeMeProxy.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The row dimension's record, then the same block under its own subclass marker: 70 version,
  // 10 centre, 40 radius, 280 sense. A record without the block keeps the constructed values
  // (radius 0; the centre and sense come back at the next update).
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // Proxy graphics: the world drawing.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;

  // ---- the row dimension's operations, on the arc ----
  bool update(bool reloadDefaults) override;
  // Placement code 1; every other output left as passed.
  void runGeometry(Adesk::Int32& code, AcGePoint3d& anchor, AcGeVector3d& offset, AcGeVector3d& run,
                   Adesk::Int32 first, Adesk::Int32 last, bool isFirstRun, bool isLastRun, bool& special) override;
  // One arc description on the ray through the middle of the run, 1.5 description heights
  // outside the arc; linked under `runNumber`.
  Acad::ErrorStatus createDescriptions(Adesk::Int32 start, Adesk::Int32 end, const wchar_t* label1,
                                       const wchar_t* label2, bool isFirstRun, bool isLastRun,
                                       AcDbObjectId& objectId, AcDbObjectId bubbleLayer, AcDbObjectId leaderLayer,
                                       AcDbObjectId maskLayer, AcDbObjectId labelLayer, Adesk::Int32 runNumber,
                                       const AcGeVector3d& lineLeader, double lineLength,
                                       const AcGeVector3d& rowOffset1, const AcGeVector3d& rowOffset2,
                                       bool useLimits, const AcGePoint3d& limit1, const AcGePoint3d& limit2) override;
  // The whole dimension arc (stored radius): centre, start and end on the rays through the
  // first and last position's farther points, the middle half-way along; always true.
  bool arcRunGeometry(const AcGePoint3d& unusedPoint, AcGePoint3d& centre, AcGePoint3d& start, AcGePoint3d& middle,
                      AcGePoint3d& end, bool& counterClockwise) override;
  // The spacing of the run about its middle position, "%f", into the caller's buffer of
  // `capacity` characters; 153 for bars seen end-on.
  Acad::ErrorStatus spacingRangeText(AcDbObjectId descriptionId, Adesk::Int32 start, Adesk::Int32 end,
                                     wchar_t** text, std::size_t capacity, bool rangeWanted) override;
  // The run highlight: an arc entity in model space between the run boundaries nearest to first
  // and last; 20092 when there are no boundary records or no boundary for one of them.
  Acad::ErrorStatus createRunCurve(bool whole, Adesk::Int32 first, Adesk::Int32 last, AcDbObjectIdArray& ids) override;
  // The position points (nearer, farther end per position, each pair kept with its position),
  // the shown flags and the centre from the row cut.
  bool computeBarPoints() override;
  // The run index list by arc length between neighbouring bars (or chords along the row's path).
  bool collectRuns(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings, bool addAddedPositions,
                   bool addShownPositions) override;
  // One boundary record per run boundary whose position has points.
  void buildSegments(const AcArray<Adesk::Int32>& runIndices, const FQDataBarDraw* settings, bool reloading) override;
  void commonDraw(AcGiCommonDraw* draw, bool exploding) override;

  // ---- own operations, in slot order ----
  // Appends [middle], start and end of the drawn arc, then one point per text; 2 when the arc
  // cannot be found.
  virtual Acad::ErrorStatus arcGripPoints(AcGePoint3dArray& points, bool withMiddle, bool withTexts);
  // mLengthScale from the first cut's scale matrix; 20092 without a cut that opens.
  virtual Acad::ErrorStatus updateScale();
  // Without points: one text per run (mTexts, mTextVectors); with points: the texts' grip
  // points appended. False without boundary records or when a ray misses the arc.
  virtual bool layoutArcTexts(const AcArray<Adesk::Int32>& unusedList, AcGePoint3dArray* points);

  // ---- not virtual ----
  void applyArcDefaults();
  double drawingRadius() const;
  // Sets the radius from a drawing radius; a dimension in a database moves its linked
  // descriptions radially with the arc. A radius that is not finite is refused (eInvalidInput).
  Acad::ErrorStatus setRadius(double drawingRadius);
  // The arc through the middle of the first position's bar; the radius is left as it was when
  // the position points cannot be computed (20092).
  Acad::ErrorStatus fitRadiusToBars();
  // The angle from u to v about +Z in [0, 2 pi) when the positions run counter-clockwise, that
  // angle less 2 pi when they run clockwise.
  double signedSweep(const AcGeVector3d& u, const AcGeVector3d& v);
  bool updateDirection();
  // The point of the stored-radius circle on the ray through position p's farther point, and a
  // point a quarter turn further; false, outputs unchanged, for a position outside first..last,
  // one without points, or a ray that misses.
  bool arcPointForBar(Adesk::Int32 position, AcGePoint3d& onArc, AcGePoint3d& beyond) const;
  // The point of the drawn arc half-way between positions a and b; the origin when it cannot
  // be found.
  AcGePoint3d midArcPoint(Adesk::Int32 a, Adesk::Int32 b);
  Acad::ErrorStatus rowReferencePoints(AcGePoint3d& first, AcGePoint3d& middle, AcGePoint3d& last) const;
  // Two points per boundary (an extension line, or the bar's farther and nearer point when it
  // reaches the arc), whether extension lines are drawn, the run starts, the unit tangent at
  // the first boundary towards the positions and their sense.
  bool buildExtensionLines(double& radius, AcGePoint3dArray& points, bool& extended, AcArray<Adesk::Boolean>& runStarts,
                           AcGeVector3d& startTangent, bool& counterClockwise) const;

  // The nearer and farther point of position p; false when p has none.
  bool pointsOfPosition(Adesk::Int32 position, AcGePoint3d& nearer, AcGePoint3d& farther) const;
  const AcGePoint3d& arcCenter() const { return arcCenter_; }
  double storedRadius() const { return arcRadius_; }
  bool counterClockwise() const { return counterClockwise_; }

 protected:
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

  AcGePoint3d arcCenter_;           // centre of the dimension arc in the cut view
  double arcRadius_ = 0.0;          // stored form of the drawing radius / length scale
  bool counterClockwise_ = false;   // the positions follow each other counter-clockwise
  // The position of each pair of caches().positionPoints (not filed; rebuilt with the points).
  AcArray<Adesk::Int32> pointPositions_;

 private:
  template <class Walk, class Self>
  static void fileArcFields(Walk& walk, Self& self, Adesk::Int32& sense);
};

// The unit tangent at f pointing towards the side of e about the centre c; counterClockwise
// tells whether e lies within a half turn counter-clockwise of f.
AcGeVector3d ArcStartTangent(const AcGePoint3d& f, const AcGePoint3d& e, const AcGePoint3d& c, bool& counterClockwise);
