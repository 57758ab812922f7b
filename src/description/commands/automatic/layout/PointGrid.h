// Points in square buckets, for the searches of the cell assignment: which points lie near a
// place, and the nearest ones ring by ring. A search only narrows the points a rule looks at;
// the rule itself still decides on every point it is given, so its answer does not change.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ge/AcGePoint2d.h"

class PointGrid {
 public:
  // side: the bucket's side; not finite or not positive sides fall back to 1.
  explicit PointGrid(double side) : side_(std::isfinite(side) && side > 0.0 ? side : 1.0) {}

  void insert(int id, const AcGePoint2d& point) {
    const Bucket b = bucketOf(point);
    buckets_[keyOf(b)].push_back(id);
    if (count_++ == 0) {
      low_ = high_ = b;
    } else {
      low_ = {std::min(low_.x, b.x), std::min(low_.y, b.y)};
      high_ = {std::max(high_.x, b.x), std::max(high_.y, b.y)};
    }
  }
  // The point must be the one the id was inserted with.
  void erase(int id, const AcGePoint2d& point) {
    const auto found = buckets_.find(keyOf(bucketOf(point)));
    if (found == buckets_.end()) return;
    std::vector<int>& ids = found->second;
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) return;
    ids.erase(at);
    --count_;
  }
  int count() const { return count_; }

  // Visits every id whose point may lie within the distance of the box [low, high] (a point's
  // bucket touching the grown box).
  template <class Visit>
  void visitNear(const AcGePoint2d& low, const AcGePoint2d& high, double distance, Visit visit) const {
    if (count_ == 0) return;
    const Bucket from = bucketOf(AcGePoint2d(low.x - distance, low.y - distance));
    const Bucket to = bucketOf(AcGePoint2d(high.x + distance, high.y + distance));
    for (std::int64_t x = std::max(from.x, low_.x); x <= std::min(to.x, high_.x); ++x) {
      for (std::int64_t y = std::max(from.y, low_.y); y <= std::min(to.y, high_.y); ++y) {
        const auto found = buckets_.find(keyOf({x, y}));
        if (found == buckets_.end()) continue;
        for (int id : found->second) visit(id);
      }
    }
  }

  // Visits the ids ring of buckets by ring of buckets around the centre. Before each ring,
  // done(least) is asked with the least distance from the centre that a point of that ring or
  // any later one can have; true ends the search.
  template <class Visit, class Done>
  void visitRings(const AcGePoint2d& centre, Visit visit, Done done) const {
    if (count_ == 0) return;
    const Bucket c = bucketOf(centre);
    const std::int64_t last = std::max({c.x - low_.x, high_.x - c.x, c.y - low_.y, high_.y - c.y, std::int64_t(0)});
    for (std::int64_t r = 0; r <= last; ++r) {
      if (done(std::max(0.0, static_cast<double>(r - 1) * side_))) return;
      for (std::int64_t x = c.x - r; x <= c.x + r; ++x) {
        const bool edge = x == c.x - r || x == c.x + r;
        for (std::int64_t y = c.y - r; y <= c.y + r; y += edge || r == 0 ? 1 : 2 * r) {
          if (x < low_.x || x > high_.x || y < low_.y || y > high_.y) continue;
          const auto found = buckets_.find(keyOf({x, y}));
          if (found == buckets_.end()) continue;
          for (int id : found->second) visit(id);
        }
      }
    }
  }

 private:
  struct Bucket {
    std::int64_t x;
    std::int64_t y;
  };
  std::int64_t index(double value) const {
    const double i = std::floor(value / side_);
    constexpr double kLimit = 1e15;
    if (!(i > -kLimit)) return static_cast<std::int64_t>(-kLimit);
    if (!(i < kLimit)) return static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(i);
  }
  Bucket bucketOf(const AcGePoint2d& point) const { return {index(point.x), index(point.y)}; }
  static std::uint64_t keyOf(const Bucket& b) {
    return static_cast<std::uint64_t>(b.x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(b.y);
  }

  double side_;
  std::unordered_map<std::uint64_t, std::vector<int>> buckets_;
  int count_ = 0;
  Bucket low_{0, 0};
  Bucket high_{0, 0};
};
