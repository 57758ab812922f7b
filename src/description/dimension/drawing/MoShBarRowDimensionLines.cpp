// MoShBarRowDimension: where its extension lines and its dimension line lie (straight or along
// the dimension arc), the arc through the bars, and the mark and extension-line records of a
// dimension over lying bars.
#include <algorithm>
#include <cmath>

#include "common/database/OpenedObject.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "common/database/OpenForReadOrNotify.h"
#include "description/dimension/drawing/ExtensionLines.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/support/DescriptionSupport.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

// Works out the geometry that a bar row dimension is drawn from. The style, run and shift state is
// gathered into one input record, which goes down either a straight or an arc path, and the
// results are appended to the caller's arrays. On the arc path the bar points are found first and
// then moved by the offset to give the dimension arc. A dimension that is no row and has first cut
// view kind 2 also gets its mark, line and text caches rebuilt from the lying path, which must be
// filled by then.
bool MoShBarRowDimension::showsShifts() const {
  // With rowOptionA set, shifts need rowOptionB as well; without it they need everyBar off and a
  // text mode other than 3.
  return (style_.rowOptionA && style_.rowOptionB) || (!style_.rowOptionA && !style_.everyBar && style_.textMode != 3);
}

bool MoShBarRowDimension::showsStartShift() const { return showsShifts() && runs_.firstIndex == 0; }

bool MoShBarRowDimension::showsEndShift() const { return showsShifts() && caches_.reachesRowEnd; }

AcGeVector3d MoShBarRowDimension::acrossDirection() const { return PerpendicularXY(lineGeometry_.barAxis).normal(); }

void MoShBarRowDimension::computeLineGeometry(AcArray<Adesk::Boolean>& shown, AcGePoint3dArray& starts,
                                              AcGeVector3dArray& toEnds, AcGeVector3dArray& toLines,
                                              AcGeCircArc3d& arc, bool fullCircle) {
  // Comes before the inputs are filled, because the offset direction and distance are copied from
  // the members just below.
  repairOffset();
  ExtLineInputs in;
  // The record points at the member lists instead of copying them, so these lists must stay
  // unchanged until the extension lines are computed.
  in.barPoints = &lineGeometry_.barPoints;
  in.pointOffsets = &lineGeometry_.pointOffsets;
  in.offsetDirection = lineGeometry_.offsetDirection;
  in.offsetDistance = lineGeometry_.offsetDistance;
  in.barAxis = lineGeometry_.barAxis;
  in.below = style_.extLineBelow;
  in.beyond = style_.extLineBeyond;
  in.gap = style_.extLineGap;
  in.rowStyle = style_.rowStyle;
  in.everyBar = style_.everyBar;
  in.concreteOption = style_.allExtLinesShort;
  in.uniformBars = runs_.uniformBars;
  in.bothRowDrawFlags = style_.rowOptionA && style_.rowOptionB;
  in.showsStartShift = showsStartShift();
  in.showsEndShift = showsEndShift();
  in.hasSegments = !lineGeometry_.segmentVectors.isEmpty();
  in.startShift = lineGeometry_.startShift;
  in.endShift = lineGeometry_.endShift;
  in.roundingTolerance = RoundingTolerance();
  in.positionFlags = &runs_.positionFlags;
  in.firstIndex = runs_.firstIndex;

  ExtLineGeometry geometry;
  if (isArcLayout()) {
    AcGeCircArc3d barsArc;
    AcGePoint3d first;
    AcGePoint3d middle;
    AcGePoint3d last;
    dimensionArc(arc, &barsArc, &first, &middle, &last);
    // Without bar points nothing is appended and arcMiddle keeps its former value, but the caller
    // still receives the arc set by dimensionArc.
    if (!lineGeometry_.barPoints.isEmpty()) {
      ArcExtensionLines(in, geometry);
      geometry.arc = arc;
      caches_.arcMiddle = CarryOntoArc(barsArc, first, last, fullCircle, lineGeometry_.offsetDirection, geometry);
      // The arc travels through the geometry record, so the caller gets it as CarryOntoArc left
      // it.
      arc = geometry.arc;
    }
  } else {
    StraightExtensionLines(in, geometry);
  }
  // The results are added to what the arrays already hold. A caller that matches entries to marks
  // by index must pass empty arrays.
  shown.append(geometry.shown);
  starts.append(geometry.starts);
  toEnds.append(geometry.toEnds);
  toLines.append(geometry.toLines);
  if (runs_.isRow || caches_.firstCutViewKind != 2) return;
  // This order matters: buildLyingLineRecords ends by clearing the texts, so texts built before it
  // would be lost.
  buildLyingLineRecords();
  buildLyingTexts();
}

void MoShBarRowDimension::dimensionArc(AcGeCircArc3d& arc, AcGeCircArc3d* barArc, AcGePoint3d* first,
                                       AcGePoint3d* middle, AcGePoint3d* last) {
  // The pointers work both ways. A point that rowArcPoints does not set keeps the caller's value,
  // or the origin for a null pointer. Failure is not reported here, which is why arcRunGeometry
  // tests the three points itself.
  AcGePoint3d p1 = first != nullptr ? *first : AcGePoint3d::kOrigin;
  AcGePoint3d p2 = middle != nullptr ? *middle : AcGePoint3d::kOrigin;
  AcGePoint3d p3 = last != nullptr ? *last : AcGePoint3d::kOrigin;
  rowArcPoints(p1, p2, p3);
  const AcGeCircArc3d bars(p1, p2, p3);
  if (barArc != nullptr) *barArc = bars;
  if (first != nullptr) *first = p1;
  if (middle != nullptr) *middle = p2;
  if (last != nullptr) *last = p3;
  const AcGeVector3d offset = lineGeometry_.offsetDirection * lineGeometry_.offsetDistance;
  const auto moved = [&](const AcGePoint3d& p) {
    AcGePoint3d q = p + offset;
    // The arc is kept in the plane z = 0: with direction (0,1,0) and distance 50, the point
    // (100,0,7) becomes (100,50,0).
    q.z = 0.0;
    return q;
  };
  arc.set(moved(p1), moved(p2), moved(p3));
}

// Takes one bar point and carries it to the first, middle and last position of the run. The three
// points are left untouched when the dimension is no row (true) and when there is no cut or the
// first one cannot be read (false).
bool MoShBarRowDimension::rowArcPoints(AcGePoint3d& first, AcGePoint3d& middle, AcGePoint3d& last) {
  AcGePoint3d q;
  AcGePoint3d high;
  barExtents(q, high, 0);
  if (!runs_.isRow) return true;
  if (runs_.cutIds.isEmpty()) return false;
  ReadOrNotifyOpened<MoRcBarRowCut> cut(runs_.cutIds.first(), /*alsoWhileUndoHolds=*/true);
  if (!cut) return false;
  const AcGeMatrix3d view = cut->viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  cut->positionSystems(systems);
  cut->barDefinitionId();
  const auto system = [&](Adesk::Int32 x) {
    // An index outside the list, or a null entry, gives the identity, so the point then goes
    // through the view transform alone.
    return x >= 0 && x < systems.length() && systems[x] != nullptr ? *systems[x] : AcGeMatrix3d::kIdentity;
  };
  const auto carried = [&](Adesk::Int32 x) {
    // The product applies the position's system first and the view second; z is dropped only after
    // both.
    AcGePoint3d p = (view * system(x)) * q;
    p.z = 0.0;
    return p;
  };
  first = carried(runs_.firstIndex);
  // Integer division picks the middle position: a run from 2 to 7 uses 4.
  middle = carried((runs_.firstIndex + runs_.lastIndex) / 2);
  last = carried(runs_.lastIndex);
  return true;
}

// ---- the marks and extension lines of a dimension over lying bars ----

namespace {

// Taken by the row style: every bar, the breaks, or the breaks and added positions.
bool TakenByStyle(Adesk::Int32 style, bool everyBar, const MoShBarRowDimension::RowCutInfo& cut) {
  const bool isBreak = cut.flags[2];
  const bool added = cut.flags[4];
  if (style >= 0 && style <= 5) return everyBar || isBreak;
  // For these styles everyBar brings in the added positions, not each bar; styles 8 and 9 take
  // those whatever everyBar says.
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
  if (cut.radius > 0.001) {
    // The shorter arc of that radius from start to end, counter-clockwise; a chord longer
    // than the diameter gives the half circle.
    const double halfChord = std::fmin(start.distanceTo(end) / 2.0 / cut.radius, 1.0);
    // Radius 100 and chord 100 give a half chord ratio of 0.5, a sweep of 60 degrees and a bulge
    // of tan 15°, about 0.268. A chord of 250 is capped at ratio 1, since asin is undefined above
    // it, and gives bulge 1.
    const double sweep = 2.0 * std::asin(halfChord);
    return AcGeCircArc2d(start, end, std::tan(sweep / 4.0), /*bulgeFlag=*/false).distanceTo(point);
  }
  return AcGeLineSeg2d(start, end).distanceTo(point);
}

}  // namespace

// Rebuilds two lists from the same cuts by different rules: marks follow the row style, while
// lines join the cuts flagged 2 or 4 whatever the style, so their lengths need not correspond.
void MoShBarRowDimension::buildLyingLineRecords() {
  const double tol = RoundingTolerance();
  const double b = style_.extLineBelow;
  const double e = style_.extLineBeyond;
  const double g = style_.extLineGap;
  caches_.lyingMarks.clear();
  for (const RowCutInfo& cut : caches_.lyingPath.cuts) {
    if (!TakenByStyle(style_.rowStyle, style_.everyBar, cut)) continue;
    LineRecord record;
    record.markPoint = cut.barPoint;
    const Adesk::Int32 code = cut.flags[2] ? 2 : 1;
    record.markCodeA = code;
    record.markCodeB = code;
    record.directionA = caches_.lyingPath.runDirection;
    record.directionB = -caches_.lyingPath.runDirection;
    double length = b;
    if (style_.allExtLinesShort) {
      record.hasExtLine = true;
    } else {
      const double distance = DistanceToFirstSegment(cut);
      // With gap 5 and below 30, a distance of 20 gives length 15, and a distance of 100 gives 95,
      // later capped at 30. A distance within the gap plus tolerance gives no line, yet the length
      // stays at below so the record's geometry is still filled.
      record.hasExtLine = distance > tol + g;
      if (record.hasExtLine) length = distance - g;
    }
    length = std::fmin(length, b);
    record.extLineStart = cut.barPoint - cut.direction * length;
    // The vector starts on the far side of the bar point and runs through it, ending the beyond
    // length past it.
    record.extLineVector = cut.direction * (length + e);
    caches_.lyingMarks.push_back(record);
  }
  if (!caches_.lyingMarks.empty()) {
    caches_.lyingMarks.front().markCodeA = 0;
    caches_.lyingMarks.front().markCodeB = 2;
    caches_.lyingMarks.back().markCodeA = 2;
    caches_.lyingMarks.back().markCodeB = 0;
    // Only the extension line is dropped; the record and its mark codes stay in the list.
    if (style_.suppressFirstExtLine) caches_.lyingMarks.front().hasExtLine = false;
    if (style_.suppressLastExtLine) caches_.lyingMarks.back().hasExtLine = false;
  }
  caches_.lyingLines.clear();
  const RowCutInfo* previous = nullptr;
  for (const RowCutInfo& cut : caches_.lyingPath.cuts) {
    if (!cut.flags[2] && !cut.flags[4]) continue;
    // The first flagged cut only opens a line, so n flagged cuts give n - 1 triples. Entry 1 of a
    // triple is not set here.
    if (previous != nullptr) {
      PointTriple triple;
      triple.points[0] = previous->barPoint;
      triple.points[2] = cut.barPoint;
      caches_.lyingLines.push_back(triple);
    }
    previous = &cut;
  }
  caches_.lyingTexts.clear();
}

// The same geometry gathered in one record, as the drawing reads it.
void MoShBarRowDimension::computeLineGeometry(ExtLineGeometry& geometry, bool fullCircle) {
  computeLineGeometry(geometry.shown, geometry.starts, geometry.toEnds, geometry.toLines, geometry.arc, fullCircle);
}
