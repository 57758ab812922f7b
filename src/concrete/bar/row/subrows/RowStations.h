// The distances along a row's path at which its bars stand: bar i at the start offset plus the
// row's first i intervals, summed in order (the same additions the walk over the intervals
// makes, so the same doubles). The look-ups of single bars keep the table of the last row they
// were asked for, instead of walking all the intervals for every bar.
#pragma once
#include <vector>

#include "base/AcArray.h"

namespace row_stations {

class RowStations {
 public:
  // Whether the table was made from these sub-rows (pairs n, s; null for none) and this start
  // offset, bit for bit. A table made from anything else is stale: every change of the row,
  // by whichever member, is met at the next look-up without being told.
  bool madeFrom(const AcGeDoubleArray* subRows, double startOffset) const;
  // Keeps `distances` (bar 0 first, one more than the intervals) as made from the sub-rows and
  // the start offset.
  void keep(const AcGeDoubleArray* subRows, double startOffset, std::vector<double> distances);
  // The distance of bar `barIndex`: a negative index stands at the first station, one past the
  // intervals at the last. 0 before anything is kept.
  double distanceOf(int barIndex) const;

 private:
  bool made_ = false;
  bool hadSubRows_ = false;
  double startOffset_ = 0.0;
  std::vector<double> subRows_;
  std::vector<double> distances_;
};

}  // namespace row_stations
