// The DXF reader's numbers: the quick reading of plain decimals gives exactly the double the
// general parser gives (on the forms writers use and on the edges of the quick form), and
// handles read as the general parser reads them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "db/file/detail/DxfRecordIn.h"
#include "db/file/detail/PlainDecimal.h"

namespace {

using cadhost::db::file::detail::parseDxfHandle;
using cadhost::db::file::detail::parseDxfReal;
using cadhost::db::file::detail::parsePlainDecimal;

// The general parser's reading of text (what parseDxfReal gave before it had a quick form).
bool generalReading(std::string_view text, double& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

void expectSameAsGeneral(const std::string& text) {
  double quick = 0, general = 0;
  ASSERT_TRUE(parseDxfReal(text, quick)) << text;
  ASSERT_TRUE(generalReading(text, general)) << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(general)) << text;
}

TEST(DxfNumberParsingTest, PlainDecimalsReadAsTheGeneralParserReadsThem) {
  for (const char* text :
       {"0", "0.0", "-0.0", "1", "100.0", "-12.5", "0.1", "0.3", "2.675", "1234.5678901234", "5.", ".5", "-.25",
        "9007199254740992", "9007199254740993", "0.0000000000000000000001", "0.00000000000000000000001",
        "123456789012345678901234567890", "0.30000000000000004", "1.7976931348623157", "4503599627370497.5"}) {
    expectSameAsGeneral(text);
  }
  // Writers' reals: shortest round-trip texts of random doubles of drawing sizes.
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> size(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    char text[64];
    const double value = i % 2 == 0 ? size(random) : std::round(size(random) * 1000) / 1000;
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    expectSameAsGeneral(std::string(text, end));
  }
}

TEST(DxfNumberParsingTest, TheQuickFormLeavesEverythingElseToTheGeneralParser) {
  double value = 0;
  for (const char* text : {"", "-", ".", "1e5", "1.5E+02", " 1.5", "1.5 ", "+1", "1.2.3", "nan", "inf", "0x10",
                           "9007199254740993", "0.00000000000000000000001"}) {
    EXPECT_FALSE(parsePlainDecimal(text, value)) << text;
  }
  EXPECT_TRUE(parseDxfReal(" +1.5E+02\t", value));
  EXPECT_EQ(value, 150.0);
}

TEST(DxfNumberParsingTest, HandlesAreHexadecimalOfAtMostSixteenDigits) {
  struct Case {
    const char* text;
    bool read;
    Adesk::UInt64 value;
  };
  for (const Case& c : {Case{"1F", true, 0x1F}, Case{"1f", true, 0x1F}, Case{"0", true, 0},
                        Case{"FFFFFFFFFFFFFFFF", true, ~Adesk::UInt64{0}}, Case{" 2A ", true, 0x2A},
                        Case{"10000000000000000", false, 0}, Case{"", false, 0}, Case{"G1", false, 0},
                        Case{"-1", false, 0}, Case{"1 2", false, 0}}) {
    Adesk::UInt64 value = 0;
    EXPECT_EQ(parseDxfHandle(c.text, value), c.read) << c.text;
    if (c.read) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
