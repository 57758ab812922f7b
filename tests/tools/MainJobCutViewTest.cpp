// The main job's second cut view: the bundled script makes a view across the wall with
// MORCMAKECUTVIEW in mode 2 (the first formwork cut picked, two points, the question about a view
// without a formwork cut of its own answered Yes, the view and its title placed), moves an
// upright bar the view cuts, drags the section mark's depth grip (the view, now 20 deep, is
// re-cut once, keeping its depth and the way it looks: every bar keeps one cut, and the bar that
// entered the deeper slab gets one), moves the view picked on its red frame (its cuts and labels
// follow), copies it alone and erases the copy (the view it was copied from keeps every part).
// Erased after the script, a described cut takes its bar and its cut in the new view along, and
// the description drops that leader and keeps the other cuts. The screen shows both views' red
// frames, which the sheet leaves out (not plotted); the sheet the new mark's arrows and letters
// in plan, the cuts and the labels. (The view made
// across the wall shows no formwork-cut image: the cut made between its two points is the
// formwork's temporary cut, which a view does not list.)
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "StartSettings.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MoShBarDescription.h"
#include "display/DisplayList.h"
#include "ed/EdHost.h"
#include "src/concrete/cutview/CutViewAgreement.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace main_job_cut_view {
namespace {

using tool_tests::IdOf;
using tool_tests::TextOf;

using tool_tests::kExamples;

// The live entities of model space of the class.
template <class T>
std::vector<AcDbObjectId> LiveOfClass(AcDbDatabase& database) {
  std::vector<AcDbObjectId> found;
  for (const AcDbObjectId& id : tool_tests::ModelSpaceIds(database)) {
    OpenedObject<T> entity(id, AcDb::kForRead);
    if (entity && entity->isA() == T::desc()) found.push_back(id);
  }
  return found;
}

// The points of the red open polylines the screen shows (the display list the editor picks
// on), in drawing coordinates.
std::vector<std::vector<AcGePoint3d>> RedPolylines(const cadhost::gi::DisplayList& list) {
  std::vector<std::vector<AcGePoint3d>> found;
  for (const cadhost::gi::DisplayItem& item : list.items) {
    if (item.kind != cadhost::gi::DisplayItem::Kind::kPolyline || item.closed || item.rgb != 0xFF0000) continue;
    found.push_back(item.points);
  }
  return found;
}

// The centres of the picture's filled circles (how a cut shows a bar seen end-on), in drawing
// coordinates.
std::vector<AcGePoint3d> FilledCircleCentres(const std::string& svg) {
  std::vector<AcGePoint3d> found;
  for (std::size_t at = svg.find("<circle cx=\""); at != std::string::npos; at = svg.find("<circle cx=\"", at + 1)) {
    const std::size_t end = svg.find('>', at);
    if (svg.substr(at, end - at).find("fill=\"none\"") != std::string::npos) continue;
    double x = 0.0;
    double y = 0.0;
    if (std::sscanf(svg.c_str() + at, "<circle cx=\"%lf\" cy=\"%lf\"", &x, &y) == 2) found.emplace_back(x, -y, 0.0);
  }
  return found;
}

class MainJobCutView : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    tool_tests::StartSettings();
    folder_ = rebar_test::processTempFolder("main_job_cut_view");
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(MainJobCutView, TheScriptMakesMovesRecutsCopiesAndErasesTheViewAcrossTheWall) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  // The bundled script up to its steps on the bar-row dimensions, which edit other cuts after
  // these (a row they turn leaves the new view's plane square no more).
  std::string script = TextOf(kExamples / "drawing.scr");
  const std::size_t dimensionSteps = script.rfind("\n; The bar-row dimensions.");
  if (dimensionSteps != std::string::npos) script.resize(dimensionSteps + 1);
  const std::filesystem::path steps = folder_ / "cut-view-steps.scr";
  std::ofstream(steps, std::ios::binary) << script;
  const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile(steps.string());
  ASSERT_TRUE(run.read) << run.error;
  EXPECT_EQ(run.summary.failed, 0);
  AcDbDatabase& database = *session.database();

  // The example's view and the new one; the copy is gone with its cuts, and the new view kept
  // its title, scale label and mark.
  const AcDbObjectId example = IdOf(database, L"23");
  const std::vector<AcDbObjectId> views = LiveOfClass<MoRcCutView>(database);
  ASSERT_EQ(views.size(), 2u);
  const AcDbObjectId made = views[0] == example ? views[1] : views[0];
  ASSERT_NE(made, example);
  EXPECT_EQ(LiveOfClass<MoRcCutViewMark>(database).size(), 2u) << "the example's mark and the new view's";
  for (const AcDbObjectId& id : views) EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(id));
  for (const AcDbObjectId& id : LiveOfClass<MoRcBarCut>(database)) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    const AcDbObjectId of = cut->cutViewId();
    EXPECT_TRUE(of == example || of == made) << "a bar cut of the erased copy is left";
  }

  OpenedObject<MoRcCutView> view(made, AcDb::kForRead);
  ASSERT_TRUE(view) << view.status();
  EXPECT_NEAR(view->viewDirection().length(), 20.0, 1e-9) << "the depth grip made the view 20 deep";
  {
    SCOPED_TRACE("the section mark in plan, on the cut line, its depth line 20 behind it");
    OpenedObject<MoRcCutViewMark> mark(view->markId(), AcDb::kForRead);
    ASSERT_TRUE(mark) << mark.status();
    EXPECT_EQ(mark->cutViewId(), made);
    AcGePoint3d start, end;
    mark->getPoints(start, end);
    EXPECT_TRUE(start.isEqualTo(AcGePoint3d(400, 0, 0))) << start.x << "," << start.y;
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(400, 180, 0))) << end.x << "," << end.y;
    EXPECT_TRUE(mark->viewDirection().isEqualTo(AcGeVector3d(-20, 0, 0)));
  }
  {
    SCOPED_TRACE("the title, placed at (950,420) and moved 150 up with the view");
    OpenedObject<AcDbText> title(view->titleTextId(), AcDb::kForRead);
    ASSERT_TRUE(title) << title.status();
    EXPECT_TRUE(title->position().isEqualTo(AcGePoint3d(950, 570, 0)));
  }

  // One cut per bar, each pointing back at the view; cuts stand on the view's line of the wall's
  // bars (z = 0), 350 as placed and 150 up.
  AcDbObjectIdArray cutIds;
  view->barCutIds(cutIds);
  std::map<std::wstring, AcDbExtents> cutOfBar;
  for (const AcDbObjectId& id : cutIds) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    EXPECT_EQ(cut->cutViewId(), made);
    const std::wstring bar = cut->barReferenceId().handle().text();
    EXPECT_EQ(cutOfBar.count(bar), 0u) << "a second cut of bar " << std::string(bar.begin(), bar.end());
    AcDbExtents extents;
    ASSERT_EQ(cut->getGeomExtents(extents), Acad::eOk);
    cutOfBar[bar] = extents;
  }
  // The mirrored L (#1F) ends 20 behind the cut line: only the deeper slab reaches it. The ring
  // bar (#21) stands across the cut line and keeps its cut through the re-cut.
  for (const wchar_t* bar : {L"1B", L"1D", L"21", L"22", L"31", L"45", L"46", L"1F"}) {
    SCOPED_TRACE(std::string(bar, bar + std::wcslen(bar)));
    ASSERT_EQ(cutOfBar.count(bar), 1u) << "the view cuts the bar";
    EXPECT_LE(cutOfBar[bar].minPoint().y, 500.0 + 1e-9);
    EXPECT_GE(cutOfBar[bar].maxPoint().y, 500.0 - 1e-9);
  }
  // The upright bars stood 15 apart across the view; the middle one moved 10 away from the last.
  EXPECT_NEAR(cutOfBar[L"46"].minPoint().x - cutOfBar[L"45"].minPoint().x, 25.0, 1e-6);
  {
    SCOPED_TRACE("the moved bar's cut in the example's view followed too");
    OpenedObject<MoRcBarCut> cut(IdOf(database, L"48"), AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    AcDbExtents extents;
    ASSERT_EQ(cut->getGeomExtents(extents), Acad::eOk);
    EXPECT_NEAR(extents.minPoint().y, -195.0, 1e-6);
  }
  view.close();

  // A described cut erased after the script: the cut of the first upright bar (#47), which the
  // plain description 4D describes with the cuts of the other two. Its bar goes with it, and
  // the description keeps the other two cuts.
  const auto describedBy4D = [&] {
    OpenedObject<MoShBarDescription> description(IdOf(database, L"4D"), AcDb::kForRead);
    AcDbObjectIdArray described;
    if (description) description->describedObjectIds(described, /*resolve=*/false);
    return described;
  };
  EXPECT_EQ(describedBy4D().length(), 3) << "one leader to each upright bar's cut";
  const cadhost::tool::ScriptRun erased = cadhost::tool::runScript({L"ERASE", L"#47", L""});
  EXPECT_EQ(erased.summary.failed, 0);
  EXPECT_TRUE(IdOf(database, L"47").isErased());
  EXPECT_TRUE(IdOf(database, L"44").isErased());
  {
    SCOPED_TRACE("the bar's cut in the new view went with it");
    OpenedObject<MoRcCutView> opened(made, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    AcDbObjectIdArray left;
    opened->barCutIds(left);
    for (const AcDbObjectId& id : left) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      ASSERT_TRUE(cut) << cut.status();
      EXPECT_NE(cut->barReferenceId(), IdOf(database, L"44"));
    }
  }
  {
    OpenedObject<MoShBarDescription> description(IdOf(database, L"4D"), AcDb::kForRead);
    ASSERT_TRUE(description) << description.status();
    AcDbObjectIdArray described;
    description->describedObjectIds(described, /*resolve=*/false);
    AcDbObjectIdArray expected;
    expected.append(IdOf(database, L"48"));
    expected.append(IdOf(database, L"49"));
    EXPECT_EQ(described, expected);
  }

  const std::filesystem::path picture = folder_ / "views.svg";
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  const struct {
    const char* what;
    const char* drawn;
  } shown[] = {
      {"the mark's arrow at its start", "points=\"400.8333,-1.6667 395,-2.5 400.8333,-3.3333\""},
      {"the mark's arrow at its end", "points=\"400.8333,-178.3333 395,-177.5 400.8333,-176.6667\""},
      {"the mark's start piece", "points=\"400,0 400,-10\""},
      {"the mark's letter at its start", "x=\"393.5\" y=\"-8.75\""},
      {"the new view's title, moved with it", "x=\"950\" y=\"-570\""},
      {"the new view's title text", ">Section B-B</text>"},
      {"the new view's scale label below its title", "x=\"950\" y=\"-562.5\""},
      {"the example view's title", ">Section A-A</text>"},
  };
  for (const auto& s : shown) {
    EXPECT_NE(svg.find(s.drawn), std::string::npos) << s.what;
  }
  {
    SCOPED_TRACE("the new view's cuts drawn where they stand; none where the erased copy stood, 200 above");
    const std::vector<AcGePoint3d> centres = FilledCircleCentres(svg);
    for (const auto& [bar, extents] : cutOfBar) {
      if (bar == L"44") continue;  // its cut went with the erased bar
      bool drawn = false;
      for (const AcGePoint3d& c : centres) {
        drawn = drawn || (c.x >= extents.minPoint().x - 1e-3 && c.x <= extents.maxPoint().x + 1e-3 &&
                          c.y >= extents.minPoint().y - 1e-3 && c.y <= extents.maxPoint().y + 1e-3);
      }
      EXPECT_TRUE(drawn) << "the cut of bar " << std::string(bar.begin(), bar.end());
    }
    for (const AcGePoint3d& c : centres) {
      EXPECT_FALSE(std::abs(c.y - 700.0) < 20.0 && c.x > 650.0 && c.x < 1400.0) << c.x << "," << c.y;
    }
  }
  // One red frame per live view on the screen, on its limits (the copy's went with it); the
  // sheet leaves the frames out, as a plot does.
  EXPECT_EQ(svg.find("data-layer=\"CUTVIEWLIMITS\""), std::string::npos) << "a frame on the sheet";
  const std::vector<std::vector<AcGePoint3d>> frames = RedPolylines(cadhost::gi::regenerate(&database));
  ASSERT_EQ(frames.size(), 2u);
  for (const AcDbObjectId& id : views) {
    OpenedObject<MoRcCutView> framed(id, AcDb::kForRead);
    ASSERT_TRUE(framed) << framed.status();
    const std::optional<std::array<AcGePoint3d, 4>> limits = framed->limits();
    ASSERT_TRUE(limits.has_value());
    bool drawn = false;
    for (const std::vector<AcGePoint3d>& frame : frames) {
      if (frame.size() != 5) continue;
      bool same = true;
      for (int i = 0; i < 5; ++i) same = same && frame[i].distanceTo((*limits)[i % 4]) < 1e-3;
      drawn = drawn || same;
    }
    EXPECT_TRUE(drawn) << "the frame of view " << (id == example ? "23" : "made by the script");
  }
  EXPECT_NE(svg.find(">B</text>", svg.find("x=\"393.5\" y=\"-8.75\"")), std::string::npos) << "the mark's letter";
}

}  // namespace
}  // namespace main_job_cut_view
