// LeaderOrigin: where the leaders of one node start. From a point (the end of the node's base
// segment): every leader starts there. From a centre and a radius (the bubble): every leader
// starts on that circle where the line from its end to the centre meets it, or at the centre
// when the radius is 0.
#pragma once
#include "ge/AcGePoint3d.h"

struct LeaderOrigin {
  LeaderOrigin() = default;
  // Every leader starts at `start`.
  explicit LeaderOrigin(const AcGePoint3d& start) : point(start), usePoint(true) {}
  // Leaders start on the circle of `circleRadius` about `circleCentre` (in the XY plane).
  LeaderOrigin(const AcGePoint3d& circleCentre, double circleRadius) : centre(circleCentre), radius(circleRadius) {}

  // The start of a leader whose end is `end`: the point; the centre for radius 0; the centre
  // plus (radius, 0, 0) for an end on the centre; else, of the two crossings of the line
  // through the flattened end and the centre with the circle, the one nearer to the end (the
  // first when both are equally near).
  AcGePoint3d startFor(const AcGePoint3d& end) const;

  AcGePoint3d point;
  AcGePoint3d centre;
  double radius = 0.0;
  bool usePoint = false;
};
