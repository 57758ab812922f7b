// The main job in one process: the bundled example drawing opened with the companion
// applications loaded, the bundled script run on it, the drawing saved as DXF and rendered.
// The script works on the placed bars by handle (moves, turns, mirrors and copies them, is
// refused scaling and exploding one, lists one, takes a move back, drags a grip of a bar whose
// definition other bars share, stretches the stirrup and the copy, drags the spring's grip and
// takes that back); they stay where it left them, reshaped as it left them, the external DXF
// library audits the saved drawing clean, and the picture shows the bars drawn through their
// definitions. The cut view beside the wall keeps the cuts of the
// bars with their view after the script moved a bar and exploded a cut into plain entities,
// and the picture shows them. Of the bar rows the script lists one, moves one and explodes one
// and takes the explode back: the moved row is saved where it went, the exploded one whole. Of the
// rows seen edge-on it drags one's end grip, stretches the other's end and mirrors it and takes
// the mirror back; the variable row shows bars of different lengths.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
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
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbPolyline.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace main_job {
namespace {

using tool_tests::IdOf;
using tool_tests::TextOf;

using tool_tests::kExamples;

const std::string kAuditScript = tool_tests::EzdxfAuditScript(R"(print('bars', ' '.join(e.dxf.handle for e in doc.modelspace() if e.dxftype() == 'MORCBARREFERENCE'))
print('rows', ' '.join(e.dxf.handle for e in doc.modelspace() if e.dxftype() == 'MORCBARROWREFERENCE'))
)");

// The copy the script makes of the moved straight bar: the first handle after the example
// drawing's objects and the script's own entities.
constexpr const wchar_t* kCopyHandle = L"69";

// The points of the picture's polylines and paths, in drawing coordinates.
std::vector<AcGePoint3d> SvgPoints(const std::string& svg) {
  std::vector<AcGePoint3d> points;
  for (const char* attribute : {"points=\"", "d=\""}) {
    for (std::size_t at = svg.find(attribute); at != std::string::npos; at = svg.find(attribute, at + 1)) {
      const std::size_t start = at + std::strlen(attribute);
      std::string values = svg.substr(start, svg.find('"', start) - start);
      for (char& c : values) {
        if (c == ',' || std::isalpha(static_cast<unsigned char>(c))) c = ' ';
      }
      std::istringstream in(values);
      double x = 0.0;
      double y = 0.0;
      while (in >> x >> y) points.emplace_back(x, -y, 0.0);
    }
  }
  return points;
}

// The vertices of the row's path.
std::vector<AcGePoint3d> PathOf(const MoRcBarRowReference& row) {
  std::vector<AcGePoint3d> points;
  for (unsigned int i = 0; row.path() != nullptr && i < row.path()->numVerts(); ++i) {
    AcGePoint3d point;
    row.path()->getPointAt(i, point);
    points.push_back(point);
  }
  return points;
}

// Every bar of each row is drawn by its definition as the two sides of the bar: seen from above,
// the sides of its first leg start half a diameter either side of the bar's first vertex, placed
// by the bar's placement (a bar seen edge-on shows them beside its line).
void ExpectEveryBarDrawn(AcDbDatabase& database, const std::string& svg, const std::vector<std::wstring>& rows) {
  const std::vector<AcGePoint3d> drawn = SvgPoints(svg);
  const auto isDrawn = [&drawn](const AcGePoint3d& point) {
    for (const AcGePoint3d& at : drawn) {
      if (std::fabs(at.x - point.x) < 1e-3 && std::fabs(at.y - point.y) < 1e-3) return true;
    }
    return false;
  };
  for (const std::wstring& handle : rows) {
    SCOPED_TRACE(std::string(handle.begin(), handle.end()));
    AcDbObjectId id;
    ASSERT_EQ(database.getAcDbObjectId(id, false, AcDbHandle(handle.c_str())), Acad::eOk);
    OpenedObject<MoRcBarRowReference> row(id, AcDb::kForRead);
    ASSERT_TRUE(row) << row.status();
    OpenedObject<MoRcBarDefinition> definition(row->definitionId(), AcDb::kForRead);
    ASSERT_TRUE(definition) << definition.status();
    const MoRcBarVertexArray* vertices = definition->vertices();
    ASSERT_TRUE(vertices != nullptr && vertices->length() >= 2);
    // Definition space is kept in metres; the placement takes drawing units.
    const double unitFactor = UnitsAndInputs().unitFactor();
    const double halfWidth = definition->diameter() * unitFactor / 2.0;
    const int bars = row->barCount(0);
    EXPECT_GE(bars, 3);
    for (int i = 0; i < bars; ++i) {
      // A variable row's bar has its own shape.
      AcGePoint3dArray shape;
      ASSERT_EQ(row->barShapeAt(i, shape, definition.get()), Acad::eOk);
      ASSERT_GE(shape.length(), 2);
      const AcGeMatrix3d placement = row->placementMatrix(i);
      const AcGePoint3d first = placement * (shape[0] * unitFactor);
      AcGeVector3d along = placement * (shape[1] * unitFactor) - first;
      along.z = 0.0;
      const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(along).normal() * halfWidth;
      for (const AcGePoint3d& side : {first + across, first - across}) {
        EXPECT_TRUE(isDrawn(side)) << "bar " << i << ": no side starts at " << side.x << "," << side.y;
      }
    }
  }
}

class MainJob : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    tool_tests::StartSettings();
    // The description commands the script runs, as --load MoRcDescCommands.arx gives them.
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoRcDescCommands")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcDescCommands", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
    folder_ = rebar_test::processTempFolder("main_job");
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    std::filesystem::remove_all(folder_);
  }

  // The bundled example drawing opened in the session and the bundled script run on it, every
  // command of it known and succeeding.
  static void openAndRunTheExampleScript(cadhost::tool::DrawingSession& session) {
    std::string error;
    ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
    const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((kExamples / "drawing.scr").string());
    ASSERT_TRUE(run.read) << run.error;
    EXPECT_EQ(run.summary.failed, 0);
    EXPECT_EQ(run.summary.unknown, 0);
  }

  std::filesystem::path folder_;
};

// A placed bar keeps its definition's size and stays whole: SCALE and EXPLODE of the stirrup
// after the script do nothing, say so, and count as failed with their lines; the stirrup stays.
TEST_F(MainJob, AScaleOrExplodeOfAPlacedBarIsRefusedAndCountsAsFailed) {
  cadhost::tool::DrawingSession session;
  ASSERT_NO_FATAL_FAILURE(openAndRunTheExampleScript(session));
  cadhost::ed::clearPrintedText();
  const cadhost::tool::ScriptRun run = cadhost::tool::runScript(
      {L"SCALE", L"#1B", L"", L"310,25", L"2", L"EXPLODE", L"#1B", L""}, {1, 2, 3, 4, 5, 6, 7, 8}, "refused.scr");
  EXPECT_EQ(run.summary.commands, 2);
  EXPECT_EQ(run.summary.failed, 2);
  EXPECT_EQ(run.summary.failedAt, (std::vector<std::wstring>{L"refused.scr:1", L"refused.scr:6"}));
  const std::wstring& printed = cadhost::ed::printedText();
  EXPECT_NE(printed.find(L"1 object(s) could not be transformed.\n"), std::wstring::npos) << "SCALE was refused";
  EXPECT_NE(printed.find(L"1 was not able to be exploded.\n"), std::wstring::npos) << "EXPLODE was refused";
  OpenedObject<MoRcBarReference> stirrup(IdOf(*session.database(), L"1B"), AcDb::kForRead);
  ASSERT_TRUE(stirrup) << stirrup.status();
  AcGePoint3d at;
  stirrup->position(at, 0);
  EXPECT_TRUE(at.isEqualTo(AcGePoint3d(310, 25, 0))) << "the stirrup stays where it was";
}

TEST_F(MainJob, TheScriptLeavesTheBarsWhereItPutThemAndTheDrawingSavesAndShowsThem) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_NO_FATAL_FAILURE(openAndRunTheExampleScript(session));
  const std::wstring& printed = cadhost::ed::printedText();
  EXPECT_NE(printed.find(L"Item : 3"), std::wstring::npos) << "LIST showed the half circle's definition";
  EXPECT_NE(printed.find(L"Item : 8"), std::wstring::npos) << "LIST showed the gripped bar's new position number";
  EXPECT_EQ(printed.find(L"could not be stretched"), std::wstring::npos) << "every grip and stretch move was taken";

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
  // The copy of the moved straight bar, 15 above it, listed by the same cut: stretched 5 longer,
  // it draws a definition of its own (position number 9), as the other bars of the straight
  // bar's definition keep theirs.
  AcDbObjectId copy;
  ASSERT_EQ(database.getAcDbObjectId(copy, false, AcDbHandle(kCopyHandle)), Acad::eOk);
  {
    OpenedObject<MoRcBarReference> opened(copy, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    AcGePoint3d at;
    opened->position(at, 0);
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(320, 45, 0))) << at.x << "," << at.y << "," << at.z;
    EXPECT_EQ(opened->definitionId().handle(), AcDbHandle(L"71"));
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
  // drawing's millimetres): the moved straight bar, its end dragged 10 back, and its copy,
  // stretched 5 longer (diameter 10), the stirrup's bottom side stretched 10 wider, and the
  // mirrored L's first leg (diameter 10, its bend drawn with it) where the script left them.
  const std::string svg = TextOf(picture);
  EXPECT_NE(svg.find("points=\"320,-35 470,-35\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("points=\"320,-25 470,-25\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"320,-50 485,-50\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"320,-40 485,-40\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"310,-29 497.1716,-27.8284\""), std::string::npos);
  // The spring's grip edit taken back: its first turn where the example drawing put it.
  EXPECT_NE(svg.find("points=\"445.0114,-147.7385 444.9119,-148.8763\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"380,-95 333.5355,-93.5355\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"380,-85 326.4645,-86.4645\""), std::string::npos);
  // The half circle of radius 60 about (400,80), back where it was: its outer and inner sides.
  EXPECT_NE(svg.find("M 465,-79.9913 A 65.0001 65.0001"), std::string::npos);
  EXPECT_NE(svg.find("M 455,-80.0087 A 55.0001 55.0001"), std::string::npos);

  const std::optional<std::string> audited = runEzdxfScript(folder_, kAuditScript.c_str(), saved);
  if (!audited) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*audited, "errors 0\nbars 1B 1C 1D 1E 1F 21 2C 45 46 69\nrows 22 2D 2E 31 32 51 52 53\n")
      << "the five bars, the ring bar, the spring, two of the upright bars (44 went with its erased cut) and the "
         "copy; the three rows, the exploded one back";
}

// The cut view beside the wall (view 23, see tools/exampledrawing): the script moves, turns
// and mirrors bars that have cuts there and explodes the stirrup's cut. The opened view lists
// its cuts and knows its planes: each bar's notice reaches its cut, which follows, and a bar
// without a cut in the view gets one (the copied bar, and the stirrup once its cut was exploded
// and its grips edited).
TEST_F(MainJob, TheCutsStayInTheirViewAndTheExplodedCutLeavesPlainEntities) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_NO_FATAL_FAILURE(openAndRunTheExampleScript(session));
  AcDbDatabase& database = *session.database();
  {
    OpenedObject<MoRcBarReference> ring(IdOf(database, L"21"), AcDb::kForRead);
    ASSERT_TRUE(ring) << ring.status();
    AcGePoint3d at;
    ring->position(at, 0);
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(380, 105, 0))) << "the ring bar moved 10 to the left";
  }

  const AcDbObjectId view = IdOf(database, L"23");
  const struct {
    const wchar_t* cut;
    const wchar_t* bar;
    AcRxClass* (*expected)();
  } cuts[] = {{L"25", L"1C", MoRcBarCut::desc}, {L"26", L"1D", MoRcBarCut::desc},
              {L"27", L"1E", MoRcBarCut::desc}, {L"28", L"1F", MoRcBarCut::desc},
              {L"29", L"21", MoRcBarCutRing::desc}, {L"2A", L"22", MoRcBarRowCut::desc},
              {L"6A", L"69", MoRcBarCut::desc},     {L"70", L"1B", MoRcBarCut::desc}};
  for (const auto& c : cuts) {
    SCOPED_TRACE(std::string(c.cut, c.cut + std::wcslen(c.cut)));
    const AcDbObjectId id = IdOf(database, c.cut);
    EXPECT_FALSE(id.isErased());
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    EXPECT_EQ(cut->isA(), c.expected());
    EXPECT_EQ(cut->cutViewId(), view);
    EXPECT_EQ(cut->barReferenceId(), IdOf(database, c.bar));
  }

  // EXPLODE erased the stirrup's cut; plain polylines took its place in the view: its outline
  // (the stirrup's rectangle 180 x 40 moved 350 to the right, 8 wide) and the three dots at its
  // inner corners.
  EXPECT_TRUE(IdOf(database, L"24").isErased());
  int dots = 0;
  int outlines = 0;
  for (const wchar_t* handle : {L"6B", L"6C", L"6D", L"6E"}) {
    SCOPED_TRACE(std::string(handle, handle + std::wcslen(handle)));
    const AcDbObjectId id = IdOf(database, handle);
    EXPECT_FALSE(id.isErased());
    OpenedObject<AcDbPolyline> piece(id, AcDb::kForRead);
    ASSERT_TRUE(piece) << "not a polyline: " << piece.status();
    AcGePoint3d first;
    piece->getPointAt(0, first);
    EXPECT_GT(first.x, 650.0) << "in the view, right of the formwork";
    if (piece->numVerts() == 5) {
      ++outlines;
      AcGePoint3d corner;
      piece->getPointAt(2, corner);
      EXPECT_TRUE(first.isEqualTo(AcGePoint3d(660, 25, 0))) << first.x << "," << first.y;
      EXPECT_TRUE(corner.isEqualTo(AcGePoint3d(840, 65, 0))) << corner.x << "," << corner.y;
    } else {
      ++dots;
    }
  }
  EXPECT_EQ(outlines, 1);
  EXPECT_EQ(dots, 3);

  // The picture shows the cuts in the view (x from 650), each following what the script did
  // to its bar: the thin straight bar turned by 10 degrees about its middle, the wide one 5
  // lower and 10 shorter (redrawn by its own options: one thin line shortened by half the bar's
  // width at each end), the half circle of radius 60 where the move taken back left it, the wide L
  // mirrored across x = 750 with the dot at its corner, the thin ring of radius 12 10 to the
  // left, about (730,105), and the exploded stirrup's outline. The row cut's own drawing is
  // not looked at here: after the file is read it is drawn once its row updates it.
  const std::filesystem::path picture = folder_ / "cuts.svg";
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  for (const char* shown : {
           "points=\"671.2154,-41.1081 828.7846,-68.8919\" stroke=\"#000000\" stroke-width=\"1\"",
           "points=\"675,-30 815,-30\" stroke=\"#000000\" stroke-width=\"1\"",
           "M 690,-80 A 60.0001 60.0001 0 1 1 810,-80",
           "points=\"730,-90 680,-90 680,-130\" stroke=\"#000000\" stroke-width=\"10\"",
           "<circle cx=\"680\" cy=\"-90\" r=\"5\"",
           "points=\"742,-105 741.8177,-107.0838 ",
           "points=\"660,-25 840,-25 840,-65 660,-65 660,-25\" stroke=\"#000000\" stroke-width=\"8\"",
       }) {
    EXPECT_NE(svg.find(shown), std::string::npos) << shown;
  }
}

// Makes the database the working one while it lives.
class WorkingDatabase {
 public:
  explicit WorkingDatabase(AcDbDatabase* database) : saved_(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(database);
  }
  ~WorkingDatabase() { acdbHostApplicationServices()->setWorkingDatabase(saved_); }
  WorkingDatabase(const WorkingDatabase&) = delete;
  WorkingDatabase& operator=(const WorkingDatabase&) = delete;

 private:
  AcDbDatabase* saved_;
};

// The bar rows at the script's end: LIST of the row on the path with an arc (#2D), MOVE of the
// radial row (#2E) 15 to the left and 20 up, EXPLODE of the row on the arc path and U. The
// listing shows the row's definition; the saved drawing, read back, holds the radial row with its
// path, insertion point and reference point moved, and the exploded row back under its handle
// with its path, listed by its cut, with none of the single bars the explode made.
TEST_F(MainJob, TheScriptListsMovesAndExplodesRowsAndUTakesTheExplodeBack) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_NO_FATAL_FAILURE(openAndRunTheExampleScript(session));
  // The placed bar's listing of the row (its definition, position number 4), then the row's own
  // lines: start offset, the sub-row, end offset and the length of the path (20 + 55 pi / 2).
  const std::wstring& printed = cadhost::ed::printedText();
  EXPECT_NE(printed.find(L"Item : 4"), std::wstring::npos) << "LIST showed the row's definition";
  EXPECT_NE(printed.find(L"\n               !!!Row :  0.0000 - 4 x 25.0000  - 0.0000\n"
                         L"               !!!Length : 106.3938\n",
                         printed.find(L"Item : 4")),
            std::wstring::npos)
      << "LIST showed the row's sub-rows and path length";
  EXPECT_EQ(printed.find(L"was not able to be exploded", printed.find(L"Item : 4")), std::wstring::npos)
      << "the row was exploded";
  const std::filesystem::path saved = folder_ / "rows.dxf";
  ASSERT_TRUE(session.save(saved.string(), error)) << error;
  const std::filesystem::path picture = folder_ / "rows.svg";
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  ExpectEveryBarDrawn(*session.database(), TextOf(picture), {L"22", L"2D", L"2E"});

  AcDbDatabase reread(false);
  ASSERT_EQ(reread.dxfIn(saved.wstring().c_str()), Acad::eOk);
  const WorkingDatabase working(&reread);
  const auto pointOf = [](const double (&coordinates)[3], double dx, double dy) {
    return AcGePoint3d(coordinates[0] + dx, coordinates[1] + dy, coordinates[2]);
  };
  {
    SCOPED_TRACE("the radial row, moved");
    OpenedObject<MoRcBarRowReference> row(IdOf(reread, L"2E"), AcDb::kForRead);
    ASSERT_TRUE(row) << row.status();
    const auto& path = example_drawing::kRadialRowPath;
    EXPECT_EQ(PathOf(*row), (std::vector<AcGePoint3d>{pointOf(path[0], -15, 20), pointOf(path[1], -15, 20)}));
    AcGePoint3d at;
    row->position(at, -1);
    EXPECT_TRUE(at.isEqualTo(pointOf(path[0], -15, 20))) << at.x << "," << at.y << "," << at.z;
    EXPECT_TRUE(row->referencePoint().isEqualTo(pointOf(example_drawing::kRadialRowCentre, -15, 20)));
  }
  const AcDbObjectId exploded = IdOf(reread, L"2D");
  {
    SCOPED_TRACE("the row on the arc path, exploded and taken back");
    EXPECT_FALSE(exploded.isErased());
    OpenedObject<MoRcBarRowReference> row(exploded, AcDb::kForRead);
    ASSERT_TRUE(row) << row.status();
    const auto& path = example_drawing::kArcRowPath;
    EXPECT_EQ(PathOf(*row),
              (std::vector<AcGePoint3d>{pointOf(path[0], 0, 0), pointOf(path[1], 0, 0), pointOf(path[2], 0, 0)}));
    OpenedObject<MoRcFormworkCut> owner(row->ownerCutId(), AcDb::kForRead);
    ASSERT_TRUE(owner) << owner.status();
    AcDbObjectIdArray listed;
    owner->getBarReferences(listed);
    EXPECT_TRUE(listed.contains(exploded));
    for (const AcDbObjectId& id : listed) EXPECT_FALSE(id.isErased()) << "the cut lists only bars of the drawing";
  }
  // The single placed bars in model space: the example drawing's (the upright bars last) and the
  // script's copy, none from the explode.
  std::vector<std::wstring> singleBars;
  {
    OpenedObject<AcDbBlockTableRecord> space(reread.modelSpaceId(), AcDb::kForRead);
    ASSERT_TRUE(space) << space.status();
    AcDbBlockTableRecordIterator* iterator = nullptr;
    ASSERT_EQ(space->newIterator(iterator), Acad::eOk);
    const std::unique_ptr<AcDbBlockTableRecordIterator> owned(iterator);
    for (; !iterator->done(); iterator->step()) {
      AcDbObjectId id;
      iterator->getEntityId(id);
      OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
      if (entity && entity->isA() == MoRcBarReference::desc()) singleBars.push_back(id.handle().text());
    }
  }
  // The first upright bar (44) went with its cut, which the script erases last, and the plain
  // description (4D) that labelled the three upright bars' cuts keeps the leaders to the other two.
  EXPECT_EQ(singleBars, (std::vector<std::wstring>{L"1B", L"1C", L"1D", L"1E", L"1F", L"21", L"2C", L"45", L"46", kCopyHandle}));
  AcDbObjectId plain;
  ASSERT_EQ(reread.getAcDbObjectId(plain, false, AcDbHandle(L"4D")), Acad::eOk);
  OpenedObject<MoShBarDescription> description(plain, AcDb::kForRead);
  ASSERT_TRUE(description) << description.status();
  AcDbObjectIdArray ids;
  description->describedObjectIds(ids, /*resolve=*/false);
  std::vector<std::wstring> described;
  for (const AcDbObjectId& id : ids) described.push_back(id.handle().text());
  EXPECT_EQ(described, (std::vector<std::wstring>{L"48", L"49"})) << "the leader to the erased cut 47 dropped";
}

// The rows below the formwork, seen edge-on, at the script's end: GRIP_STRETCH dragged the
// straight row's end grip (#31) 40 further along its path, which added two bars of its spacing,
// as LIST showed; STRETCH with a crossing window round the polyline row's end (#32) moved that
// end by (10,10), lengthening its last leg; MIRROR turned that row across x = 620 and U took the
// mirror back, its fixed angle included. The variable row (#38) keeps its bars from the first
// boundary line to the second, each of its own length. The saved drawing, read back, holds them
// so, and the picture shows every bar of the three rows.
TEST_F(MainJob, TheScriptGripsStretchesAndMirrorsTheRowsSeenEdgeOn) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_NO_FATAL_FAILURE(openAndRunTheExampleScript(session));
  const std::wstring& printed = cadhost::ed::printedText();
  EXPECT_NE(printed.find(L"\n               !!!Row :  0.0000 - 5 x 20.0000  - 0.0000\n"
                         L"               !!!Length : 100.0000\n"),
            std::wstring::npos)
      << "LIST showed the two bars the grip added";
  {
    OpenedObject<MoRcBarRowCut> cut(IdOf(*session.database(), L"33"), AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    AcArray<AcGeMatrix3d*> positions;
    cut->positionSystems(positions);
    EXPECT_EQ(positions.length(), 6) << "the straight row's cut in the view follows its bars";
  }
  const std::filesystem::path saved = folder_ / "edited-rows.dxf";
  ASSERT_TRUE(session.save(saved.string(), error)) << error;
  const std::filesystem::path picture = folder_ / "edited-rows.svg";
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  ExpectEveryBarDrawn(*session.database(), TextOf(picture), {L"31", L"32", L"38"});

  AcDbDatabase reread(false);
  ASSERT_EQ(reread.dxfIn(saved.wstring().c_str()), Acad::eOk);
  const WorkingDatabase working(&reread);
  {
    SCOPED_TRACE("the straight row, its end dragged");
    OpenedObject<MoRcBarRowReference> row(IdOf(reread, L"31"), AcDb::kForRead);
    ASSERT_TRUE(row) << row.status();
    EXPECT_EQ(PathOf(*row), (std::vector<AcGePoint3d>{AcGePoint3d(320, -140, 0), AcGePoint3d(320, -40, 0)}));
    EXPECT_EQ(row->barCount(1), 6);
  }
  {
    SCOPED_TRACE("the polyline row, stretched, mirrored and taken back");
    OpenedObject<MoRcBarRowReference> row(IdOf(reread, L"32"), AcDb::kForRead);
    ASSERT_TRUE(row) << row.status();
    const auto& path = example_drawing::kPolylineRowPath;
    EXPECT_EQ(PathOf(*row), (std::vector<AcGePoint3d>{AcGePoint3d(path[0][0], path[0][1], 0),
                                                      AcGePoint3d(path[1][0], path[1][1], 0),
                                                      AcGePoint3d(path[2][0] + 10, path[2][1] + 10, 0)}));
    EXPECT_EQ(row->fixedAngle(), example_drawing::kPolylineRowFixedAngle);
  }
  {
    SCOPED_TRACE("the variable row between its boundary lines");
    OpenedObject<MoRcBarRowReference> row(IdOf(reread, L"38"), AcDb::kForRead);
    ASSERT_TRUE(row) << row.status();
    EXPECT_EQ(row->classify(MoRcBarRowReference::kDefinitionKind), MoRcBarRowReference::kVariableDefinition);
    OpenedObject<MoRcBarDefinition> definition(row->definitionId(), AcDb::kForRead);
    ASSERT_TRUE(definition) << definition.status();
    const double unitFactor = UnitsAndInputs().unitFactor();
    const auto& first = example_drawing::kBoundaryLines[0];
    const auto& second = example_drawing::kBoundaryLines[1];
    std::vector<double> lengths;
    for (int i = 0; i < row->barCount(1); ++i) {
      SCOPED_TRACE(i);
      AcGePoint3dArray shape;
      ASSERT_EQ(row->barShapeAt(i, shape, definition.get()), Acad::eOk);
      ASSERT_EQ(shape.length(), 2);
      const AcGeMatrix3d placement = row->placementMatrix(i);
      const AcGePoint3d start = placement * (shape[0] * unitFactor);
      const AcGePoint3d end = placement * (shape[1] * unitFactor);
      // The bar starts on the first line; its length is rounded down to the definition's 5.
      EXPECT_NEAR(start.x, first[0][0], 1e-6);
      const double boundary = second[0][0] + (second[1][0] - second[0][0]) * (end.y - second[0][1]) /
                                                 (second[1][1] - second[0][1]);
      EXPECT_LE(end.x, boundary + 1e-6);
      EXPECT_GT(end.x, boundary - 5.0);
      lengths.push_back(end.x - start.x);
    }
    ASSERT_EQ(lengths.size(), 5u);
    EXPECT_LT(lengths.front(), lengths.back()) << "the bars grow with the second line";
  }
}

// The bar description at the script's end (#43): the drag of its leader's grip slid the row's
// leader end 40 along the row's first bar and the description with it, MOVE of the description
// alone slid that end 20 more along the bar (the move across the bar is dropped), the other
// leader stayed on the turned straight bar, and the row's move was taken back with U. The picture
// shows its texts where it stands. Moved again here, the row takes the leader's end along; U
// brings it back.
TEST_F(MainJob, TheDescriptionFollowsItsGripItsMoveAndTheRowItDescribes) {
  cadhost::tool::DrawingSession session;
  ASSERT_NO_FATAL_FAILURE(openAndRunTheExampleScript(session));
  AcDbDatabase& database = *session.database();
  const AcDbObjectId description = IdOf(database, L"43");
  const auto leaderEnd = [&description](int leader) {
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForRead);
    EXPECT_TRUE(opened) << opened.status();
    const MoShRefLine* line = opened ? opened->leaderAt(0, leader) : nullptr;
    EXPECT_NE(line, nullptr);
    return line != nullptr ? line->pointAt(0) : AcGePoint3d();
  };
  // The grip was picked at the middle of the leader, given to four decimals.
  constexpr double kPicked = 1e-3;
  {
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    EXPECT_NEAR(opened->position().distanceTo(AcGePoint3d(850, 90, 0)), 0.0, kPicked);
    ASSERT_EQ(opened->leaderTotal(), 2);
    EXPECT_EQ(opened->leaderAt(0, 0)->objectId(), IdOf(database, L"2A"));
    EXPECT_EQ(opened->leaderAt(0, 1)->objectId(), IdOf(database, L"25"));
  }
  EXPECT_NEAR(leaderEnd(0).distanceTo(AcGePoint3d(780, 100, 0)), 0.0, kPicked);
  // The straight bar turned by 10 degrees about (400,55) is seen turned about (750,55).
  const AcGePoint3d onTurnedBar = leaderEnd(1);
  EXPECT_NEAR(onTurnedBar.y - 55.0, (onTurnedBar.x - 750.0) * std::tan(10.0 * 3.14159265358979 / 180.0), 1e-6);

  const std::filesystem::path picture = folder_ / "drawing.svg";
  std::string error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  EXPECT_NE(svg.find("<circle cx=\"850"), std::string::npos) << "the bubble where it stands";
  EXPECT_NE(svg.find(">2\u2205" "10 \u00e1 15 mm</text>"), std::string::npos) << "its label";

  const cadhost::tool::ScriptRun moved = cadhost::tool::runScript({L"MOVE", L"#22", L"", L"0,0", L"0,10"});
  EXPECT_EQ(moved.summary.failed, 0);
  EXPECT_NEAR(leaderEnd(0).distanceTo(AcGePoint3d(780, 110, 0)), 0.0, kPicked) << "the end follows the row's cut";
  const cadhost::tool::ScriptRun undone = cadhost::tool::runScript({L"U"});
  EXPECT_EQ(undone.summary.failed, 0);
  EXPECT_NEAR(leaderEnd(0).distanceTo(AcGePoint3d(780, 100, 0)), 0.0, kPicked);
}

// The bar-row dimensions of the example (4A over the row cut 2A, 4B over the upright bars' cuts
// 47 to 49, 4C over every bar of the edge-on row's cut 33, and the dimensions of the runs: 57
// over 2A, 58 over the thinned row's cut 54, 59 over the covered row's cut 55 and the covering
// one 56 lying on it): the drawing opened from DXF and regenerated once, each is still there,
// not erased (a dimension that lost its cuts would erase itself on that first draw), with its
// cuts, and the cuts list it. The picture shows their texts in whole millimetres and the side
// and the line description as the example made them.
TEST_F(MainJob, TheRowDimensionsSurviveTheOpenAndTheFirstRegeneration) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  ASSERT_TRUE(session.renderSvg((folder_ / "opened.svg").string(), error)) << error;
  const std::string svg = TextOf(folder_ / "opened.svg");
  for (const char* text : {">2x15=30</text>", ">2x15</text>", ">20</text>", ">2x20</text>", ">2 x 15</text>"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  // The side description's leaders over their corners up to the first upright bar's cut; the
  // line description's own dimension line 180 right of the upright bars' cuts.
  EXPECT_NE(svg.find("points=\"746.25,215 720,215 720,200\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"753.75,215 780,215 780,200\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"850,200 850,170\""), std::string::npos);
  AcDbDatabase& database = *session.database();
  const struct {
    const wchar_t* dimension;
    std::vector<const wchar_t*> cuts;
  } dimensions[] = {{L"4A", {L"2A"}}, {L"4B", {L"47", L"48", L"49"}}, {L"4C", {L"33"}},
                    {L"57", {L"2A"}}, {L"58", {L"54"}},                 {L"59", {L"55", L"56"}}};
  for (const auto& d : dimensions) {
    SCOPED_TRACE(std::string(d.dimension, d.dimension + std::wcslen(d.dimension)));
    const AcDbObjectId id = IdOf(database, d.dimension);
    EXPECT_FALSE(id.isErased());
    OpenedObject<MoShBarRowDimension> dimension(id, AcDb::kForRead);
    ASSERT_TRUE(dimension) << dimension.status();
    EXPECT_EQ(dimension->isA(), MoShBarRowDimension::desc());
    AcDbObjectIdArray cuts;
    dimension->cutIds(cuts);
    ASSERT_EQ(cuts.length(), static_cast<int>(d.cuts.size()));
    for (std::size_t k = 0; k < d.cuts.size(); ++k) {
      EXPECT_EQ(cuts[static_cast<int>(k)], IdOf(database, d.cuts[k]));
      OpenedObject<MoRcBarCut> cut(cuts[static_cast<int>(k)], AcDb::kForRead);
      ASSERT_TRUE(cut) << cut.status();
      ASSERT_NE(cut->dimensionIds(), nullptr);
      EXPECT_TRUE(cut->dimensionIds()->contains(id)) << "the cut lists the dimension";
    }
  }
}

}  // namespace
}  // namespace main_job
