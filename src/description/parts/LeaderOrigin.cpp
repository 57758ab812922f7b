// LeaderOrigin: the start of a leader at its node.
#include "description/parts/LeaderOrigin.h"

#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"

AcGePoint3d LeaderOrigin::startFor(const AcGePoint3d& end) const {
  if (usePoint) return point;
  if (radius == 0.0) return centre;
  const AcGePoint3d flat(end.x, end.y, 0.0);
  // An end on the centre (or straight above it) gives no direction: the circle's point on +X.
  if (end.isEqualTo(centre) || flat.isEqualTo(centre)) return centre + AcGeVector3d(radius, 0.0, 0.0);
  // Of the two crossings centre +- radius along the line, the one towards the end is nearer.
  AcGeVector3d towards = flat - centre;
  towards.z = 0.0;
  return centre + towards.normal() * radius;
}
