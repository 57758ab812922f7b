// Axis-aligned boxes: empty until the first point.
#include "db/AcDbExtents.h"

#include <algorithm>
#include <limits>

#include "ge/AcGeMatrix3d.h"

// Grows a box from inverted limits, so the first point added replaces both corners. Merging and
// transforming both go through addPoint.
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
  // Without this, the inverted corners of an empty box would stretch this one to the full double
  // range.
  if (other.isEmpty()) return;
  addPoint(other.minPoint());
  addPoint(other.maxPoint());
}

void AcDbExtents::transformBy(const AcGeMatrix3d& matrix) {
  if (isEmpty()) return;
  // Copied because the reset below overwrites both corners.
  const AcGePoint3d lo = min_;
  const AcGePoint3d hi = max_;
  *this = AcDbExtents();
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 pick x, y and z: corner 5 (binary 101) is hi.x, lo.y, hi.z.
    AcGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    addPoint(p.transformBy(matrix));
  }
}
