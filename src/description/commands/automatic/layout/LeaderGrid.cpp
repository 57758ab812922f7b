// Leaders in buckets by their boxes.
#include "description/commands/automatic/layout/LeaderGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// The growth of a box: far above the tolerance of the host's intersections.
constexpr double kMargin = 1e-6;

// Two different buckets may share a key. Their ids then land in one list, which can only add
// candidates, not lose any.
std::uint64_t KeyOf(std::int64_t x, std::int64_t y) {
  return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
}

}  // namespace

// A side of zero, below zero or not finite would break the division in index, so 1 is used
// instead.
LeaderGrid::LeaderGrid(double side) : side_(std::isfinite(side) && side > 0.0 ? side : 1.0) {}

std::int64_t LeaderGrid::index(double value) const {
  // Floor keeps negative values in buckets of their own: with a side of 10, 25 gives 2 and -3
  // gives -1.
  const double i = std::floor(value / side_);
  constexpr double kLimit = 1e15;
  // Written as a negation so that a NaN also ends here, before a cast that could not hold it.
  if (!(i > -kLimit)) return static_cast<std::int64_t>(-kLimit);
  if (!(i < kLimit)) return static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(i);
}

template <class Visit>
void LeaderGrid::forBuckets(const AcGePoint2d& point, const AcGePoint2d& cell, Visit visit) const {
  // The margin grows with the coordinates, as rounding does. With a side of 10, a leader from (5,
  // 5) to (25, 5) visits columns 0 to 2 of row 0.
  const double margin = kMargin * (1.0 + std::max({std::fabs(point.x), std::fabs(point.y), std::fabs(cell.x),
                                                   std::fabs(cell.y)}));
  const std::int64_t x0 = index(std::min(point.x, cell.x) - margin);
  const std::int64_t x1 = index(std::max(point.x, cell.x) + margin);
  const std::int64_t y0 = index(std::min(point.y, cell.y) - margin);
  const std::int64_t y1 = index(std::max(point.y, cell.y) + margin);
  for (std::int64_t x = x0; x <= x1; ++x) {
    for (std::int64_t y = y0; y <= y1; ++y) visit(KeyOf(x, y));
  }
}

void LeaderGrid::insert(int id, const AcGePoint2d& point, const AcGePoint2d& cell) {
  forBuckets(point, cell, [&](std::uint64_t key) { const_cast<LeaderGrid*>(this)->buckets_[key].push_back(id); });
}

void LeaderGrid::erase(int id, const AcGePoint2d& point, const AcGePoint2d& cell) {
  forBuckets(point, cell, [&](std::uint64_t key) {
    auto& ids = const_cast<LeaderGrid*>(this)->buckets_[key];
    // Takes out one entry per visited bucket, matching the one that insert put there.
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at != ids.end()) ids.erase(at);
  });
}

std::vector<int> LeaderGrid::candidates(const AcGePoint2d& point, const AcGePoint2d& cell) const {
  std::vector<int> found;
  forBuckets(point, cell, [&](std::uint64_t key) {
    const auto bucket = buckets_.find(key);
    if (bucket != buckets_.end()) found.insert(found.end(), bucket->second.begin(), bucket->second.end());
  });
  // A leader spanning several buckets is found several times. Those merely sharing a bucket are
  // included, and so is the leader itself if it was inserted.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}
