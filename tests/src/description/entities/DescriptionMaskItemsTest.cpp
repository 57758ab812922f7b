// The mask items of a bar description: listed for its first described object from its label
// rows joined (or from a mask given), nothing without a label row, a joined mask cut to its
// 300-character buffer; applied, they rewrite the label rows and leave the mask rows.
#include <gtest/gtest.h>

#include <string>

#include "DescriptionTestSupport.h"
#include "description/parts/MaskItem.h"

namespace description_mask_items_test {

using description_test::DescriptionTest;

class DescriptionMaskItems : public DescriptionTest {
 protected:
  void SetUp() override {
    DescriptionTest::SetUp();
    drawing_ = buildSmallDrawing();
  }
  concrete_test::SmallDrawing drawing_;
};

TEST_F(DescriptionMaskItems, ListedFromTheLabelRowsOfTheFirstObject) {
  struct Case {
    const char* name;
    std::wstring first;   // label rows; empty: none
    std::wstring second;
    const wchar_t* mask;  // given mask, or null
    int items;
  };
  const std::wstring filler(296, L'x');
  const Case cases[] = {
      {"four codes over two rows", L"&N&P", L"&S&D1", nullptr, 4},
      {"a mask given", L"&N", L"", L"&N&P&S", 3},
      {"no label row", L"", L"", nullptr, 0},
      {"joined within 300 characters", filler.substr(0, 293), L"&N&P", nullptr, 2},
      {"joined beyond 300 characters is cut", filler, L"&N&P", nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescription d(AcGePoint3d(), AcGePoint3d(), 0, drawing_.barCuts[0], nullptr, nullptr, true);
    if (!c.first.empty()) {
      ASSERT_TRUE(d.addLabelRow(c.first.c_str()));
    }
    if (!c.second.empty()) {
      ASSERT_TRUE(d.addLabelRow(c.second.c_str()));
    }
    AcArray<MaskItem> items;
    d.collectMaskItems(false, c.mask, items);
    EXPECT_EQ(items.length(), c.items);
  }
}

TEST_F(DescriptionMaskItems, AppliedToTheLabelRowsOnly) {
  MoShBarDescription d(AcGePoint3d(), AcGePoint3d(), 0, drawing_.barCuts[0], L"&N&P", L"&S", true);
  AcArray<MaskItem> items;
  d.collectMaskItems(false, nullptr, items);
  ASSERT_EQ(items.length(), 3);
  for (MaskItem& item : items) {
    if (item.code == 2) {
      item.setValue(L"12");
      item.overridden = true;
    }
  }
  d.applyMaskItems(items);
  EXPECT_STREQ(d.rowAt(0).text(), L"&I");
  EXPECT_STRNE(d.rowAt(1).text(), L"&N&P");
  EXPECT_NE(std::wstring(d.rowAt(1).text()).find(L"12"), std::wstring::npos);
  EXPECT_STREQ(d.rowAt(2).text(), L"&S");
}

}  // namespace description_mask_items_test
