// The shortest round-trip text of a double (see ShortestReal.h).
//
// Why the quick form gives std::to_chars's text: a value v below 2^50 after scaling by 10^k has
// neighbouring doubles closer together than a quarter of 10^-k, so at most one decimal of k
// places reads back as v, and it is round(v * 10^k) / 10^k, which the product rounded to an
// integer finds (the product is off by less than 1/16). A decimal of fewer places that reads
// back is that same one with zeros at its end, so the most places k below 2^50 decide it: no
// decimal of k places reads back, and none of fewer does; one does, and its zeros at the end
// taken off leave the fewest places, which give the fewest significant digits. Values whose
// "%e" form is shorter than their "%f" form ("100000" is "1e+05") go to std::to_chars.
#include "db/filer/ShortestReal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace cadhost::db::filer {

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMostPlaces = 15;
constexpr double kLargestScaled = 1125899906842624.0;    // 2^50
constexpr double kIntegerRounding = 4503599627370496.0;  // 2^52

char* generally(char* to, double value) { return std::to_chars(to, to + kShortestRealMaxChars, value).ptr; }

// The "%e" form's length for `digits` significant digits (a two-digit exponent: the quick
// form's values lie between 1e-15 and 2^50).
std::size_t exponentFormLength(std::size_t digits) { return digits + (digits > 1 ? 1 : 0) + 4; }

void copy16(char* to, const char* from) { std::memcpy(to, from, 16); }

// The quick form, with ".0" after an integer when asked; null when the value is left to
// std::to_chars.
char* putQuickly(char* to, double value, bool withPoint) {
  const double magnitude = std::fabs(value);
  // (Written so that NaN fails it too.)
  if (!(magnitude > 0.0 && magnitude < kLargestScaled)) return nullptr;
  // The most places that keep the scaled value below 2^50: one decimal of that many places at
  // most reads back as the value, and any decimal of fewer places that does is the same one
  // with zeros at its end.
  int places = kMostPlaces;
  while (magnitude * kPowersOfTen[places] >= kLargestScaled) --places;
  const double scaled = magnitude * kPowersOfTen[places];
  // Adding and taking away 2^52 rounds to the nearest integer (the scaled value is below 2^50).
  const double rounded = (scaled + kIntegerRounding) - kIntegerRounding;
  if (rounded / kPowersOfTen[places] != magnitude) return nullptr;
  // The zeros at the end are places the value does not need: taken off 8, 4, 2 and 1 at a time.
  auto whole = static_cast<std::int64_t>(rounded);  // (below 2^50: exact)
  auto decimals = static_cast<std::size_t>(places);
  auto takeOff = [&](std::size_t count, std::int64_t power) {
    if (decimals >= count && whole % power == 0) {
      whole /= power;
      decimals -= count;
    }
  };
  takeOff(8, 100000000);
  takeOff(4, 10000);
  takeOff(2, 100);
  takeOff(1, 10);
  char digits[32] = {};  // (room to copy 16 at a time from any digit)
  const std::size_t length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, whole).ptr - digits);
  std::size_t significant = length;
  if (decimals == 0) {
    while (significant > 1 && digits[significant - 1] == '0') --significant;
  }
  const std::size_t plainLength = decimals == 0 ? length : decimals < length ? length + 1 : decimals + 2;
  if (exponentFormLength(significant) < plainLength) return nullptr;
  if (value < 0) *to++ = '-';
  // Digits go 16 at a time (the room allows it): one move each, where a copy of their exact
  // length would call the C library.
  if (decimals == 0) {
    copy16(to, digits);
    to += length;
    if (withPoint) {
      *to++ = '.';
      *to++ = '0';
    }
    return to;
  }
  if (decimals < length) {
    const std::size_t before = length - decimals;
    copy16(to, digits);
    to[before] = '.';
    copy16(to + before + 1, digits + before);
    return to + length + 1;
  }
  *to++ = '0';
  *to++ = '.';
  for (std::size_t zeros = decimals - length; zeros > 0; --zeros) *to++ = '0';
  copy16(to, digits);
  return to + length;
}

}  // namespace

char* putShortestReal(char* to, double value) {
  if (char* end = putQuickly(to, value, /*withPoint=*/false)) return end;
  return generally(to, value);
}

char* putRealWithPoint(char* to, double value) {
  if (char* end = putQuickly(to, value, /*withPoint=*/true)) return end;
  char* end = generally(to, value);
  char* exponent = nullptr;
  for (char* p = to; p != end; ++p) {
    if (*p == '.' || *p == 'n') return end;  // a point already, or "nan"/"inf"
    if (*p == 'e' && exponent == nullptr) exponent = p;
  }
  if (exponent == nullptr) {
    *end++ = '.';
    *end++ = '0';
    return end;
  }
  std::memmove(exponent + 2, exponent, static_cast<std::size_t>(end - exponent));
  exponent[0] = '.';
  exponent[1] = '0';
  return end + 2;
}

}  // namespace cadhost::db::filer
