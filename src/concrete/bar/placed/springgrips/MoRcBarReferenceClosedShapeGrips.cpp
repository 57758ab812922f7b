// MoRcBarReference: grip editing of the closed shapes 22 and 17, on the general editor's point
// list (definition space, drawing units).
//
// Shape 22: six points, five straight segments; the first leg (0-1) and the closing leg (4-5)
// lie on one line, the closing leg reaching past corner 1 by its overhang. A drag keeps the
// legs on their lines and never leaves the closing leg no longer than that overhang.
// Shape 17: eleven points (a straight leg, three arcs and straight segments between them, a
// last straight leg) or nine (three arcs and two straight segments): an oval whose one end is
// bent twice. Its corners and straight middles resize it symmetrically; its arc middles move
// an end along its length.
#include <algorithm>
#include <numbers>
#include <vector>

#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/gripedit/EditedShapePoints.h"
#include "concrete/bar/placed/MoRcBarReference.h"

namespace {


using edited_shape::ComponentAlong;
using edited_shape::LinesMeet;
using edited_shape::WithoutComponentAlong;

using Positions = std::vector<int>;

bool IsOneOf(int value, const Positions& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

void MovePoints(AcGePoint3dArray& points, const Positions& positions, const AcGeVector3d& by) {
  for (int position : positions) points[position] += by;
}

// The segment from point `first` moved parallel by `offset`: its ends slide along the lines of
// the segments before and after it (each end only where the lines meet).
void SlideSegment(AcGePoint3dArray& p, int first, const AcGeVector3d& offset) {
  const AcGePoint3d through = p[first] + offset;
  const AcGeVector3d direction = p[first + 1] - p[first];
  AcGePoint3d start;
  AcGePoint3d end;
  const bool startMeets = LinesMeet(through, direction, p[first - 1], p[first] - p[first - 1], start);
  const bool endMeets = LinesMeet(through, direction, p[first + 1], p[first + 2] - p[first + 1], end);
  if (startMeets) p[first] = start;
  if (endMeets) p[first + 1] = end;
}

// One hot grip of shape 22 applied to its points; the new insertion point follows every move
// of point 0. `placement` maps definition space into the drawing.
void ApplyShape22Grip(int index, AcGePoint3dArray& p, AcGePoint3d& newInsertion, const AcGeMatrix3d& placement,
                      const AcGeVector3d& offL, const AcGeVector3d& offW) {
  AcGePoint3d meeting;
  const AcGeVector3d closingLeg = p[4] - p[5];
  switch (index) {
    case 0: {
      // Point 0 slides along the first leg; a leg shortened by its whole length or more stays.
      const AcGeVector3d leg = p[1] - p[0];
      const AcGeVector3d slide = ComponentAlong(offL, leg);
      if (slide.dotProduct(leg) > 0.0 && slide.length() >= leg.length()) break;
      p[0] += slide;
      newInsertion += placement * slide;
      break;
    }
    case 1:
      newInsertion += offW;
      MovePoints(p, {0, 1, 5}, offL);
      if (LinesMeet(p[1], p[5] - p[1], p[3], p[4] - p[3], meeting)) p[4] = meeting;
      break;
    case 2:
    case 3:
      p[index] += offL;
      break;
    case 4: {
      const AcGeVector3d across = WithoutComponentAlong(offL, closingLeg);
      MovePoints(p, {0, 1, 5}, across);
      p[4] += offL;
      newInsertion += placement * across;
      break;
    }
    case 5: {
      // The end slides along the closing leg; pulled back past corner 1 it stops on corner 1.
      p[5] += ComponentAlong(offL, closingLeg);
      if (closingLeg.isCodirectionalTo(p[5] - p[1])) p[5] = p[1];
      break;
    }
    case 6:
    case 10: {
      // The middle of the first or the closing leg moves both legs across their line; corner 4
      // slides along its old segment from corner 3.
      const AcGeVector3d across = WithoutComponentAlong(offL, closingLeg);
      const AcGeVector3d fromFourToThree = p[3] - p[4];
      MovePoints(p, {0, 1, 4, 5}, across);
      newInsertion += placement * across;
      if (LinesMeet(p[3], fromFourToThree, p[4], p[5] - p[4], meeting)) p[4] = meeting;
      break;
    }
    case 7: {
      // Segment 1-2 moves parallel to itself: corner 1 slides along the closing leg's line,
      // corner 2 along segment 2-3.
      const AcGePoint3d through = p[2] + offL;
      const AcGeVector3d direction = p[2] - p[1];
      AcGePoint3d onTop;
      const bool topMeets = LinesMeet(through, direction, p[3], p[2] - p[3], onTop);
      if (LinesMeet(through, direction, p[4], p[5] - p[4], meeting)) {
        const AcGeVector3d shift = meeting - p[1];
        MovePoints(p, {0, 5}, shift);
        p[1] = meeting;
        newInsertion += placement * shift;
      }
      if (topMeets) p[2] = onTop;
      break;
    }
    case 8:
      SlideSegment(p, 2, offL);
      break;
    case 9:
      SlideSegment(p, 3, offL);
      break;
    default:
      break;
  }
}

// The layout of shape 17 for its point count: eleven points start with a straight leg (a = 1),
// nine with the first arc (a = 0).
struct Shape17Layout {
  int a;
  int centreGrip;
  Positions arcMiddleGrips;    // the end translations
  Positions firstSideGrips;    // the grips on the side of point a
  Positions bentEndPoints;     // the points of the end that is bent twice
  Positions otherEndPoints;    // the points of the other end
  Positions bentEndGrips;      // the arc middles of the twice bent end
  Positions resizedFirstSide;  // moved by r (the side of point a, bent end)
  Positions resizedSecondSide;  // moved by t (the other side, bent end)
  int firstSideOtherEnd;                        // moved by b
  int secondSideOtherEnd;                       // moved by d
};

// The layout for the point count (11 or 9).
const Shape17Layout& Shape17LayoutFor(int pointCount) {
  static const Shape17Layout eleven = {1, 15, {9, 11, 13}, {0, 1, 4, 5, 8, 12}, {0, 1, 2, 3, 7, 8, 9, 10},
                                       {4, 5, 6}, {9, 13}, {0, 1, 7}, {3, 9, 10}, 6, 4};
  static const Shape17Layout nine = {0, 11, {6, 8, 10}, {0, 3, 4, 9}, {0, 1, 2, 6, 7, 8},
                                     {3, 4, 5}, {6, 10}, {0, 6}, {2, 8}, 5, 3};
  return pointCount == 11 ? eleven : nine;
}

// The symmetric resize of shape 17 by a corner or a straight middle: the dragged side moves
// across the length, the opposite side stays, both ends keep their outer points on the length
// and stay half circles. The new insertion point follows point 0.
void ResizeShape17(const Shape17Layout& layout, int index, AcGePoint3dArray& p, AcGePoint3d& newInsertion,
                   const AcGeMatrix3d& placement, const AcGeVector3d& offL, const AcGeVector3d& length,
                   const AcGeVector3d& across) {
  const int a = layout.a;
  const AcGeVector3d q = WithoutComponentAlong(offL, length);
  MovePoints(p, {a + 1, a + 4, a + 7}, q / 2.0);
  AcGePoint3d meeting;
  AcGeVector3d halfHeight;
  if (IsOneOf(index, layout.firstSideGrips)) {
    if (!LinesMeet(p[a + 1], across, p[a + 2], length, meeting)) return;
    halfHeight = p[a + 1] - meeting;
  } else {
    if (!LinesMeet(p[a + 1], across, p[a], length, meeting)) return;
    halfHeight = meeting - p[a + 1];
  }
  const double radius = halfHeight.length();
  const AcGePoint3d bentCentre = p[a + 1] + length * radius;
  const AcGeVector3d r = (bentCentre + halfHeight) - p[a];
  const AcGeVector3d t = (bentCentre - halfHeight) - p[a + 2];
  const AcGePoint3d otherCentre = p[a + 4] - length * radius;
  const AcGeVector3d b = (otherCentre + halfHeight) - p[a + 5];
  const AcGeVector3d d = (otherCentre - halfHeight) - p[a + 3];
  MovePoints(p, layout.resizedFirstSide, r);
  MovePoints(p, layout.resizedSecondSide, t);
  p[layout.secondSideOtherEnd] += d;
  p[layout.firstSideOtherEnd] += b;
  newInsertion += placement * r;
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::moveGripsShape22(MoRcBarDefinition&, int cornerCount,
                                                     const AcGeMatrix3d& placement, AcGePoint3dArray& points,
                                                     const AcGePoint3dArray&, const AcDbIntArray& indices,
                                                     const AcGeVector3d& localOffset,
                                                     const AcGeVector3d& worldOffset, bool shared) {
  if (points.length() < 6) return Acad::eInvalidInput;
  AcGePoint3d crossing;
  if (!LinesMeet(points[1], points[2] - points[1], points[4], points[5] - points[4], crossing)) return Acad::eInvalidInput;
  const double overhang = crossing.distanceTo(points[5]);
  const int centreGrip = 2 * cornerCount - 1;
  AcGePoint3d newInsertion = insertionPoint_;
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    ApplyShape22Grip(index, points, newInsertion, placement, localOffset, worldOffset);
    // A closing leg no longer than its overhang is refused; nothing reaches the definition.
    if (points[4].distanceTo(points[5]) <= overhang) return status::kRefusedOrUnavailable;
    if (index == centreGrip) {
      setPosition(newInsertion + worldOffset);
      return Acad::eOk;
    }
  }
  edited_shape::RebaseAndScaleBack(points);
  return reshapeWorkingDefinition(points, newInsertion, shared, ReshapeFinish::kShapeEditor);
}

Acad::ErrorStatus MoRcBarReference::moveGripsShape17(MoRcBarDefinition&, int, const AcGeMatrix3d& placement,
                                                     AcGePoint3dArray& points, const AcGePoint3dArray&,
                                                     const AcDbIntArray& indices, const AcGeVector3d& localOffset,
                                                     const AcGeVector3d& worldOffset, bool shared) {
  if (points.length() != 11 && points.length() != 9) return Acad::eInvalidInput;
  const Shape17Layout& layout = Shape17LayoutFor(points.length());
  AcGePoint3d newInsertion = insertionPoint_;
  const bool wholeMove =
      (indices.length() == 1 && indices[0] == layout.centreGrip) || indices.length() == points.length();
  if (wholeMove) {
    // The shape stays as it is: the reshape answers 25.
    newInsertion += worldOffset;
    setPosition(newInsertion);
  } else {
    for (int i = 0; i < indices.length(); ++i) {
      const int index = indices[i];
      if (index == layout.centreGrip) {
        setPosition(newInsertion + worldOffset);
        return Acad::eOk;
      }
      if (index < 0 || index > layout.centreGrip) continue;
      // The length direction (from the bent end's straight side) and the direction across it.
      const AcGeVector3d length =
          layout.a == 1 ? (points[0] - points[1]).normal() : (points[5] - points[0]).normal();
      const AcGeVector3d across = length.rotatedBy(std::numbers::pi / 2.0, AcGeVector3d::kZAxis);
      if (IsOneOf(index, layout.arcMiddleGrips)) {
        // An arc middle moves its end along the length.
        const AcGeVector3d shift = WithoutComponentAlong(localOffset, across);
        if (IsOneOf(index, layout.bentEndGrips)) {
          MovePoints(points, layout.bentEndPoints, shift);
          newInsertion += placement * shift;
        } else {
          MovePoints(points, layout.otherEndPoints, shift);
        }
      } else {
        ResizeShape17(layout, index, points, newInsertion, placement, localOffset, length, across);
      }
    }
  }
  edited_shape::RebaseAndScaleBack(points);
  return reshapeWorkingDefinition(points, newInsertion, shared, ReshapeFinish::kShapeEditor);
}
