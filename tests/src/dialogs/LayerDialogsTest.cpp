// The layer dialogs (templates 133, 132 and 1094): their boxes filled per layer kind from the
// layer standard and their golden snapshots, the runner loop of LayerDialog (bound by name) and
// of the one-layer dialog as one table, "Hladina..." showing the dialog again with the lists
// read anew, a kind without layers, a refused kind, the layer standard missing, and names too
// long for the caller's buffers.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "dialogs/GreaterLayerDial.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/LayerDialogs.h"
#include "dialogs/LesserLayerDial.h"
#include "dialogs/LittleLayerDia.h"
#include "dialogs/ResourceScope.h"
#include "interfaces/FormworkProcedures.h"
#include "src/dialogs/DialogHomeTestSupport.h"
#include "common/status/MessageNumbers.h"
#include "ui/Window.h"

namespace layer_dialogs_test {

namespace dialogs = description_dialogs;
using Names = std::vector<std::wstring>;

constexpr int kManualTopic = 76;

class LayerDialogsTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    ASSERT_TRUE(library_);
    ASSERT_TRUE(formwork_);
    formwork_.procedure<void()>("StandInResetLayerButton")();
    layers_.procedure<void()>("StandInClearCalls")();
    layerDialog_ = library_.procedure<std::remove_pointer_t<dialogs::LayerDialogProc>>(dialogs::kLayerDialogName);
    ASSERT_NE(layerDialog_, nullptr);
  }
  void TearDown() override {
    formwork_.procedure<void()>("StandInResetLayerButton")();
    DialogHomeTest::TearDown();
  }
  static void Script(const std::vector<std::wstring>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      cadhost::ed::input::pushScriptLine(lines[i], L"layers.scr:" + std::to_wstring(i + 1));
    }
  }
  // LayerDialog into the five buffers (the row-dimension buffer only when asked for).
  int RunExport(bool withRowDimension, int topic = kManualTopic) {
    return layerDialog_(cadhost::ui::mainWindow(), buffers_[0], buffers_[1], buffers_[2], buffers_[3],
                        withRowDimension ? buffers_[4] : nullptr, topic);
  }
  Names Buffers() const { return Names(std::begin(buffers_), std::end(buffers_)); }
  std::vector<int> ToolKinds() const {
    int kinds[16] = {};
    const int count = formwork_.procedure<int(int*, int)>("StandInLayerButtonKinds")(kinds, 16);
    return std::vector<int>(kinds, kinds + count);
  }
  int LayerListReads(int kind) const {
    const std::wstring call = L"GetKeyWordLayers(" + std::to_wstring(kind) + L")";
    int reads = 0;
    const int count = layers_.procedure<int()>("StandInCallCount")();
    for (int i = 0; i < count; ++i) reads += call == layers_.procedure<const wchar_t*(int)>("StandInCall")(i);
    return reads;
  }
  void AppendLayer(Adesk::Int16 kind, const std::wstring& name) const {
    layers_.procedure<void(Adesk::Int16, const wchar_t*)>("StandInAppendKindLayer")(kind, name.c_str());
  }
  static Names Entries(HWND dialog, int combo) {
    const cadhost::ui::Window* box = cadhost::ui::control(dialog, combo);
    return box != nullptr ? box->items : Names{L"no box"};
  }
  static std::wstring Chosen(HWND dialog, int combo) {
    const cadhost::ui::Window* box = cadhost::ui::control(dialog, combo);
    return box != nullptr && box->selection >= 0 ? box->items[static_cast<std::size_t>(box->selection)] : L"";
  }

  testing_support::LoadedModule library_{dialogs::kDialogLibraryFileName};
  testing_support::LoadedModule formwork_{formwork_procedures::kFormworkFileName};
  dialogs::LayerDialogProc layerDialog_ = nullptr;
  wchar_t buffers_[5][dialogs::kLayerNameCapacity] = {L"b", L"l", L"n", L"t", L"r"};
};

const Names kBubbles = {L"RC_ODKAZ", L"RC_ODKAZ_SIT"};
const Names kNumbers = {L"RC_POZICE", L"RC_POZICE_SIT"};
const Names kTexts = {L"RC_TEXT"};
const Names kRowDimensions = {L"RC_KOTA_RADY"};

// Each box holds the names of its kind (kind 8 in both the bubble and the leader box) with the
// first chosen, whatever the buffers held.
TEST_F(LayerDialogsTest, BoxesHoldTheirKindsAsTheGoldenSnapshotsShowThem) {
  const CResourceFqr scope(dialogs::kDialogResourcesFileName);
  CWnd* owner = CWnd::FromHandle(cadhost::ui::mainWindow());
  const struct {
    const char* golden;
    std::vector<std::pair<int, Names>> boxes;
  } cases[] = {
      {"CGreaterLayerDial", {{1036, kBubbles}, {1087, kBubbles}, {1042, kNumbers}, {1038, kTexts}, {1032, kRowDimensions}}},
      {"CLesserLayerDial", {{1036, kBubbles}, {1087, kBubbles}, {1042, kNumbers}, {1038, kTexts}}},
      {"CLittleLayerDia", {{1093, kTexts}}},
  };
  CGreaterLayerDial greater(owner, kManualTopic);
  CLesserLayerDial lesser(owner, kManualTopic);
  CLittleLayerDia little(owner, kManualTopic);
  LayerChoiceDialog* dialogs[] = {&greater, &lesser, &little};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].golden);
    ASSERT_TRUE(dialogs[i]->Create(dialogs[i]->templateId(), owner));
    for (const auto& [combo, names] : cases[i].boxes) {
      EXPECT_EQ(Entries(dialogs[i]->m_hWnd, combo), names) << combo;
      EXPECT_EQ(Chosen(dialogs[i]->m_hWnd, combo), names.front()) << combo;
    }
    EXPECT_NE(dialogs[i]->GetIcon(TRUE), nullptr);
    ExpectGolden(dialogs[i]->m_hWnd, cases[i].golden);
    dialogs[i]->DestroyWindow();
  }
  EXPECT_TRUE(BoxTexts().empty());
}

// The runner's loop: the results that end it and those that show the same dialog again.
TEST_F(LayerDialogsTest, RunnerLoopEndsOnOkCancelAndFailuresAndShowsAgainAfterTheTool) {
  const Names untouched = {L"b", L"l", L"n", L"t", L"r"};
  const Names firstNames = {L"RC_ODKAZ", L"RC_ODKAZ", L"RC_POZICE", L"RC_TEXT", L"r"};
  const struct {
    const char* name;
    bool rowDimension;
    std::vector<std::wstring> script;
    int answer;
    std::vector<int> toolKinds;
    Names buffers;
  } cases[] = {
      {"OK of 132", false, {L"::click 132 1"}, 1, {}, firstNames},
      {"OK of 133", true, {L"::click 133 1"}, 1, {}, {L"RC_ODKAZ", L"RC_ODKAZ", L"RC_POZICE", L"RC_TEXT", L"RC_KOTA_RADY"}},
      {"chosen entries", true,
       {L"::choose 133 1087 RC_ODKAZ_SIT", L"::choose 133 1042 1", L"::click 133 1"}, 1, {},
       {L"RC_ODKAZ", L"RC_ODKAZ_SIT", L"RC_POZICE_SIT", L"RC_TEXT", L"RC_KOTA_RADY"}},
      {"Cancel", false, {L"::click 132 2"}, 0, {}, untouched},
      {"Esc", true, {L"::key 133 1036 Esc"}, 0, {}, untouched},
      {"close box", false, {L"::close 132"}, 0, {}, untouched},
      {"help shows again", false, {L"::click 132 1053", L"::click 132 1"}, 1, {}, firstNames},
      {"tool of the text", false, {L"::click 132 1035", L"::answer LayerButtonUniversal 1", L"::click 132 1"}, 1,
       {11}, firstNames},
      {"tools of every row", true,
       {L"::click 133 1033", L"::answer LayerButtonUniversal 1", L"::click 133 1088", L"::answer LayerButtonUniversal 1",
        L"::click 133 1026", L"::answer LayerButtonUniversal 1", L"::click 133 1028",
        L"::answer LayerButtonUniversal 1", L"::click 133 2"},
       0, {8, 8, 7, 12}, untouched},
      {"tool failing", false, {L"::click 132 1033", L"::answer LayerButtonUniversal 0"}, -1, {8}, untouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    formwork_.procedure<void()>("StandInResetLayerButton")();
    for (int i = 0; i < 5; ++i) std::wcscpy(buffers_[i], untouched[static_cast<std::size_t>(i)].c_str());
    Script(c.script);
    EXPECT_EQ(RunExport(c.rowDimension), c.answer);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    EXPECT_EQ(ToolKinds(), c.toolKinds);
    EXPECT_EQ(Buffers(), c.buffers);
    EXPECT_EQ(cadhost::win::moduleRefCount(dialogs::kDialogResourcesFileName), 0) << "the scope ended";
  }
  std::wstring help;
  ASSERT_TRUE(HelpTopicPath(kManualTopic, help));
  EXPECT_EQ(LastHelpPath(), help);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_TRUE(cadhost::ui::scriptErrors().empty());
}

// The one-layer dialog: its button runs the tool of the text kind, help shows the caller's topic.
TEST_F(LayerDialogsTest, TheOneLayerDialogRunsTheTextKindsTool) {
  constexpr int kOneLayerTopic = 79;
  wchar_t text[dialogs::kLayerNameCapacity] = L"old";
  Script({L"::click 1094 1092", L"::answer LayerButtonUniversal 1", L"::click 1094 1053", L"::click 1094 1"});
  EXPECT_EQ(RunLittleLayerDialog(cadhost::ui::mainWindow(), text, kOneLayerTopic), 1);
  EXPECT_EQ(std::wstring(text), L"RC_TEXT");
  EXPECT_EQ(ToolKinds(), std::vector<int>{11});
  EXPECT_EQ(LayerListReads(11), 2) << "the list read again at the second showing";
  std::wstring help;
  ASSERT_TRUE(HelpTopicPath(kOneLayerTopic, help));
  EXPECT_EQ(LastHelpPath(), help);

  Script({L"::click 1094 2"});
  EXPECT_EQ(RunLittleLayerDialog(cadhost::ui::mainWindow(), text, kOneLayerTopic), 0);
  Script({L"::click 1094 1092", L"::answer LayerButtonUniversal 0"});
  EXPECT_EQ(RunLittleLayerDialog(cadhost::ui::mainWindow(), text, kOneLayerTopic), -1);
  EXPECT_EQ(std::wstring(text), L"RC_TEXT");
}

TEST_F(LayerDialogsTest, AKindWithoutLayersCopiesAnEmptyNameAndARefusedKindFails) {
  layers_.procedure<void(Adesk::Int16)>("StandInClearKindLayers")(11);
  Script({L"::click 132 1"});
  EXPECT_EQ(RunExport(false), 1);
  EXPECT_EQ(Buffers(), (Names{L"RC_ODKAZ", L"RC_ODKAZ", L"RC_POZICE", L"", L"r"}));

  layers_.procedure<void(Adesk::Int16)>("StandInRemoveKind")(12);
  std::wcscpy(buffers_[0], L"b");
  EXPECT_EQ(RunExport(true), -1) << "closed while it initialised; no item of the script needed";
  EXPECT_EQ(std::wstring(buffers_[0]), L"b");
  EXPECT_TRUE(BoxTexts().empty());
}

// The layer standard or its procedure missing: the message, owned by the dialog, and the dialog
// goes on with empty boxes; OK copies empty names.
TEST_F(LayerDialogsTest, WithoutTheLayerStandardTheDialogOpensEmpty) {
  const struct {
    bool wholeModule;
    int message;
  } cases[] = {{true, message::kModuleMissing}, {false, message::kExportMissing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    cadhost::win::resetScriptsAndRecords();
    if (c.wholeModule) {
      cadhost::win::hideModule(L"MoRcLayerManager.arx");
    } else {
      cadhost::win::hideExport(L"MoRcLayerManager.arx", "GetKeyWordLayers");
    }
    Script({L"::click 133 1"});
    EXPECT_EQ(RunExport(true), 1);
    EXPECT_EQ(Buffers(), (Names{L"", L"", L"", L"", L""}));
    ASSERT_EQ(BoxTexts(), Names{Message(c.message)});
    const HWND owner = cadhost::win::recordedMessageBoxes().front().owner;
    EXPECT_NE(owner, nullptr);
    EXPECT_NE(owner, cadhost::ui::mainWindow()) << "owned by the dialog";
  }
}

// A name of 99 characters fits the caller's buffer; one of 100 is never taken (a cut name would
// be another layer): the message, the name chosen before stays and the dialog goes on.
TEST_F(LayerDialogsTest, ANameTooLongForTheBuffersIsRefusedAndTheOldNameStays) {
  const std::wstring fits(99, L'A');
  const std::wstring tooLong(100, L'B');
  AppendLayer(11, fits);
  AppendLayer(11, tooLong);
  Script({L"::choose 132 1038 1", L"::choose 132 1038 2", L"::msgbox ok", L"::click 132 1"});
  EXPECT_EQ(RunExport(false), 1);
  EXPECT_EQ(std::wstring(buffers_[3]), fits);
  EXPECT_EQ(BoxTexts(), Names{Message(message::kLayerNameTooLong)});

  // The first name of a kind too long: OK refuses it and the dialog stays until Cancel.
  cadhost::win::resetScriptsAndRecords();
  layers_.procedure<void(Adesk::Int16)>("StandInClearKindLayers")(11);
  AppendLayer(11, tooLong);
  std::wcscpy(buffers_[3], L"t");
  Script({L"::click 132 1", L"::msgbox ok", L"::click 132 2"});
  EXPECT_EQ(RunExport(false), 0);
  EXPECT_EQ(std::wstring(buffers_[3]), L"t");
  EXPECT_EQ(BoxTexts(), Names{Message(message::kLayerNameTooLong)});
  EXPECT_TRUE(cadhost::ui::scriptErrors().empty());
}

}  // namespace layer_dialogs_test
