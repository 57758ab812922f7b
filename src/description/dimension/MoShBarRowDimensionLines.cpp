// MoShBarRowDimension: where its extension lines and its dimension line lie (straight or along
// the dimension arc), the arc through the bars, and the mark and extension-line records of a
// dimension over lying bars.
#include <algorithm>
#include <cmath>

#include "common/database/OpenedObject.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "common/database/OpenForReadOrNotify.h"
#include "description/dimension/ExtensionLines.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/support/DescriptionSupport.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

// Works out where the extension lines and the dimension line lie. computeLineGeometry repairs the
// offset, gathers the fields into one input record and takes the straight or the arc branch; the
// arc comes from dimensionArc, which moves the three points that rowArcPoints finds. For lying
// bars it then rebuilds the line records from geometry_.cuts, which must be filled by then. The
// call therefore changes members as well as its output arguments.
bool MoShBarRowDimension::showsShifts() const {
  // With rowDrawFlag1_ set, only rowDrawFlag2_ decides. With it clear, rowDrawFlag2_ has no say,
  // and the shifts show unless every bar is dimensioned or the text mode is 3.
  return (rowDrawFlag1_ && rowDrawFlag2_) || (!rowDrawFlag1_ && !everyBar_ && textMode_ != 3);
}

bool MoShBarRowDimension::showsStartShift() const { return showsShifts() && firstIndex_ == 0; }

bool MoShBarRowDimension::showsEndShift() const { return showsShifts() && scratch2_; }

AcGeVector3d MoShBarRowDimension::acrossDirection() const { return PerpendicularXY(barAxis_).normal(); }

void MoShBarRowDimension::computeLineGeometry(AcArray<Adesk::Boolean>& shown, AcGePoint3dArray& starts,
                                              AcGeVector3dArray& toEnds, AcGeVector3dArray& toLines,
                                              AcGeCircArc3d& arc, bool fullCircle) {
  repairOffset();
  ExtLineInputs in;
  in.barPoints = &barPoints_;
  in.pointOffsets = &pointOffsets_;
  in.offsetDirection = offsetDirection_;
  in.offsetDistance = offsetDistance_;
  in.barAxis = barAxis_;
  in.below = extLineBelow_;
  in.beyond = extLineBeyond_;
  in.gap = extLineGap_;
  in.rowStyle = rowStyle_;
  in.everyBar = everyBar_;
  in.concreteOption = concreteOption_;
  in.uniformBars = uniformBars_;
  in.bothRowDrawFlags = rowDrawFlag1_ && rowDrawFlag2_;
  in.showsStartShift = showsStartShift();
  in.showsEndShift = showsEndShift();
  in.hasSegments = !segmentVectors_.isEmpty();
  in.startShift = startShift_;
  in.endShift = endShift_;
  in.roundingTolerance = RoundingTolerance();
  in.positionFlags = &positionFlags_;
  in.firstIndex = firstIndex_;

  ExtLineGeometry geometry;
  if (isArcLayout()) {
    AcGeCircArc3d barsArc;
    AcGePoint3d first;
    AcGePoint3d middle;
    AcGePoint3d last;
    dimensionArc(arc, &barsArc, &first, &middle, &last);
    // Without bar points the caller still gets the arc from dimensionArc, but no extension lines,
    // and creationPoint_ keeps its value.
    if (!barPoints_.isEmpty()) {
      ArcExtensionLines(in, geometry);
      // CarryOntoArc receives the dimension arc inside geometry, so it is put in before the call
      // and read back afterwards.
      geometry.arc = arc;
      creationPoint_ = CarryOntoArc(barsArc, first, last, fullCircle, offsetDirection_, geometry);
      arc = geometry.arc;
    }
  } else {
    StraightExtensionLines(in, geometry);
  }
  // The results are appended, so the caller's arrays must come in empty if their indices are to
  // match this run.
  shown.append(geometry.shown);
  starts.append(geometry.starts);
  toEnds.append(geometry.toEnds);
  toLines.append(geometry.toLines);
  // In the other cases the line and text records stay as they were.
  if (isRow_ || axisSource_ != 2) return;
  buildLyingLineRecords();
  buildLyingTexts();
}

void MoShBarRowDimension::dimensionArc(AcGeCircArc3d& arc, AcGeCircArc3d* barArc, AcGePoint3d* first,
                                       AcGePoint3d* middle, AcGePoint3d* last) {
  // The caller's points serve as starting values, because rowArcPoints leaves them untouched when
  // this is not a row or the first cut does not open.
  AcGePoint3d p1 = first != nullptr ? *first : AcGePoint3d::kOrigin;
  AcGePoint3d p2 = middle != nullptr ? *middle : AcGePoint3d::kOrigin;
  AcGePoint3d p3 = last != nullptr ? *last : AcGePoint3d::kOrigin;
  rowArcPoints(p1, p2, p3);
  const AcGeCircArc3d bars(p1, p2, p3);
  if (barArc != nullptr) *barArc = bars;
  if (first != nullptr) *first = p1;
  if (middle != nullptr) *middle = p2;
  if (last != nullptr) *last = p3;
  // The arc is shifted, not widened. Bars at (0,0), (5,5) and (10,0) with the offset (0,3) give an
  // arc through (0,3), (5,8) and (10,3), still of radius 5.
  const AcGeVector3d offset = offsetDirection_ * offsetDistance_;
  const auto moved = [&](const AcGePoint3d& p) {
    AcGePoint3d q = p + offset;
    q.z = 0.0;
    return q;
  };
  arc.set(moved(p1), moved(p2), moved(p3));
}

bool MoShBarRowDimension::rowArcPoints(AcGePoint3d& first, AcGePoint3d& middle, AcGePoint3d& last) {
  AcGePoint3d q;
  AcGePoint3d high;
  barExtents(q, high, 0);
  // True here does not mean the points were set: without a row they keep the caller's values.
  if (!isRow_) return true;
  if (cutIds_.isEmpty()) return false;
  ReadOrNotifyOpened<MoRcBarRowCut> cut(cutIds_.first(), /*alsoWhileUndoHolds=*/true);
  if (!cut) return false;
  const AcGeMatrix3d view = cut->viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  cut->positionSystems(systems);
  cut->barDefinitionId();
  const auto system = [&](Adesk::Int32 x) {
    // A position outside the list, or one with no matrix, counts as identity, so its point passes
    // through the view transform alone.
    return x >= 0 && x < systems.length() && systems[x] != nullptr ? *systems[x] : AcGeMatrix3d::kIdentity;
  };
  const auto carried = [&](Adesk::Int32 x) {
    // The position's system applies first and the view second; the result is then flattened into
    // the plan.
    AcGePoint3d p = (view * system(x)) * q;
    p.z = 0.0;
    return p;
  };
  first = carried(firstIndex_);
  // Integer division picks the middle position: a run from 2 to 7 takes 4.
  middle = carried((firstIndex_ + lastIndex_) / 2);
  last = carried(lastIndex_);
  return true;
}

// ---- the marks and extension lines of a dimension over lying bars ----

namespace {

// Taken by the row style: every bar, the breaks, or the breaks and added positions.
bool TakenByStyle(Adesk::Int32 style, bool everyBar, const MoShBarRowDimension::RowCutInfo& cut) {
  const bool isBreak = cut.flags[2];
  const bool added = cut.flags[4];
  if (style >= 0 && style <= 5) return everyBar || isBreak;
  // For these styles everyBar only adds the added positions to the breaks; an ordinary bar is not
  // taken.
  if (style == 6 || style == 7 || style == 10 || style == 11) return everyBar ? added || isBreak : isBreak;
  if (style == 8 || style == 9) return added || isBreak;
  return false;
}

// The plan distance from the bar point to the cut's first segment (a point, an arc or a line).
double DistanceToFirstSegment(const MoShBarRowDimension::RowCutInfo& cut) {
  const AcGePoint2d point(cut.barPoint.x, cut.barPoint.y);
  const AcGePoint2d start(cut.segmentStart.x, cut.segmentStart.y);
  const AcGePoint2d end(cut.segmentEnd.x, cut.segmentEnd.y);
  if (start.isEqualTo(end)) return point.distanceTo(start);
  // A radius up to 0.001 counts as a straight segment.
  if (cut.radius > 0.001) {
    // The shorter arc of that radius from start to end, counter-clockwise; a chord longer
    // than the diameter gives the half circle.
    const double halfChord = std::fmin(start.distanceTo(end) / 2.0 / cut.radius, 1.0);
    // A chord of 5 at radius 5 gives a half chord ratio of 0.5 and a sweep of 60 degrees. The arc
    // constructor takes a bulge, the tangent of a quarter of the sweep, here tan 15°, about 0.268.
    const double sweep = 2.0 * std::asin(halfChord);
    return AcGeCircArc2d(start, end, std::tan(sweep / 4.0), /*bulgeFlag=*/false).distanceTo(point);
  }
  return AcGeLineSeg2d(start, end).distanceTo(point);
}

}  // namespace

void MoShBarRowDimension::buildLyingLineRecords() {
  const double tol = RoundingTolerance();
  const double b = extLineBelow_;
  const double e = extLineBeyond_;
  const double g = extLineGap_;
  lineRecords_.clear();
  for (const RowCutInfo& cut : geometry_.cuts) {
    if (!TakenByStyle(rowStyle_, everyBar_, cut)) continue;
    LineRecord record;
    record.markPoint = cut.barPoint;
    const Adesk::Int32 code = cut.flags[2] ? 2 : 1;
    record.markCodeA = code;
    record.markCodeB = code;
    record.directionA = geometry_.runDirection;
    record.directionB = -geometry_.runDirection;
    double length = b;
    if (concreteOption_) {
      record.hasExtLine = true;
    } else {
      const double distance = DistanceToFirstSegment(cut);
      // A segment nearer than the gap plus the tolerance leaves no room for a line, but the record
      // is kept because its mark is still needed.
      record.hasExtLine = distance > tol + g;
      if (record.hasExtLine) length = distance - g;
    }
    // The line runs from at most extLineBelow_ before the bar point to extLineBeyond_ past it.
    // With below 8, beyond 3 and gap 2, a segment 12 away gives 10, cut to 8, and a vector of
    // length 11; one 5 away gives 3 and a vector of length 6.
    length = std::fmin(length, b);
    record.extLineStart = cut.barPoint - cut.direction * length;
    record.extLineVector = cut.direction * (length + e);
    lineRecords_.push_back(record);
  }
  // The outer marks are set once the list is complete, since only then are the first and last
  // taken cuts known. A single record is both, so it ends with codes 2 and 0, and either suppress
  // flag hides its line.
  if (!lineRecords_.empty()) {
    lineRecords_.front().markCodeA = 0;
    lineRecords_.front().markCodeB = 2;
    lineRecords_.back().markCodeA = 2;
    lineRecords_.back().markCodeB = 0;
    if (suppressFirstExtLine_) lineRecords_.front().hasExtLine = false;
    if (suppressLastExtLine_) lineRecords_.back().hasExtLine = false;
  }
  pointTriples_.clear();
  const RowCutInfo* previous = nullptr;
  for (const RowCutInfo& cut : geometry_.cuts) {
    // The row style plays no part here: each break or added position is paired with the one before
    // it. Cuts 0, 3 and 5 give the triples 0-3 and 3-5, and a single such cut gives none.
    // points[1] is not set here.
    if (!cut.flags[2] && !cut.flags[4]) continue;
    if (previous != nullptr) {
      PointTriple triple;
      triple.points[0] = previous->barPoint;
      triple.points[2] = cut.barPoint;
      pointTriples_.push_back(triple);
    }
    // Points into geometry_.cuts itself, so the loop must go by reference and the list must not
    // change meanwhile.
    previous = &cut;
  }
  // Old texts are dropped here, before computeLineGeometry goes on to buildLyingTexts.
  textRecords_.clear();
}

// The same geometry gathered in one record, as the drawing reads it.
void MoShBarRowDimension::computeLineGeometry(ExtLineGeometry& geometry, bool fullCircle) {
  // The arrays inside geometry are appended to as well, so a record used twice would hold both
  // runs.
  computeLineGeometry(geometry.shown, geometry.starts, geometry.toEnds, geometry.toLines, geometry.arc, fullCircle);
}
