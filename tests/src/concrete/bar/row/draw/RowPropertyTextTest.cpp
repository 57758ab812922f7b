// The texts a row gives description masks: its bar count, spacing and bars per unit length from
// the sub-rows, the bar's own texts from the definition as for a placed bar, nothing (3) for
// any other code; no text runs past the buffer a description hands over.
//
// Codes 1, 5-8, 10 and 11 are the definition's (as for a placed bar); 2 the bar count "%d" (the interval counts cut
// to whole numbers, plus one); 3 the smallest spacing "%f", or "%f-%f" of the smallest and largest, divided by the
// unit factor (a row without sub-rows: no text, 3); 4 the bars per unit length "%.2f", the unit factor over the mean
// spacing weighed by the counts (no text, 3, when the counts times spacings are not above 0); any other code 3.
// Every text is cut to the buffer a description hands over (MoRcBarDefinition::kPropertyTextCapacity characters with
// the NUL).
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "interfaces/UnitSettings.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowdraw_test {
namespace property_text_test {

using Row = MoRcBarRowReference;

constexpr std::size_t kCapacity = MoRcBarDefinition::kPropertyTextCapacity;
constexpr wchar_t kUntouched = L'#';

// A description's buffer with room to spare behind it, so that a text written past the
// capacity shows.
struct TextBuffer {
  TextBuffer() { std::wmemset(chars, kUntouched, kCapacity * 2); }
  wchar_t chars[kCapacity * 2];
  wchar_t* start = chars;
  bool untouchedPastCapacity() const {
    for (std::size_t i = kCapacity; i < kCapacity * 2; ++i) {
      if (chars[i] != kUntouched) return false;
    }
    return true;
  }
};

class RowPropertyText : public rowmodel_test::RowModel {
 protected:
  // The row's answer and text for the code (the text empty when none was written).
  static std::pair<int, std::wstring> textOf(Row& row, int code) {
    TextBuffer buffer;
    buffer.chars[0] = L'\0';
    const int status = row.getPropertyText(code, &buffer.start);
    EXPECT_TRUE(buffer.untouchedPastCapacity());
    return {status, std::wstring(buffer.chars)};
  }

};

TEST_F(RowPropertyText, CountSpacingAndBarsPerLengthComeFromTheSubRows) {
  const AcDbObjectId definition = addDefinition(1);
  const std::vector<AcGePoint3d> path = {AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, 0)};
  struct Case {
    const char* name;
    double unitFactor;
    std::vector<double> subRows;
    int code;
    int status;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"count", 1.0, {3.0, 150.0, 2.0, 200.0}, 2, 0, L"6"},
      {"count of counts cut to whole numbers", 1.0, {2.5, 150.0, 1.9, 200.0}, 2, 0, L"4"},
      {"two spacings", 1.0, {3.0, 150.0, 2.0, 200.0}, 3, 0, L"150.000000-200.000000"},
      {"two spacings, smallest first", 1.0, {2.0, 200.0, 3.0, 150.0}, 3, 0, L"150.000000-200.000000"},
      {"one spacing", 1.0, {3.0, 150.0}, 3, 0, L"150.000000"},
      {"one spacing twice", 1.0, {3.0, 150.0, 1.0, 150.0}, 3, 0, L"150.000000"},
      {"spacings in metres", 1000.0, {3.0, 150.0, 2.0, 200.0}, 3, 0, L"0.150000-0.200000"},
      {"one spacing in metres", 1000.0, {3.0, 150.0}, 3, 0, L"0.150000"},
      {"no sub-rows, no spacing", 1.0, {}, 3, 3, L""},
      // Mean spacing (3 x 150 + 2 x 200) / 5 = 170; 1 / 170 and 1000 / 170.
      {"bars per length", 1.0, {3.0, 150.0, 2.0, 200.0}, 4, 0, L"0.01"},
      {"bars per metre", 1000.0, {3.0, 150.0, 2.0, 200.0}, 4, 0, L"5.88"},
      {"bars per length without length", 1.0, {3.0, 0.0}, 4, 3, L""},
      {"bars per length of a negative spacing", 1.0, {3.0, -150.0}, 4, 3, L""},
      {"bars per length without sub-rows", 1.0, {}, 4, 3, L""},
      {"an unknown code", 1.0, {3.0, 150.0}, 9, 3, L""},
      {"code 0", 1.0, {3.0, 150.0}, 0, 3, L""},
      {"code 12", 1.0, {3.0, 150.0}, 12, 3, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useUnitFactor(c.unitFactor);
    auto row = newRow(definition, path, c.subRows);
    const auto [status, text] = textOf(*row, c.code);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(text, c.text);
  }
}

// Position number, quantities, second text, diameter and length are the definition's, as a
// placed bar of the same definition gives them.
TEST_F(RowPropertyText, TheBarsOwnCodesAreThoseOfThePlacedBar) {
  const AcDbObjectId definition = addDefinition(7, 12.0);
  const std::unique_ptr<MoRcBarReference> bar(concrete_test::NewPlacedBar(definition, AcDbObjectId::kNull));
  auto row = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 150.0});
  for (const int code : {1, 5, 6, 7, 8, 10, 11}) {
    SCOPED_TRACE(code);
    TextBuffer expected;
    expected.chars[0] = L'\0';
    const int expectedStatus = bar->getPropertyText(code, &expected.start);
    const auto [status, text] = textOf(*row, code);
    EXPECT_EQ(status, expectedStatus);
    EXPECT_EQ(text, std::wstring(expected.chars));
  }
  const auto [status, text] = textOf(*row, 1);
  EXPECT_EQ(text, L"7");
}

// Spacings so large that their "%f" texts need more than the buffer holds are cut to it.
TEST_F(RowPropertyText, ALongTextIsCutToTheBuffer) {
  useUnitFactor(1.0);
  const AcDbObjectId definition = addDefinition(1);
  auto row = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {1.0, 1e300, 1.0, 2e300});
  const auto [status, text] = textOf(*row, 3);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text.size(), kCapacity - 1);
  // The whole text, "%f-%f" of both, would need more than 600 characters.
  std::vector<wchar_t> whole(1024);
  ASSERT_GT(std::swprintf(whole.data(), whole.size(), L"%f-%f", 1e300, 2e300), static_cast<int>(kCapacity));
  EXPECT_EQ(text, std::wstring(whole.data(), kCapacity - 1));
}

}  // namespace property_text_test
}  // namespace rowdraw_test
