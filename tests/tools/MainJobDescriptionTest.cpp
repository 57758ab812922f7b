// The main job's last steps, the descriptions: MORCMUC describes the two upright bars' cuts left
// (#48 and #49, one leader each), then again with its dialog answered (layers, shape, snapshot,
// a value typed into the content dialog), and MORCBDESC puts an item-less text of the shape and
// layer chosen in its dialog beside #48; MORCAUC describes every cut of the second cut view, once
// each, in cells round the area; MORCRDC describes the row cut #2A with a bar-row dimension and its
// run description, and MORCSUC the thinned row's cut #54 with one description of three leaders.
// The descriptions and the dimension are registered with their cuts, saved and read back in the
// DXF and the binary form, the external DXF library audits the drawing clean and the picture
// shows their bubbles, leaders, the text and the dimension.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "StartSettings.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbBlockTable.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/input/AcEdSelectionSets.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace main_job_description {
namespace {

using tool_tests::IdOf;
using tool_tests::TextOf;

using tool_tests::kExamples;

const std::string kAuditScript = tool_tests::EzdxfAuditScript();

// The bar descriptions listed by the cut that the example drawing did not hold (its own
// descriptions of these cuts are 4D and 5A, which goes with its dimension at the script's end),
// with what each describes.
struct Made {
  AcDbObjectId id;
  std::vector<AcDbObjectId> described;
  int leaders = 0;
};
std::vector<Made> NewDescriptionsOf(AcDbDatabase& database, AcDbObjectId cut) {
  std::vector<Made> made;
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  EXPECT_TRUE(opened) << opened.status();
  if (!opened || opened->descriptionIds() == nullptr) return made;
  const AcDbObjectIdArray listed = *opened->descriptionIds();
  opened.close();
  AcDbObjectId lineDescription;
  static_cast<void>(database.getAcDbObjectId(lineDescription, false, AcDbHandle(L"5A")));
  for (const AcDbObjectId& id : listed) {
    if (id == IdOf(database, L"4D") || id == lineDescription) continue;
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    if (!description) continue;
    Made entry{id, {}, description->leaderCount()};
    AcDbObjectIdArray described;
    description->describedObjectIds(described, /*resolve=*/false);
    for (const AcDbObjectId& object : described) entry.described.push_back(object);
    made.push_back(entry);
  }
  return made;
}

enum class Form { kDxf, kBinary };

class MainJobDescription : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    tool_tests::StartSettings();
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoRcDescCommands")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcDescCommands", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
    folder_ = rebar_test::processTempFolder(GetParam() == Form::kDxf ? "main_job_description_dxf"
                                                                      : "main_job_description_binary");
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
};

INSTANTIATE_TEST_SUITE_P(BothForms, MainJobDescription, ::testing::Values(Form::kDxf, Form::kBinary),
                         [](const ::testing::TestParamInfo<Form>& info) {
                           return info.param == Form::kDxf ? std::string("Dxf") : std::string("Binary");
                         });

TEST_P(MainJobDescription, TheManualDescriptionLabelsItsCutsAndIsSaved) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((kExamples / "drawing.scr").string());
  ASSERT_TRUE(run.read) << run.error;
  EXPECT_EQ(run.summary.failed, 0) << "a describing command that made nothing fails";
  EXPECT_EQ(run.summary.unknown, 0);

  const std::filesystem::path saved = folder_ / (GetParam() == Form::kDxf ? "drawing.dxf" : "drawing.dwg");
  const std::filesystem::path picture = folder_ / "drawing.svg";
  ASSERT_TRUE(session.save(saved.string(), error)) << error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  ASSERT_TRUE(session.open(saved.string(), error)) << error;
  AcDbDatabase& database = *session.database();

  const AcDbObjectId first = IdOf(database, L"48");
  const AcDbObjectId second = IdOf(database, L"49");
  // Listed by #48 in the order made: the two manual descriptions.
  const std::vector<Made> made = NewDescriptionsOf(database, first);
  ASSERT_EQ(made.size(), 2u);
  std::vector<AcDbObjectId> picked{first, second};
  std::sort(picked.begin(), picked.end());
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "MORCMUC: one leader to each upright bar's cut, listed by both"
                        : "MORCMUC with its dialog answered");
    EXPECT_EQ(made[i].leaders, 2);
    std::vector<AcDbObjectId> described = made[i].described;
    std::sort(described.begin(), described.end());
    EXPECT_EQ(described, picked) << "one leader to each, in the order the description lays them out";
  }
  const std::vector<Made> listedBySecond = NewDescriptionsOf(database, second);
  ASSERT_GE(listedBySecond.size(), 2u);
  EXPECT_EQ(listedBySecond[0].id, made[0].id);
  EXPECT_EQ(listedBySecond[1].id, made[1].id);
  {
    SCOPED_TRACE("the dialog's layers, the shape's label row with the value typed in the content dialog");
    OpenedObject<MoShBarDescription> answered(made[1].id, AcDb::kForRead);
    ASSERT_TRUE(answered);
    const std::unique_ptr<ACHAR[]> layer(answered->layer());
    EXPECT_EQ(std::wstring(layer.get()), L"RC_ODKAZ") << "the bubble's layer, the first of its kind in dialog 132";
    wchar_t row1[100] = {};
    wchar_t row2[100] = {};
    answered->labelRows(row1, 100, row2, 100);
    EXPECT_EQ(std::wstring(row1), L"&N5") << "the code the value 5 was typed over is replaced by it";
  }
  {
    SCOPED_TRACE("MORCBDESC: the item-less text of the shape chosen in its dialog, on the text layer");
    // The one description without leaders of the shape chosen in the dialog (the automatic
    // description's come after it in model space).
    std::vector<AcDbObjectId> texts;
    for (const AcDbObjectId& id : tool_tests::ModelSpaceIds(database)) {
      OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
      if (!description || description->leaderCount() != 0) continue;
      wchar_t row1[100] = {};
      wchar_t row2[100] = {};
      description->labelRows(row1, 100, row2, 100);
      if (std::wstring(row1) == L"&N&P") texts.push_back(id);
    }
    ASSERT_EQ(texts.size(), 1u);
    OpenedObject<MoShBarDescription> text(texts.front(), AcDb::kForRead);
    ASSERT_TRUE(text);
    const std::unique_ptr<ACHAR[]> layer(text->layer());
    EXPECT_EQ(std::wstring(layer.get()), L"RC_TEXT");
  }
  // The bubbles where the drags ended and the leaders from them to the picked bars, and the
  // item-less text.
  const std::string svg = TextOf(picture);
  EXPECT_NE(svg.find("<circle cx=\"900\" cy=\"182\""), std::string::npos);
  EXPECT_NE(svg.find("<circle cx=\"900\" cy=\"240\""), std::string::npos) << "the second manual description";
  EXPECT_NE(svg.find(" 750,170\""), std::string::npos) << "a leader ends on #48 where it was picked";
  EXPECT_NE(svg.find(" 750,195\""), std::string::npos) << "and on #49";
  EXPECT_NE(svg.find("data-layer=\"RC_TEXT\" data-marker=\"1\">1\u2205</text>"), std::string::npos)
      << "the item-less text";
  // The manual dialog's snapshot, with its preview, went to the snapshot folder.
  const std::string snapshot = TextOf(rebar_test::processTempFolder("tool_test_snapshots") / "manual-dialog.svg");
  EXPECT_NE(snapshot.find("Kreslen\u00ed popis\u016f polo\u017eek"), std::string::npos);
  EXPECT_NE(snapshot.find("<ellipse"), std::string::npos) << "the preview's bubble";

  if (GetParam() != Form::kDxf) return;
  const std::optional<std::string> audited = runEzdxfScript(folder_, kAuditScript.c_str(), saved);
  if (!audited) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*audited, "errors 0\n");
}

// MORCRDC over the row cut #2A (whose dimension over the whole row, #57, the script exploded):
// a new bar-row dimension of the row style and layer chosen in the row dialog, listed by the cut
// beside the example's #4A, with its run description; MORCSUC over the thinned row's cut #54: one
// description whose three leaders end on the cut's drawn bars, listed by the cut.
TEST_P(MainJobDescription, TheRowAndTheSemiAutomaticDescriptionLabelTheirRowCutsAndAreSaved) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((kExamples / "drawing.scr").string());
  ASSERT_TRUE(run.read) << run.error;
  EXPECT_EQ(run.summary.failed, 0);
  const std::filesystem::path saved = folder_ / (GetParam() == Form::kDxf ? "rows.dxf" : "rows.dwg");
  const std::filesystem::path picture = folder_ / "rows.svg";
  ASSERT_TRUE(session.save(saved.string(), error)) << error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  ASSERT_TRUE(session.open(saved.string(), error)) << error;
  AcDbDatabase& database = *session.database();

  {
    SCOPED_TRACE("MORCRDC: the new dimension over #2A with its run description");
    const AcDbObjectId rowCut = IdOf(database, L"2A");
    AcDbObjectIdArray listed;
    {
      OpenedObject<MoRcBarCut> cut(rowCut, AcDb::kForRead);
      ASSERT_TRUE(cut) << cut.status();
      ASSERT_NE(cut->dimensionIds(), nullptr);
      listed = *cut->dimensionIds();
    }
    ASSERT_EQ(listed.length(), 2) << "the example's #4A and the new one";
    EXPECT_EQ(listed[0], IdOf(database, L"4A"));
    OpenedObject<MoShBarRowDimension> dimension(listed[1], AcDb::kForRead);
    ASSERT_TRUE(dimension) << dimension.status();
    AcDbObjectIdArray cuts;
    dimension->cutIds(cuts);
    ASSERT_EQ(cuts.length(), 1);
    EXPECT_EQ(cuts[0], rowCut);
    EXPECT_EQ(dimension->rowStyle(), 2) << "the row style the row style dialog answered";
    const std::unique_ptr<ACHAR[]> layer(dimension->layer());
    EXPECT_EQ(std::wstring(layer.get()), L"RC_KOTA_RADY") << "the layer taken in dialog 133";
    AcDbObjectIdArray descriptions;
    dimension->descriptionIds(descriptions);
    ASSERT_EQ(descriptions.length(), 1);
    const AcDbObjectId dimensionId = listed[1];
    dimension.close();
    OpenedObject<MoShBarDescription> description(descriptions[0], AcDb::kForRead);
    ASSERT_TRUE(description) << description.status();
    EXPECT_EQ(description->mainObjectId(), dimensionId);
  }
  {
    SCOPED_TRACE("MORCSUC: three leaders to the thinned row's cut, listed by it");
    const AcDbObjectId thinned = IdOf(database, L"54");
    std::vector<Made> made;
    for (const Made& entry : NewDescriptionsOf(database, thinned)) {
      if (entry.leaders > 0) made.push_back(entry);
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].leaders, 3);
    ASSERT_FALSE(made[0].described.empty());
    for (const AcDbObjectId& described : made[0].described) EXPECT_EQ(described, thinned);
  }

  const std::string svg = TextOf(picture);
  EXPECT_NE(svg.find("data-layer=\"RC_KOTA_RADY\" data-marker=\"1\">40</text>"), std::string::npos)
      << "the new dimension's text: the row's three bars and its path's end";
  EXPECT_NE(svg.find("<circle cx=\"900\" cy=\"-150\""), std::string::npos) << "its run description's bubble";
  EXPECT_NE(svg.find("<circle cx=\"950\" cy=\"300\""), std::string::npos) << "the semi-automatic description";
  EXPECT_NE(svg.find(" 790,310\""), std::string::npos) << "a leader ends on the picked bar of #54";
  // The row dialog's snapshot went to the snapshot folder.
  const std::string snapshot = TextOf(rebar_test::processTempFolder("tool_test_snapshots") / "row-dialog.svg");
  EXPECT_NE(snapshot.find("\u0158ada prut\u016f - polo\u017eka \u010d. 2"), std::string::npos);

  if (GetParam() != Form::kDxf) return;
  const std::optional<std::string> audited = runEzdxfScript(folder_, kAuditScript.c_str(), saved);
  if (!audited) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*audited, "errors 0\n");
}

// The area of the script's MORCAUC round the cuts of the second cut view.
constexpr double kAreaLeft = 700, kAreaRight = 1360, kAreaBottom = 470, kAreaTop = 530;

bool InArea(const AcGePoint3d& p) {
  return p.x >= kAreaLeft && p.x <= kAreaRight && p.y >= kAreaBottom && p.y <= kAreaTop;
}

// The bar cuts the area's crossing polygon selects, as the command selected them.
std::vector<AcDbObjectId> CutsInArea() {
  std::vector<AcDbObjectId> cuts;
  const double corners[4][3] = {
      {kAreaLeft, kAreaBottom, 0}, {kAreaRight, kAreaBottom, 0}, {kAreaRight, kAreaTop, 0}, {kAreaLeft, kAreaTop, 0}};
  resbuf* polygon = acutBuildList(RTPOINT, corners[0], RTPOINT, corners[1], RTPOINT, corners[2], RTPOINT, corners[3],
                                  RTNONE);
  ads_name set = {0, 0};
  const int selected = acedSSGet(L"_CP", polygon, nullptr, nullptr, set);
  acutRelRb(polygon);
  EXPECT_EQ(selected, RTNORM);
  if (selected != RTNORM) return cuts;
  Adesk::Int32 length = 0;
  acedSSLength(set, &length);
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name entity = {0, 0};
    AcDbObjectId id;
    if (acedSSName(set, i, entity) != RTNORM || acdbGetObjectId(id, entity) != Acad::eOk) continue;
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (cut) cuts.push_back(id);
  }
  acedSSFree(set);
  return cuts;
}

// The centres of the picture's circles, in drawing coordinates.
std::vector<AcGePoint3d> SvgCircles(const std::string& svg) {
  std::vector<AcGePoint3d> centres;
  const std::string tag = "<circle cx=\"";
  for (std::size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) {
    const char* x = svg.c_str() + at + tag.size();
    char* end = nullptr;
    const double cx = std::strtod(x, &end);
    const std::size_t cy = svg.find("cy=\"", at);
    if (cy == std::string::npos) break;
    centres.emplace_back(cx, -std::strtod(svg.c_str() + cy + 4, nullptr), 0.0);
  }
  return centres;
}

TEST_P(MainJobDescription, TheAutomaticDescriptionLabelsEveryCutOfTheAreaOnce) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((kExamples / "drawing.scr").string());
  ASSERT_TRUE(run.read) << run.error;
  EXPECT_EQ(run.summary.failed, 0);
  const std::filesystem::path saved = folder_ / (GetParam() == Form::kDxf ? "auto.dxf" : "auto.dwg");
  const std::filesystem::path picture = folder_ / "auto.svg";
  ASSERT_TRUE(session.save(saved.string(), error)) << error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  ASSERT_TRUE(session.open(saved.string(), error)) << error;

  const std::vector<AcDbObjectId> cuts = CutsInArea();
  ASSERT_GE(cuts.size(), 10u) << "the second view's cuts";
  std::vector<AcDbObjectId> descriptions;
  for (const AcDbObjectId& cut : cuts) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    ASSERT_NE(opened->descriptionIds(), nullptr);
    // A row cut of enough bars is described as a row: a bar-row dimension with its descriptions.
    const bool asRow = opened->dimensionIds() != nullptr && !opened->dimensionIds()->isEmpty();
    ASSERT_EQ(opened->descriptionIds()->length() + (asRow ? 1 : 0), 1)
        << "each cut of the area described once: " << cut.handle().text();
    if (asRow) continue;
    const AcDbObjectId description = (*opened->descriptionIds())[0];
    if (std::find(descriptions.begin(), descriptions.end(), description) == descriptions.end()) {
      descriptions.push_back(description);
    }
  }
  const std::vector<AcGePoint3d> circles = SvgCircles(TextOf(picture));
  std::vector<AcGePoint3d> cells;
  for (const AcDbObjectId& id : descriptions) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    ASSERT_TRUE(description) << description.status();
    EXPECT_FALSE(description->countsAsRuns());
    const AcGePoint3d at = description->position();
    EXPECT_FALSE(InArea(at)) << "in a cell round the area";
    for (const AcGePoint3d& other : cells) EXPECT_FALSE(at.isEqualTo(other)) << "no two in one cell";
    cells.push_back(at);
    EXPECT_TRUE(std::any_of(circles.begin(), circles.end(),
                            [&](const AcGePoint3d& c) { return c.distanceTo(at) < 10.0; }))
        << "the picture shows its bubble";
  }
  EXPECT_LT(descriptions.size(), cuts.size()) << "neighbours of one position and view joined";

  if (GetParam() != Form::kDxf) return;
  const std::optional<std::string> audited = runEzdxfScript(folder_, kAuditScript.c_str(), saved);
  if (!audited) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*audited, "errors 0\n");
}

}  // namespace
}  // namespace main_job_description
