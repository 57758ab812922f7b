// The item-less description dialog (template 1095) in its home: made through the modeless
// frame, compared with its golden snapshot, its text layer taken from the layer standard when it
// opens (the block cancelled without one), Esc and help.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/HelpTopics.h"
#include "dialogs/ItemLessDialog.h"
#include "src/dialogs/DialogHomeTestSupport.h"

namespace item_less_dialog_test {

class ItemLessDialogTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    params_.textLayer = textLayer_;
  }
  CItemLessDialog* Open() { return OpenModeless<CItemLessDialog>(ModelessKind::kItemless, params_); }

  wchar_t textLayer_[description_dialogs::kLayerNameCapacity] = L"old";
  DescDialogParams params_{};
};

TEST_F(ItemLessDialogTest, OpensWithTheTextLayerAsTheGoldenSnapshotShowsIt) {
  CItemLessDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::wstring(params_.textLayer), L"RC_TEXT");
  EXPECT_FALSE(params_.cancelled);
  EXPECT_EQ(dialog->maskParams(), nullptr) << "the shape editor acts on the manual dialog only";
  ExpectGolden(dialog->m_hWnd, "ItemLessDialog");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ItemLessDialogTest, WithoutATextLayerTheBlockIsCancelled) {
  layers_.procedure<void(Adesk::Int16)>("StandInRemoveKind")(11);
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(params_.cancelled);
  EXPECT_EQ(std::wstring(params_.textLayer), L"old");
}

TEST_F(ItemLessDialogTest, HelpAndEscAsTheScriptAnswers) {
  CItemLessDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  RunScript({L"::click 1095 1001", L"::close 1095", L"1,1"});
  std::wstring expected;
  ASSERT_TRUE(HelpTopicPath(kHelpItemlessDescription, expected));
  EXPECT_EQ(LastHelpPath(), expected);
  EXPECT_EQ(dialog->m_hWnd, nullptr) << "the close box destroys the window";
  EXPECT_EQ(CurrentModelessDialog(ModelessKind::kItemless), dialog) << "the object waits for its End export";
  EXPECT_TRUE(EndModelessDialog(ModelessKind::kItemless));
}

}  // namespace item_less_dialog_test
