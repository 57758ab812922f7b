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
#include "description/dimension/runs/RunIndexLists.h"
#include "description/support/DescriptionSupport.h"

namespace {

AcGePoint3d Flat(AcGePoint3d point) {
  point.z = 0.0;
  return point;
}

// The point a transform carries the origin to, z 0.
AcGePoint3d OriginBy(const AcGeMatrix3d& transform) { return Flat(transform * AcGePoint3d::kOrigin); }

// Guards the dereferences of systems[x] in this file: an index outside the array and a null entry
// both count as a position without a system.
bool HasSystem(const PositionSystems& systems, Adesk::Int32 x) {
  return x >= 0 && x < systems.length() && systems[x] != nullptr;
}

// The low and high corner of the bar's shape in its own XY plane, lengths in drawing units; a
// shape without vertices leaves both.
void MeasureShape(MoRcBarDefinition& definition, AcGePoint3d& low, AcGePoint3d& high) {
  MoRcBarVertexArray vertices;
  definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  UnitsAndInputs units;
  // The first vertex seeds both corners, so the origin is not drawn into the box: x values from
  // 200 to 500 give low.x 200, not 0. Null vertices are skipped before this flag is looked at.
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

// The ends of shift segments are told apart from bars by having atBar and before both true;
// buildRunSegments uses index -1 for the start and 0 for the end. A mark at a bar has only atBar
// set, a mark in a gap never has it.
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
  if (reloadDefaults) {
    loadDefaults();
  } else {
    computePositions();
  }
  FQDataBarDraw* settings = CurrentDataBarDraw();
  prepareGeometry();
  AcArray<Adesk::Int32> list;
  AcGeDoubleArray spacings;
  // On failure the method leaves before anything is rebuilt, so the segments, marks and lying cut
  // records keep their former content.
  if (!collectRuns(list, &spacings, /*addAddedPositions=*/true, /*addShownPositions=*/false)) return false;
  buildSegments(list, settings, reloadDefaults);
  // Cleared on each update and set again only by buildLyingCutRecords. The call below needs the
  // bar points buildSegments has just made, since it takes the first of them as its anchor without
  // checking.
  caches_.lyingPath.lyingBars = false;
  if (!runs_.isRow && caches_.firstCutViewKind == 2 && !lineGeometry_.barPoints.isEmpty()) buildLyingCutRecords();
  // collectRuns computes the bar points only when the cache is empty; here they are computed
  // regardless, after buildSegments may have changed barAxis.
  if (!reloadDefaults) computeBarPoints();
  return true;
}

Acad::ErrorStatus MoShBarRowDimension::recomputeLayout() {
  assertWriteEnabled();
  // Emptied so that the runs are built from bar points computed afresh.
  caches_.positionPoints.removeAll();
  // If no bar points can be computed the list comes back empty, and buildSegments then returns at
  // once and keeps the segments it had.
  AcArray<Adesk::Int32> list;
  AcGeDoubleArray spacings;
  collectRuns(list, &spacings, /*addAddedPositions=*/true, /*addShownPositions=*/false);
  buildSegments(list, CurrentDataBarDraw(), /*reloading=*/false);
  AcArray<Adesk::Boolean> shown;
  AcGePoint3dArray starts;
  AcGeVector3dArray toEnds;
  AcGeVector3dArray toLines;
  AcGeCircArc3d arc;
  // Comes after buildSegments and before layoutTexts, which takes the start points, the vectors to
  // the line and the arc handed over here.
  computeLineGeometry(shown, starts, toEnds, toLines, arc, /*fullCircle=*/true);
  layoutTexts(list, starts, toLines, arc);
  return Acad::eOk;
}

// ---- run boundaries ----

bool MoShBarRowDimension::computeRunPoints(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings) {
  return runs_.curved && !style_.aligned ? computeArcPoints(list, spacings) : computeStraightPoints(list, spacings);
}

// The spacings are judged against barAxis, so the result depends on the axis at the time of the
// call; collectRuns refreshes it first, and buildSegments may replace it afterwards.
bool MoShBarRowDimension::computeStraightPoints(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings) {
  StraightRunPoints(caches_.positionPoints, runs_.firstIndex, runs_.uniformBars, lineGeometry_.barAxis, RoundingTolerance(), list, spacings);
  return true;
}

// Used for a curved row that is not aligned. Unlike the straight case it takes no axis, only the
// points and the tolerance.
bool MoShBarRowDimension::computeArcPoints(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings) {
  ArcRunPoints(caches_.positionPoints, runs_.firstIndex, RoundingTolerance(), list, spacings);
  return true;
}

Adesk::Int32 MoShBarRowDimension::classifyBoundary(const AcArray<Adesk::Int32>& list, Adesk::Int32 k,
                                                   const AcGeMatrix3d& viewTransform,
                                                   const PositionSystems& positionSystems) const {
  return ClassifyBoundary(list, k, viewTransform, positionSystems, lineGeometry_.barAxis);
}

// For the boundary at list index q, spacings[q - 1] belongs to the run that ends there and
// spacings[q] to the run that begins there; buildRunSegments compares the two to place its marks.
void MoShBarRowDimension::runSpacings(const AcArray<Adesk::Int32>& list, const AcGeMatrix3d& viewTransform,
                                      const PositionSystems& positionSystems, AcGeDoubleArray& spacings) const {
  RunSpacings(list, viewTransform, positionSystems, lineGeometry_.barAxis, spacings);
}

// ---- segments ----

void MoShBarRowDimension::buildSegments(const AcArray<Adesk::Int32>& list, const FQDataBarDraw* /*settings*/,
                                        bool reloading) {
  // A line needs two boundaries. The test stands before the clearing, so a list that is too short
  // leaves the previous result whole instead of an empty one.
  if (list.length() < 2) return;
  lineGeometry_.segmentVectors.removeAll();
  runs_.markedPositions.removeAll();
  lineGeometry_.pointOffsets.removeAll();
  lineGeometry_.barPoints.removeAll();
  lineGeometry_.positionMarks.clear();
  if (runs_.isRow) {
    buildRowSegments(list, reloading);
  } else {
    buildSeparateCutSegments(list);
  }
  // Empty when the builder could not open the cut or find the first position's system. There is
  // then no end point to shift and no direction to derive, and barAxis is kept.
  if (lineGeometry_.barPoints.isEmpty()) return;
  // With every bar dimensioned, the outer ends of the shifts become points of their own: five bar
  // points turn into seven. The end offsets are repeated so that pointOffsets still matches
  // barPoints index by index.
  if (style_.everyBar && showsShifts()) {
    lineGeometry_.barPoints.insertAt(0, lineGeometry_.barPoints.first() + lineGeometry_.startShift);
    lineGeometry_.barPoints.append(lineGeometry_.barPoints.last() + lineGeometry_.endShift);
    if (!lineGeometry_.pointOffsets.isEmpty()) {
      lineGeometry_.pointOffsets.insertAt(0, lineGeometry_.pointOffsets.first());
      lineGeometry_.pointOffsets.append(lineGeometry_.pointOffsets.last());
    }
  }
  // One measured bar gives no direction: the axis stays as it was.
  const AcGeVector3d axis = ProjectVector(lineGeometry_.barPoints.last() - lineGeometry_.barPoints.first(), lineGeometry_.barAxis).normal();
  if (!axis.isZeroLength()) lineGeometry_.barAxis = axis;
}

void MoShBarRowDimension::buildRowSegments(const AcArray<Adesk::Int32>& list, bool reloading) {
  ReadOrNotifyOpened<MoRcBarRowCut> cut(runs_.cutIds.isEmpty() ? AcDbObjectId() : runs_.cutIds.first());
  if (!cut) return;
  PositionSystems systems;
  cut->positionSystems(systems);
  const AcGeMatrix3d view = cut->viewTransform();
  // Without a system for the first listed position there is no start point. The lists were already
  // emptied by buildSegments and stay so.
  if (!HasSystem(systems, list[0])) return;
  const AcGePoint3d start = OriginBy(view * *systems[list[0]]);

  AcGePoint3d low;
  AcGePoint3d high;
  barExtents(low, high, list[0]);
  AcGeVector3d shift;
  cut->cutPointShiftInView(shift);
  const AcGeMatrix3d first = view * *systems[list[0]];
  low = Flat(first * low + shift);
  high = Flat(first * high + shift);
  lineGeometry_.pointOffsets.append(high - low);
  // The vector between the first bar's corners gives the direction across the row. If both corners
  // fall on one point in the view it has no direction, and the dimension's offset direction stands
  // in.
  const AcGeVector3d across = lineGeometry_.pointOffsets.first().isZeroLength(PointTolerance()) ? lineGeometry_.offsetDirection : lineGeometry_.pointOffsets.first();
  // Set before the segment builders run, because buildRunSegments projects gaps and shifts onto
  // this axis. A first bar reaching 300 along y gives an axis along x.
  lineGeometry_.barAxis = PerpendicularXY(across).normal();
  lineGeometry_.barPoints.append(low);
  runs_.markedPositions.append(runs_.firstIndex);

  const AcArray<Adesk::Int32> flags = cut->positionFlags();
  if (style_.everyBar) {
    buildEveryBarRowSegments(list, flags, view, systems, start, reloading);
  } else {
    buildRunSegments(list, view, systems, start);
  }
}

// Adds one entry to each of the two lists, which keeps them parallel. The status of barExtents is
// not looked at: when it fails both corners stay at the origin, and the position still gets an
// entry, at its transformed origin with a zero offset.
void MoShBarRowDimension::appendBarExtents(Adesk::Int32 position, const AcGeMatrix3d& transform) {
  AcGePoint3d low;
  AcGePoint3d high;
  barExtents(low, high, position);
  low = Flat(transform * low);
  high = Flat(transform * high);
  lineGeometry_.pointOffsets.append(high - low);
  lineGeometry_.barPoints.append(low);
}

// Walks the boundaries after the first, placing one point for each and drawing a segment to it
// from the point before. The list 0, 1, 9, 10 gives segments from bar 0 to 1, 1 to 9 and 9 to 10,
// all ending at bars because the outer runs are single steps.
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
    // The point lies on the bar itself for a text mode above 1, for the last boundary, for an
    // added position, and where a single step ends here, is the last run, or is followed by
    // another single step. Otherwise it goes into a gap beside the bar.
    const bool atBar = style_.textMode > 1 || q == n - 1 || runs_.addedPositions.contains(x) || x - list[q - 1] == 1 ||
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
      const bool before = larger && step(q) > 1;
      AcGePoint3d from = AcGePoint3d::kOrigin;
      AcGePoint3d to = AcGePoint3d::kOrigin;
      AcGePoint3d first;
      AcGePoint3d second;
      // The chosen gap belongs to the run with the larger spacing. For the list 0, 5, 12 with
      // spacings 200 and 150 the point falls between bars 4 and 5; with 100 and 150 it falls
      // between bars 5 and 6.
      const Adesk::Int32 x0 = before ? x - 1 : x;
      if (point(x0, first) && point(x0 + 1, second)) {
        from = first;
        to = second;
      }
      // The gap used is then the whole next run, so one point serves both its ends. In the list 0,
      // 4, 5, 9 the point between 4 and 5 stands for both boundaries and the walk goes on at 9.
      // The last boundary cannot be skipped this way, since a single step before it was already
      // taken at the bar.
      if (!before && step(q) == 1) skipNext = true;
      a = Flat(from + ProjectVector(to - from, lineGeometry_.barAxis) / 2.0);
      mark = Mark(x, false, before);
    }
    lineGeometry_.positionMarks.push_back(mark);
    // The extents are those of the boundary bar even when the mark lies in a gap beside it.
    if (HasSystem(systems, x)) appendBarExtents(x, view * *systems[x]);

    AcGeVector3d segment = a - running;
    // Both shifts point outward from the row, so merging subtracts the start shift and adds the
    // end shift. With the first bar at 0, a start shift of -50 and a boundary at 1000, the first
    // segment becomes 1000 - (-50) = 1050. With two list entries the same segment takes both.
    if (!showsShifts() || shiftsAsSegments(false)) {
      if (q == 1) lineGeometry_.positionMarks.insert(lineGeometry_.positionMarks.begin(), Mark(runs_.firstIndex, true, false));
    } else {
      // The shifts merged into the first and last segment.
      if (q == 1) segment -= lineGeometry_.startShift;
      if (q == n - 1) segment += lineGeometry_.endShift;
      if (q == 1) lineGeometry_.positionMarks.insert(lineGeometry_.positionMarks.begin(), Mark(0, false, true));
    }
    if (!segment.isZeroLength()) lineGeometry_.segmentVectors.append(segment);
    // Runs after the first boundary's own segment and mark were added, so inserting at the front
    // puts the shift before them. The vector is reversed because the line runs inward from the
    // shift's outer end. A shift shorter than the tolerance gives neither segment nor mark.
    if (showsStartShift() && shiftsAsSegments(false) && q == 1) {
      const AcGeVector3d w = runs_.uniformBars ? -lineGeometry_.startShift : ProjectVector(-lineGeometry_.startShift, lineGeometry_.barAxis);
      if (w.length() >= tol) {
        lineGeometry_.segmentVectors.insertAt(0, w);
        lineGeometry_.positionMarks.insert(lineGeometry_.positionMarks.begin(), Mark(-1, true, true));
      }
    }
    if (showsEndShift() && shiftsAsSegments(false) && q == n - 1) {
      const AcGeVector3d w = runs_.uniformBars ? lineGeometry_.endShift : ProjectVector(lineGeometry_.endShift, lineGeometry_.barAxis);
      if (w.length() >= tol) {
        lineGeometry_.segmentVectors.append(w);
        lineGeometry_.positionMarks.push_back(Mark(0, true, true));
      }
    }
    running = a;
    // An added position divides the line but is not recorded as marked. A boundary skipped above
    // is not recorded either.
    if (!runs_.addedPositions.contains(x)) runs_.markedPositions.append(x);
    q += skipNext ? 2 : 1;
  }
}

// Draws a segment to each counted bar between the boundaries, not just to the boundaries. It fills
// no positionMarks, and it keeps segments of zero length, which buildRunSegments drops.
void MoShBarRowDimension::buildEveryBarRowSegments(const AcArray<Adesk::Int32>& list,
                                                   const AcArray<Adesk::Int32>& flags, const AcGeMatrix3d& view,
                                                   const PositionSystems& systems, AcGePoint3d running,
                                                   bool reloading) {
  const int n = list.length();
  const auto inG = [](Adesk::Int32 style) {
    return style == 1 || style == 3 || style == 5 || style == 6 || style == 7 || style == 10 || style == 11;
  };
  // In these styles a shift can become a segment of its own; in others, such as 8, it is folded
  // into the first or last segment after the inner loop.
  const bool shiftStyle = style_.rowStyle == 0 || style_.rowStyle == 2 || style_.rowStyle == 4 || inG(style_.rowStyle);
  const bool everyStyle = style_.rowStyle == 1 || style_.rowStyle == 5;
  bool startDone = false;
  bool endDone = false;
  if (!reloading && flags.contains(0) && showsStartShift() && inG(style_.rowStyle)) {
    // Some bar is hidden: the line starts at the row's first position.
    running = HasSystem(systems, 0) ? OriginBy(view * *systems[0]) : OriginBy(view);
    if (list[0] == 0) {
      if (!everyStyle) lineGeometry_.segmentVectors.append(-lineGeometry_.startShift);
      startDone = true;
    }
  }
  for (int q = 1; q < n; ++q) {
    for (Adesk::Int32 x = list[q - 1] + 1; x <= list[q]; ++x) {
      // A bar with flag 0 is passed over unless it is the first or last, is in the list, or the
      // style takes every bar; an index beyond the flags counts as shown. The running point stays
      // put, so flags 1, 1, 0, 1 over positions 0 to 3 give segments 0 to 1 and 1 to 3.
      const bool counted = x < 0 || x >= flags.length() || flags[x] != 0 || x == runs_.firstIndex || x == runs_.lastIndex ||
                           everyStyle || list.contains(x);
      if (!counted) continue;
      // A position without a system is placed where the view transform alone carries the origin.
      const AcGeMatrix3d transform = HasSystem(systems, x) ? view * *systems[x] : view;
      const AcGePoint3d p = OriginBy(transform);
      if (showsStartShift() && q == 1 && x == list[0] + 1 && shiftStyle) {
        lineGeometry_.segmentVectors.append(-lineGeometry_.startShift);
        startDone = true;
      }
      lineGeometry_.segmentVectors.append(p - running);
      appendBarExtents(x, transform);
      if (showsEndShift() && q == n - 1 && x == list[q] && shiftStyle) {
        lineGeometry_.segmentVectors.append(lineGeometry_.endShift);
        endDone = true;
      }
      running = p;
    }
    if (showsShifts() && !lineGeometry_.segmentVectors.isEmpty()) {
      // Catches a start shift that got no segment of its own, be it for the style or because the
      // bar after the first listed one was passed over.
      if (q == 1 && !startDone) lineGeometry_.segmentVectors.first() -= lineGeometry_.startShift;
      if (q == n - 1 && !endDone) lineGeometry_.segmentVectors.last() += ProjectVector(lineGeometry_.endShift, lineGeometry_.segmentVectors.first());
    }
    if (!runs_.addedPositions.contains(list[q])) runs_.markedPositions.append(list[q]);
  }
}

// Here a position is an index into cutIds, and each cut brings its own transform, so there is no
// shared view or system list as for a row.
void MoShBarRowDimension::buildSeparateCutSegments(const AcArray<Adesk::Int32>& list) {
  // Opens the cut only for the length of the call and copies out what is needed. On false neither
  // the point nor the transform has been written.
  const auto cutPoint = [&](Adesk::Int32 index, AcGePoint3d& p, AcGeMatrix3d* transform) {
    if (index < 0 || index >= runs_.cutIds.length()) return false;
    ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[index]);
    if (!cut) return false;
    const AcGeMatrix3d total = cut->totalTransform();
    p = OriginBy(total);
    if (transform != nullptr) *transform = total;
    return true;
  };
  AcGePoint3d running = AcGePoint3d::kOrigin;
  bool firstHandled = false;
  for (int i = 0; i < list.length(); ++i) {
    // With every bar dimensioned, the cuts between two boundaries get segments too, but only the
    // first list entry reaches the code below that adds a mark and extents.
    if (style_.everyBar && i > 0) {
      for (Adesk::Int32 j = list[i - 1] + 1; j <= list[i]; ++j) {
        AcGePoint3d p;
        if (!cutPoint(j, p, nullptr)) continue;  // a cut that cannot be opened is passed over
        lineGeometry_.segmentVectors.append(p - running);
        running = p;
      }
      if (!runs_.addedPositions.contains(list[i])) runs_.markedPositions.append(list[i]);
      continue;
    }
    AcGePoint3d p;
    AcGeMatrix3d total;
    if (!cutPoint(list[i], p, &total)) continue;
    lineGeometry_.positionMarks.push_back(Mark(list[i], true, false));
    appendBarExtents(list[i], total);
    // A flag and not i == 0: if the first listed cut cannot be opened, the next one that can be
    // starts the line and gets no segment.
    if (!firstHandled) {
      runs_.markedPositions.append(list[i]);
      firstHandled = true;
    } else {
      lineGeometry_.segmentVectors.append(p - running);
      if (!runs_.addedPositions.contains(list[i])) runs_.markedPositions.append(list[i]);
    }
    running = p;
  }
  while (!lineGeometry_.pointOffsets.isEmpty() && lineGeometry_.pointOffsets.length() < lineGeometry_.barPoints.length()) {
    lineGeometry_.pointOffsets.append(lineGeometry_.pointOffsets.first());
  }
}

// ---- bar extents ----

Acad::ErrorStatus MoShBarRowDimension::barExtents(AcGePoint3d& low, AcGePoint3d& high, Adesk::Int32 position) {
  // The corners are written only when a shape with vertices is measured, so callers must pass them
  // in with usable values. eOk is also returned for a shape without vertices.
  if (runs_.cutIds.isEmpty()) return Acad::eNotApplicable;
  // A row has one cut for all its positions; otherwise each position has its own.
  const Adesk::Int32 index = runs_.isRow ? 0 : position;
  if (index < 0 || index >= runs_.cutIds.length()) return Acad::eNullObjectId;
  AcDbObjectId referenceId;
  AcDbObjectId definitionId;
  {
    // The inner block closes the cut before the definition is opened; only the two ids outlive it.
    ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[index], /*alsoWhileUndoHolds=*/false);
    if (!cut) return cut.status();
    referenceId = cut->barReferenceId();
    definitionId = cut->barDefinitionId();
  }
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
  if (!definition) return definition.status();
  if (runs_.isRow && definition->isVariable()) {
    // A variable bar changes shape along the row, so the position is translated to a variant
    // through the row's position list. Variant 0 is used for uniform bars, for a row that cannot
    // be opened and for a position outside the list.
    Adesk::Int32 variant = 0;
    if (!runs_.uniformBars) {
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

AcGeVector3d MoShBarRowDimension::offsetVector() const { return lineGeometry_.offsetDirection * lineGeometry_.offsetDistance; }

// When buildSegments has put the shifted ends into the list, this is the outer end of the start
// shift and not the first bar.
AcGePoint3d MoShBarRowDimension::basePoint() const {
  return lineGeometry_.barPoints.isEmpty() ? AcGePoint3d::kOrigin : lineGeometry_.barPoints.first();
}

// Walks back from the end of the line to its start: segments of 300, 500 and 300 along x take an
// end at x 1100 to a start at x 0.
void MoShBarRowDimension::lineStartFrom(const AcGePoint3d& point, AcGePoint3d& result) const {
  result = point;
  for (const AcGeVector3d& segment : lineGeometry_.segmentVectors) result -= segment;
}

// The sum is the vector from the line's start to its end, so it carries the full length and is not
// a unit vector. For bars that are not uniform only the part along barAxis is kept.
AcGeVector3d MoShBarRowDimension::textDirection() const {
  AcGeVector3d sum;
  for (const AcGeVector3d& segment : lineGeometry_.segmentVectors) sum += segment;
  return runs_.uniformBars ? sum : ProjectVector(sum, lineGeometry_.barAxis);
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
  // kIdentity is the zero vector here, which is how a caller sees that there is no direction.
  // Corners left untouched by a failed barExtents also count as equal.
  const AcGeVector3d fallback = low.isEqualTo(high) ? AcGeVector3d::kIdentity : diagonal;
  if (runs_.cutIds.isEmpty()) return fallback;
  ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds.first());
  if (!cut) return fallback;
  AcGeMatrix3d transform;
  if (MoRcBarRowCut* row = MoRcBarRowCut::cast(cut.get())) {
    PositionSystems systems;
    row->positionSystems(systems);
    // The first dimensioned position may have no system, so the search moves on to the next one
    // within the range that has.
    Adesk::Int32 x = runs_.firstIndex;
    while (x <= runs_.lastIndex && !HasSystem(systems, x)) ++x;
    if (x > runs_.lastIndex) return fallback;
    transform = row->viewTransform() * *systems[x];
  } else {
    transform = cut->totalTransform();
  }
  AcGeVector3d result = diagonal;
  result.transformBy(transform);
  // Dropping z projects the vector into the view plane, so its length depends on how the bar is
  // turned; it is not normalised.
  result.z = 0.0;
  return result;
}

// ---- the cuts of a dimension over lying bars ----

void MoShBarRowDimension::buildLyingCutRecords() {
  // Set before any cut is opened, so it stays true even when no record can be made and the list
  // ends up empty.
  caches_.lyingPath.lyingBars = true;
  caches_.lyingPath.secondFlag = false;
  caches_.lyingPath.barAxis = lineGeometry_.barAxis;
  caches_.lyingPath.cuts.clear();
  // A point on the dimension line itself, the first bar point moved out by the offset. Each cut is
  // asked for its closest point to this same anchor.
  const AcGePoint3d anchor = lineGeometry_.barPoints.first() + lineGeometry_.offsetDirection * lineGeometry_.offsetDistance;
  for (Adesk::Int32 x = std::max(runs_.firstIndex, 0); x <= runs_.lastIndex && x < runs_.cutIds.length(); ++x) {
    OpenedObject<MoRcBarCut> cut(runs_.cutIds[x], AcDb::kForNotify);
    if (!cut) continue;
    RowCutInfo info;
    // Cuts that cannot be opened leave no record, so a record's place in the list can differ from
    // its cut index, which is kept here.
    info.index = x;
    info.flags[4] = runs_.addedPositions.contains(x);
    info.cutPoint = cut->totalTransform() * AcGePoint3d::kOrigin;
    cut->closestPointInView(anchor, info.barPoint, info.direction);
    const MoRcBarVertexArray* vertices = cut->vertexArray();
    const MoRcBarVertex* first = vertices != nullptr && vertices->length() > 0 ? vertices->at(0) : nullptr;
    if (first != nullptr) {
      info.segmentStart = Flat(first->secondPoint);
      // With a single vertex the segment has no length; a second vertex, if there is one, replaces
      // the end.
      info.segmentEnd = info.segmentStart;
      const MoRcBarVertex* second = vertices->length() > 1 ? vertices->at(1) : nullptr;
      if (second != nullptr) {
        info.segmentEnd = Flat(second->secondPoint);
        if (first->arcStart) info.radius = first->halfBend;
      }
    }
    caches_.lyingPath.cuts.push_back(info);
  }
  if (caches_.lyingPath.cuts.empty()) return;
  std::vector<RowCutInfo>& cuts = caches_.lyingPath.cuts;
  // Both ends always count as breaks. With one record front and back are the same element, and
  // setting the flags twice does no harm.
  for (RowCutInfo* end : {&cuts.front(), &cuts.back()}) {
    end->flags[1] = true;
    end->flags[2] = true;
  }
  caches_.lyingPath.firstCutPoint = cuts.front().cutPoint;
  caches_.lyingPath.firstBarPoint = cuts.front().barPoint;
  caches_.lyingPath.lastBarPoint = cuts.back().barPoint;
  caches_.lyingPath.runDirection = (caches_.lyingPath.lastBarPoint - caches_.lyingPath.firstBarPoint).normal();
  // A break where the spacing changes; cuts closer than the tolerance to the last counted one
  // are passed over.
  const double tol = RoundingTolerance();
  AcGePoint3d reference = cuts.front().cutPoint;
  double previousSpacing = 0.0;
  int previous = -1;
  for (int i = 1; i < static_cast<int>(cuts.size()); ++i) {
    const double d = ProjectVector(cuts[i].cutPoint - reference, caches_.lyingPath.barAxis).length();
    if (d < tol) continue;
    // The break is put on the cut where the old spacing ended. Cuts at 0, 200, 400 and 550 give
    // spacings 200, 200 and 150, so the cut at 400 is flagged when the one at 550 is reached. The
    // first spacing has nothing to compare with.
    if (previous >= 0 && std::fabs(d - previousSpacing) >= tol) cuts[previous].flags[2] = true;
    previousSpacing = d;
    previous = i;
    // The reference moves only to counted cuts, so small steps add up: with a tolerance of 1, cuts
    // at 0, 0.4, 0.8 and 1.2 count the last one, at a spacing of 1.2.
    reference = cuts[i].cutPoint;
  }
}
