// The cell centres the free-area scan finds, in the order found, each point taken once: a point
// equal to one already listed (the host's global tolerance) is not added again. A hash of the
// points' neighbourhoods keeps the test from walking the whole list.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ge/AcGePoint2d.h"

class CellCentres {
 public:
  // Adds the point unless an equal one is listed; true when it was added.
  bool add(const AcGePoint2d& point);
  bool contains(const AcGePoint2d& point) const;
  // The indices of the listed points equal to the point, ascending.
  std::vector<int> matches(const AcGePoint2d& point) const;

  int count() const { return static_cast<int>(points_.size()); }
  const AcGePoint2d& operator[](int index) const { return points_[static_cast<std::size_t>(index)]; }
  const std::vector<AcGePoint2d>& points() const { return points_; }

 private:
  using Key = std::int64_t;
  Key keyOf(std::int64_t column, std::int64_t row) const;
  std::int64_t column(double value) const;

  std::vector<AcGePoint2d> points_;
  std::unordered_map<Key, std::vector<int>> buckets_;
};
