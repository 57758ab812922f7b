// The writers' real numbers: putShortestReal writes exactly what std::to_chars writes, on the
// values drawings hold (integers, a few decimals), on the edges of its quick form (magnitudes
// near 2^50 and 1e-15, "%e" forms shorter than "%f", trailing zeros, signs) and on any double;
// putRealWithPoint writes that text with ".0" where it has no point, as DXF files hold it.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "db/filer/ShortestReal.h"

namespace {

using cadhost::db::filer::kShortestRealMaxChars;
using cadhost::db::filer::putRealWithPoint;
using cadhost::db::filer::putShortestReal;

std::string quick(double value) {
  char buffer[kShortestRealMaxChars];
  return std::string(buffer, putShortestReal(buffer, value));
}

std::string general(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string withPoint(double value) {
  char buffer[kShortestRealMaxChars];
  return std::string(buffer, putRealWithPoint(buffer, value));
}

// std::to_chars's text with ".0" at the end, or before the exponent, when it has no point
// ("n": nan and inf stay as they are).
std::string generalWithPoint(double value) {
  std::string text = general(value);
  if (text.find_first_of(".n") != std::string::npos) return text;
  const std::size_t exponent = text.find('e');
  text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
  return text;
}

void expectSame(double value) {
  ASSERT_EQ(quick(value), general(value)) << "bits " << std::hex << std::bit_cast<std::uint64_t>(value);
  ASSERT_EQ(withPoint(value), generalWithPoint(value)) << "bits " << std::hex << std::bit_cast<std::uint64_t>(value);
}

TEST(ShortestRealTest, WritesWhatToCharsWritesOnChosenValues) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double value :
       {0.0, -0.0, 1.0, -1.0, 0.5, 847.25, 2.5, 0.1, 0.2, 0.3, 0.30000000000000004, 1.0 / 3, 2.675, 10000.0, 100000.0,
        123000.0, 1200.0, 1e15, 1e16, 0.001, 0.0001, 0.00012, 1e-15, 1.5e-15, 1e-16, 123456789012.345,
        1125899906842623.0, 1125899906842624.0, 1125899906842625.0, 112589990684262.4, 4503599627370497.5,
        9007199254740993.0, 0.9999999999999999, 9.999999999999998, 99999.99999999999, 5e-324, 2.2250738585072014e-308,
        1.7976931348623157e308, inf, -inf, std::numeric_limits<double>::quiet_NaN(), -12.5, -0.05, 7.25e-3}) {
    expectSame(value);
  }
}

TEST(ShortestRealTest, WritesAPointIntoEveryReal) {
  for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
           {850.0, "850.0"}, {-847.25, "-847.25"}, {0.0, "0.0"}, {-0.0, "-0.0"}, {100000.0, "1.0e+05"},
           {1e-7, "1.0e-07"}, {1.5e300, "1.5e+300"}, {std::numeric_limits<double>::infinity(), "inf"}}) {
    EXPECT_EQ(withPoint(value), text);
  }
}

TEST(ShortestRealTest, WritesWhatToCharsWritesOnDecimalsOfEveryLength) {
  std::mt19937_64 random(65);
  for (int places = 0; places <= 17; ++places) {
    for (int digits = 1; digits <= 17; ++digits) {
      std::uniform_int_distribution<std::uint64_t> mantissa(0, static_cast<std::uint64_t>(std::pow(10.0, digits)) - 1);
      for (int i = 0; i < 300; ++i) {
        const std::string text = std::to_string(mantissa(random)) + "e-" + std::to_string(places);
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        expectSame(value);
        expectSame(-value);
        // Its neighbours: a rounding edge either way.
        expectSame(std::nextafter(value, 0.0));
        expectSame(std::nextafter(value, 1e300));
      }
    }
  }
}

TEST(ShortestRealTest, WritesWhatToCharsWritesOnAnyDouble) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
  for (int i = 0; i < 100000; ++i) {
    expectSame(std::bit_cast<double>(random()));
    expectSame(coordinate(random));
  }
}

}  // namespace
