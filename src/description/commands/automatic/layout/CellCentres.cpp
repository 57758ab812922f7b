// The cell centres of the free-area scan, each taken once.
#include "description/commands/automatic/layout/CellCentres.h"

#include <algorithm>
#include <cmath>

#include "ge/AcGeTol.h"

namespace {

// Bucket side: far above the equal-point tolerance, so equal points lie in neighbouring buckets.
double BucketSide() { return std::max(1e-6, 4.0 * AcGeContext::gTol.equalPoint()); }

}  // namespace

std::int64_t CellCentres::column(double value) const {
  const double index = std::floor(value / BucketSide());
  // Far points (or not finite ones) share the end buckets: still found, only slower.
  constexpr double kLimit = 1e15;
  if (!(index > -kLimit)) return static_cast<std::int64_t>(-kLimit);
  if (!(index < kLimit)) return static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(index);
}

CellCentres::Key CellCentres::keyOf(std::int64_t column, std::int64_t row) const {
  return static_cast<Key>(static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(row));
}

std::vector<int> CellCentres::matches(const AcGePoint2d& point) const {
  std::vector<int> found;
  const std::int64_t cx = column(point.x);
  const std::int64_t cy = column(point.y);
  for (std::int64_t dx = -1; dx <= 1; ++dx) {
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto bucket = buckets_.find(keyOf(cx + dx, cy + dy));
      if (bucket == buckets_.end()) continue;
      for (int index : bucket->second) {
        if (points_[static_cast<std::size_t>(index)].isEqualTo(point)) found.push_back(index);
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

bool CellCentres::contains(const AcGePoint2d& point) const { return !matches(point).empty(); }

bool CellCentres::add(const AcGePoint2d& point) {
  if (contains(point)) return false;
  buckets_[keyOf(column(point.x), column(point.y))].push_back(count());
  points_.push_back(point);
  return true;
}
