// The form in which DXF writers put nearly every real ("-12.5", "100.0", "0.25"), read
// without the general parser: an optional minus, digits with at most one point, a value of at
// most 2^53 before the point is placed and at most 22 digits after it. Then the digits and the
// power of ten are both exact doubles, and one correctly rounded division gives the correctly
// rounded value: the same double the general parser gives. Any other text (exponents, blanks,
// more digits, "inf", "nan") is left to the general parser.
#pragma once
#include <cstdint>
#include <string_view>

namespace cadhost::db::file::detail {

inline bool parsePlainDecimal(std::string_view text, double& value) {
  static constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  int afterPoint = -1;  // digits after the point; -1 before one
  bool any = false;
  for (; p != end; ++p) {
    const auto digit = static_cast<unsigned>(*p - '0');
    if (digit < 10) {
      if (digits > kLargestExact / 10) return false;
      digits = digits * 10 + digit;
      any = true;
      if (afterPoint >= 0 && ++afterPoint > 22) return false;
    } else if (*p == '.' && afterPoint < 0) {
      afterPoint = 0;
    } else {
      return false;
    }
  }
  if (!any || digits > kLargestExact) return false;
  double magnitude = static_cast<double>(digits);
  if (afterPoint > 0) magnitude /= kExactPowersOfTen[afterPoint];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace cadhost::db::file::detail
