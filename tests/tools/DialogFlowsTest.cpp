// The dialogs of the description commands end to end on the example drawing, answered through
// the script queue as a drawing script answers them: the manual dialog's shape button (the
// keyword typed into the waiting prompt runs the shape editor, whose mask the description
// takes; the content dialog of the new description answered) and its semi-automatic form (Esc
// to the waiting selection), hiding it and showing it again
// by the keyword, the item-less dialog's shape and text layer changing the dragged text, the
// edit dialog's Cancel taking a new shape back and the content dialog writing a value back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "db/AcDbLayerTable.h"
#include "common/database/OpenedObject.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/LoadedModule.h"
#include "support/ProcessTempFolder.h"
#include "ui/UiHost.h"
#include "win/WinHost.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace dialog_flows {
namespace {

using tool_tests::ModelSpaceIds;

const std::filesystem::path kExample = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                                       "examples" / "formwork.dxf";

// A description's two label rows and its layer's name.
struct Shown {
  std::wstring first;
  std::wstring second;
  bool operator==(const Shown&) const = default;
};

class DialogFlows : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoRcDescCommands")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcDescCommands", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
    std::string opened;
    ASSERT_TRUE(session_.open(kExample.string(), opened)) << opened;
    before_ = ModelSpaceIds(*session_.database()).size();
  }
  void TearDown() override { cadhost::ed::resetScriptsAndRecords(); }

  // Runs the script; a failed command (unless `failing` of them are expected: a describing
  // command that only edits makes no description) or a script error fails the test.
  void Run(const std::vector<std::wstring>& lines, int failing = 0) {
    const cadhost::tool::ScriptRun run = cadhost::tool::runScript(lines);
    std::string errors;
    for (const std::wstring& error : run.scriptErrors) errors += std::string(error.begin(), error.end()) + "\n";
    for (const auto& box : cadhost::win::recordedMessageBoxes()) errors += "box: " + std::string(box.text.begin(), box.text.end()) + "\n";
    EXPECT_EQ(run.summary.failed, failing) << errors;
    EXPECT_TRUE(run.scriptErrors.empty()) << errors;
  }
  // The descriptions the script made, in the order made.
  std::vector<AcDbObjectId> Made() {
    std::vector<AcDbObjectId> ids = ModelSpaceIds(*session_.database());
    std::vector<AcDbObjectId> made;
    for (std::size_t i = before_; i < ids.size(); ++i) {
      OpenedObject<MoShBarDescription> description(ids[i], AcDb::kForRead);
      if (description) made.push_back(ids[i]);
    }
    return made;
  }
  static Shown RowsOf(AcDbObjectId id) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    EXPECT_TRUE(description) << description.status();
    if (!description) return {};
    wchar_t first[300] = {};
    wchar_t second[300] = {};
    description->labelRows(first, 300, second, 300);
    return {first, second};
  }
  static int Showings(int templateId) {
    int made = 0;
    for (const auto& event : cadhost::ui::windowEvents()) made += event.made && event.id == templateId;
    return made;
  }

  cadhost::tool::DrawingSession session_;
  std::size_t before_ = 0;
};

// The shape button types the keyword into the waiting pick; the command runs the shape editor
// on the dialog's block, and the description made takes the edited mask.
TEST_F(DialogFlows, TheManualShapeButtonEditsTheMaskOfTheDescriptionMade) {
  const int before = Showings(129);
  Run({L"MORCMUC", L"#48@750,-170", L"::click 129 1000", L"::answer SelDescriptionMask 1 \"&N&P\\&L\" 0 0",
       L"#49@750,-195", L"", L"900,-182", L"0", L"::click 173 1", L""});
  const std::vector<AcDbObjectId> made = Made();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(RowsOf(made[0]), (Shown{L"&N&P", L"&L"}));
  EXPECT_EQ(Showings(129) - before, 1);

}

// Semi-automatic: the shape button marks itself pressed and cancels the waiting window selection
// (Esc); the command runs the shape editor and asks for the selection again.
TEST_F(DialogFlows, TheSemiAutomaticShapeButtonCancelsTheSelectionAndRunsTheEditor) {
  Run({L"MORCSUC", L"#48@750,-170", L"::click 129 1000", L"::answer SelDescriptionMask 1 \"&N&P\" 0 0", L"",
       L"950,-300", L"0", L"::click 173 1", L""});
  const std::vector<AcDbObjectId> made = Made();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(RowsOf(made[0]).first, L"&N&P");
}

// Hidden by its button (which types the Enter the prompt takes) or closed by Esc, the dialog is
// shown again by the keyword of string 60 (one dialog of the kind: the closed one is deleted).
TEST_F(DialogFlows, TheManualDialogHidesAndShowsAgainByItsKeyword) {
  const struct {
    const char* name;
    std::vector<std::wstring> script;
  } cases[] = {
      {"hidden", {L"MORCMUC", L"#48@750,-170", L"::click 129 1088", L"MORC", L"#49@750,-195", L"", L"900,-182", L"0",
                  L""}},
      // Esc types nothing: the pick that waited goes on (its keyword finds no window for the
      // shape editor), then the prompt of the hidden dialog takes the keyword.
      {"Esc", {L"MORCMUC", L"#48@750,-170", L"::key 129 1000 Esc", L"#49@750,-195", L"MORC", L"MORC", L"", L"900,-182",
               L"0", L""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t made = Made().size();
    const int before = Showings(129);
    Run(c.script);
    EXPECT_EQ(Made().size(), made + 1);
    EXPECT_EQ(Showings(129) - before, 2);
  }
}

// The item-less dialog changes the dragged text at once: its shape through the editor in its
// item-less mode, its text layer through the one-layer dialog.
TEST_F(DialogFlows, TheItemlessDialogChangesTheDraggedTextsShapeAndLayer) {
  const testing_support::LoadedModule layers(L"MoRcLayerManager.arx");
  ASSERT_TRUE(layers);
  layers.procedure<void(Adesk::Int16, const wchar_t*)>("StandInAppendKindLayer")(11, L"RC_TEXT_2");
  Run({L"MORCBDESC", L"#48@750,-170", L"", L"::click 1095 1000", L"::answer SelDescriptionMask 1 \"Nový text\" 0 0",
       L"::click 1095 1023", L"::choose 1094 1093 RC_TEXT_2", L"::click 1094 1", L"900,-182", L"0", L""});
  layers.procedure<void()>("StandInResetStandard")();
  const std::vector<AcDbObjectId> made = Made();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(RowsOf(made[0]).first, L"Nový text");
  // The dragged text moved to the chosen layer, which the drawing gained for it.
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(session_.database()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(table->has(L"RC_TEXT_2"));
  table->close();
}

// A point on the bar description #43 of the view (its leader to the row, as the main job's
// script grips it).
constexpr const wchar_t* kOnDescription = L"#43@833.1439,95.2652";

// MORCMUC on a description edits it in the edit dialog: a new shape is applied at once, and
// Cancel takes it back; OK keeps it.
TEST_F(DialogFlows, TheEditDialogsCancelTakesTheNewShapeBack) {
  const AcDbObjectId described = tool_tests::IdOf(*session_.database(), L"43");
  const Shown before = RowsOf(described);
  const int shown = Showings(143);
  Run({L"MORCMUC", kOnDescription, L"", L"::click 143 1000", L"::answer SelDescriptionMask 1 \"&N\" 0 0",
       L"::click 143 2"},
      /*failing=*/1);
  EXPECT_EQ(RowsOf(described), before);
  EXPECT_EQ(Showings(143) - shown, 1);
  Run({L"MORCMUC", kOnDescription, L"", L"::click 143 1000", L"::answer SelDescriptionMask 1 \"&N\" 0 0",
       L"::click 143 1"},
      /*failing=*/1);
  EXPECT_EQ(RowsOf(described).first, L"&N");
}

// The content command: a value typed into the content dialog is written back into the
// description's label row.
TEST_F(DialogFlows, AContentValueIsWrittenBack) {
  const AcDbObjectId described = tool_tests::IdOf(*session_.database(), L"43");
  Run({L"MORCDESCCONTENT", kOnDescription, L"::choose 173 1091 0 1", L"::text 173 1000 77", L"::key 173 1000 Enter",
       L"::click 173 1"});
  const std::wstring first = RowsOf(described).first;
  EXPECT_NE(first.find(L"77"), std::wstring::npos) << std::string(first.begin(), first.end());
}

#ifdef CADHOST_EXECUTABLE
// The host executable holds librebar.so only privately (through the application it loads): the
// concrete standard's shape editor loads there too, and the manual dialog's shape button takes
// its scripted answer.
TEST(DialogFlowsInTheHostExecutable, TheShapeEditorLoadsAndAnswersTheScript) {
  const std::filesystem::path folder = rebar_test::processTempFolder("dialog_flows_host");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "shape.scr", std::ios::binary)
      << "MORCMUC\n#48@750,-170\n::click 129 1000\n::answer SelDescriptionMask 1 \"&N&P\" 0 0\n#49@750,-195\n\n"
         "900,-182\n0\n::click 173 1\n\n";
  const std::string command = "cd '" + folder.string() + "' && REBAR_USER_CONFIG_DIR='" + (folder / "config").string() +
                              "' '" + CADHOST_EXECUTABLE + "' --load MoShDescription.arx --load MoRcDescCommands.arx --open '" +
                              kExample.string() + "' --script shape.scr >transcript.txt 2>&1";
  const int status = std::system(command.c_str());
  const std::string transcript = tool_tests::TextOf(folder / "transcript.txt");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << transcript;
  EXPECT_NE(transcript.find("1 commands, 0 failed, 0 unknown, 0 script errors"), std::string::npos) << transcript;
  std::filesystem::remove_all(folder);
}
#endif

}  // namespace
}  // namespace dialog_flows
