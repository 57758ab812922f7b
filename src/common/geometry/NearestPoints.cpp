// Nearest points with directions on 2-D segments and arcs.
#include "common/geometry/NearestPoints.h"

#include "ge/AcGeLine2d.h"

// Finds the nearest point on a segment or arc and a direction there, pointing the direction by
// which end is nearer. For a segment from (0,0) to (10,0) and the point (3,5), the nearest point
// is (3,0), 3 from the start and 7 from the end, so the direction becomes (-1,0).
bool NearestOnSegment2d(const AcGeLineSeg2d& segment, const AcGePoint2d& point, AcGePoint2d& nearest,
                        AcGeVector2d& direction) {
  if (segment.isDegenerate()) return false;
  nearest = segment.closestPointTo(point);
  direction = segment.direction();
  if (nearest.distanceTo(segment.startPoint()) < nearest.distanceTo(segment.endPoint())) direction.negate();
  return true;
}

bool NearestOnArc2d(const AcGeCircArc2d& arc, const AcGePoint2d& point, AcGePoint2d& nearest, AcGeVector2d& direction) {
  if (arc.isDegenerate()) return false;
  const AcGePoint2d& centre = arc.center();
  AcGeLine2d tangentLine;
  // At the centre there is no radial line to intersect and no angle to compare, so this case must
  // come first.
  if (point.isEqualTo(centre)) {
    nearest = arc.startPoint();
    if (arc.tangent(nearest, tangentLine)) direction = tangentLine.direction();
    return true;
  }

  const double fromStart = (arc.startPoint() - centre).angleTo(point - centre);
  const double fromEnd = (arc.endPoint() - centre).angleTo(point - centre);
  // With the start at 0, the end at 90 and the point at 30 degrees, 60 > 30 picks the start; a tie
  // picks the end.
  const bool nearerStart = fromEnd > fromStart;

  int meetings = 0;
  AcGePoint2d first, second;
  arc.intersectWith(AcGeLine2d(centre, point), meetings, first, second);
  if (meetings > 0) {
    nearest = first;
    if (arc.tangent(first, tangentLine)) {
      direction = nearerStart ? tangentLine.direction() : -tangentLine.direction();
    }
    return true;
  }

  // Beyond the arc's angular range: along the tangent at the nearer end.
  const AcGePoint2d end = nearerStart ? arc.startPoint() : arc.endPoint();
  if (arc.tangent(end, tangentLine)) {
    nearest = tangentLine.closestPointTo(point);
    direction = nearerStart ? tangentLine.direction() : -tangentLine.direction();
  }
  return true;
}
