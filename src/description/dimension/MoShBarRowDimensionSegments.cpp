// MoShBarRowDimension: the lists of its dimension line built from the run index list: segment
// vectors between the marks, the mark records, the measured bars' points and the vectors
// across them, the positions with end marks and the row direction; the update that rebuilds
// them, the run boundaries from the bar points, and the small readers of the result.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/geometry/VectorHelpers.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "common/database/OpenForReadOrNotify.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/RunIndexLists.h"
#include "description/support/DescriptionSupport.h"

namespace {

AcGePoint3d Flat(AcGePoint3d point) {
  point.z = 0.0;
  return point;
}

// The point a transform carries the origin to, z 0.
AcGePoint3d OriginBy(const AcGeMatrix3d& transform) { return Flat(transform * AcGePoint3d::kOrigin); }

// Position systems are held as pointers and an entry can be null, so the index range and the
// pointer are both tested before a system is dereferenced.
bool HasSystem(const PositionSystems& systems, Adesk::Int32 x) {
  return x >= 0 && x < systems.length() && systems[x] != nullptr;
}

// The low and high corner of the bar's shape in its own XY plane, lengths in drawing units; a
// shape without vertices leaves both.
void MeasureShape(MoRcBarDefinition& definition, AcGePoint3d& low, AcGePoint3d& high) {
  MoRcBarVertexArray vertices;
  definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  UnitsAndInputs units;
  // The first vertex found sets both corners. Starting from the origin instead would stretch the
  // box to (0, 0) for a shape that lies away from it.
  bool any = false;
  for (int i = 0; i < vertices.length(); ++i) {
    const MoRcBarVertex* vertex = vertices.at(i);
    if (vertex == nullptr) continue;
    double x = vertex->secondPoint.x;
    double y = vertex->secondPoint.y;
    units.sizeForLoading(&x);
    units.sizeForLoading(&y);
    if (!any) {
      low.set(x, y, 0.0);
      high.set(x, y, 0.0);
      any = true;
      continue;
    }
    low.x = std::fmin(low.x, x);
    low.y = std::fmin(low.y, y);
    high.x = std::fmax(high.x, x);
    high.y = std::fmax(high.y, y);
  }
}

}  // namespace

namespace {

// buildRunSegments and buildSeparateCutSegments make their records here; markKinds later reads
// index and atBar to choose between the end and the inner kind.
MoShBarRowDimension::PositionMark Mark(Adesk::Int32 index, bool atBar, bool before) {
  MoShBarRowDimension::PositionMark mark;
  mark.index = index;
  mark.atBar = atBar;
  mark.before = before;
  return mark;
}

}  // namespace

// ---- update ----

bool MoShBarRowDimension::update(bool reloadDefaults) {
  // Either branch has to come before collectRuns, because the runs are taken from the positions as
  // they stand at that point.
  if (reloadDefaults) {
    loadDefaults();
  } else {
    computePositions();
  }
  FQDataBarDraw* settings = CurrentDataBarDraw();
  prepareGeometry();
  AcArray<Adesk::Int32> list;
  AcGeDoubleArray spacings;
  // Without runs the rebuild ends here, and the segments, mark records and bar points of the
  // previous build are not cleared.
  if (!collectRuns(list, &spacings, /*addAddedPositions=*/true, /*addShownPositions=*/false)) return false;
  buildSegments(list, settings, reloadDefaults);
  geometry_.lyingBars = false;
  // buildLyingCutRecords takes its anchor from the first bar point, so it may run only after
  // buildSegments has left at least one.
  if (!isRow_ && axisSource_ == 2 && !barPoints_.isEmpty()) buildLyingCutRecords();
  if (!reloadDefaults) computeBarPoints();
  return true;
}

// The steps depend on each other in this order: the runs feed the segments, the line geometry is
// computed after the segments are rebuilt, and the text layout takes the starts, the vectors to
// the line and the arc from it. The shown flags and the vectors to the ends are needed here only
// to make the call.
Acad::ErrorStatus MoShBarRowDimension::recomputeLayout() {
  assertWriteEnabled();
  // Emptied so that the runs are built from bar points computed afresh.
  positionPoints_.removeAll();
  AcArray<Adesk::Int32> list;
  AcGeDoubleArray spacings;
  collectRuns(list, &spacings, /*addAddedPositions=*/true, /*addShownPositions=*/false);
  buildSegments(list, CurrentDataBarDraw(), /*reloading=*/false);
  AcArray<Adesk::Boolean> shown;
  AcGePoint3dArray starts;
  AcGeVector3dArray toEnds;
  AcGeVector3dArray toLines;
  AcGeCircArc3d arc;
  computeLineGeometry(shown, starts, toEnds, toLines, arc, /*fullCircle=*/true);
  layoutTexts(list, starts, toLines, arc);
  return Acad::eOk;
}

// ---- run boundaries ----

bool MoShBarRowDimension::computeRunPoints(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings) {
  // An aligned dimension takes the straight calculation even when the row is curved.
  return curved_ && !aligned_ ? computeArcPoints(list, spacings) : computeStraightPoints(list, spacings);
}

// positionPoints_ starts at firstIndex_, not at 0: with firstIndex_ = 3 its entry 0 belongs to
// position 3. The index is handed over so that the list can be given in positions. The arc variant
// follows the same rule.
bool MoShBarRowDimension::computeStraightPoints(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings) {
  StraightRunPoints(positionPoints_, firstIndex_, uniformBars_, barAxis_, RoundingTolerance(), list, spacings);
  return true;
}

bool MoShBarRowDimension::computeArcPoints(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings) {
  ArcRunPoints(positionPoints_, firstIndex_, RoundingTolerance(), list, spacings);
  return true;
}

// Binds the free function to the current barAxis_, so the answer changes once buildRowSegments or
// buildSegments has set a new axis.
Adesk::Int32 MoShBarRowDimension::classifyBoundary(const AcArray<Adesk::Int32>& list, Adesk::Int32 k,
                                                   const AcGeMatrix3d& viewTransform,
                                                   const PositionSystems& positionSystems) const {
  return ClassifyBoundary(list, k, viewTransform, positionSystems, barAxis_);
}

void MoShBarRowDimension::runSpacings(const AcArray<Adesk::Int32>& list, const AcGeMatrix3d& viewTransform,
                                      const PositionSystems& positionSystems, AcGeDoubleArray& spacings) const {
  RunSpacings(list, viewTransform, positionSystems, barAxis_, spacings);
}

// ---- segments ----

void MoShBarRowDimension::buildSegments(const AcArray<Adesk::Int32>& list, const FQDataBarDraw* /*settings*/,
                                        bool reloading) {
  // A line needs two boundaries. With fewer the method returns before anything is cleared, so the
  // lists of the last build remain as a matching set.
  if (list.length() < 2) return;
  segmentVectors_.removeAll();
  markedPositions_.removeAll();
  pointOffsets_.removeAll();
  barPoints_.removeAll();
  positionMarks_.clear();
  if (isRow_) {
    buildRowSegments(list, reloading);
  } else {
    buildSeparateCutSegments(list);
  }
  // The row or its cut could not be read, so there is nothing to take an axis from and barAxis_ is
  // kept.
  if (barPoints_.isEmpty()) return;
  // The shifted ends become points of their own. With a first bar at (0, 0) and a start shift of
  // (-50, 0), the new first point is (-50, 0), and basePoint() returns that one from then on. The
  // offsets of the outer bars are repeated so that both lists keep the same length.
  if (everyBar_ && showsShifts()) {
    barPoints_.insertAt(0, barPoints_.first() + startShift_);
    barPoints_.append(barPoints_.last() + endShift_);
    if (!pointOffsets_.isEmpty()) {
      pointOffsets_.insertAt(0, pointOffsets_.first());
      pointOffsets_.append(pointOffsets_.last());
    }
  }
  // One measured bar gives no direction: the axis stays as it was.
  const AcGeVector3d axis = ProjectVector(barPoints_.last() - barPoints_.first(), barAxis_).normal();
  if (!axis.isZeroLength()) barAxis_ = axis;
}

// Sets up the first bar, then leaves the rest to one of two builders. The axis must be set before
// they run, since both project vectors onto it or rely on the first entries of barPoints_ and
// pointOffsets_ made here.
void MoShBarRowDimension::buildRowSegments(const AcArray<Adesk::Int32>& list, bool reloading) {
  ReadOrNotifyOpened<MoRcBarRowCut> cut(cutIds_.isEmpty() ? AcDbObjectId() : cutIds_.first());
  if (!cut) return;
  PositionSystems systems;
  cut->positionSystems(systems);
  const AcGeMatrix3d view = cut->viewTransform();
  if (!HasSystem(systems, list[0])) return;
  const AcGePoint3d start = OriginBy(view * *systems[list[0]]);

  AcGePoint3d low;
  AcGePoint3d high;
  // The status is not needed: when the extents cannot be read both corners stay at the origin,
  // their difference is zero, and the axis is derived from offsetDirection_ below.
  barExtents(low, high, list[0]);
  AcGeVector3d shift;
  cut->cutPointShiftInView(shift);
  const AcGeMatrix3d first = view * *systems[list[0]];
  low = Flat(first * low + shift);
  high = Flat(first * high + shift);
  pointOffsets_.append(high - low);
  // The axis runs perpendicular to the bar's own diagonal. A diagonal shorter than the point
  // tolerance has no usable direction, so the offset direction takes its place.
  const AcGeVector3d across = pointOffsets_.first().isZeroLength(PointTolerance()) ? offsetDirection_ : pointOffsets_.first();
  barAxis_ = PerpendicularXY(across).normal();
  barPoints_.append(low);
  // The first position goes in as an end mark; the builders add the later boundaries, leaving out
  // added positions.
  markedPositions_.append(firstIndex_);

  const AcArray<Adesk::Int32> flags = cut->positionFlags();
  if (everyBar_) {
    buildEveryBarRowSegments(list, flags, view, systems, start, reloading);
  } else {
    buildRunSegments(list, view, systems, start);
  }
}

// Adds one entry to pointOffsets_ and one to barPoints_ together, so that entry i of both
// describes the same bar. When barExtents fails, both corners are the origin carried by the
// transform and the offset is zero.
void MoShBarRowDimension::appendBarExtents(Adesk::Int32 position, const AcGeMatrix3d& transform) {
  AcGePoint3d low;
  AcGePoint3d high;
  barExtents(low, high, position);
  low = Flat(transform * low);
  high = Flat(transform * high);
  pointOffsets_.append(high - low);
  barPoints_.append(low);
}

// Goes through the boundaries after the first. For each it picks a point, either at the boundary
// bar or halfway to a neighbour, and the segment runs there from the previous point in running.
// Mark records are added in the same order, as markKinds reads them by their place along the line.
void MoShBarRowDimension::buildRunSegments(const AcArray<Adesk::Int32>& list, const AcGeMatrix3d& view,
                                           const PositionSystems& systems, AcGePoint3d running) {
  const int n = list.length();
  const double tol = RoundingTolerance();
  AcGeDoubleArray spacings;
  runSpacings(list, view, systems, spacings);
  const auto point = [&](Adesk::Int32 x, AcGePoint3d& p) { return PositionPoint(view, systems, x, p); };
  const auto step = [&](int q) { return list[q + 1] - list[q]; };

  AcGePoint3d a = AcGePoint3d::kOrigin;
  PositionMark mark = Mark(0, false, false);
  int q = 1;
  while (q < n) {
    const Adesk::Int32 x = list[q];
    bool skipNext = false;
    // The mark sits at the bar for the higher text modes, the last boundary, an added position, or
    // where single steps meet. In {0, 5, 6, 10} with textMode_ 1 and no added positions, 5 fails
    // these tests: it lies 5 after 0, and the single step to 6 is followed by a step of 4.
    const bool atBar = textMode_ > 1 || q == n - 1 || addedPositions_.contains(x) || x - list[q - 1] == 1 ||
                       (q == n - 2 && step(q) == 1) || (q < n - 2 && step(q) == 1 && step(q + 1) == 1);
    if (atBar) {
      // Without both systems the mark stays where the previous boundary put it.
      AcGePoint3d before;
      AcGePoint3d at;
      if (point(x - 1, before) && point(x, at)) {
        a = at;
        mark = Mark(x, true, false);
      }
    } else {
      // In a gap: before the boundary bar when the run before has the larger spacing and the
      // run after more than one step. A spacing a boundary without systems did not give
      // compares as not larger.
      const bool larger = q < spacings.length() && spacings[q - 1] > spacings[q];
      // Take boundaries {0, 4, 8}. Spacings of 200 and then 100 put the mark between positions 3
      // and 4, at (600 + 800) / 2 = 700. Spacings of 100 and then 200 put it between 4 and 5, at
      // (400 + 600) / 2 = 500.
      const bool before = larger && step(q) > 1;
      AcGePoint3d from = AcGePoint3d::kOrigin;
      AcGePoint3d to = AcGePoint3d::kOrigin;
      AcGePoint3d first;
      AcGePoint3d second;
      const Adesk::Int32 x0 = before ? x - 1 : x;
      if (point(x0, first) && point(x0 + 1, second)) {
        from = first;
        to = second;
      }
      // A single step after the boundary is one gap between two runs, and one mark in its middle
      // serves both. In {0, 5, 6, 10} the mark lies between 5 and 6, so 6 is passed over and the
      // next boundary is 10.
      if (!before && step(q) == 1) skipNext = true;
      a = Flat(from + ProjectVector(to - from, barAxis_) / 2.0);
      mark = Mark(x, false, before);
    }
    positionMarks_.push_back(mark);
    if (HasSystem(systems, x)) appendBarExtents(x, view * *systems[x]);

    AcGeVector3d segment = a - running;
    if (!showsShifts() || shiftsAsSegments(false)) {
      // firstIndex_ is already in markedPositions_, so markKinds gives this opening record the end
      // kind.
      if (q == 1) positionMarks_.insert(positionMarks_.begin(), Mark(firstIndex_, true, false));
    } else {
      // The shifts merged into the first and last segment.
      if (q == 1) segment -= startShift_;
      if (q == n - 1) segment += endShift_;
      if (q == 1) positionMarks_.insert(positionMarks_.begin(), Mark(0, false, true));
    }
    if (!segment.isZeroLength()) segmentVectors_.append(segment);
    // This comes after the first segment and its opening record are in place, because the shift is
    // inserted in front of them. A shift shorter than the rounding tolerance gets neither a
    // segment nor a record.
    if (showsStartShift() && shiftsAsSegments(false) && q == 1) {
      const AcGeVector3d w = uniformBars_ ? -startShift_ : ProjectVector(-startShift_, barAxis_);
      if (w.length() >= tol) {
        segmentVectors_.insertAt(0, w);
        positionMarks_.insert(positionMarks_.begin(), Mark(-1, true, true));
      }
    }
    if (showsEndShift() && shiftsAsSegments(false) && q == n - 1) {
      const AcGeVector3d w = uniformBars_ ? endShift_ : ProjectVector(endShift_, barAxis_);
      if (w.length() >= tol) {
        segmentVectors_.append(w);
        positionMarks_.push_back(Mark(0, true, true));
      }
    }
    running = a;
    // Added positions stay out of markedPositions_, which is how markKinds tells them from run
    // boundaries.
    if (!addedPositions_.contains(x)) markedPositions_.append(x);
    q += skipNext ? 2 : 1;
  }
}

void MoShBarRowDimension::buildEveryBarRowSegments(const AcArray<Adesk::Int32>& list,
                                                   const AcArray<Adesk::Int32>& flags, const AcGeMatrix3d& view,
                                                   const PositionSystems& systems, AcGePoint3d running,
                                                   bool reloading) {
  const int n = list.length();
  const auto inG = [](Adesk::Int32 style) {
    return style == 1 || style == 3 || style == 5 || style == 6 || style == 7 || style == 10 || style == 11;
  };
  // Covers the styles 0 to 7, 10 and 11, in which a shift is drawn as a segment of its own. In the
  // others it is merged into the first or last segment after the loop over the positions.
  const bool shiftStyle = rowStyle_ == 0 || rowStyle_ == 2 || rowStyle_ == 4 || inG(rowStyle_);
  const bool everyStyle = rowStyle_ == 1 || rowStyle_ == 5;
  bool startDone = false;
  bool endDone = false;
  if (!reloading && flags.contains(0) && showsStartShift() && inG(rowStyle_)) {
    // Some bar is hidden: the line starts at the row's first position.
    running = HasSystem(systems, 0) ? OriginBy(view * *systems[0]) : OriginBy(view);
    if (list[0] == 0) {
      if (!everyStyle) segmentVectors_.append(-startShift_);
      startDone = true;
    }
  }
  for (int q = 1; q < n; ++q) {
    // Starting one past the previous boundary keeps a shared boundary from being counted in two
    // runs.
    for (Adesk::Int32 x = list[q - 1] + 1; x <= list[q]; ++x) {
      // A hidden bar is skipped and the next segment spans it. With list {0, 3}, flags {1, 1, 0,
      // 1} and bars 100 apart, the segments are 100 and 200. The ends of the range, the run
      // boundaries and indices beyond the flags count regardless of the flags, and styles 1 and 5
      // count hidden bars too.
      const bool counted = x < 0 || x >= flags.length() || flags[x] != 0 || x == firstIndex_ || x == lastIndex_ ||
                           everyStyle || list.contains(x);
      if (!counted) continue;
      const AcGeMatrix3d transform = HasSystem(systems, x) ? view * *systems[x] : view;
      const AcGePoint3d p = OriginBy(transform);
      if (showsStartShift() && q == 1 && x == list[0] + 1 && shiftStyle) {
        segmentVectors_.append(-startShift_);
        startDone = true;
      }
      segmentVectors_.append(p - running);
      appendBarExtents(x, transform);
      if (showsEndShift() && q == n - 1 && x == list[q] && shiftStyle) {
        segmentVectors_.append(endShift_);
        endDone = true;
      }
      running = p;
    }
    if (showsShifts() && !segmentVectors_.isEmpty()) {
      if (q == 1 && !startDone) segmentVectors_.first() -= startShift_;
      // The end shift is projected onto the first segment, so only its part along the line
      // lengthens the last one.
      if (q == n - 1 && !endDone) segmentVectors_.last() += ProjectVector(endShift_, segmentVectors_.first());
    }
    if (!addedPositions_.contains(list[q])) markedPositions_.append(list[q]);
  }
}

// Here the entries of the list are indices into cutIds_, and a segment joins the origins of two
// cuts as their total transforms place them.
void MoShBarRowDimension::buildSeparateCutSegments(const AcArray<Adesk::Int32>& list) {
  const auto cutPoint = [&](Adesk::Int32 index, AcGePoint3d& p, AcGeMatrix3d* transform) {
    if (index < 0 || index >= cutIds_.length()) return false;
    ReadOrNotifyOpened<MoRcBarCut> cut(cutIds_[index]);
    if (!cut) return false;
    const AcGeMatrix3d total = cut->totalTransform();
    p = OriginBy(total);
    if (transform != nullptr) *transform = total;
    return true;
  };
  AcGePoint3d running = AcGePoint3d::kOrigin;
  bool firstHandled = false;
  for (int i = 0; i < list.length(); ++i) {
    // The first entry always takes the path below, which sets running to the first cut; the steps
    // here start from that point.
    if (everyBar_ && i > 0) {
      for (Adesk::Int32 j = list[i - 1] + 1; j <= list[i]; ++j) {
        AcGePoint3d p;
        if (!cutPoint(j, p, nullptr)) continue;  // a cut that cannot be opened is passed over
        segmentVectors_.append(p - running);
        running = p;
      }
      if (!addedPositions_.contains(list[i])) markedPositions_.append(list[i]);
      continue;
    }
    AcGePoint3d p;
    AcGeMatrix3d total;
    if (!cutPoint(list[i], p, &total)) continue;
    positionMarks_.push_back(Mark(list[i], true, false));
    appendBarExtents(list[i], total);
    // The first cut reached only supplies the starting point; a segment needs a cut before it.
    if (!firstHandled) {
      markedPositions_.append(list[i]);
      firstHandled = true;
    } else {
      segmentVectors_.append(p - running);
      if (!addedPositions_.contains(list[i])) markedPositions_.append(list[i]);
    }
    running = p;
  }
  while (!pointOffsets_.isEmpty() && pointOffsets_.length() < barPoints_.length()) {
    pointOffsets_.append(pointOffsets_.first());
  }
}

// ---- bar extents ----

Acad::ErrorStatus MoShBarRowDimension::barExtents(AcGePoint3d& low, AcGePoint3d& high, Adesk::Int32 position) {
  if (cutIds_.isEmpty()) return Acad::eNotApplicable;
  // A row has a single cut for its bars, so position chooses the variant further down. With
  // separate cuts it chooses the cut itself.
  const Adesk::Int32 index = isRow_ ? 0 : position;
  if (index < 0 || index >= cutIds_.length()) return Acad::eNullObjectId;
  AcDbObjectId referenceId;
  AcDbObjectId definitionId;
  {
    // The cut is held only long enough to copy the two ids and is closed before the definition is
    // opened.
    ReadOrNotifyOpened<MoRcBarCut> cut(cutIds_[index], /*alsoWhileUndoHolds=*/false);
    if (!cut) return cut.status();
    referenceId = cut->barReferenceId();
    definitionId = cut->barDefinitionId();
  }
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
  if (!definition) return definition.status();
  if (isRow_ && definition->isVariable()) {
    Adesk::Int32 variant = 0;
    // Uniform bars share variant 0. So does a position outside the variant list, or a row that
    // cannot be opened.
    if (!uniformBars_) {
      AcArray<Adesk::Int32> variants;
      ReadOrNotifyOpened<MoRcBarRowReference> row(referenceId);
      if (row) row->positionList(variants);
      if (position >= 0 && position < variants.length()) variant = variants[position];
    }
    // An inconsistent definition throws from here; the guards close the definition and the
    // temporary variant is freed on that path too.
    const std::unique_ptr<MoRcBarDefinition> fixed = std::make_unique<MoRcBarDefinition>(*definition, variant);
    MeasureShape(*fixed, low, high);
  } else {
    MeasureShape(*definition, low, high);
  }
  return Acad::eOk;
}

// ---- readers of the result ----

AcGeVector3d MoShBarRowDimension::offsetVector() const { return offsetDirection_ * offsetDistance_; }

AcGePoint3d MoShBarRowDimension::basePoint() const {
  return barPoints_.isEmpty() ? AcGePoint3d::kOrigin : barPoints_.first();
}

// Walks back from the end of the line: an end at (500, 0) with segments (200, 0) and (300, 0)
// gives a start at (0, 0).
void MoShBarRowDimension::lineStartFrom(const AcGePoint3d& point, AcGePoint3d& result) const {
  result = point;
  for (const AcGeVector3d& segment : segmentVectors_) result -= segment;
}

// For bars that are not uniform, the part of the sum across the axis is removed, so the text
// follows the axis and not the drift between the bars.
AcGeVector3d MoShBarRowDimension::textDirection() const {
  AcGeVector3d sum;
  for (const AcGeVector3d& segment : segmentVectors_) sum += segment;
  return uniformBars_ ? sum : ProjectVector(sum, barAxis_);
}

AcGePoint3d MoShBarRowDimension::midpoint(const AcGePoint3d& a, const AcGePoint3d& b) {
  return a + (b - a) / 2.0;
}

AcGeVector3d MoShBarRowDimension::rowDirection() {
  // The diagonal of the first dimensioned bar's own XY plane, carried into the view. When that
  // bar cannot be reached the diagonal stays as it is for a bar with extents, and a bar without
  // extents gives no direction.
  AcGePoint3d low;
  AcGePoint3d high;
  barExtents(low, high, 0);
  const AcGeVector3d diagonal(1.0, 1.0, 0.0);
  // Equal corners mean no extents, and kIdentity is the zero vector, which callers receive as no
  // direction.
  const AcGeVector3d fallback = low.isEqualTo(high) ? AcGeVector3d::kIdentity : diagonal;
  if (cutIds_.isEmpty()) return fallback;
  ReadOrNotifyOpened<MoRcBarCut> cut(cutIds_.first());
  if (!cut) return fallback;
  AcGeMatrix3d transform;
  if (MoRcBarRowCut* row = MoRcBarRowCut::cast(cut.get())) {
    PositionSystems systems;
    row->positionSystems(systems);
    // The first position in the range that has a system stands for the row, since earlier entries
    // may be null.
    Adesk::Int32 x = firstIndex_;
    while (x <= lastIndex_ && !HasSystem(systems, x)) ++x;
    if (x > lastIndex_) return fallback;
    transform = row->viewTransform() * *systems[x];
  } else {
    transform = cut->totalTransform();
  }
  AcGeVector3d result = diagonal;
  result.transformBy(transform);
  result.z = 0.0;
  return result;
}

// ---- the cuts of a dimension over lying bars ----

void MoShBarRowDimension::buildLyingCutRecords() {
  geometry_.lyingBars = true;
  geometry_.secondFlag = false;
  geometry_.barAxis = barAxis_;
  geometry_.cuts.clear();
  // The anchor is the first bar point moved by the offset, and for each cut the closest bar point
  // is sought from there. barAxis_, the bar points and the offset must therefore be settled before
  // this runs.
  const AcGePoint3d anchor = barPoints_.first() + offsetDirection_ * offsetDistance_;
  for (Adesk::Int32 x = std::max(firstIndex_, 0); x <= lastIndex_ && x < cutIds_.length(); ++x) {
    OpenedObject<MoRcBarCut> cut(cutIds_[x], AcDb::kForNotify);
    if (!cut) continue;
    RowCutInfo info;
    info.index = x;
    info.flags[4] = addedPositions_.contains(x);
    info.cutPoint = cut->totalTransform() * AcGePoint3d::kOrigin;
    cut->closestPointInView(anchor, info.barPoint, info.direction);
    const MoRcBarVertexArray* vertices = cut->vertexArray();
    const MoRcBarVertex* first = vertices != nullptr && vertices->length() > 0 ? vertices->at(0) : nullptr;
    // A cut without vertices, or with only one, ends with equal segment ends. offsetToPoint passes
    // over such cuts when it looks for a segment to measure against.
    if (first != nullptr) {
      info.segmentStart = Flat(first->secondPoint);
      info.segmentEnd = info.segmentStart;
      const MoRcBarVertex* second = vertices->length() > 1 ? vertices->at(1) : nullptr;
      if (second != nullptr) {
        info.segmentEnd = Flat(second->secondPoint);
        // The radius is set only when the first vertex starts an arc. NearestOnFirstSegment treats
        // a radius above 0.001 as an arc and otherwise uses the straight segment.
        if (first->arcStart) info.radius = first->halfBend;
      }
    }
    geometry_.cuts.push_back(info);
  }
  if (geometry_.cuts.empty()) return;
  std::vector<RowCutInfo>& cuts = geometry_.cuts;
  // With a single cut, front and back are the same record and the flags are simply set twice.
  for (RowCutInfo* end : {&cuts.front(), &cuts.back()}) {
    end->flags[1] = true;
    end->flags[2] = true;
  }
  geometry_.firstCutPoint = cuts.front().cutPoint;
  geometry_.firstBarPoint = cuts.front().barPoint;
  geometry_.lastBarPoint = cuts.back().barPoint;
  geometry_.runDirection = (geometry_.lastBarPoint - geometry_.firstBarPoint).normal();
  // A break where the spacing changes; cuts closer than the tolerance to the last counted one
  // are passed over.
  const double tol = RoundingTolerance();
  AcGePoint3d reference = cuts.front().cutPoint;
  double previousSpacing = 0.0;
  int previous = -1;
  for (int i = 1; i < static_cast<int>(cuts.size()); ++i) {
    const double d = ProjectVector(cuts[i].cutPoint - reference, geometry_.barAxis).length();
    if (d < tol) continue;
    // The break goes on the bar shared by both spacings. For cuts at 0, 100, 200 and 400 the
    // distances are 100, 100 and 200; the change shows at the last cut, and the one at 200 is
    // flagged. The first distance has nothing to compare with, so previous is still -1 there.
    if (previous >= 0 && std::fabs(d - previousSpacing) >= tol) cuts[previous].flags[2] = true;
    previousSpacing = d;
    previous = i;
    reference = cuts[i].cutPoint;
  }
}
