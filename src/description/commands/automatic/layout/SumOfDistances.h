// The sum of the distances from a cell to the label points of a group, and the cell of the
// least sum among candidates. A lower bound (the sums of the distances along two axes, joined
// as the sides of a right triangle) leaves out the candidates that cannot win, so large groups
// are not summed over every candidate; a candidate that can win is always summed in full.
#pragma once
#include <vector>

#include "ge/AcGePoint2d.h"

class PointGrid;

class SumOfDistances {
 public:
  explicit SumOfDistances(std::vector<AcGePoint2d> points);

  // The sum, added in the points' order.
  double at(const AcGePoint2d& cell) const;
  // At most the sum.
  double lowerBound(const AcGePoint2d& cell) const;

  // The index of the candidate of the least sum below the limit, the first on equal sums; -1
  // when no sum is below it.
  int leastOf(const std::vector<AcGePoint2d>& candidates, double limit) const;
  // The same over the cells of the grid (its ids index `cells`, ids in list order).
  int leastBelow(const PointGrid& grid, const std::vector<AcGePoint2d>& cells, double limit) const;

 private:
  // The sum of |value - v| over the sorted values, from their prefix sums.
  static double sumAlong(const std::vector<double>& sorted, const std::vector<double>& prefix, double value);
  int leastAmong(std::vector<int> ids, const std::vector<AcGePoint2d>& cells, double limit) const;

  std::vector<AcGePoint2d> points_;
  AcGePoint2d centroid_;
  std::vector<double> xs_, ys_, xPrefix_, yPrefix_;
};
