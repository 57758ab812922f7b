// The automatic-description dialog (template 131): its "Auto desc" values and defaults, the
// counts and OK following the categories, the fold controls under the row style, and the
// runner of the AutoDescDialog export driven by the script: OK with and without a position
// number, Cancel, the action buttons running their callback and showing the dialog again, the
// angle pick, a failed layer choice, and a default layer name too long for the buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

#include "common/status/MessageNumbers.h"
#include "common/units/SettingsAccess.h"
#include "common/wrappers/FqRegistry.h"
#include "description/commands/automatic/AutoDescSelection.h"
#include "dialogs/AutoDescDialog.h"
#include "dialogs/ResourceScope.h"
#include "interfaces/AutoDescParams.h"
#include "interfaces/FormworkProcedures.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/dialogs/DialogHomeTestSupport.h"
#include "ui/Window.h"

namespace auto_desc_dialog_test {

namespace dialogs = description_dialogs;
using Registry = CAutoDescDialog::Registry;
constexpr double kDialogPi = 3.141592653589;

class AutoDescDialogTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    ASSERT_TRUE(library_);
    ASSERT_TRUE(application_);
    ASSERT_TRUE(formwork_);
    formwork_.procedure<void()>("StandInResetLayerButton")();
    autoDescDialog_ =
        library_.procedure<std::remove_pointer_t<dialogs::AutoDescDialogProc>>(dialogs::kAutoDescDialogName);
    ASSERT_NE(autoDescDialog_, nullptr);
    AutoDescSelection::instance().clear();
    setRowStyle(0);
  }
  void TearDown() override {
    AutoDescSelection::instance().clear();
    setRowStyle(0);
    formwork_.procedure<void()>("StandInResetLayerButton")();
    DialogHomeTest::TearDown();
  }
  static void setRowStyle(int style) {
    if (FQDataBarDraw* barDraw = CurrentDataBarDraw()) barDraw->rowStyle = style;
  }
  // Cuts (any ids: the counts do not open them) with position numbers in a category.
  static void select(int category, std::vector<int> numbers) {
    for (const int number : numbers) AutoDescSelection::instance().add(category, AcDbObjectId(), number);
  }
  static void writeRegistry(const std::vector<std::pair<const wchar_t*, DWORD>>& dwords, const double* angle) {
    FqRegistry registry(0, FqRegistry::kModuleFileName);
    ASSERT_GT(registry.open(Registry::kApplication, Registry::kKey), 0);
    for (const auto& [name, value] : dwords) registry.setDword(name, value);
    if (angle != nullptr) registry.setBinary(Registry::kAngle, angle, sizeof(*angle));
    registry.close();
  }
  static void Script(const std::vector<std::wstring>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      cadhost::ed::input::pushScriptLine(lines[i], L"auto.scr:" + std::to_wstring(i + 1));
    }
  }
  bool runExport() {
    return autoDescDialog_(cadhost::ui::mainWindow(), &params_, buffers_[0], buffers_[1], buffers_[2], buffers_[3],
                           buffers_[4]);
  }
  static std::wstring Text(HWND dialog, int id) {
    const cadhost::ui::Window* control = cadhost::ui::control(dialog, id);
    return control != nullptr ? control->text : L"no control";
  }
  static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
  static int Checked(HWND dialog, int id) {
    const cadhost::ui::Window* control = cadhost::ui::control(dialog, id);
    return control != nullptr ? control->check : -1;
  }

  testing_support::LoadedModule library_{dialogs::kDialogLibraryFileName};
  testing_support::LoadedModule application_{dialogs::kApplicationFileName};
  testing_support::LoadedModule formwork_{formwork_procedures::kFormworkFileName};
  dialogs::AutoDescDialogProc autoDescDialog_ = nullptr;
  AutoDescParams params_{};
  wchar_t buffers_[5][dialogs::kLayerNameCapacity] = {};
};

// Each showing reads the registry over the members; without values the defaults stay. The fold
// controls follow the row style.
TEST_F(AutoDescDialogTest, ShowsTheRegistryValuesOrTheDefaults) {
  select(1, {4, 4});
  select(2, {6});
  const double rightAngle = kDialogPi / 2;
  const struct {
    const char* name;
    bool writeValues;
    int rowStyle;
    std::vector<int> checks;  // 1004..1008
    std::wstring minBars, angle, bars, items;
    int droop;
    bool droopEnabled, schemeEnabled, okEnabled;
  } cases[] = {
      // The registry module makes the key when the dialog opens it: no angle value reads as 0.
      {"no values, row style 0", false, 0, {1, 1, 1, 1, 1}, L"3", L"0.000", L"3", L"2", 0, false, false, true},
      {"values, row style 8", true, 8, {0, 1, 0, 1, 0}, L"7", L"90.000", L"1", L"1", 1, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.writeValues) {
      writeRegistry({{Registry::kBarPerp, 0}, {Registry::kBarPara, 1}, {Registry::kBarArb, 0},
                     {Registry::kRowPerp, 1}, {Registry::kRowPara, 0}, {Registry::kMinBars, 7},
                     {Registry::kDroopBar, 1}},
                    &rightAngle);
    }
    setRowStyle(c.rowStyle);
    const CResourceFqr scope(dialogs::kDialogResourcesFileName);
    CAutoDescDialog dialog(CWnd::FromHandle(cadhost::ui::mainWindow()), buffers_[0], buffers_[1], buffers_[2],
                           buffers_[3], buffers_[4], &params_);
    ASSERT_TRUE(dialog.isReady());
    ASSERT_TRUE(dialog.Create(CAutoDescDialog::kTemplateId, CWnd::FromHandle(cadhost::ui::mainWindow())));
    const HWND window = dialog.m_hWnd;
    std::vector<int> checks;
    for (int id = 1004; id <= 1008; ++id) checks.push_back(Checked(window, id));
    EXPECT_EQ(checks, c.checks);
    EXPECT_EQ(Text(window, 1039), c.minBars);
    EXPECT_EQ(Text(window, 1014), c.angle);
    EXPECT_EQ(Text(window, 1015), c.bars);
    EXPECT_EQ(Text(window, 1017), c.items);
    EXPECT_EQ(Checked(window, 1091), c.droop);
    EXPECT_EQ(Enabled(window, 1091), c.droopEnabled);
    EXPECT_EQ(Enabled(window, 1090), c.schemeEnabled);
    EXPECT_EQ(Enabled(window, IDOK), c.okEnabled);
    EXPECT_NE(dialog.GetIcon(TRUE), nullptr);
    if (!c.writeValues) ExpectGolden(window, "CAutoDescDialog");
    dialog.DestroyWindow();
  }
}

// OK is enabled exactly when the chosen categories hold cuts; the counts follow each check box.
TEST_F(AutoDescDialogTest, OkAndTheCountsFollowTheCategories) {
  select(4, {8, 9, 9});
  writeRegistry({{Registry::kBarPerp, 0}, {Registry::kBarPara, 0}, {Registry::kBarArb, 0},
                 {Registry::kRowPerp, 0}, {Registry::kRowPara, 0}},
                nullptr);
  const CResourceFqr scope(dialogs::kDialogResourcesFileName);
  CAutoDescDialog dialog(CWnd::FromHandle(cadhost::ui::mainWindow()), buffers_[0], buffers_[1], buffers_[2],
                         buffers_[3], buffers_[4], &params_);
  ASSERT_TRUE(dialog.Create(CAutoDescDialog::kTemplateId, CWnd::FromHandle(cadhost::ui::mainWindow())));
  const HWND window = dialog.m_hWnd;
  EXPECT_FALSE(Enabled(window, IDOK));
  EXPECT_EQ(Text(window, 1015), L"0");
  struct Step {
    std::wstring item;
    bool ok;
    std::wstring bars, items;
  };
  const Step steps[] = {
      {L"::check 131 1004 1", false, L"0", L"0"},
      {L"::check 131 1007 1", true, L"3", L"2"},
      {L"::check 131 1004 0", true, L"3", L"2"},
      {L"::check 131 1007 0", false, L"0", L"0"},
  };
  for (const Step& step : steps) {
    RunScript({step.item});
    EXPECT_EQ(Enabled(window, IDOK), step.ok) << step.item;
    EXPECT_EQ(Text(window, 1015), step.bars) << step.item;
    EXPECT_EQ(Text(window, 1017), step.items) << step.item;
  }
  dialog.DestroyWindow();
  EXPECT_TRUE(cadhost::ui::scriptErrors().empty());
}

// The droop check box enables the scheme button; OK notes the fold style in the block, and a
// row style other than 8 writes no fold whatever the check box held.
TEST_F(AutoDescDialogTest, TheFoldFollowsTheCheckBoxAndTheRowStyle) {
  select(1, {3});
  const struct {
    int rowStyle;
    DWORD registryDroop;
    std::vector<std::wstring> script;
    bool droopBar, droopStyle;
  } cases[] = {
      {8, 0, {L"::click 131 1091", L"::click 131 1"}, true, true},
      {0, 1, {L"::click 131 1"}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowStyle);
    writeRegistry({{Registry::kDroopBar, c.registryDroop}}, nullptr);
    setRowStyle(c.rowStyle);
    params_ = AutoDescParams{};
    Script(c.script);
    EXPECT_TRUE(runExport());
    EXPECT_EQ(params_.DroopBar, c.droopBar);
    EXPECT_EQ(params_.DroopStyle, c.droopStyle);
    EXPECT_TRUE(cadhost::ui::scriptErrors().empty());
  }
}

// The runner: what ends the loop and what shows the dialog again.
TEST_F(AutoDescDialogTest, TheRunnerEndsOnOkWithANumberOrCancelAndShowsAgainOtherwise) {
  const struct {
    const char* name;
    std::vector<std::wstring> script;
    bool answer;
    std::size_t prompts;  // asked on the command line by the callbacks
  } cases[] = {
      {"OK with a position number", {L"::click 131 1"}, true, 0},
      {"Cancel", {L"::click 131 2"}, false, 0},
      {"close box", {L"::close 131"}, false, 0},
      {"add objects", {L"::click 131 1011", L"", L"::click 131 1"}, true, 1},
      {"remove objects", {L"::click 131 1012", L"", L"::click 131 1"}, true, 1},
      {"preview", {L"::click 131 1013", L"", L"::click 131 1"}, true, 1},
      {"help", {L"::click 131 1001", L"::click 131 1"}, true, 0},
      {"a failed layer choice", {L"::click 131 1074", L"::click 133 1033", L"::answer LayerButtonUniversal 0"},
       false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::resetScriptsAndRecords();
    AutoDescSelection::instance().clear();
    cadhost::ed::input::clearPromptLog();
    select(1, {5});
    params_ = AutoDescParams{};
    for (auto& buffer : buffers_) buffer[0] = L'\0';
    Script(c.script);
    EXPECT_EQ(runExport(), c.answer);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    EXPECT_TRUE(cadhost::ui::scriptErrors().empty());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(cadhost::ed::input::promptLog().size(), c.prompts);
    if (c.answer) {
      EXPECT_EQ(params_.BarCount, 1);
      EXPECT_EQ(params_.ItemCount, 1);
      EXPECT_EQ(params_.MinBars, 3);
      EXPECT_NE(std::wstring(buffers_[0]), L"") << "the layer standard's names when none was chosen";
    }
  }
}

// The angle pick: the typed angle comes back in degrees with 3 decimals, into the block at OK,
// and stays over the registry's angle at the next showings.
TEST_F(AutoDescDialogTest, ThePickedAngleIsKept) {
  select(1, {5});
  const double registryAngle = 0.5;
  writeRegistry({}, &registryAngle);
  Script({L"::click 131 1010", L"45", L"::click 131 1013", L"", L"::click 131 1"});
  ASSERT_TRUE(runExport());
  EXPECT_EQ(params_.Angle, 45.0 / 180.0 * kDialogPi);
  FqRegistry registry(0, FqRegistry::kModuleFileName);
  ASSERT_GT(registry.open(Registry::kApplication, Registry::kKey), 0);
  double saved = 0.0;
  ASSERT_TRUE(registry.getBinary(Registry::kAngle, &saved, sizeof(saved)));
  EXPECT_EQ(saved, 45.0 * kDialogPi / 180.0);
  registry.close();
}

// The layer standard's first name of a kind is 100 characters long: it is not taken, the
// message says so, the buffer keeps its name and the run ends as cancelled.
TEST_F(AutoDescDialogTest, ADefaultLayerNameTooLongForTheBuffersIsRefused) {
  select(1, {5});
  layers_.procedure<void(Adesk::Int16)>("StandInClearKindLayers")(11);
  layers_.procedure<void(Adesk::Int16, const wchar_t*)>("StandInAppendKindLayer")(11,
                                                                                  std::wstring(100, L'T').c_str());
  Script({L"::click 131 1", L"::msgbox ok"});
  EXPECT_FALSE(runExport());
  EXPECT_EQ(std::wstring(buffers_[3]), L"");
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Message(message::kLayerNameTooLong)});
  EXPECT_TRUE(cadhost::ui::scriptErrors().empty());
}

}  // namespace auto_desc_dialog_test
