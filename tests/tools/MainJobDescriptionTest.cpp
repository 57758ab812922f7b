// The main job's last steps, the descriptions: MORCMUC describes the two upright bars' cuts left
// (#48 and #49, one leader each), then again with its dialog answered (layers, shape, snapshot,
// a value typed into the content dialog), and MORCBDESC puts an item-less text of the shape and
// layer chosen in its dialog beside #48. The descriptions are registered with their cuts, saved
// and read back in the DXF and the binary form, the external DXF library audits the drawing
// clean and the picture shows their bubbles, leaders and the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace main_job_description {
namespace {

using tool_tests::IdOf;
using tool_tests::TextOf;

const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

constexpr const char* kAuditScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors: print('error', e.code, e.message)
print('errors', len(auditor.errors))
)";

// The bar descriptions listed by the cut that the example drawing did not hold (its own
// descriptions of these cuts are 4D and 5A), with what each describes.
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
  for (const AcDbObjectId& id : listed) {
    if (id == IdOf(database, L"4D") || id == IdOf(database, L"5A")) continue;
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
    // Made last, the last entity of model space.
    OpenedObject<MoShBarDescription> text(tool_tests::ModelSpaceIds(database).back(), AcDb::kForRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->leaderCount(), 0);
    const std::unique_ptr<ACHAR[]> layer(text->layer());
    EXPECT_EQ(std::wstring(layer.get()), L"RC_TEXT");
    wchar_t row1[100] = {};
    wchar_t row2[100] = {};
    text->labelRows(row1, 100, row2, 100);
    EXPECT_EQ(std::wstring(row1), L"&N&P");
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
  const std::optional<std::string> audited = runEzdxfScript(folder_, kAuditScript, saved);
  if (!audited) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*audited, "errors 0\n");
}

}  // namespace
}  // namespace main_job_description
