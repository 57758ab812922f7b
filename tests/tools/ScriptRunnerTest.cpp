// Drawing scripts end to end: reading script files, running them on the command line
// against a drawing, and the main job's drawing session saving and rendering the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rx/AcRxDynamicLinker.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/EdHost.h"
#include "ed/input/detail/Selecting.h"
#include "rx/AcRxClass.h"
#include "support/ProcessTempFolder.h"

namespace {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { cadhost::ed::resetScriptsAndRecords(); }
  void TearDown() override { cadhost::ed::resetScriptsAndRecords(); }

  // The live lines, polylines and circles of model space (what the scripts draw) by DXF name
  // with their first point.
  static std::vector<std::pair<std::wstring, AcGePoint3d>> drawing() {
    std::vector<std::pair<std::wstring, AcGePoint3d>> out;
    for (const AcDbObjectId& id : cadhost::ed::input::detail::currentSpaceEntities()) {
      if (id.isErased()) continue;
      AcDbEntity* entity = nullptr;
      if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
      AcGePoint3d first;
      bool drawn = true;
      if (auto* line = AcDbLine::cast(entity)) {
        first = line->startPoint();
      } else if (auto* polyline = AcDbPolyline::cast(entity)) {
        polyline->getPointAt(0, first);
      } else if (auto* circle = AcDbCircle::cast(entity)) {
        first = circle->center();
      } else {
        drawn = false;
      }
      if (drawn) out.emplace_back(entity->isA()->dxfName(), first);
      entity->close();
    }
    return out;
  }

  // What the example script drew itself: the entities of drawing() left of the example
  // drawing's formwork (x from 300), away from the cut view beside it, whose exploded cut
  // leaves lines too.
  static std::vector<std::pair<std::wstring, AcGePoint3d>> scriptDrawing() {
    std::vector<std::pair<std::wstring, AcGePoint3d>> out;
    for (const auto& entry : drawing()) {
      if (entry.second.x < kFormworkLeftEdge) out.push_back(entry);
    }
    return out;
  }
  static constexpr double kFormworkLeftEdge = 300.0;

  std::filesystem::path temporary(const std::string& name) {
    const std::filesystem::path folder = rebar_test::processTempFolder("cadhost-script-test");
    std::filesystem::create_directories(folder);
    return folder / name;
  }
};

TEST_F(ScriptTest, LinesReadWithCommentsCrLfAndAByteOrderMark) {
  const auto lines = cadhost::tool::scriptLines("\xEF\xBB\xBFLINE\r\n; a comment\r\n0,0\r\n\r\n\xC5\xA0\n");
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"LINE", L"0,0", L"", L"\u0160"}));
  EXPECT_EQ(cadhost::tool::scriptLines("A\n\n"), (std::vector<std::wstring>{L"A", L""}));
  std::vector<std::wstring> read;
  std::string error;
  EXPECT_FALSE(cadhost::tool::readScript("/no/such/script.scr", read, error));
  EXPECT_NE(error.find("/no/such/script.scr"), std::string::npos);
}

TEST_F(ScriptTest, AScriptDrawsCopiesMovesAndUndoes) {
  cadhost::tool::DrawingSession session;
  session.create();
  const cadhost::tool::ScriptRun run = cadhost::tool::runScript(cadhost::tool::scriptLines(
      "LINE\n0,0\n10,0\n\n"              // one line
      "PLINE\n0,5\n10,5\n10,8\nC\n"      // a closed polyline
      "COPY\nALL\n\n0,0\n20,0\n\n"        // both copied 20 to the right
      "MOVE\n25,0\n\n0,0\n0,-3\n"         // the copied line moved down
      "LINE\n0,20\n5,20\n\n"              // a line that is undone
      "U\n"
      "NOTACOMMAND\n"));
  EXPECT_EQ(run.items, 26u);
  EXPECT_EQ(run.summary.commands, 6);
  EXPECT_EQ(run.summary.failed, 0);
  EXPECT_EQ(run.summary.unknown, 1);
  const std::vector<std::pair<std::wstring, AcGePoint3d>> expected = {
      {L"LINE", {0, 0, 0}}, {L"LWPOLYLINE", {0, 5, 0}}, {L"LINE", {20, -3, 0}}, {L"LWPOLYLINE", {20, 5, 0}}};
  const auto actual = drawing();
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].first, expected[i].first) << i;
    EXPECT_TRUE(actual[i].second.isEqualTo(expected[i].second)) << i;
  }
}

// A command that fails or is unknown is named with the script's file and line (comments
// counted), in the transcript and in the summary; a folder is no script.
TEST_F(ScriptTest, AFailingScriptLineIsNamedWithItsFileAndLine) {
  const std::filesystem::path folder = rebar_test::processTempFolder("cadhost-script-lines");
  std::filesystem::create_directories(folder);
  const std::filesystem::path script = folder / "drawing.scr";
  std::ofstream(script, std::ios::binary) << "; draws a line\nLINE\n0,0\n10,0\n\nFOO\n; moves nothing\nMOVE\n\n";
  cadhost::tool::DrawingSession session;
  session.create();
  cadhost::ed::clearPrintedText();
  const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile(script.string());
  ASSERT_TRUE(run.read) << run.error;
  EXPECT_EQ(run.summary.unknown, 1);
  EXPECT_EQ(run.summary.failed, 1) << "MOVE with nothing selected";
  const std::wstring name = script.wstring();
  EXPECT_EQ(run.summary.failedAt, (std::vector<std::wstring>{name + L":6", name + L":8"}));
  const std::wstring printed = cadhost::ed::printedText();
  EXPECT_NE(printed.find(name + L":6: Unknown command \"FOO\""), std::wstring::npos) << std::string(printed.begin(), printed.end());
  EXPECT_NE(printed.find(name + L":8: MOVE failed."), std::wstring::npos) << std::string(printed.begin(), printed.end());

  std::vector<std::wstring> lines;
  std::string error;
  EXPECT_FALSE(cadhost::tool::readScript(folder.string(), lines, error));
  EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
  EXPECT_FALSE(cadhost::tool::runScriptFile(folder.string()).read);
  std::filesystem::remove_all(folder);
}

// The script runs on the example drawing, as in the main job (its bars are MainJobTest's).
TEST_F(ScriptTest, TheExampleScriptRunsAndTheDrawingIsSavedAndRendered) {
  const std::filesystem::path examples =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";
  std::wstring loadError;
  ASSERT_TRUE(example_drawing::LoadApplications(loadError)) << std::string(loadError.begin(), loadError.end());
  // The description commands the script runs, as --load MoRcDescCommands.arx gives them.
  if (!acrxDynamicLinker->isApplicationLoaded(L"MoRcDescCommands")) {
    ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcDescCommands", AcadApp::kOnLoadRequest, /*printit=*/false));
  }
  cadhost::tool::DrawingSession session;
  std::string opened;
  ASSERT_TRUE(session.open((examples / "formwork.dxf").string(), opened)) << opened;
  const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((examples / "drawing.scr").string());
  ASSERT_TRUE(run.read) << run.error;
  EXPECT_EQ(run.summary.failed, 0);
  EXPECT_EQ(run.summary.unknown, 0);
  EXPECT_EQ(scriptDrawing().size(), 12u) << "4 lines, a polyline and a circle, and their copies";

  std::string error;
  const std::filesystem::path svg = temporary("example.svg");
  ASSERT_TRUE(session.renderSvg(svg.string(), error)) << error;
  std::ifstream picture(svg);
  std::stringstream content;
  content << picture.rdbuf();
  EXPECT_NE(content.str().find("<circle cx=\"60\" cy=\"-105\""), std::string::npos) << "the undone move left the copy";

  const std::filesystem::path dxf = temporary("example.dxf");
  ASSERT_TRUE(session.save(dxf.string(), error)) << error;
  cadhost::tool::DrawingSession reopened;
  ASSERT_TRUE(reopened.open(dxf.string(), error)) << error;
  EXPECT_EQ(scriptDrawing().size(), 12u) << "the saved drawing reads back whole";
  EXPECT_FALSE(reopened.open(temporary("missing.dxf").string(), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
