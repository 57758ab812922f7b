// The table of a row's bar distances and its test against the row it was made from.
#include "concrete/bar/row/subrows/RowStations.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace row_stations {

namespace {

// Unlike ==, this lets a NaN match the same NaN, so a row holding one doesn't look stale forever,
// and it tells 0.0 from -0.0.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

bool RowStations::madeFrom(const AcGeDoubleArray* subRows, double startOffset) const {
  // A null array and an empty one both have length 0 below; only hadSubRows_ tells them apart.
  if (!made_ || hadSubRows_ != (subRows != nullptr) || !SameBits(startOffset_, startOffset)) return false;
  const std::size_t length = subRows != nullptr ? static_cast<std::size_t>(subRows->length()) : 0;
  // Equal lengths keep subRows_[i] in range in the loop.
  if (length != subRows_.size()) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (!SameBits(subRows->at(static_cast<int>(i)), subRows_[i])) return false;
  }
  return true;
}

void RowStations::keep(const AcGeDoubleArray* subRows, double startOffset, std::vector<double> distances) {
  made_ = true;
  hadSubRows_ = subRows != nullptr;
  startOffset_ = startOffset;
  subRows_.clear();
  // Values are copied, not the pointer, so a later edit of the row's array shows up in madeFrom.
  for (int i = 0; subRows != nullptr && i < subRows->length(); ++i) subRows_.push_back(subRows->at(i));
  distances_ = std::move(distances);
}

double RowStations::distanceOf(int barIndex) const {
  if (distances_.empty()) return 0.0;
  if (barIndex <= 0) return distances_.front();
  const std::size_t index = static_cast<std::size_t>(barIndex);
  // With distances 50, 250, 450, bar 1 gives 250 and bar 7 gives 450.
  return index < distances_.size() ? distances_[index] : distances_.back();
}

}  // namespace row_stations
