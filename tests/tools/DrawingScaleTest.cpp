// The drawing's scale lives in the drawing: given by the drawing script as the cut-view command
// asks for the units ("::answer GetSettingPtr 1 drawingScale=20"), it is saved with the drawing,
// so that the drawing opened again, in a fresh process, shows its scale label at 1:20 and sizes
// new texts at 1:20; another drawing opened afterwards is at its own scale. (That a drawing
// given its scale before its labels are made opens and saves as the same bytes in both forms is
// the wall job's test.) A scale that cannot size finite texts is refused with a
// message where it is given, and the drawing keeps the scale it had.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "common/units/UnitsAndInputs.h"
#include "ed/EdHost.h"
#include "interfaces/SettingsModule.h"
#include "support/LoadedModule.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace drawing_scale {
namespace {

using tool_tests::kExamples;
using tool_tests::TextOf;

// The settings module as a fresh process finds it.
void ResetSettingsModule() {
  const testing_support::LoadedModule settings(settings_module::kFileName);
  ASSERT_TRUE(settings);
  settings.procedure<void()>("StandInReset")();
}

// The cut-view command asks for the units as its mode is given: the script's answer gives the
// drawing its scale there; Esc then ends the command before a view is made.
std::vector<std::wstring> ScaleGiven(const std::wstring& scale) {
  return {L"MORCMAKECUTVIEW", L"1", L"::answer GetSettingPtr 1 drawingScale=" + scale, L"^C"};
}

class DrawingScale : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    ASSERT_NO_FATAL_FAILURE(ResetSettingsModule());
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    folder_ = rebar_test::processTempFolder("drawing_scale");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    ResetSettingsModule();
    std::filesystem::remove_all(folder_);
  }

  // The open drawing's picture; its scale label (the example drawing's "Scale 1:1", handle 3C)
  // shows the drawing's scale.
  std::string Picture(cadhost::tool::DrawingSession& session, const char* name) {
    std::string error;
    const std::filesystem::path svg = folder_ / name;
    EXPECT_TRUE(session.renderSvg(svg.string(), error)) << error;
    return TextOf(svg);
  }

  std::filesystem::path folder_;
};

bool Shows(const std::string& svg, const char* label) { return svg.find(std::string(">") + label + "<") != std::string::npos; }

TEST_F(DrawingScale, ADrawingOpenedAgainIsAtTheScaleItWasSavedAt) {
  for (const char* form : {".dxf", ".dwg"}) {
    SCOPED_TRACE(form);
    const std::filesystem::path scaled = folder_ / (std::string("scaled") + form);
    {
      cadhost::tool::DrawingSession session;
      std::string error;
      ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
      ASSERT_TRUE(Shows(Picture(session, "before.svg"), "Scale 1:1"));
      cadhost::tool::runScript(ScaleGiven(L"20"));
      EXPECT_TRUE(Shows(Picture(session, "given.svg"), "Scale 1:20"));
      ASSERT_TRUE(session.save(scaled.string(), error)) << error;
    }
    ASSERT_NO_FATAL_FAILURE(ResetSettingsModule());
    {
      cadhost::tool::DrawingSession session;
      std::string error;
      ASSERT_TRUE(session.open(scaled.string(), error)) << error;
      const std::string svg = Picture(session, "reopened.svg");
      EXPECT_TRUE(Shows(svg, "Scale 1:20")) << "opened again, the drawing is at 1:20";
      EXPECT_FALSE(Shows(svg, "Scale 1:1"));
      // A new text of 2.5 mm on paper, in this drawing in millimetres at 1:20.
      double height = 0.0025;
      EXPECT_TRUE(UnitsAndInputs().textSizeForLoadingAcad(&height));
      EXPECT_DOUBLE_EQ(height, 50.0);
    }
    {
      cadhost::tool::DrawingSession session;
      std::string error;
      ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
      EXPECT_TRUE(Shows(Picture(session, "other.svg"), "Scale 1:1")) << "another drawing is at its own scale";
    }
  }
}

// Each refused scale leaves a message on the command line; the drawing stays at 1:20, and so
// does the drawing saved and opened again.
TEST_F(DrawingScale, AScaleThatCannotSizeFiniteTextsIsRefusedAndTheDrawingKeepsItsScale) {
  const struct {
    const char* what;
    const wchar_t* scale;
  } cases[] = {
      {"zero", L"0"},
      {"negative", L"-20"},
      {"not finite", L"inf"},
      {"not a number", L"nan"},
      {"no number", L"1:20"},
      {"texts not finite", L"1e308"},
      {"texts beyond what a drawing keeps", L"1e98"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path saved = folder_ / "refused.dwg";
    {
      cadhost::tool::DrawingSession session;
      std::string error;
      ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
      cadhost::tool::runScript(ScaleGiven(L"20"));
      cadhost::ed::clearPrintedText();
      cadhost::tool::runScript(ScaleGiven(c.scale));
      const std::wstring printed = cadhost::ed::printedText();
      EXPECT_NE(printed.find(L"The drawing scale \"" + std::wstring(c.scale) + L"\" is refused"), std::wstring::npos)
          << std::string(printed.begin(), printed.end());
      EXPECT_NE(printed.find(L"The drawing stays at 1:20."), std::wstring::npos);
      EXPECT_TRUE(Shows(Picture(session, "refused.svg"), "Scale 1:20"));
      ASSERT_TRUE(session.save(saved.string(), error)) << error;
    }
    ASSERT_NO_FATAL_FAILURE(ResetSettingsModule());
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open(saved.string(), error)) << error;
    EXPECT_TRUE(Shows(Picture(session, "reopened.svg"), "Scale 1:20"));
  }
}

}  // namespace
}  // namespace drawing_scale
