// Axis-aligned boxes: empty until the first point.
#include "db/AcDbExtents.h"

#include <algorithm>
#include <limits>

AcDbExtents::AcDbExtents()
    : min_(std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
           std::numeric_limits<double>::max()),
      max_(-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
           -std::numeric_limits<double>::max()) {}

void AcDbExtents::addPoint(const AcGePoint3d& p) {
  min_ = AcGePoint3d(std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z));
  max_ = AcGePoint3d(std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z));
}

void AcDbExtents::addExt(const AcDbExtents& other) {
  if (other.isEmpty()) return;
  addPoint(other.minPoint());
  addPoint(other.maxPoint());
}
