// LeaderOwner: what the grip segments of the leaders ask of the description that owns them:
// whether its leaders start at the ends of base segments, and where the line from a point to
// its bubble centre meets the bubble outline.
#pragma once
#include "ge/AcGePoint3d.h"

class LeaderOwner {
 public:
  virtual bool leadersFromBaseLines() const = 0;
  virtual void bubbleIntersection(const AcGePoint3d& point, AcGePoint3d& out) const = 0;

 protected:
  ~LeaderOwner() = default;
};
