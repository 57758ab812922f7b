// The main job in one process: the bundled example drawing opened with the companion
// applications loaded, the bundled script run on it, the drawing saved as DXF and rendered.
// The script works on the placed bars by handle (moves, turns, mirrors and copies them, is
// refused scaling and exploding one, lists one, takes a move back); they stay where it left
// them, the external DXF library audits the saved drawing clean, and the picture shows the
// bars drawn through their definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "ed/EdHost.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace main_job {
namespace {

const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

constexpr const char* kAuditScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors: print('error', e.code, e.message)
print('errors', len(auditor.errors))
print('bars', ' '.join(e.dxf.handle for e in doc.modelspace() if e.dxftype() == 'MORCBARREFERENCE'))
)";

std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MainJob : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    folder_ = rebar_test::processTempFolder("main_job");
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
};

TEST_F(MainJob, TheScriptLeavesTheBarsWhereItPutThemAndTheDrawingSavesAndShowsThem) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((kExamples / "drawing.scr").string());
  ASSERT_TRUE(run.read) << run.error;
  EXPECT_EQ(run.summary.failed, 0);
  EXPECT_EQ(run.summary.unknown, 0);
  const std::wstring& printed = cadhost::ed::printedText();
  EXPECT_NE(printed.find(L"1 object(s) could not be transformed.\n"), std::wstring::npos) << "SCALE was refused";
  EXPECT_NE(printed.find(L"1 was not able to be exploded.\n"), std::wstring::npos) << "EXPLODE was refused";
  EXPECT_NE(printed.find(L"Item : 3"), std::wstring::npos) << "LIST showed the half circle's definition";

  // Where the script left each bar: its insertion point and X axis.
  const double turn = 10.0 * 3.14159265358979323846 / 180.0;
  const struct {
    const wchar_t* handle;
    const char* what;
    AcGePoint3d insertion;
    AcGeVector3d xAxis;
  } bars[] = {
      {L"1B", "the stirrup, neither scaled nor exploded", {310, 25, 0}, {1, 0, 0}},
      {L"1C", "turned by 10 degrees about (400,55)",
       {400 - 80 * std::cos(turn), 55 - 80 * std::sin(turn), 0}, {std::cos(turn), std::sin(turn), 0}},
      {L"1D", "moved 5 down", {320, 30, 0}, {1, 0, 0}},
      {L"1E", "moved up, and the move taken back", {400, 80, 0}, {1, 0, 0}},
      {L"1F", "mirrored across x = 400", {380, 90, 0}, {-1, 0, 0}},
  };
  AcDbDatabase& database = *session.database();
  for (const auto& bar : bars) {
    SCOPED_TRACE(bar.what);
    AcDbObjectId id;
    ASSERT_EQ(database.getAcDbObjectId(id, false, AcDbHandle(bar.handle)), Acad::eOk);
    OpenedObject<MoRcBarReference> opened(id, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    AcGePoint3d at;
    opened->position(at, 0);
    AcGeVector3d x, y, z;
    opened->getAxes(x, y, z, 0);
    EXPECT_TRUE(at.isEqualTo(bar.insertion)) << at.x << "," << at.y << "," << at.z;
    EXPECT_TRUE(x.isEqualTo(bar.xAxis)) << x.x << "," << x.y << "," << x.z;
  }
  // The copy of the moved straight bar, 15 above it: a bar of the same definition, listed by
  // the same cut.
  AcDbObjectId copy;
  ASSERT_EQ(database.getAcDbObjectId(copy, false, AcDbHandle(L"2C")), Acad::eOk);
  {
    OpenedObject<MoRcBarReference> opened(copy, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    AcGePoint3d at;
    opened->position(at, 0);
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(320, 45, 0))) << at.x << "," << at.y << "," << at.z;
    EXPECT_EQ(opened->definitionId().handle(), AcDbHandle(L"18"));
    AcDbObjectId cut;
    ASSERT_EQ(database.getAcDbObjectId(cut, false, AcDbHandle(L"11")), Acad::eOk);
    EXPECT_EQ(opened->ownerCutId(), cut);
    OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForRead);
    ASSERT_TRUE(owner) << owner.status();
    AcDbObjectIdArray listed;
    owner->getBarReferences(listed);
    EXPECT_TRUE(listed.contains(copy));
  }

  const std::filesystem::path saved = folder_ / "drawing.dxf";
  const std::filesystem::path picture = folder_ / "drawing.svg";
  ASSERT_TRUE(session.save(saved.string(), error)) << error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  // Each bar is drawn by its definition as the two sides of the bar (a diameter apart, in the
  // drawing's millimetres): the moved straight bar and its copy (diameter 10) and the mirrored
  // L's first leg (diameter 10, its bend drawn with it) where the script left them.
  const std::string svg = TextOf(picture);
  EXPECT_NE(svg.find("points=\"320,-35 480,-35\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("points=\"320,-25 480,-25\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"320,-50 480,-50\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"320,-40 480,-40\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"380,-95 333.5355,-93.5355\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"380,-85 326.4645,-86.4645\""), std::string::npos);
  // The half circle of radius 60 about (400,80), back where it was: its outer and inner sides.
  EXPECT_NE(svg.find("M 465,-79.9913 A 65.0001 65.0001"), std::string::npos);
  EXPECT_NE(svg.find("M 455,-80.0087 A 55.0001 55.0001"), std::string::npos);

  const std::optional<std::string> audited = runEzdxfScript(folder_, kAuditScript, saved);
  if (!audited) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*audited, "errors 0\nbars 1B 1C 1D 1E 1F 2C\n");
}

}  // namespace
}  // namespace main_job
