// The marks of a bar-row dimension line: arrow heads, strokes, dots and ticks.
#include "description/dimension/drawing/DimensionMarks.h"

#include <cmath>

#include "common/geometry/VectorHelpers.h"
#include "ge/AcGeLine3d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

namespace {

// The angles of the mark shapes, as the drawing has always used them.
constexpr double kStrokeAngle = 2.879793265790641;   // 165 degrees
constexpr double kQuarterTurn = 1.570796326794895;   // 90 degrees
constexpr double kTickAngle = 0.7853981633974475;    // 45 degrees

// Turning about +Z makes a positive angle counterclockwise seen from above, so the shapes are laid
// out for directions in the XY plane.
const AcGeVector3d kUp(0.0, 0.0, 1.0);

// One stroke of an arrow: from the tip along the direction turned by `angle`, to where it
// meets the line across the direction `size` behind the tip.
bool StrokeEnd(const AcGePoint3d& tip, const AcGeVector3d& unitDirection, double size, double angle,
               AcGePoint3d& end) {
  const AcGeVector3d stroke = unitDirection.rotatedBy(angle, kUp);
  // At 165 degrees the stroke's part along the direction points backwards, which puts back behind
  // the tip. With the tip at the origin, direction (1, 0, 0) and size 10, back is (-10, 0, 0) and
  // the stroke ends near (-10, 2.68, 0).
  const AcGePoint3d back = tip + ProjectVector(stroke, unitDirection).normal() * size;
  const AcGeLine3d strokeLine(tip, stroke);
  const AcGeLine3d backLine(back, unitDirection.rotatedBy(kQuarterTurn, kUp));
  return strokeLine.intersectWith(backLine, end);
}

// Draws with the fill type kAcGiFillAlways and puts back the fill type found before.
template <class Draw>
void Filled(AcGiSubEntityTraits& traits, Draw drawShape) {
  const AcGiFillType previous = traits.fillType();
  traits.setFillType(kAcGiFillAlways);
  drawShape();
  traits.setFillType(previous);
}

}  // namespace

bool ArrowCorners(const AcGePoint3d& tip, const AcGeVector3d& direction, double size, AcGePoint3d& counterClockwise,
                  AcGePoint3d& clockwise) {
  if (direction.isZeroLength()) return false;
  const AcGeVector3d unit = direction.normal();
  AcGePoint3d first;
  AcGePoint3d second;
  // The corners go into locals first, so a failure of either stroke leaves the caller's points as
  // they were.
  if (!StrokeEnd(tip, unit, size, kStrokeAngle, first) || !StrokeEnd(tip, unit, size, -kStrokeAngle, second)) {
    return false;
  }
  counterClockwise = first;
  clockwise = second;
  return true;
}

bool TickEnds(const AcGePoint3d& point, const AcGeVector3d& direction, double size, AcGePoint3d& first,
              AcGePoint3d& second) {
  if (direction.isZeroLength()) return false;
  // Size 10 along X gives a half of length 7.07, turned to (5, 5, 0): the tick runs from (-5, -5)
  // to (5, 5) about the point.
  const AcGeVector3d half = (direction.normal() * (std::sqrt(2.0) * size / 2.0)).rotateBy(kTickAngle, kUp);
  first = point - half;
  second = point + half;
  return true;
}

double MarkThreshold(std::int32_t kind, double size) {
  const bool strokeOrArrow = kind == kHalfArrowMark || kind == kOpenArrowMark || kind == kFilledArrowMark;
  return strokeOrArrow ? 2.0 * size : 1.5 * size;
}

void DrawDimensionMark(AcGiCommonDraw& draw, const AcGePoint3d& point, const AcGeVector3d& direction,
                       std::int32_t kind, double size, std::int32_t colour, bool secondOfPair) {
  AcGiSubEntityTraits& traits = draw.subEntityTraits();
  // Unlike the fill type, the colour is not put back afterwards, and it changes even when nothing
  // is drawn below.
  traits.setColor(static_cast<Adesk::UInt16>(colour & 0xFFFF));
  AcGiGeometry& geometry = *draw.rawGeometry();
  switch (kind) {
    case kHalfArrowMark:
    case kOpenArrowMark:
    case kFilledArrowMark: {
      AcGePoint3d left;
      AcGePoint3d right;
      if (!ArrowCorners(point, direction, size, left, right)) return;
      if (kind == kHalfArrowMark) {
        // The single stroke lies to the left of the direction, so reversing the direction moves it
        // to the other side of the line.
        const AcGePoint3d stroke[2] = {point, left};
        geometry.polyline(2, stroke);
        return;
      }
      // The tip stands in the middle so that the open polyline makes a V without a back edge; the
      // polygon closes the same three points.
      const AcGePoint3d head[3] = {left, point, right};
      if (kind == kOpenArrowMark) {
        geometry.polyline(3, head);
      } else {
        Filled(traits, [&] { geometry.polygon(3, head); });
      }
      return;
    }
    case kOpenDotMark:
      // A dot does not use the direction, so a zero direction still draws it.
      if (!secondOfPair) geometry.circle(point, size / 2.0, kUp);
      return;
    case kFilledDotMark:
      if (!secondOfPair) Filled(traits, [&] { geometry.circle(point, size / 2.0, kUp); });
      return;
    case kTickMark: {
      AcGePoint3d ends[2];
      if (TickEnds(point, direction, size, ends[0], ends[1])) geometry.polyline(2, ends);
      return;
    }
    default:
      return;
  }
}
