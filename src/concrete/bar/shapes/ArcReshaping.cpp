// Three-point arcs reshaped by dragging one of their points.
#include "concrete/bar/shapes/ArcReshaping.h"

#include <cmath>
#include <optional>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// How far the chords from the middle to the two ends may differ for a middle half-way along.
constexpr double kMiddleTolerance = 1e-8;
// How far short of the end tangents' meeting point a dragged middle stops.
constexpr double kMiddleClearance = 0.01;
// The half-length of the cross line that finds the arc's middle, in radii.
constexpr double kCrossLineRadii = 4.0;

struct Arc {
  AcGePoint3d& start;
  AcGePoint3d& middle;
  AcGePoint3d& end;
  AcGeVector3d normal;
  AcGePoint3d centre;
  double radius;
};

std::optional<AcGePoint3d> meet(const AcGeLine3d& first, const AcGeLine3d& second) {
  AcGePoint3d point;
  if (!first.intersectWith(second, point)) return std::nullopt;
  return point;
}

// Puts the middle half-way along the arc: of the points where the chord's perpendicular
// bisector meets the arc, the one farther from both ends.
void centreMiddle(Arc& arc, const AcGeCircArc3d& circle) {
  if (std::fabs(arc.start.distanceTo(arc.middle) - arc.middle.distanceTo(arc.end)) <= kMiddleTolerance) return;
  const AcGePoint3d chordMiddle = arc.start + (arc.end - arc.start) * 0.5;
  const AcGeVector3d across =
      (arc.end - arc.start).crossProduct(arc.normal).normal() * (kCrossLineRadii * arc.radius);
  int count = 0;
  AcGePoint3d first;
  AcGePoint3d second;
  if (!circle.intersectWith(AcGeLineSeg3d(chordMiddle + across, chordMiddle - across), count, first, second) ||
      count == 0) {
    return;
  }
  const auto spread = [&](const AcGePoint3d& p) { return p.distanceTo(arc.start) + p.distanceTo(arc.end); };
  arc.middle = count == 2 && spread(second) > spread(first) ? second : first;
}

// One end stays: the centre stays on the radius line through it, the moved end takes its
// move, and the middle goes to the new arc's middle on the same side of that line as before.
void moveOneEnd(Arc& arc, AcGePoint3d& moved, const AcGePoint3d& fixed, const AcGeVector3d& move,
                AcGeVector3d& middleMove) {
  const AcGeLine3d radiusLine(fixed, arc.centre);
  const AcGeVector3d across = (arc.centre - fixed).crossProduct(arc.normal);
  const std::optional<AcGePoint3d> foot = meet(radiusLine, AcGeLine3d(arc.middle, across));
  moved += move;
  const AcGeVector3d chord = moved - fixed;
  const AcGeVector3d bisector = chord.crossProduct(arc.normal);
  const std::optional<AcGePoint3d> centre = meet(radiusLine, AcGeLine3d(fixed + chord * 0.5, bisector));
  if (!foot || !centre || bisector.isZeroLength()) return;
  const AcGeVector3d side = arc.middle - *foot;
  const double radius = fixed.distanceTo(*centre);
  AcGePoint3d middle = *centre + bisector.normal() * radius;
  const std::optional<AcGePoint3d> newFoot = meet(radiusLine, AcGeLine3d(middle, across));
  if (newFoot && (middle - *newFoot).dotProduct(side) <= 0.0) middle = *centre - bisector.normal() * radius;
  middleMove = middle - arc.middle;
  arc.middle = middle;
}

// The middle moves along the line from the centre to where the end tangents meet; the arc
// is scaled about that point (moved as a whole when the end tangents are parallel).
void dragMiddle(Arc& arc, AcGeVector3d& startMove, AcGeVector3d& middleMove, AcGeVector3d& endMove) {
  const AcGeVector3d startTangent = (arc.start - arc.centre).crossProduct(arc.normal);
  const AcGeVector3d endTangent = (arc.end - arc.centre).crossProduct(arc.normal);
  const std::optional<AcGePoint3d> apex =
      meet(AcGeLine3d(arc.start, startTangent), AcGeLine3d(arc.end, endTangent));
  const AcGeVector3d along = apex ? *apex - arc.centre : startTangent;
  if (const std::optional<AcGePoint3d> reach =
          meet(AcGeLine3d(arc.centre, along), AcGeLine3d(arc.centre + middleMove, along.crossProduct(arc.normal)))) {
    middleMove = *reach - arc.centre;
  }
  if (!apex) {
    startMove = middleMove;
    endMove = middleMove;
    arc.start += middleMove;
    arc.middle += middleMove;
    arc.end += middleMove;
    return;
  }
  const double startDistance = apex->distanceTo(arc.start);
  const double middleDistance = apex->distanceTo(arc.middle);
  const double endDistance = apex->distanceTo(arc.end);
  if (middleDistance <= 0.0 || endDistance <= 0.0) return;
  const double reachable = middleDistance - kMiddleClearance;
  if (middleMove.length() > reachable) middleMove = middleMove.normal() * reachable;
  const double scale = apex->distanceTo(arc.middle + middleMove) / middleDistance;
  startMove = (*apex - arc.start) - (*apex - arc.start).normal() * (scale * startDistance);
  endMove = (*apex - arc.end) - (*apex - arc.end).normal() * (scale * endDistance);
  arc.start += startMove;
  arc.middle += middleMove;
  arc.end += endMove;
}

}  // namespace

void ReshapeArcByMovedPoints(AcGePoint3d& start, AcGePoint3d& middle, AcGePoint3d& end, AcGeVector3d& startMove,
                             AcGeVector3d& middleMove, AcGeVector3d& endMove) {
  const bool startMoved = !startMove.isZeroLength();
  const bool middleMoved = !middleMove.isZeroLength();
  const bool endMoved = !endMove.isZeroLength();
  if (!startMoved && !middleMoved && !endMoved) return;

  AcGeCircArc3d circle;
  AcGe::ErrorCondition error = AcGe::kOk;
  circle.set(start, middle, end, error);
  if (error != AcGe::kOk) return;
  Arc arc{start, middle, end, circle.normal(), circle.center(), circle.radius()};
  centreMiddle(arc, circle);

  if (startMoved && endMoved) {
    start += startMove;
    middle += startMove;
    end += startMove;
    middleMove = startMove;
    endMove = startMove;
  } else if (startMoved) {
    moveOneEnd(arc, start, end, startMove, middleMove);
  } else if (endMoved) {
    moveOneEnd(arc, end, start, endMove, middleMove);
  } else {
    dragMiddle(arc, startMove, middleMove, endMove);
  }
}
