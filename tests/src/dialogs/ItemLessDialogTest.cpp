// The item-less description dialog (template 1095) in its home: made through the modeless
// frame, compared with its golden snapshot, its text layer taken from the layer standard when it
// opens (the block cancelled without one), Esc and help.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "dialogs/HelpTopics.h"
#include "dialogs/ItemLessDialog.h"
#include "interfaces/ConcreteModule.h"
#include "interfaces/FormworkProcedures.h"
#include "src/dialogs/DialogHomeTestSupport.h"

namespace item_less_dialog_test {

class ItemLessDialogTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    params_.textLayer = textLayer_;
  }
  CItemLessDialog* Open() { return OpenModeless<CItemLessDialog>(ModelessKind::kItemless, params_); }

  std::vector<std::wstring> EditorCalls() const {
    std::vector<std::wstring> calls;
    const int count = concrete_.procedure<int()>("StandInCallCount")();
    for (int i = 0; i < count; ++i) calls.push_back(concrete_.procedure<const wchar_t*(int)>("StandInCall")(i));
    return calls;
  }

  wchar_t textLayer_[description_dialogs::kLayerNameCapacity] = L"old";
  DescDialogParams params_{};
  testing_support::LoadedModule application_{description_dialogs::kApplicationFileName};
  testing_support::LoadedModule concrete_{concrete_module::kFileName};
  testing_support::LoadedModule formwork_{formwork_procedures::kFormworkFileName};
};

const HWND kDocument = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10100));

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

// The preview never shows a bubble or a number.
TEST_F(ItemLessDialogTest, ThePreviewHasNoBubble) {
  std::wcscpy(params_.mask, L"Text");
  params_.itemNumber = 17;
  CItemLessDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const std::wstring painted = PaintedControl(dialog->m_hWnd, CItemLessDialog::kPreview);
  EXPECT_EQ(painted.find(L"Arc "), std::wstring::npos) << painted;
  EXPECT_EQ(painted.find(L"\"17\""), std::wstring::npos) << painted;
}

// The shape button: the editor in its item-less mode with both flags from 0; confirmed, the block
// takes the mask and the flags, and the focus goes back to the main window; declined, nothing
// changes.
TEST_F(ItemLessDialogTest, TheShapeButtonTakesTheEditorsMaskAndFlags) {
  concrete_.procedure<void()>("StandInClearCalls")();
  std::wcscpy(params_.mask, L"&L");
  CItemLessDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  RunScript({L"::click 1095 1000", L"::answer SelDescriptionMask 1 \"Text\\&L\" 1 1", L"1,1"});
  EXPECT_EQ(std::wstring(params_.mask), L"Text\\&L");
  EXPECT_TRUE(params_.inCircleOrBox);
  EXPECT_TRUE(params_.withoutRefLine);
  EXPECT_EQ(cadhost::ui::focusWindow(), cadhost::ui::mainWindow());
  RunScript({L"::click 1095 1000", L"::answer SelDescriptionMask 0", L"1,1"});
  EXPECT_EQ(std::wstring(params_.mask), L"Text\\&L");
  EXPECT_EQ(EditorCalls(), (std::vector<std::wstring>{L"SelDescriptionMask(\"&L\", \"\", 1, 0, 0, 300, 2)",
                                                     L"SelDescriptionMask(\"Text\\&L\", \"\", 1, 0, 0, 300, 2)"}));
  EXPECT_TRUE(BoxTexts().empty());
}

// The layer button: the one-layer dialog (1094, help 79) on the block's text layer; a failing one
// cancels the drag with two Esc and the block.
TEST_F(ItemLessDialogTest, TheLayerButtonTakesTheTextLayerOrCancelsTheDrag) {
  formwork_.procedure<void()>("StandInResetLayerButton")();
  params_.documentWindow = kDocument;
  CItemLessDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  std::wcscpy(textLayer_, L"old");
  RunScript({L"::click 1095 1023", L"::click 1094 1053", L"::click 1094 1", L"1,1"});
  EXPECT_EQ(std::wstring(params_.textLayer), L"RC_TEXT");
  std::wstring help;
  ASSERT_TRUE(HelpTopicPath(kHelpItemlessLayers, help));
  EXPECT_EQ(LastHelpPath(), help);
  EXPECT_EQ(RunScript({L"::click 1095 1023", L"::click 1094 1092", L"::answer LayerButtonUniversal 0"}), RTCAN);
  EXPECT_TRUE(params_.cancelled);
  ASSERT_EQ(cadhost::ui::typedText().size(), 1u);
  EXPECT_EQ(cadhost::ui::typedText().front().text, L"\x1b\x1b");
  formwork_.procedure<void()>("StandInResetLayerButton")();
}

// The hide button ends the dialog as the manual dialog's does, but types nothing.
TEST_F(ItemLessDialogTest, HidingEndsTheDialogAndTypesNothing) {
  params_.documentWindow = kDocument;
  params_.dialogOpen = true;
  std::wcscpy(params_.typeAhead, L"\n");
  params_.typeOnHide = true;
  ASSERT_NE(Open(), nullptr);
  RunScript({L"::click 1095 1088", L"1,1"});
  EXPECT_EQ(CurrentModelessDialog(ModelessKind::kItemless), nullptr);
  EXPECT_FALSE(params_.dialogOpen);
  EXPECT_FALSE(params_.typedOnHide);
  EXPECT_TRUE(cadhost::ui::typedText().empty());
}

}  // namespace item_less_dialog_test
