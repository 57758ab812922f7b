// Sums of distances to a group's points and the least of them among candidates.
#include "description/commands/automatic/layout/SumOfDistances.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "description/commands/automatic/layout/PointGrid.h"

namespace {

// What a bound must clear before a candidate is left out: far above the rounding of the sums.
double Slack(double value) { return 1e-9 * (1.0 + std::fabs(value)); }

void SortedWithPrefix(std::vector<double>& values, std::vector<double>& prefix) {
  std::sort(values.begin(), values.end());
  prefix.assign(values.size() + 1, 0.0);
  for (std::size_t i = 0; i < values.size(); ++i) prefix[i + 1] = prefix[i] + values[i];
}

}  // namespace

SumOfDistances::SumOfDistances(std::vector<AcGePoint2d> points) : points_(std::move(points)) {
  double x = 0.0;
  double y = 0.0;
  for (const AcGePoint2d& p : points_) {
    xs_.push_back(p.x);
    ys_.push_back(p.y);
    x += p.x;
    y += p.y;
  }
  if (!points_.empty()) centroid_ = AcGePoint2d(x / points_.size(), y / points_.size());
  SortedWithPrefix(xs_, xPrefix_);
  SortedWithPrefix(ys_, yPrefix_);
}

double SumOfDistances::at(const AcGePoint2d& cell) const {
  double sum = 0.0;
  for (const AcGePoint2d& p : points_) sum += p.distanceTo(cell);
  return sum;
}

double SumOfDistances::sumAlong(const std::vector<double>& sorted, const std::vector<double>& prefix, double value) {
  const std::size_t below = static_cast<std::size_t>(std::upper_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
  const double n = static_cast<double>(sorted.size());
  const double k = static_cast<double>(below);
  return (value * k - prefix[below]) + ((prefix.back() - prefix[below]) - value * (n - k));
}

double SumOfDistances::lowerBound(const AcGePoint2d& cell) const {
  // sqrt(a^2 + b^2) >= a cos t + b sin t for every t, so the sum of the distances is at least
  // cos t * (sum along X) + sin t * (sum along Y), at most the hypotenuse of the two.
  const double bound = std::hypot(sumAlong(xs_, xPrefix_, cell.x), sumAlong(ys_, yPrefix_, cell.y));
  return bound - Slack(bound);
}

int SumOfDistances::leastAmong(std::vector<int> ids, const std::vector<AcGePoint2d>& cells, double limit) const {
  std::vector<std::pair<double, int>> bounded;
  for (int id : ids) {
    const double bound = lowerBound(cells[static_cast<std::size_t>(id)]);
    if (bound < limit) bounded.emplace_back(bound, id);
  }
  std::sort(bounded.begin(), bounded.end());
  double best = limit;
  int bestId = -1;
  for (const auto& [bound, id] : bounded) {
    if (bound > best) break;
    const double sum = at(cells[static_cast<std::size_t>(id)]);
    if (sum < best || (sum == best && bestId >= 0 && id < bestId)) {
      best = sum;
      bestId = id;
    }
  }
  return bestId;
}

int SumOfDistances::leastOf(const std::vector<AcGePoint2d>& candidates, double limit) const {
  std::vector<int> ids(candidates.size());
  std::iota(ids.begin(), ids.end(), 0);
  return leastAmong(std::move(ids), candidates, limit);
}

int SumOfDistances::leastBelow(const PointGrid& grid, const std::vector<AcGePoint2d>& cells, double limit) const {
  if (points_.empty() || !(limit > 0.0)) return -1;
  // The sum is at least the count times the distance to the centroid.
  const double radius = limit / static_cast<double>(points_.size());
  std::vector<int> ids;
  grid.visitNear(centroid_, centroid_, radius + Slack(radius), [&](int id) { ids.push_back(id); });
  return leastAmong(std::move(ids), cells, limit);
}
