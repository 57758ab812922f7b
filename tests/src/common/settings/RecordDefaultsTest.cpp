// Defaults of the settings records, the string accessors' replacement rule, and the
// description mask each view class takes.
#include <gtest/gtest.h>

#include "common/settings/ViewClass.h"
#include "interfaces/settings/FQDataConcrete.h"

namespace {

// Checks what freshly built settings records hold, how their string setters replace text, and
// which description mask a view class selects. Tests build a record on the stack, read it through
// its accessors and compare text by content or storage by address. The string members behave as
// owned buffers: a setter copies its argument or clears to null, so null and the empty string stay
// two different states. The last test fills all five masks and lets DescriptionMask pick among
// them.
TEST(RecordDefaults, EmptyDefaultsAreAllocatedStrings) {
  FQDataBarDraw barDraw;
  ASSERT_NE(barDraw.mask1(), nullptr);
  ASSERT_NE(barDraw.mask3(), nullptr);
  EXPECT_STREQ(barDraw.mask1(), L"");
  EXPECT_STREQ(barDraw.mask3(), L"");
  // Compares addresses: two masks with equal empty text must still have separate buffers.
  EXPECT_NE(barDraw.mask1(), barDraw.mask3());
  FQDataBar bar;
  ASSERT_NE(bar.field4(), nullptr);
  EXPECT_STREQ(bar.field4(), L"");
}

TEST(RecordDefaults, NamedStringDefaults) {
  const FQDataConcrete data;
  EXPECT_STREQ(data.concreteClass(), L"B30");
  EXPECT_STREQ(data.bar.steelName1(), L"10 505");
  EXPECT_STREQ(data.bar.steelName2(), L"S220");
  EXPECT_STREQ(data.bar.steelName3(), L"BSt420");
  EXPECT_STREQ(data.barDraw.mask2(), L"&N&P&S&D1");
  EXPECT_STREQ(data.barDraw.mask4(), L"&B&P&S&D1 \u00e1 &A1 mm");
  EXPECT_STREQ(data.barDraw.mask5(), L"&N&P&S&D1 \u00e1 &A1 mm");
  EXPECT_STREQ(data.itemingBar.numberTextStyle(), L"STANDARD");
  EXPECT_STREQ(data.itemingNet.textStyle(), L"STANDARD");
  EXPECT_STREQ(data.concreteDim.textStyle(), L"STANDARD");
  EXPECT_STREQ(data.netDraw.lineType1(), L"CONTINUOUS");
  EXPECT_STREQ(data.netDraw.labelMask2(), L"&M &V2 x &H2");
  EXPECT_STREQ(data.formworkDraw.field3(), L"1");
}

TEST(RecordDefaults, LimitsTheBarChecksRead) {
  const FQDataBar bar;
  EXPECT_EQ(bar.minSegmentLength, 0.0);
  EXPECT_EQ(bar.minBarLength, 0.01);
  EXPECT_EQ(bar.minLengthFactor, 2.5);
  EXPECT_EQ(bar.maxBarLength, 0.4);
}

TEST(RecordDefaults, SetTextStyleReplacesOrClears) {
  FQDataConcreteDim dim;
  // Null is stored as null and not turned into an empty string; line by line below, L"" gives the
  // opposite result.
  dim.setTextStyle(nullptr);
  EXPECT_EQ(dim.textStyle(), nullptr);
  const wchar_t name[] = L"ISO";
  dim.setTextStyle(name);
  EXPECT_STREQ(dim.textStyle(), L"ISO");
  EXPECT_NE(dim.textStyle(), name);  // a copy of its own

  FQDataItemingBar style;
  style.setNumberTextStyle(nullptr);
  style.setTextStyle(L"");
  EXPECT_EQ(style.numberTextStyle(), nullptr);
  ASSERT_NE(style.textStyle(), nullptr);
  EXPECT_STREQ(style.textStyle(), L"");
}

TEST(RecordDefaults, MaskNumbersOutsideOneToFiveAreRefused) {
  FQDataBarDraw barDraw;
  barDraw.setMask(0, L"x");
  barDraw.setMask(6, L"x");
  EXPECT_EQ(barDraw.mask(0), nullptr);
  EXPECT_EQ(barDraw.mask(6), nullptr);
  // A valid number reaches the same buffer as the named accessor, not a copy of it.
  EXPECT_EQ(barDraw.mask(2), barDraw.mask2());
}

TEST(ViewClassMasks, EachViewClassTakesItsMask) {
  FQDataBarDraw barDraw;
  for (int number = 1; number <= FQDataBarDraw::kMaskCount; ++number) {
    // The temporary string dies at the end of this statement, so the checks below hold only if
    // setMask copies the text.
    barDraw.setMask(number, (L"mask" + std::to_wstring(number)).c_str());
  }
  struct Case {
    int viewClass;
    bool rowDescription;
    const wchar_t* mask;  // null: no mask
  };
  // Classes 1 and 4 share a mask, as do 2 and 5. The row flag moves them from mask1 to mask4 and
  // from mask2 to mask5, while class 3 keeps mask3 either way.
  const Case cases[] = {
      {1, false, L"mask1"}, {4, false, L"mask1"}, {2, false, L"mask2"}, {5, false, L"mask2"},
      {3, false, L"mask3"}, {1, true, L"mask4"},  {4, true, L"mask4"},  {2, true, L"mask5"},
      {5, true, L"mask5"},  {3, true, L"mask3"},   {0, false, nullptr},  {6, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view class " << c.viewClass << (c.rowDescription ? ", row" : ""));
    const wchar_t* mask = rebar::settings::DescriptionMask(barDraw, c.viewClass, c.rowDescription);
    if (c.mask == nullptr) {
      EXPECT_EQ(mask, nullptr);
    } else {
      ASSERT_NE(mask, nullptr);
      EXPECT_STREQ(mask, c.mask);
    }
  }
}

}  // namespace
