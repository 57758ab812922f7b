// GeneralGripEditor: dragging the middle of a segment. A straight segment moves parallel to
// itself with its ends sliding along its neighbours' lines; an arc between two straight legs
// changes its radius (a bend) or slides along its parallel legs (a half turn); an arc at an
// end of the shape, or one not tangent to its legs, moves its middle vertex.
#include "concrete/bar/placed/gripedit/GeneralGripEditor.h"

#include "concrete/bar/placed/MoRcBarReference.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace general_grip_editor {
namespace {

constexpr double kRightAngle = 1.5707963267948966;

// The direction of travel's line at a point of the arc: across the radius, in the arc's plane.
AcGeVector3d TangentAt(const AcGeCircArc3d& arc, const AcGePoint3d& point) {
  return arc.normal().crossProduct(point - arc.center());
}

}  // namespace

GeneralGripEditor::Outcome GeneralGripEditor::moveSegmentMiddle(int segment) {
  if (lists_.isArc(segment)) return moveArcMiddle(segment);
  moveStraightMiddle(segment);
  return Outcome::kGoOn;
}

GeneralGripEditor::Outcome GeneralGripEditor::moveArcMiddle(int segment) {
  const int lastSegment = lists_.cornerCount() - 2;
  const int first = lists_.pointOfCorner(segment);
  const AcGePoint3dArray& points = lists_.points;
  const bool straightBefore = segment >= 1 && lists_.isStraight(segment - 1);
  const bool straightAfter = segment < lastSegment && lists_.isStraight(segment + 1);
  if (!straightBefore || !straightAfter) {
    // Only an arc at an end of the shape, with a straight neighbour or none, moves its middle.
    const bool firstArc = segment == 0 && (lastSegment == 0 || lists_.isStraight(1));
    const bool lastArc = segment == lastSegment && straightBefore;
    if (firstArc || lastArc) movePoint(first + 1, offset_);
    return Outcome::kGoOn;
  }
  AcGeCircArc3d arc;
  AcGe::ErrorCondition error = AcGe::kOk;
  arc.set(points[first], points[first + 1], points[first + 2], error);
  const AcGeVector3d before = points[first] - points[first - 1];
  const AcGeVector3d after = points[first + 3] - points[first + 2];
  if (error == AcGe::kOk) {
    const AcGeVector3d startTangent = TangentAt(arc, points[first]);
    const AcGeVector3d endTangent = TangentAt(arc, points[first + 2]);
    if (startTangent.isParallelTo(before) && endTangent.isParallelTo(after)) {
      if (!startTangent.isParallelTo(endTangent)) {
        return refitBend(first, arc.center(), arc.normal(), startTangent, endTangent);
      }
      slideHalfTurn(first, arc.normal(), startTangent, before, after);
      return Outcome::kGoOn;
    }
  }
  movePoint(first + 1, offset_);
  return Outcome::kGoOn;
}

GeneralGripEditor::Outcome GeneralGripEditor::refitBend(int first, const AcGePoint3d& centre,
                                                        const AcGeVector3d& normal, const AcGeVector3d& startTangent,
                                                        const AcGeVector3d& endTangent) {
  const AcGePoint3dArray& points = lists_.points;
  const AcGeLine3d startLine(points[first], startTangent);
  const AcGeLine3d endLine(points[first + 2], endTangent);
  AcGePoint3d corner;
  if (!startLine.intersectWith(endLine, corner)) return Outcome::kStop;
  const AcGeVector3d towardsCorner = (corner - centre).normal();
  // The dragged middle's line across the bend meets both legs' lines.
  const AcGeLine3d across(points[first + 1] + offset_, normal.crossProduct(towardsCorner));
  AcGePoint3d onStart;
  AcGePoint3d onEnd;
  if (!across.intersectWith(startLine, onStart) || !across.intersectWith(endLine, onEnd)) return Outcome::kStop;
  const AcGeLineSeg3d startLeg(onStart, points[first - 1]);
  const AcGeLineSeg3d chord(onStart, onEnd);
  const AcGeLineSeg3d endLeg(onEnd, points[first + 3]);
  AcGeCircArc3d fitted;
  double startParam = 0.0;
  double chordParam = 0.0;
  double endParam = 0.0;
  bool fits = false;
  fitted.set(startLeg, chord, endLeg, startParam, chordParam, endParam, fits);
  if (!fits || !towardsCorner.isCodirectionalTo(corner - fitted.center())) return Outcome::kGoOn;
  setPoint(first, startLeg.evalPoint(startParam));
  setPoint(first + 1, onStart + (onEnd - onStart) / 2.0);
  setPoint(first + 2, endLeg.evalPoint(endParam));
  return Outcome::kGoOn;
}

void GeneralGripEditor::slideHalfTurn(int first, const AcGeVector3d& normal, const AcGeVector3d& startTangent,
                                      const AcGeVector3d& before, const AcGeVector3d& after) {
  // Only the part of the drag along the legs counts, for the rest of the grip move too.
  const AcGeVector3d across = startTangent.normal().rotatedBy(kRightAngle, normal);
  offset_ -= across * offset_.dotProduct(across);
  const AcGePoint3dArray& points = lists_.points;
  // A leg that would flip its direction refuses the slide.
  if (!(points[first] + offset_ - points[first - 1]).isCodirectionalTo(before)) return;
  if (!(points[first + 3] - (points[first + 2] + offset_)).isCodirectionalTo(after)) return;
  for (int position = first; position <= first + 2; ++position) movePoint(position, offset_);
}

void GeneralGripEditor::moveStraightMiddle(int segment) {
  const int k = lists_.cornerCount();
  const int lastSegment = k - 2;
  const int first = lists_.pointOfCorner(segment);
  const int last = lists_.points.length() - 1;
  const AcGePoint3d start = lists_.points[first];
  const AcGePoint3d end = lists_.points[first + 1];
  const AcGeLine3d moved(start + offset_, end + offset_);
  AcGeVector3d startShift;
  AcGeVector3d endShift;
  bool startFound = false;
  bool endFound = false;
  AcGePoint3d meet;
  // An end segment keeps its free end on the perpendicular through the old end.
  const AcGeVector3d acrossSegment = (end - start).rotatedBy(kRightAngle, AcGeVector3d::kZAxis);
  if (segment == 0) {
    if (AcGeLine3d(start, acrossSegment).intersectWith(moved, meet)) {
      startShift = meet - start;
      moveInsertion(startShift);
      startFound = true;
    } else {
      startShift = offset_;
    }
  }
  if (segment == lastSegment) {
    if (AcGeLine3d(end, acrossSegment).intersectWith(moved, meet)) {
      endShift = meet - end;
      endFound = true;
    } else {
      endShift = offset_;
    }
  }
  // The ends slide along the neighbours' lines; an arc neighbour takes the drag whole and its
  // middle half of it.
  if (k > 2) {
    if (segment > 0) {
      if (lists_.isArc(segment - 1)) {
        startShift = offset_;
        startFound = true;
        movePoint(first - 1, offset_ / 2.0);
      } else if (AcGeLine3d(start, lists_.points[first - 1]).intersectWith(moved, meet)) {
        startShift = meet - start;
        startFound = true;
      }
    }
    if (segment < lastSegment) {
      if (lists_.isArc(segment + 1)) {
        endShift = offset_;
        endFound = true;
        movePoint(first + 2, offset_ / 2.0);
      } else if (AcGeLine3d(end, lists_.points[first + 2]).intersectWith(moved, meet)) {
        endShift = meet - end;
        endFound = true;
      }
    }
  }
  const bool bothFound = startFound && endFound;
  // A closed shape (ends meeting, or first and last segments lying on one line): the segment at
  // the other end of the shape moves along.
  if (bothFound && lists_.shapeCode >= -1 && last >= 3) {
    const bool closed = lists_.points[0].isEqualTo(lists_.points[last]);
    if (segment == lastSegment) {
      const bool overlap =
          MoRcBarReference::pointsOnLine(lists_.points[0], lists_.points[1], lists_.points[last - 1],
                                         lists_.points[last]) == 1;
      if (overlap) movePoint(1, startShift);
      if (overlap || closed) {
        movePoint(0, startShift);
        moveInsertion(startShift);
      }
    } else if (segment == 0) {
      const bool overlap = MoRcBarReference::pointsOnLine(lists_.points[last - 1], lists_.points[last], end,
                                                          start) == 1;
      if (overlap) movePoint(last - 1, endShift);
      if (overlap || closed) movePoint(last, endShift);
    }
  }
  if (bothFound) {
    movePoint(first, startShift);
    movePoint(first + 1, endShift);
  }
}

}  // namespace general_grip_editor
