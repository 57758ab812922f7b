// The manual-description dialog (template 129) in its home: made through the modeless frame,
// driven by the drawing script's UI items, compared with its golden snapshot; its registry
// settings read when it opens and written when its window goes, the hide button, Esc, the
// semi-automatic variant and help.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "common/status/MessageNumbers.h"
#include "common/wrappers/FqRegistry.h"
#include "interfaces/BarModuleProcedures.h"
#include "interfaces/FormworkProcedures.h"
#include "interfaces/SchemeCutParams.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/ModMaskDial.h"
#include "src/dialogs/DialogHomeTestSupport.h"
#include "ui/Window.h"

namespace mod_mask_dial_test {

using Registry = ModMaskDial::Registry;

class ModMaskDialTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    std::wcscpy(params_.mask, L"&N&P");
    params_.bubbleLayer = layers_names_[0];
    params_.numberLayer = layers_names_[1];
    params_.textLayer = layers_names_[2];
    params_.leaderLayer = layers_names_[3];
    params_.dialogOpen = true;
  }
  ModMaskDial* Open() { return OpenModeless<ModMaskDial>(ModelessKind::kManualDescription, params_); }
  static void Seed(DWORD recline, DWORD withoutRefLine, DWORD inCircleOrBox, const wchar_t* mask) {
    FqRegistry registry(0, FqRegistry::kModuleFileName);
    ASSERT_GT(registry.open(Registry::kApplication, Registry::kKey), 0);
    registry.setDword(Registry::kRecline, recline);
    registry.setDword(Registry::kWithoutRefLine, withoutRefLine);
    registry.setDword(Registry::kInCircleOrBox, inCircleOrBox);
    registry.setString(Registry::kMask, mask);
    const Adesk::Int32 position[4] = {40, 60, 370, 179};
    registry.setBinary(Registry::kWindowPosition, position, sizeof(position));
    registry.close();
  }
  static DWORD StoredDword(const wchar_t* name) {
    FqRegistry registry(0, FqRegistry::kModuleFileName);
    DWORD value = 99;
    if (registry.open(Registry::kApplication, Registry::kKey) > 0) registry.getDword(name, &value);
    return value;
  }
  static std::wstring StoredMask() {
    FqRegistry registry(0, FqRegistry::kModuleFileName);
    wchar_t mask[DescDialogParams::kMaskCapacity] = {};
    if (registry.open(Registry::kApplication, Registry::kKey) > 0) {
      registry.getString(Registry::kMask, mask, DescDialogParams::kMaskCapacity);
    }
    return mask;
  }

  wchar_t layers_names_[4][description_dialogs::kLayerNameCapacity] = {};
  DescDialogParams params_{};
  testing_support::LoadedModule application_{description_dialogs::kApplicationFileName};
  testing_support::LoadedModule formwork_{formwork_procedures::kFormworkFileName};
};

// The document window the tests' dialogs type into (a foreign window: its characters reach the
// editor's prompt).
const HWND kDocument = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10100));

TEST_F(ModMaskDialTest, OpensFromItsTemplateAsTheGoldenSnapshotShowsIt) {
  ModMaskDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(::IsWindowVisible(dialog->m_hWnd));
  EXPECT_EQ(dialog->maskParams(), &params_);
  ExpectGolden(dialog->m_hWnd, "ModMaskDial");
  // A caption of the block replaces the template's.
  EXPECT_TRUE(EndModelessDialog(ModelessKind::kManualDescription));
  params_.caption = L"Popis položky 7";
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  CString caption;
  dialog->GetWindowText(caption);
  EXPECT_EQ(std::wstring(caption.GetString()), L"Popis položky 7");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ModMaskDialTest, TheRegistrysSettingsReplaceTheCommandsWhenItOpens) {
  Seed(1, 1, 1, L"&B\\&L");
  ModMaskDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(params_.recline);
  EXPECT_TRUE(params_.withoutRefLine);
  EXPECT_TRUE(params_.inCircleOrBoxSetting);
  EXPECT_TRUE(params_.inCircleOrBox);
  EXPECT_EQ(std::wstring(params_.mask), L"&B\\&L");
  EXPECT_EQ(dialog->IsDlgButtonChecked(ModMaskDial::kRecline), BST_CHECKED);
  RECT frame{};
  dialog->GetWindowRect(&frame);
  EXPECT_EQ(frame.left, 40);
  EXPECT_EQ(frame.top, 60);
}

TEST_F(ModMaskDialTest, HidingTypesAheadEndsTheDialogAndKeepsItsSettings) {
  const HWND document = kDocument;
  params_.documentWindow = document;
  params_.typeOnHide = true;
  std::wcscpy(params_.typeAhead, L"\n");
  ASSERT_NE(Open(), nullptr);
  RunScript({L"::check 129 1089 1", L"::click 129 1088", L"1,1"});
  EXPECT_EQ(CurrentModelessDialog(ModelessKind::kManualDescription), nullptr) << "ended by its hide button";
  EXPECT_FALSE(params_.dialogOpen);
  EXPECT_TRUE(params_.typedOnHide);
  ASSERT_FALSE(cadhost::ui::typedText().empty());
  EXPECT_EQ(cadhost::ui::typedText().front().window, document);
  EXPECT_EQ(cadhost::ui::typedText().front().text, L"\n");
  // The check box went into the block and, with the mask and flags, into the registry.
  EXPECT_TRUE(params_.recline);
  EXPECT_EQ(StoredDword(Registry::kRecline), 1u);
  EXPECT_EQ(StoredDword(Registry::kWithoutRefLine), 0u);
  EXPECT_EQ(StoredMask(), L"&N&P");
  // No layer was chosen: the layer standard's first names of the kinds.
  EXPECT_EQ(std::wstring(params_.bubbleLayer), L"RC_ODKAZ");
  EXPECT_EQ(std::wstring(params_.leaderLayer), L"RC_ODKAZ");
  EXPECT_EQ(std::wstring(params_.numberLayer), L"RC_POZICE");
  EXPECT_EQ(std::wstring(params_.textLayer), L"RC_TEXT");
  EXPECT_FALSE(params_.cancelled);
}

TEST_F(ModMaskDialTest, EscDestroysOnlyTheWindowAndTypesNothing) {
  params_.typeOnHide = true;
  params_.documentWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10100));
  std::wcscpy(params_.typeAhead, L"\n");
  std::wcscpy(params_.bubbleLayer, L"chosen");
  ModMaskDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  RunScript({L"::key 129 1000 Esc", L"1,1"});
  EXPECT_EQ(CurrentModelessDialog(ModelessKind::kManualDescription), dialog) << "the object stays";
  EXPECT_EQ(dialog->m_hWnd, nullptr);
  EXPECT_FALSE(params_.dialogOpen);
  EXPECT_FALSE(params_.typedOnHide);
  EXPECT_TRUE(cadhost::ui::typedText().empty());
  EXPECT_EQ(std::wstring(params_.bubbleLayer), L"chosen");
  EXPECT_EQ(std::wstring(params_.textLayer), L"") << "a chosen bubble layer keeps the others as they are";
  EXPECT_EQ(StoredMask(), L"&N&P");
}

TEST_F(ModMaskDialTest, WithoutLayerNamesTheBlockIsCancelledAndStaysOpen) {
  layers_.procedure<void(Adesk::Int16)>("StandInRemoveKind")(7);
  ASSERT_NE(Open(), nullptr);
  RunScript({L"::click 129 1088", L"1,1"});
  EXPECT_TRUE(params_.cancelled);
  EXPECT_EQ(std::wstring(params_.bubbleLayer), L"RC_ODKAZ") << "the names filled before stay";
  EXPECT_EQ(std::wstring(params_.numberLayer), L"");
  EXPECT_FALSE(params_.dialogOpen) << "the hide button closed it";
}

TEST_F(ModMaskDialTest, SemiAutomaticDisablesTheSchemeAndItsHelpTopicDiffers) {
  const struct {
    bool semiAutomatic;
    int topic;
  } cases[] = {{false, kHelpManualDescription}, {true, kHelpManualDescriptionShape}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.semiAutomatic);
    params_.semiAutomatic = c.semiAutomatic;
    ModMaskDial* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDlgItem(ModMaskDial::kSchemeButton)->IsWindowEnabled(), !c.semiAutomatic);
    EXPECT_EQ(dialog->GetDlgItem(ModMaskDial::kRecline)->IsWindowEnabled(), !c.semiAutomatic);
    RunScript({L"::click 129 1001", L"1,1"});
    std::wstring expected;
    ASSERT_TRUE(HelpTopicPath(c.topic, expected));
    EXPECT_EQ(LastHelpPath(), expected);
    EXPECT_TRUE(EndModelessDialog(ModelessKind::kManualDescription));
  }
}

// The preview shows the rows the application makes of the block's mask, with the block's
// number in the bubble.
TEST_F(ModMaskDialTest, ThePreviewShowsTheApplicationsRowsOfTheMask) {
  params_.itemNumber = 17;
  std::wcscpy(params_.mask, L"Text\\druhý");
  ModMaskDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const std::wstring painted = PaintedControl(dialog->m_hWnd, ModMaskDial::kPreview);
  EXPECT_NE(painted.find(L"Arc "), std::wstring::npos) << painted;
  EXPECT_NE(painted.find(L"\"17\""), std::wstring::npos) << painted;
  EXPECT_NE(painted.find(L"\"T\" font=Arial"), std::wstring::npos) << painted;
  EXPECT_NE(painted.find(L"\"ý\" font=Arial"), std::wstring::npos) << "the second row: " << painted;
  // Without the application's export: message 5024 owned by the dialog, the dialog stays.
  cadhost::win::hideExport(description_dialogs::kApplicationFileName, description_dialogs::kModelessParamsName);
  dialog->refreshPreview();
  ASSERT_FALSE(cadhost::win::recordedMessageBoxes().empty());
  EXPECT_EQ(cadhost::win::recordedMessageBoxes().back().text, Message(message::kExportMissing));
  EXPECT_EQ(cadhost::win::recordedMessageBoxes().back().owner, dialog->m_hWnd);
  EXPECT_NE(dialog->m_hWnd, nullptr);
}

// The layer button: the layer dialog (132) on the block's buffers with help 76 (semi-automatic
// 77); OK takes the names and the preview their colours; a failing layer dialog cancels the
// waiting prompt with two Esc and the block.
TEST_F(ModMaskDialTest, TheLayerButtonTakesTheNamesOrCancelsThePrompt) {
  formwork_.procedure<void()>("StandInResetLayerButton")();
  params_.documentWindow = kDocument;
  ModMaskDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  RunScript({L"::click 129 1023", L"::click 132 1053", L"::choose 132 1038 RC_TEXT", L"::click 132 1", L"1,1"});
  EXPECT_EQ(std::wstring(params_.bubbleLayer), L"RC_ODKAZ");
  EXPECT_EQ(std::wstring(params_.leaderLayer), L"RC_ODKAZ");
  EXPECT_EQ(std::wstring(params_.numberLayer), L"RC_POZICE");
  EXPECT_EQ(std::wstring(params_.textLayer), L"RC_TEXT");
  std::wstring help;
  ASSERT_TRUE(HelpTopicPath(kHelpManualLayers, help));
  EXPECT_EQ(LastHelpPath(), help);
  EXPECT_FALSE(params_.cancelled);
  EXPECT_TRUE(cadhost::ui::typedText().empty());

  const int answer = RunScript({L"::click 129 1023", L"::click 132 1033", L"::answer LayerButtonUniversal 0"});
  EXPECT_EQ(answer, RTCAN) << "the typed Esc cancelled the prompt";
  EXPECT_TRUE(params_.cancelled);
  ASSERT_EQ(cadhost::ui::typedText().size(), 1u);
  EXPECT_EQ(cadhost::ui::typedText().front().window, kDocument);
  EXPECT_EQ(cadhost::ui::typedText().front().text, L"\x1b\x1b");
  EXPECT_EQ(dialog->m_hWnd != nullptr, true) << "the dialog stays for the command to end it";
  formwork_.procedure<void()>("StandInResetLayerButton")();
}

// The focus follows the pointer: a move over the dialog takes it and starts the 100 ms timer;
// while the pointer stays the host's keep-focus query is answered 1; once it left, the next
// tick gives the focus back to the main window.
TEST_F(ModMaskDialTest, TheFocusFollowsThePointerOnTheVirtualClock) {
  ModMaskDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  RECT frame{};
  dialog->GetWindowRect(&frame);
  const std::wstring inside = std::to_wstring(frame.left + 20) + L"," + std::to_wstring(frame.top + 30);
  const std::wstring outside = std::to_wstring(frame.right + 50) + L"," + std::to_wstring(frame.bottom + 50);
  EXPECT_EQ(dialog->SendMessage(WM_ACAD_KEEPFOCUS), 0);
  RunScript({L"::cursor " + inside, L"::wait 200", L"1,1"});
  EXPECT_TRUE(dialog->mouseOver());
  EXPECT_EQ(dialog->SendMessage(WM_ACAD_KEEPFOCUS), 1);
  EXPECT_EQ(cadhost::ui::focusWindow(), dialog->m_hWnd);
  const std::size_t changes = cadhost::ui::focusChanges().size();
  RunScript({L"::cursor " + outside, L"::wait 99", L"1,1"});
  EXPECT_TRUE(dialog->mouseOver()) << "the timer has not ticked since the pointer left";
  RunScript({L"::wait 1", L"1,1"});
  EXPECT_FALSE(dialog->mouseOver());
  EXPECT_EQ(dialog->SendMessage(WM_ACAD_KEEPFOCUS), 0);
  ASSERT_GT(cadhost::ui::focusChanges().size(), changes);
  EXPECT_EQ(cadhost::ui::focusWindow(), cadhost::ui::mainWindow());
}

// The scheme button: nothing without scheme settings; the bar-summary module's dialog on them,
// message 5622 when the module or its dialog is missing.
TEST_F(ModMaskDialTest, TheSchemeButtonRunsTheBarSummarysDialog) {
  ModMaskDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  RunScript({L"::click 129 1090", L"1,1"});
  EXPECT_TRUE(BoxTexts().empty()) << "no scheme settings: nothing";
  SchemeCutParams settings{};
  params_.schemeCutParams = &settings;
  cadhost::win::hideExport(bar_summary_dialogs::kFileName, bar_summary_dialogs::kShowDlgCutName);
  RunScript({L"::click 129 1090", L"1,1"});
  cadhost::win::hideModule(bar_summary_dialogs::kFileName);
  RunScript({L"::click 129 1090", L"1,1"});
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Message(message::kRelatedFunctionMissing),
                                                   Message(message::kRelatedFunctionMissing)}));
  params_.schemeCutParams = nullptr;
}

// The shape button of the semi-automatic description marks itself pressed and cancels the
// waiting prompt (the command then runs the shape editor).
TEST_F(ModMaskDialTest, TheSemiAutomaticShapeButtonCancelsThePrompt) {
  params_.semiAutomatic = true;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(RunScript({L"::click 129 1000"}), RTCAN);
  EXPECT_TRUE(params_.maskButtonPressed);
}

}  // namespace mod_mask_dial_test
