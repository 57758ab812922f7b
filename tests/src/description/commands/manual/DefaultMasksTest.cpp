// The default masks of the view classes, from the current bar drawing settings: each class and
// variant takes its mask (the row variant of the general class the third), split at the first
// backslash or whole, copied or allocated; unknown classes and missing settings answer false.
#include <gtest/gtest.h>

#include <string>

#include "description/commands/manual/DefaultMasks.h"
#include "src/description/commands/CommandsTestSupport.h"

namespace default_masks_test {

using commands_test::CommandsDrawing;

class DefaultMasksTest : public CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    SetMasks({L"one\\ONE", L"two\\TWO", L"three", L"four\\FOUR", L"five\\FIVE"});
  }
};

TEST_F(DefaultMasksTest, EachViewClassAndVariantTakesItsMaskSplitAtTheBackslash) {
  struct Case {
    int viewClass;
    bool rowVariant;
    const wchar_t* row1;
    const wchar_t* row2;  // null: no second row
  };
  const Case cases[] = {
      {1, false, L"one", L"ONE"},   {2, false, L"two", L"TWO"},   {3, false, L"three", nullptr},
      {4, false, L"one", L"ONE"},   {5, false, L"two", L"TWO"},   {1, true, L"four", L"FOUR"},
      {2, true, L"five", L"FIVE"},  {3, true, L"three", nullptr}, {4, true, L"four", L"FOUR"},
      {5, true, L"five", L"FIVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view class " << c.viewClass << (c.rowVariant ? ", row" : ", plain"));
    wchar_t* row1 = nullptr;
    wchar_t* row2 = nullptr;
    ASSERT_TRUE(DefaultMasks(c.viewClass, &row1, &row2, /*split=*/true, /*allocate=*/true, c.rowVariant));
    ASSERT_NE(row1, nullptr);
    EXPECT_EQ(std::wstring(row1), c.row1);
    if (c.row2 == nullptr) {
      EXPECT_EQ(row2, nullptr);
    } else {
      ASSERT_NE(row2, nullptr);
      EXPECT_EQ(std::wstring(row2), c.row2);
    }
    delete[] row1;
    delete[] row2;

    // Copied into the caller's buffers: the second row is written empty when there is none.
    wchar_t first[kDefaultMaskCapacity] = L"old";
    wchar_t second[kDefaultMaskCapacity] = L"old";
    wchar_t* firstOut = first;
    wchar_t* secondOut = second;
    ASSERT_TRUE(DefaultMasks(c.viewClass, &firstOut, &secondOut, /*split=*/true, /*allocate=*/false, c.rowVariant));
    EXPECT_EQ(std::wstring(first), c.row1);
    EXPECT_EQ(std::wstring(second), c.row2 != nullptr ? c.row2 : L"");
  }
}

TEST_F(DefaultMasksTest, WithoutSplitTheWholeMaskIsRowOne) {
  wchar_t* row1 = nullptr;
  wchar_t* row2 = nullptr;
  ASSERT_TRUE(DefaultMasks(4, &row1, &row2, /*split=*/false, /*allocate=*/true, /*rowVariant=*/true));
  ASSERT_NE(row1, nullptr);
  EXPECT_EQ(std::wstring(row1), L"four\\FOUR");
  EXPECT_EQ(row2, nullptr);
  delete[] row1;
}

TEST_F(DefaultMasksTest, UnknownClassesNullMasksAndMissingSettingsAnswerFalse) {
  for (const int viewClass : {0, 6, -1}) {
    wchar_t* row1 = reinterpret_cast<wchar_t*>(this);
    wchar_t* row2 = reinterpret_cast<wchar_t*>(this);
    EXPECT_FALSE(DefaultMasks(viewClass, &row1, &row2, true, true, false)) << viewClass;
    // An allocating call clears both outputs first.
    EXPECT_EQ(row1, nullptr);
    EXPECT_EQ(row2, nullptr);
  }
  SetMasks({nullptr});
  wchar_t* row1 = nullptr;
  wchar_t* row2 = nullptr;
  EXPECT_FALSE(DefaultMasks(1, &row1, &row2, true, true, false));

  cadhost::win::hideExport(L"MoFqBase18.dbx", "getDataBarDraw");
  EXPECT_FALSE(DefaultMasks(2, &row1, &row2, true, true, false));
  EXPECT_EQ(row1, nullptr);
}

TEST_F(DefaultMasksTest, ACopiedMaskIsCutToTheBuffer) {
  const std::wstring longMask(kDefaultMaskCapacity + 20, L'x');
  SetMasks({longMask.c_str()});
  std::wstring buffer(kDefaultMaskCapacity + 40, L'#');
  wchar_t* row1 = buffer.data();
  ASSERT_TRUE(DefaultMasks(1, &row1, nullptr, true, false, false));
  EXPECT_EQ(std::wstring(buffer.c_str()), std::wstring(kDefaultMaskCapacity - 1, L'x'));
  EXPECT_EQ(buffer[kDefaultMaskCapacity], L'#');
}

}  // namespace default_masks_test
