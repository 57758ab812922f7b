// The numbers of the mask language: lengths converted by unit digit and unit kind, value texts
// formatted by their code (ranges, lengths, bars per unit length, quantities), the unit kind
// of a scale, and the text of the bars a description stands for, as runs or as a sum.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "description/entities/MaskLanguage.h"

namespace mask_numbers_test {

TEST(ConvertLength, DigitsTimesUnitKindsChooseTheDecimals) {
  const struct {
    double value;
    int digit;
    int kind;
    int decimals;
    const wchar_t* text;
    double converted;
  } cases[] = {
      // Millimetres: kind 0 shows d - 3 decimals (none below 4), kinds 1 and 2 show d.
      {0.0123456, 1, 0, 3, L"12", 12.3456},
      {0.0123456, 1, 0, 5, L"12.35", 12.3456},
      {0.0123456, 1, 1, 3, L"12.346", 12.3456},
      {0.0123456, 1, 2, 3, L"12.346", 12.3456},
      // Metres: kind 0 shows d, kinds 1 and 2 show d + 3.
      {0.0123456, 2, 0, 3, L"0.012", 0.0123456},
      {0.0123456, 2, 1, 3, L"0.012346", 0.0123456},
      {0.0123456, 2, 2, 0, L"0.012", 0.0123456},
      {0.0123456, 2, 0, 0, L"0", 0.0123456},
      // Inches: kind 0 shows d - 3 above 4 else 1, kind 1 d above 1 else 1, kind 2 always 1.
      {0.0123456, 3, 0, 3, L"0.5", 0.0123456 * 39.37007874015748},
      {0.0123456, 3, 0, 5, L"0.49", 0.0123456 * 39.37007874015748},
      {0.0123456, 3, 1, 3, L"0.486", 0.0123456 * 39.37007874015748},
      {0.0123456, 3, 1, 0, L"0.5", 0.0123456 * 39.37007874015748},
      {0.0123456, 3, 2, 5, L"0.5", 0.0123456 * 39.37007874015748},
      // Centimetres: kind 0 shows d - 2 (none below 3), kinds 1 and 2 show d.
      {0.0123456, 4, 0, 3, L"1.2", 1.23456},
      {0.0123456, 4, 0, 2, L"1", 1.23456},
      {0.0123456, 4, 1, 3, L"1.235", 1.23456},
      {0.0123456, 4, 2, 1, L"1.2", 1.23456},
      // Trailing zeros and a trailing point go.
      {0.0125, 1, 1, 3, L"12.5", 12.5},
      {0.012, 1, 1, 3, L"12", 12.0},
      {-0.25, 2, 0, 3, L"-0.25", -0.25},
      // Beyond 1e10 in magnitude the text is 0; the converted value is still answered.
      {1e7, 1, 0, 3, L"10000000000", 1e10},
      {1.1e7, 1, 0, 3, L"0", 1.1e10},
      {-1.1e7, 1, 1, 3, L"0", -1.1e10},
      {1e300, 2, 0, 3, L"0", 1e300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " digit " << c.digit << " kind " << c.kind << " d " << c.decimals);
    std::wstring text = L"old";
    const double converted = ConvertLength(c.value, c.digit, c.kind, c.decimals, &text);
    EXPECT_EQ(text, c.text);
    EXPECT_DOUBLE_EQ(converted, c.converted);
    EXPECT_DOUBLE_EQ(ConvertLength(c.value, c.digit, c.kind, c.decimals), c.converted) << "without a text";
  }
  std::wstring text;
  ConvertLength(std::numeric_limits<double>::quiet_NaN(), 1, 0, 3, &text);
  EXPECT_EQ(text, L"0") << "a value that is no number is written as 0";
}

TEST(ConvertLength, WritesAPointWhateverTheLocale) {
  // A locale with a decimal comma, where one is installed; C otherwise (the case still runs).
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"cs_CZ.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
  }
  std::wstring text;
  ConvertLength(0.0125, 1, 1, 3, &text);
  std::wstring range = L"0.15-0.2";
  FormatCodeValue(range, 3, 2, 0, 3);
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(text, L"12.5");
  EXPECT_EQ(range, L"0.15-0.2");
}

TEST(FormatCodeValue, RangesLengthsRatesAndQuantities) {
  const struct {
    const wchar_t* text;
    int code;
    int digit;
    const wchar_t* formatted;
  } cases[] = {
      // A diameter of 0.012 in a drawing of kind 0, decimals base 3.
      {L"0.012000", 7, 1, L"12"},
      {L"0.012000", 7, 2, L"0.012"},
      {L"0.012000", 7, 4, L"1.2"},
      // Spacing ranges: each side formatted; equal sides shown once.
      {L"0.150000-0.200000", 3, 1, L"150-200"},
      {L"0.15-0.150", 3, 1, L"150"},
      {L" 0.15 x- 0.2 y", 3, 1, L"150-200"},
      {L"1.5-2.5", 8, 2, L"1.5-2.5"},
      // A leading minus sign is no range.
      {L"-0.5", 8, 1, L"-500"},
      // Lengths read the number at the start; an empty one is 0.
      {L"", 8, 1, L"0"},
      {L"abc", 7, 1, L"0"},
      {L"+2", 8, 2, L"2"},
      // Bars per unit length: trailing zeros and point removed.
      {L"6.50", 4, 0, L"6.5"},
      {L"6.00", 4, 0, L"6"},
      {L"7", 4, 0, L"7"},
      // Quantities: a fraction above 1e-6 is rounded up; a whole one shows no decimals.
      {L"12.0000001", 5, 0, L"12"},
      {L"12.4", 5, 0, L"13"},
      {L"12.000002", 10, 0, L"13"},
      {L"3", 11, 0, L"3"},
      {L"", 5, 0, L"0"},
      // Unchanged: position number, count, steel, described bars.
      {L"007", 1, 0, L"007"},
      {L"12.50", 2, 0, L"12.50"},
      {L"B500B", 6, 0, L"B500B"},
      {L"4.0", 9, 0, L"4.0"},
      // The range rule holds for every code.
      {L"S-220 x", 6, 0, L"S-220"},
      {L"A-A", 1, 0, L"A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << std::wstring(c.text) << "\" code " << c.code << " digit " << c.digit);
    std::wstring text = c.text;
    FormatCodeValue(text, c.code, c.digit, /*unitKind=*/0, /*decimals=*/3);
    EXPECT_EQ(text, c.formatted);
  }
}

TEST(FormatCodeValue, AValueIsCutToItsBuffer) {
  std::wstring text(700, L'x');
  FormatCodeValue(text, 6, 0, 0, 3);
  EXPECT_EQ(text.size(), kMaskValueCapacity - 1);
  // A range of two long sides stays within the buffer too.
  std::wstring range = std::wstring(300, L'a') + L"-" + std::wstring(300, L'b');
  FormatCodeValue(range, 6, 0, 0, 3);
  EXPECT_EQ(range.size(), kMaskValueCapacity - 1);
}

TEST(MaskUnitsKinds, ScaleOneIsKindZeroAThousandKindOneOthersKindTwo) {
  EXPECT_EQ(UnitKindOfScale(1.0), 0);
  EXPECT_EQ(UnitKindOfScale(1000.0), 1);
  EXPECT_EQ(UnitKindOfScale(100.0), 2);
  EXPECT_EQ(UnitKindOfScale(1.0000001), 2);
}

TEST(DescribedBarsCount, RunsOrSums) {
  const struct {
    std::vector<int> counts;
    unsigned common;
    const wchar_t* runsOff;
    const wchar_t* runsOn;
  } cases[] = {
      {{5, 5, 3}, 0, L"13", L"2x5+3"},
      {{4, 4, 4}, 4, L"3x4", L"3x4"},
      {{5, 5, 5, 3, 3}, 0, L"21", L"3x5+2x3"},
      {{4, 6, 6}, 0, L"16", L"4+2x6"},
      {{1, 1, 1}, 1, L"3", L"3x1"},
      {{7}, 7, L"7", L"7"},
      {{3, 5, 3}, 0, L"11", L"3+5+3"},
      {{0, 0}, 0, L"0", L"2x0"},
      {{}, 9, L"9", L"?"},
  };
  for (const auto& c : cases) {
    AcArray<int> counts;
    for (const int count : c.counts) counts.append(count);
    EXPECT_EQ(DescribedBarsCountText(counts, c.common, /*runs=*/false), c.runsOff) << std::wstring(c.runsOn);
    EXPECT_EQ(DescribedBarsCountText(counts, c.common, /*runs=*/true), c.runsOn) << std::wstring(c.runsOff);
  }
}

TEST(DedupePoints, KeepsTheFirstOfPointsCloserThanTheTolerance) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(0.000009, 0, 0));  // within 1e-5 of the first
  points.append(AcGePoint3d(1, 1, 0));
  points.append(AcGePoint3d(0, 0.00002, 0));  // beyond it
  points.append(AcGePoint3d(1, 1, 0.000001));
  EXPECT_EQ(DedupePoints(points), 3);
  ASSERT_EQ(points.length(), 3);
  EXPECT_EQ(points[0], AcGePoint3d(0, 0, 0));
  EXPECT_EQ(points[1], AcGePoint3d(1, 1, 0));
  EXPECT_EQ(points[2], AcGePoint3d(0, 0.00002, 0));
  AcGePoint3dArray none;
  EXPECT_EQ(DedupePoints(none), 0);
}

}  // namespace mask_numbers_test
