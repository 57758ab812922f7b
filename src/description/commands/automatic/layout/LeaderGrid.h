// Leaders (point to cell) in square buckets by the box around each, for the crossing removal:
// the leaders whose boxes come near a leader's box are the only ones it can meet.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ge/AcGePoint2d.h"

class LeaderGrid {
 public:
  explicit LeaderGrid(double side);

  void insert(int id, const AcGePoint2d& point, const AcGePoint2d& cell);
  // The ends must be those the id was inserted with.
  void erase(int id, const AcGePoint2d& point, const AcGePoint2d& cell);
  // The ids of the leaders whose boxes touch this leader's box, grown a little; ascending, once.
  std::vector<int> candidates(const AcGePoint2d& point, const AcGePoint2d& cell) const;

 private:
  template <class Visit>
  void forBuckets(const AcGePoint2d& point, const AcGePoint2d& cell, Visit visit) const;
  std::int64_t index(double value) const;

  double side_;
  std::unordered_map<std::uint64_t, std::vector<int>> buckets_;
};
