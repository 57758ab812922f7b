// The example drawing the main job opens: written by the fixture program through the system's
// classes, opened by the host, its SVG shows the formwork's box, both cuts' outlines and the
// section cut across the wall; its placed bars keep the handles the bundled script picks, and
// the external DXF library opens and audits it clean. Its cut view beside the wall lists the
// cuts of every bar of the first cut; the cuts file their own records (the view files only its
// base part), and before the drawing is written a moved bar's cut follows in the view. Its rows
// on a path with an arc and on a circle about their reference point stand at their stations.
// The picture: the bars drawn through their definitions; the cuts in the view, placed from its
// anchor at its scale, under its title, scale label and element-name label; the bar description
// beside them; the dimension lines 20 left of the measured bars with their marks, extension lines
// and texts in whole millimetres, the settings module's own units ("2x15=30", "2x15", "20"); the
// side description's cornered leaders; the line description's own dimension line with its end
// marks, extension lines and run text ("2 x 15"); the row-style dimension showing only the middle
// bar of its row and its two neighbours, with a line description of its run; the dimension over
// the whole row of three bars reaching the ends of the row's path (10 beyond the last bar); the
// dimension over the covered row listing the cut of the equal row lying on it too.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "PicturesInOtherPrograms.h"
#include "StartSettings.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "db/AcDbLayerTable.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MoShBarDescription.h"
#include "description/parts/MoShRefLine.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"
#include "ap/ApHost.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/entities/MoShBarSideDescription.h"

namespace {

using tool_tests::IdOf;
using tool_tests::TextOf;

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The example drawing as the program writes it, in a temporary folder of its own; empty when the
// program failed (the failure is reported). The program runs in a process of its own, its
// settings at their start values; here the tests before may have changed them (the main job's
// row dialog takes another row style, which new dimensions take), so they start afresh.
std::filesystem::path WrittenExample(const char* folderName) {
  const std::filesystem::path folder = rebar_test::processTempFolder(folderName);
  std::filesystem::create_directories(folder);
  tool_tests::StartSettings();
  const std::filesystem::path drawing = folder / "formwork.dxf";
  std::wstring report;
  if (!example_drawing::WriteExampleDrawing(drawing.wstring(), report)) {
    ADD_FAILURE() << std::string(report.begin(), report.end());
    return {};
  }
  return drawing;
}

// Runs `expect` on the example drawing as the program writes it and on that drawing saved in the
// binary form and opened again, each with its SVG.
void ExpectInBothForms(const char* folderName, void (*expect)(AcDbDatabase&, const std::string&)) {
  const std::filesystem::path drawing = WrittenExample(folderName);
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path folder = drawing.parent_path();
  {
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open(drawing.string(), error)) << error;
    ASSERT_TRUE(session.save((folder / "formwork.dwg").string(), error)) << error;
  }
  for (const char* file : {"formwork.dxf", "formwork.dwg"}) {
    SCOPED_TRACE(file);
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open((folder / file).string(), error)) << error;
    const std::filesystem::path picture = folder / "formwork.svg";
    ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
    expect(*session.database(), TextOf(picture));
  }
  std::filesystem::remove_all(folder);
}

TEST(ExampleDrawing, TheSvgShowsTheBoxEdgesAndBothOutlines) {
  const std::filesystem::path folder = rebar_test::processTempFolder("example_drawing");
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "formwork.dxf";
  const std::filesystem::path picture = folder / "formwork.svg";
  std::wstring report;
  ASSERT_TRUE(example_drawing::WriteExampleDrawing(drawing.wstring(), report)) << std::string(report.begin(), report.end());
  EXPECT_EQ(report.rfind(L"formwork ", 0), 0u);

  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  // The box seen from above: its top and bottom faces over the rectangle 300..500 x 20..170
  // (the SVG's y is the world's negated).
  EXPECT_EQ(Occurrences(svg, "points=\"500,-170 500,-20 300,-20 300,-170\""), 2u) << svg;
  // Each cut's outline: three lines and the half circle of radius 100 over them.
  EXPECT_EQ(Occurrences(svg, "points=\"300,-20 500,-20\""), 2u);
  EXPECT_EQ(Occurrences(svg, "points=\"500,-20 500,-70\""), 2u);
  EXPECT_EQ(Occurrences(svg, "points=\"300,-70 300,-20\""), 2u);
  EXPECT_EQ(Occurrences(svg, "M 500,-70 A 100 100 0 0 0 300,-70"), 2u);
  std::filesystem::remove_all(folder);
}

// The section the fixture program cuts across the wall at the view of the first cut
// (makeCutAtView, whole section through the box along y = 45): its outline stands in the plane
// y = 45, so from above its two long sides lie on the line from x 300 to 500 beside the cuts.
TEST(ExampleDrawing, TheSvgShowsTheSectionCutAcrossTheWall) {
  const std::filesystem::path folder = rebar_test::processTempFolder("example_drawing_section");
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "formwork.dxf";
  const std::filesystem::path picture = folder / "formwork.svg";
  std::wstring report;
  ASSERT_TRUE(example_drawing::WriteExampleDrawing(drawing.wstring(), report))
      << std::string(report.begin(), report.end());
  EXPECT_NE(report.find(L"\nsection "), std::wstring::npos);

  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  EXPECT_EQ(Occurrences(svg, "points=\"300,-45 500,-45\""), 1u) << svg;
  EXPECT_EQ(Occurrences(svg, "points=\"500,-45 300,-45\""), 1u);
  // Its short sides, upright, are seen as points at the box's side faces.
  EXPECT_EQ(Occurrences(svg, "points=\"500,-45 500,-45\""), 1u);
  EXPECT_EQ(Occurrences(svg, "points=\"300,-45 300,-45\""), 1u);
  std::filesystem::remove_all(folder);
}

// The handles examples/drawing.scr picks the bars by, and the README names.
constexpr const wchar_t* kHandlesReport =
    L"formwork 10\ncuts 11 12\nsection 13\ndefinitions 17 18 19 1A\nbars 1B 1C 1D 1E 1F\n"
    L"ring definition 20 bar 21\nrow 22\ncut view 23\nbar cuts 24 25 26 27 28\nring cut 29\nrow cut 2A\n"
    L"spring definition 2B bar 2C\narc row 2D cut 2F\nradial row 2E cut 30\nedge-on rows 31 32 cuts 33 34\n"
    L"variable definition 35 boundaries 36 37 row 38\nlimits layer 39\nview labels 3B 3C 3D\nmark 42\n"
    L"description 43\nupright bars 44 45 46 cuts 47 48 49\nrow dimensions 4A 4B 4C\n"
    L"descriptions plain 4D arc 4E side 4F line 50\nstyled rows 51 52 53 cuts 54 55 56\n"
    L"run dimensions 57 58 59\nrun descriptions 5A\narc dimension 5B\nlying-bar dimension 5C\n";

// The description variants made last but the side and the line description.
constexpr const wchar_t* kArcDescriptionHandle = L"4E";
constexpr const wchar_t* kSideDescriptionHandle = L"4F";
constexpr const wchar_t* kLineDescriptionHandle = L"50";

const std::string kAuditScript = tool_tests::EzdxfAuditScript(R"(print('bars', ' '.join(e.dxf.handle for e in doc.modelspace() if e.dxftype() == 'MORCBARREFERENCE'))
print('rows', ' '.join(e.dxf.handle for e in doc.modelspace() if e.dxftype() == 'MORCBARROWREFERENCE'))
)");

TEST(ExampleDrawing, ItsBarsKeepTheirHandlesDefinitionsAndCutAndAuditClean) {
  const std::filesystem::path folder = rebar_test::processTempFolder("example_drawing_bars");
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "formwork.dxf";
  std::wstring report;
  ASSERT_TRUE(example_drawing::WriteExampleDrawing(drawing.wstring(), report))
      << std::string(report.begin(), report.end());
  EXPECT_EQ(report, kHandlesReport);

  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  AcDbDatabase& database = *session.database();
  const AcDbObjectId cut = IdOf(database, L"11");
  const struct {
    const wchar_t* bar;
    const wchar_t* definition;
    AcGePoint3d insertion;
  } bars[] = {{L"1B", L"17", {310, 25, 0}},
              {L"1C", L"18", {320, 55, 0}},
              {L"1D", L"18", {320, 35, 0}},
              {L"1E", L"19", {400, 80, 0}},
              {L"1F", L"1A", {420, 90, 0}}};
  AcDbObjectIdArray listed;
  {
    OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForRead);
    ASSERT_TRUE(owner) << owner.status();
    owner->getBarReferences(listed);
  }
  // The ring bar and the bar row of the cut view, then the spring, the rows on paths with arcs,
  // the rows seen edge-on, the variable row, the three upright bars and the three rows of the
  // last dimensions follow the five bars.
  ASSERT_EQ(listed.length(), static_cast<int>(std::size(bars)) + 14);
  EXPECT_EQ(listed[5], IdOf(database, L"21"));
  EXPECT_EQ(listed[6], IdOf(database, L"22"));
  EXPECT_EQ(listed[7], IdOf(database, L"2C"));
  EXPECT_EQ(listed[8], IdOf(database, L"2D"));
  EXPECT_EQ(listed[9], IdOf(database, L"2E"));
  for (std::size_t i = 0; i < std::size(bars); ++i) {
    SCOPED_TRACE(std::string(bars[i].bar, bars[i].bar + std::wcslen(bars[i].bar)));
    const AcDbObjectId id = IdOf(database, bars[i].bar);
    EXPECT_EQ(listed[static_cast<int>(i)], id) << "the cut lists its bars in order";
    OpenedObject<MoRcBarReference> bar(id, AcDb::kForRead);
    ASSERT_TRUE(bar) << bar.status();
    AcGePoint3d at;
    bar->position(at, 0);
    EXPECT_EQ(at, bars[i].insertion);
    EXPECT_EQ(bar->ownerCutId(), cut);
    EXPECT_EQ(bar->definitionId(), IdOf(database, bars[i].definition));
    OpenedObject<MoRcBarDefinition> definition(bar->definitionId(), AcDb::kForRead);
    ASSERT_TRUE(definition) << definition.status();
    AcDbObjectIdArray owners;
    definition->getOwners(owners);
    EXPECT_TRUE(owners.contains(cut)) << "the bar registered its cut with the definition";
  }

  const std::optional<std::string> printed = runEzdxfScript(folder, kAuditScript.c_str(), drawing);
  std::filesystem::remove_all(folder);
  if (!printed) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*printed, "errors 0\nbars 1B 1C 1D 1E 1F 21 2C 44 45 46\nrows 22 2D 2E 31 32 51 52 53\n")
      << "the ring bar, the spring and the upright bars follow the five bars, the rows on paths with arcs and those seen edge-on the first row";
}

// The rows on paths with arcs after the drawing is read back: the row along the path stands at
// the stations 0, 25, 50, 75 and 100, the first on the straight segment and the others on the
// quarter circle that turns right about its centre, each with the path direction there; the
// radial row's bars stand with their origins at the stations 0, 35, 70 and 105 on the circle of
// radius 70 about its reference point, each bar's first leg pointing at that point.
TEST(ExampleDrawing, ItsRowsOnPathsWithArcsStandAtTheirStations) {
  const std::filesystem::path drawing = WrittenExample("example_drawing_rows");
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path folder = drawing.parent_path();
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  std::filesystem::remove_all(folder);
  AcDbDatabase& database = *session.database();
  constexpr double kTolerance = 1e-9;
  const auto expectNear = [&](const AcGePoint3d& at, const AcGePoint3d& expected) {
    EXPECT_NEAR(at.x, expected.x, kTolerance);
    EXPECT_NEAR(at.y, expected.y, kTolerance);
    EXPECT_NEAR(at.z, expected.z, kTolerance);
  };
  const auto expectNearVector = [&](const AcGeVector3d& at, const AcGeVector3d& expected) {
    EXPECT_NEAR(at.x, expected.x, kTolerance);
    EXPECT_NEAR(at.y, expected.y, kTolerance);
    EXPECT_NEAR(at.z, expected.z, kTolerance);
  };

  {
    OpenedObject<MoRcBarRowReference> row(IdOf(database, L"2D"), AcDb::kForRead);
    ASSERT_TRUE(row) << row.status();
    EXPECT_EQ(row->placementKind(), MoRcBarRowReference::kAlongPath);
    ASSERT_NE(row->path(), nullptr);
    ASSERT_EQ(row->path()->numVerts(), 3u);
    double bulge = 0.0;
    row->path()->getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, example_drawing::kArcRowBulge);
    ASSERT_EQ(row->barCount(0), 5);
    const auto& path = example_drawing::kArcRowPath;
    const auto& centre = example_drawing::kArcRowCentre;
    const double straight = path[1][1] - path[0][1];
    const double radius = centre[0] - path[1][0];
    for (int bar = 0; bar < 5; ++bar) {
      SCOPED_TRACE("bar " + std::to_string(bar));
      const double distance = example_drawing::kArcRowSubRow[1] * bar;
      AcGePoint3d expected(path[0][0], path[0][1] + distance, 0.0);
      AcGeVector3d direction = AcGeVector3d::kYAxis;
      if (distance > straight) {
        // Clockwise from the circle's leftmost point.
        const double angle = 3.14159265358979323846 - (distance - straight) / radius;
        expected = AcGePoint3d(centre[0] + radius * std::cos(angle), centre[1] + radius * std::sin(angle), 0.0);
        direction = AcGeVector3d(std::sin(angle), -std::cos(angle), 0.0);
      }
      AcGePoint3d station;
      AcGeVector3d along;
      ASSERT_EQ(row->barStation(bar, station, along), Acad::eOk);
      expectNear(station, expected);
      expectNearVector(along, direction);
    }
  }
  {
    OpenedObject<MoRcBarRowReference> row(IdOf(database, L"2E"), AcDb::kForRead);
    ASSERT_TRUE(row) << row.status();
    EXPECT_EQ(row->placementKind(), MoRcBarRowReference::kRadial);
    const auto& centre = example_drawing::kRadialRowCentre;
    EXPECT_EQ(row->referencePoint(), AcGePoint3d(centre[0], centre[1], centre[2]));
    ASSERT_EQ(row->barCount(0), 4);
    const double radius = example_drawing::kRadialRowPath[0][0] - centre[0];
    for (int bar = 0; bar < 4; ++bar) {
      SCOPED_TRACE("bar " + std::to_string(bar));
      const double angle = example_drawing::kRadialRowSubRow[1] * bar / radius;
      const AcGeVector3d outward(std::cos(angle), std::sin(angle), 0.0);
      AcGeMatrix3d placement;
      AcGePoint3d origin;
      AcGeVector3d x, y, z;
      ASSERT_EQ(row->placementMatrix(bar, placement, &origin, &x, &y, &z), Acad::eOk);
      expectNear(origin, AcGePoint3d(centre[0], centre[1], centre[2]) + outward * radius);
      expectNearVector(x, -outward);
    }
  }
}

// The cut view's objects after the drawing is read back: each under its handle with its
// class; the cuts' own records keep their view, bar and display options and the bars list
// them, while the view, whose record files only its base part, comes back with an empty cut
// list (the formwork still lists the view).
TEST(ExampleDrawing, ItsCutViewAndCutsKeepTheirHandlesClassesAndRecords) {
  const std::filesystem::path drawing = WrittenExample("example_drawing_cuts");
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path folder = drawing.parent_path();
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  std::filesystem::remove_all(folder);
  AcDbDatabase& database = *session.database();

  const AcDbObjectId view = IdOf(database, L"23");
  const AcDbObjectId firstCut = IdOf(database, L"11");
  const struct {
    const wchar_t* handle;
    AcRxClass* (*expected)();
  } objects[] = {{L"20", MoRcBarDefinitionRing::desc}, {L"21", MoRcBarReference::desc},
                 {L"22", MoRcBarRowReference::desc},   {L"23", MoRcCutView::desc},
                 {L"24", MoRcBarCut::desc},            {L"28", MoRcBarCut::desc},
                 {L"29", MoRcBarCutRing::desc},        {L"2A", MoRcBarRowCut::desc},
                 {L"2D", MoRcBarRowReference::desc},   {L"2E", MoRcBarRowReference::desc},
                 {L"2F", MoRcBarRowCut::desc},         {L"30", MoRcBarRowCut::desc}};
  for (const auto& object : objects) {
    SCOPED_TRACE(std::string(object.handle, object.handle + std::wcslen(object.handle)));
    OpenedObject<AcDbObject> opened(IdOf(database, object.handle), AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    EXPECT_EQ(opened->isA(), object.expected());
  }
  {
    OpenedObject<MoRcBarReference> ring(IdOf(database, L"21"), AcDb::kForRead);
    ASSERT_TRUE(ring) << ring.status();
    EXPECT_EQ(ring->definitionId(), IdOf(database, L"20"));
    EXPECT_EQ(ring->ownerCutId(), firstCut);
    OpenedObject<MoRcFormworkCut> owner(firstCut, AcDb::kForRead);
    ASSERT_TRUE(owner) << owner.status();
    AcDbObjectIdArray listed;
    owner->getBarReferences(listed);
    EXPECT_TRUE(listed.contains(IdOf(database, L"21")) && listed.contains(IdOf(database, L"22")))
        << "the first cut lists the ring bar and the row";
  }
  AcDbObjectIdArray viewCuts;
  {
    OpenedObject<MoRcFormwork> formwork(IdOf(database, L"10"), AcDb::kForRead);
    ASSERT_TRUE(formwork) << formwork.status();
    AcDbObjectIdArray views;
    formwork->getCutViews(views);
    EXPECT_TRUE(views.contains(view));
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    opened->barCutIds(viewCuts);
    AcDbObjectId formworkOfView;
    opened->formworkId(&formworkOfView);
    EXPECT_EQ(formworkOfView, IdOf(database, L"10")) << "the view's record names its formwork";
  }

  // Each cut's own record: its view, its bar and the display options the view handed over.
  const struct {
    const wchar_t* cut;
    const wchar_t* bar;
    int options;  // index into kCutOptions
  } cuts[] = {{L"24", L"1B", 0}, {L"25", L"1C", 1}, {L"26", L"1D", 2}, {L"27", L"1E", 3},
              {L"28", L"1F", 4}, {L"29", L"21", 5}, {L"2A", L"22", 6}, {L"2F", L"2D", 7}, {L"30", L"2E", 8}};
  for (const auto& c : cuts) {
    SCOPED_TRACE(std::string(c.cut, c.cut + std::wcslen(c.cut)));
    const AcDbObjectId cutId = IdOf(database, c.cut);
    const AcDbObjectId barId = IdOf(database, c.bar);
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    EXPECT_EQ(cut->cutViewId(), view);
    EXPECT_TRUE(viewCuts.contains(cutId)) << "the view's record lists its cut";
    EXPECT_EQ(cut->barReferenceId(), barId);
    EXPECT_EQ(cut->formworkCutId(), firstCut);
    const example_drawing::CutDisplayOptions& expected = example_drawing::kCutOptions[c.options];
    int lineMode = -1, endMode = -1, endOption = -1, lineOption = -1;
    bool wideLines = !expected.wideLines;
    cut->getDisplayOptions5(lineMode, endMode, endOption, lineOption, wideLines);
    EXPECT_EQ(wideLines, expected.wideLines);
    EXPECT_EQ((std::vector<int>{lineMode, endMode, endOption, lineOption}),
              (std::vector<int>{expected.lineMode, expected.endMode, expected.endOption, expected.lineOption}));
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    ASSERT_TRUE(bar) << bar.status();
    ASSERT_NE(bar->cutIds(), nullptr);
    EXPECT_TRUE(bar->cutIds()->contains(cutId)) << "the bar lists its cut";
  }
}

// Restores the working database when a test ends.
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

AcDbExtents ExtentsOf(AcDbObjectId id) {
  AcDbExtents extents;
  OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
  EXPECT_TRUE(entity) << entity.status();
  if (entity) {
    EXPECT_EQ(entity->getGeomExtents(extents), Acad::eOk);
  }
  return extents;
}

// The view as the fixture program completes it after every other object: on its limits layer,
// its cuts placed beside the wall from its anchor at its scale, its title, scale label and
// element-name label one under the other at the top left of its extents (the element name and
// the label's id read back from the view's xdata), its section mark listed, and the SVG showing
// the three labels. So it reads from the DXF the program writes, and from that drawing saved in
// the binary form and opened again.
void ExpectTheCompletedView(AcDbDatabase& database, const std::string& svg) {
  const AcDbObjectId view = IdOf(database, L"23");
  AcDbObjectIdArray cuts;
  {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    EXPECT_EQ(opened->layerId(), IdOf(database, L"39"));
    EXPECT_EQ(opened->titleTextId(), IdOf(database, L"3B"));
    EXPECT_EQ(opened->scaleTextId(), IdOf(database, L"3C"));
    EXPECT_EQ(opened->markId(), IdOf(database, L"42"));
    AcDbObjectId elementLabel;
    std::wstring element(32, L'\0');
    ASSERT_EQ(opened->readElementXData(element.data(), element.size(), &elementLabel), Acad::eOk);
    EXPECT_EQ(std::wstring(element.c_str()), L"Wall");
    EXPECT_EQ(elementLabel, IdOf(database, L"3D"));
    opened->barCutIds(cuts);
  }
  {
    OpenedObject<AcDbLayerTableRecord> layer(IdOf(database, L"39"), AcDb::kForRead);
    ASSERT_TRUE(layer) << layer.status();
    std::wstring name;
    layer->getName(name);
    EXPECT_EQ(name, L"CUTVIEWLIMITS");
    EXPECT_FALSE(layer->isPlottable());
  }
  // Every cut stands in the view, right of the formwork (x 300 to 500).
  AcDbExtents placed;
  // One cut per entry of kCutOptions, then the cuts of the three rows of the last dimensions.
  ASSERT_EQ(cuts.length(), static_cast<int>(std::size(example_drawing::kCutOptions)) + 3);
  for (const AcDbObjectId& cut : cuts) {
    const AcDbExtents extents = ExtentsOf(cut);
    EXPECT_GT(extents.minPoint().x, 600.0);
    if (extents.minPoint().y > -50.0) placed.addExt(extents);  // the cuts of the first cut's bars
  }

  // The labels, kCutViewTextHeight high, each 1.5 heights under the one before.
  const struct {
    const wchar_t* handle;
    const wchar_t* text;
    const char* shown;
    std::size_t drawn;  // the scale label, drawn by the world and by the viewport draw at one place, shows once
  } labels[] = {{L"3B", L"Section A-A", ">Section A-A<", 1}, {L"3C", L"Scale", ">Scale 1:1<", 1},
                {L"3D", L"Wall 1000", ">Wall 1000<", 1}};
  std::optional<AcGePoint3d> above;
  for (const auto& label : labels) {
    SCOPED_TRACE(std::string(label.shown));
    OpenedObject<AcDbText> text(IdOf(database, label.handle), AcDb::kForRead);
    ASSERT_TRUE(text) << text.status();
    EXPECT_EQ(std::wstring(text->textStringConst()), label.text);
    EXPECT_EQ(text->height(), example_drawing::kCutViewTextHeight);
    EXPECT_EQ(Occurrences(svg, label.shown), label.drawn);
    if (above) {
      EXPECT_NEAR(text->position().x, above->x, 1e-9);
      EXPECT_NEAR(above->y - text->position().y, 1.5 * example_drawing::kCutViewTextHeight, 1e-9);
    }
    above = text->position();
  }
  OpenedObject<AcDbText> title(IdOf(database, L"3B"), AcDb::kForRead);
  ASSERT_TRUE(title);
  EXPECT_LE(title->position().x, placed.minPoint().x + 1e-9) << "the labels start at the view's left";
  OpenedObject<MoRcCutViewMark> mark(IdOf(database, L"42"), AcDb::kForRead);
  ASSERT_TRUE(mark) << mark.status();
  EXPECT_EQ(mark->cutViewId(), view);
}

TEST(ExampleDrawing, TheCutViewLiesOnItsLayerUnderItsLabelsWithItsMarkInBothForms) {
  ExpectInBothForms("example_drawing_view", ExpectTheCompletedView);
}

// The bar description the fixture program adds last: its rows as made, one leader to the cut of
// the row's cut and one to the cut of the first straight bar, each ending on its cut's bar, both cuts
// listing it, and the SVG showing the position number in the bubble and the label made of both
// cuts. So it reads from the DXF the program writes, and from that drawing saved in the binary
// form and opened again.
void ExpectTheDescription(AcDbDatabase& database, const std::string& svg) {
  const AcDbObjectId description = IdOf(database, L"43");
  const AcDbObjectId cuts[] = {IdOf(database, L"2A"), IdOf(database, L"25")};
  {
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    ASSERT_EQ(opened->rowCount(), 2);
    EXPECT_EQ(std::wstring(opened->rowAt(0).text()), L"&I");
    EXPECT_EQ(std::wstring(opened->rowAt(1).text()), example_drawing::kDescriptionLabel);
    EXPECT_EQ(opened->position(),
              AcGePoint3d(example_drawing::kDescriptionPosition[0], example_drawing::kDescriptionPosition[1], 0.0));
    ASSERT_EQ(opened->leaderTotal(), 2);
    const AcGePoint3d ends[] = {{800.0, 100.0, 0.0}, {800.0, 55.0, 0.0}};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const MoShRefLine* leader = opened->leaderAt(0, i);
      ASSERT_NE(leader, nullptr);
      EXPECT_EQ(leader->objectId(), cuts[i]);
      EXPECT_NEAR(leader->pointAt(0).distanceTo(ends[i]), 0.0, 1e-9)
          << leader->pointAt(0).x << "," << leader->pointAt(0).y;
    }
  }
  for (const AcDbObjectId& cut : cuts) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    ASSERT_NE(opened->descriptionIds(), nullptr);
    EXPECT_TRUE(opened->descriptionIds()->contains(description)) << "the cut lists the description";
  }
  // The position number in the bubble at (870,90) (the later descriptions show it in theirs).
  EXPECT_EQ(Occurrences(svg, "<text x=\"868.8\" y=\"-87.5\" font-family=\"monospace\" font-size=\"5\""), 1u);
  EXPECT_EQ(Occurrences(svg, "data-marker=\"2\">2</text>"), 5u)
      << "the position number in the bubbles of the bar, arc, side and line descriptions and of the run's";
  // The label counts the two bars its leaders end on and takes the spacing from the row.
  EXPECT_EQ(Occurrences(svg, ">2\u2205" "10 \u00e1 15 mm</text>"), 1u) << "the label of both cuts";
}

TEST(ExampleDrawing, TheBarDescriptionLabelsTheStraightBarAndTheRowInBothForms) {
  ExpectInBothForms("example_drawing_description", ExpectTheDescription);
}

// The drawing as the fixture program builds it, before it is written: the view knows its
// formwork, planes and cuts, so a moved bar tells it and its cut follows in the view, moved by
// the bar's offset times the view's scale, to the right of the formwork.
TEST(ExampleDrawing, AMovedBarsCutFollowsInTheViewBesideTheWall) {
  std::wstring error;
  ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
  AcDbDatabase database;
  example_drawing::ExampleFormwork formwork;
  example_drawing::ExampleBars bars;
  example_drawing::ExampleCutView made;
  ASSERT_EQ(example_drawing::BuildExampleFormwork(&database, formwork), Acad::eOk);
  ASSERT_EQ(example_drawing::PlaceExampleBars(&database, formwork, bars), Acad::eOk);
  ASSERT_EQ(example_drawing::AddExampleCutView(&database, formwork, bars, made), Acad::eOk);
  const WorkingDatabase working(&database);
  {
    // Before the drawing is written the view lists its cuts as it made them, the row cut last.
    OpenedObject<MoRcCutView> view(made.view, AcDb::kForRead);
    ASSERT_TRUE(view) << view.status();
    AcDbObjectIdArray listed;
    view->barCutIds(listed);
    AcDbObjectIdArray expected;
    for (const AcDbObjectId& cut : made.barCuts) expected.append(cut);
    expected.append(made.ringCut);
    expected.append(made.rowCut);
    EXPECT_EQ(listed, expected);
  }

  const struct {
    const char* label;
    AcDbObjectId bar;
    AcDbObjectId cut;
    AcGeVector3d offset;
  } cases[] = {
      {"the ring bar 10 to the left", made.ringBar, made.ringCut, {-10, 0, 0}},
      {"the stirrup 5 up", bars.bars[0], made.barCuts[0], {0, 5, 0}},
      {"the L 20 to the left and 10 down", bars.bars[4], made.barCuts[4], {-20, -10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const AcDbExtents before = ExtentsOf(c.cut);
    EXPECT_GT(before.minPoint().x, 650.0) << "the view lies right of the formwork (x 300 to 500)";
    {
      OpenedObject<MoRcBarReference> bar(c.bar, AcDb::kForWrite);
      ASSERT_TRUE(bar) << bar.status();
      ASSERT_EQ(bar->transformBy(AcGeMatrix3d::translation(c.offset)), Acad::eOk);
    }
    const AcDbExtents after = ExtentsOf(c.cut);
    const AcGeVector3d moved = c.offset * example_drawing::kCutViewScale;
    EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint() + moved))
        << after.minPoint().x << "," << after.minPoint().y;
    EXPECT_TRUE(after.maxPoint().isEqualTo(before.maxPoint() + moved))
        << after.maxPoint().x << "," << after.maxPoint().y;
  }
  EXPECT_EQ(cadhost::db::openObjectCount(&database), 0) << "an open was not closed";
}

// The bar-row dimensions of the view, drawn under the settings module's own units (lengths
// written in whole millimetres): by runs over the cut of the row of three straight bars 15 apart
// (text mode 3, count x spacing = length), over the cuts of the three upright bars 15 apart
// (text mode 2, count x spacing) and over every bar of the straight row seen edge-on, 20 apart
// (one spacing per text). Each line is drawn as one polyline
// 20 from the bars, with its marks and its extension lines from the bars past it; read back, each
// dimension keeps its cuts.
TEST(ExampleDrawing, TheRowDimensionsShowTheirTextsLinesMarksAndExtensionLines) {
  const std::filesystem::path drawing = WrittenExample("example_drawing_dimensions");
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path folder = drawing.parent_path();
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  const std::filesystem::path picture = folder / "formwork.svg";
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  std::filesystem::remove_all(folder);

  const struct {
    const char* what;
    const wchar_t* handle;
    std::vector<const wchar_t*> cuts;
    std::string text;
    std::size_t texts;
    std::string line;  // the dimension line's points (the SVG's y is the world's negated)
  } dimensions[] = {
      // Offset along the diagonal of the first bar's plane, the line's axis until a drag places it.
      {"by runs over the row cut", L"4A", {L"2A"}, ">2x15=30</text>", 1,
       "points=\"655.8579,-85.8579 655.8579,-115.8579\""},
      // The same text as the dimension of the runs over the whole row 2A.
      {"over the separate cuts", L"4B", {L"47", L"48", L"49"}, ">2x15</text>", 2,
       "points=\"650,200 650,170\""},
      // Its three spacings, and the lying-bar dimension's length between the two straight bars.
      {"every bar of the row seen edge-on", L"4C", {L"33"}, ">20</text>", 4,
       "points=\"650,140 650,120 650,100 650,80\""},
  };
  AcDbDatabase& database = *session.database();
  for (const auto& d : dimensions) {
    SCOPED_TRACE(d.what);
    EXPECT_EQ(Occurrences(svg, d.text), d.texts) << svg;
    EXPECT_EQ(Occurrences(svg, d.line), 1u);
    OpenedObject<MoShBarRowDimension> dimension(IdOf(database, d.handle), AcDb::kForRead);
    ASSERT_TRUE(dimension) << dimension.status();
    AcDbObjectIdArray cuts;
    dimension->cutIds(cuts);
    AcDbObjectIdArray expected;
    for (const wchar_t* cut : d.cuts) expected.append(IdOf(database, cut));
    EXPECT_EQ(cuts, expected);
  }
  // The extension lines of the separate cuts' dimension, from 5 short of the line to 1.6 past it
  // at each end bar, and a filled arrow at each end of its line.
  EXPECT_EQ(Occurrences(svg, "points=\"655,200 648.4,200\""), 1u);
  EXPECT_EQ(Occurrences(svg, "points=\"655,170 648.4,170\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<polygon points=\"650.5359,198 650,200 649.4641,198\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<polygon points=\"649.4641,172 650,170 650.5359,172\""), 1u);
  // Every bar: a dot at each inner bar, an extension line at each of the four.
  EXPECT_EQ(Occurrences(svg, "<circle cx=\"650\" cy=\"120\" r=\"1\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<circle cx=\"650\" cy=\"100\" r=\"1\""), 1u);
  for (const char* y : {"140", "120", "100", "80"}) {
    EXPECT_EQ(Occurrences(svg, std::string("points=\"655,") + y + " 648.4," + y + "\""), 1u) << y;
  }
}

// The dimensions of the runs, made last and read back: over the whole straight row 22 (cut 2A)
// in text mode 2, whose line reaches the ends of the row's path (its first bar stands at the
// path's start, and the path runs on 10 past its last bar); over the thinned row in row style 7,
// whose cut then draws only the middle bar and its two neighbours, with the line description of
// its run made as the row-description creator makes it without dragging; and over the covered
// row, which gathers the cut of the equal row lying exactly on it.
TEST(ExampleDrawing, TheRunDimensionsReachThePathsEndsThinTheirRowDescribeAndGather) {
  const std::filesystem::path drawing = WrittenExample("example_drawing_runs");
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path folder = drawing.parent_path();
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  const std::filesystem::path picture = folder / "formwork.svg";
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  std::filesystem::remove_all(folder);
  AcDbDatabase& database = *session.database();
  const auto cutsOf = [&database](const wchar_t* handle) {
    OpenedObject<MoShBarRowDimension> dimension(IdOf(database, handle), AcDb::kForRead);
    EXPECT_TRUE(dimension) << dimension.status();
    AcDbObjectIdArray cuts;
    if (dimension) dimension->cutIds(cuts);
    return cuts;
  };

  // The whole row: the path's ends (320,100) and (320,140) seen in the view at x 670, the line
  // moved from them by its offset, 40 along the diagonal of the bars' plane.
  const double along = 40.0 / std::sqrt(2.0);
  {
    OpenedObject<MoShBarRowDimension> whole(IdOf(database, L"57"), AcDb::kForRead);
    ASSERT_TRUE(whole) << whole.status();
    EXPECT_NEAR(whole->lineVector().length(), 40.0, 1e-9) << "from the path's start to its end";
  }
  std::ostringstream line;
  line.setf(std::ios::fixed);
  line.precision(4);
  line << "points=\"" << 670.0 - along << "," << -(100.0 - along) << " " << 670.0 - along << ","
       << -(140.0 - along) << "\"";
  EXPECT_EQ(Occurrences(svg, line.str()), 1u) << line.str();
  AcDbObjectIdArray rowCut;
  rowCut.append(IdOf(database, L"2A"));
  EXPECT_EQ(cutsOf(L"57"), rowCut);

  // The thinned row: of its seven bars 20 apart from y -380, its cut keeps and draws the middle
  // bar and its neighbours; the dimension's line marks them between the row's end bars.
  {
    OpenedObject<MoRcBarRowCut> cut(IdOf(database, L"54"), AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    AcArray<Adesk::Int32> kept;
    for (const Adesk::Int32 flag : {0, 0, 1, 1, 1, 0, 0}) kept.append(flag);
    EXPECT_EQ(cut->positionFlags(), kept);
  }
  for (int bar = 0; bar < 7; ++bar) {
    const int y = 380 - 20 * bar;
    const std::string drawn = "points=\"670," + std::to_string(y) + " 830," + std::to_string(y) + "\"";
    EXPECT_EQ(Occurrences(svg, drawn), bar >= 2 && bar <= 4 ? 1u : 0u) << "bar " << bar;
  }
  EXPECT_EQ(Occurrences(svg, "points=\"650,380 650,340 650,320 650,300 650,260\""), 1u);
  // Its run's line description: listed by the dimension as run 0, describing the run 0..6 with
  // its own dimension line 20 beyond the dimension's, end marks and extension lines.
  {
    OpenedObject<MoShBarRowDimension> thinned(IdOf(database, L"58"), AcDb::kForRead);
    ASSERT_TRUE(thinned) << thinned.status();
    AcDbObjectIdArray linked;
    AcArray<Adesk::Int32> runs;
    thinned->descriptionIds(linked, &runs);
    ASSERT_EQ(linked.length(), 1);
    EXPECT_EQ(linked[0], IdOf(database, L"5A"));
    EXPECT_EQ(runs[0], 0);
  }
  {
    OpenedObject<MoShBarLineDescription> description(IdOf(database, L"5A"), AcDb::kForRead);
    ASSERT_TRUE(description) << description.status();
    EXPECT_EQ(description->mainObjectId(), IdOf(database, L"58"));
    Adesk::Int32 first = -1;
    Adesk::Int32 last = -1;
    ASSERT_TRUE(description->xrecordValues(first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 6);
    ASSERT_EQ(description->rowCount(), 1);
    EXPECT_EQ(std::wstring(description->rowAt(0).text()), L"&I");
  }
  EXPECT_EQ(Occurrences(svg, "points=\"630,380 630,260\""), 1u) << "the description's line";
  EXPECT_EQ(Occurrences(svg, "<polygon points=\"630.5359,378 630,380 629.4641,378\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<polygon points=\"629.4641,262 630,260 630.5359,262\""), 1u);
  EXPECT_EQ(Occurrences(svg, "points=\"650,380 628.4,380\""), 1u);
  EXPECT_EQ(Occurrences(svg, "points=\"650,260 628.4,260\""), 1u);

  // The covered row: its dimension measures both cuts, each listing it.
  AcDbObjectIdArray gathered;
  gathered.append(IdOf(database, L"55"));
  gathered.append(IdOf(database, L"56"));
  EXPECT_EQ(cutsOf(L"59"), gathered);
  for (const AcDbObjectId& cutId : gathered) {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    ASSERT_NE(cut->dimensionIds(), nullptr);
    EXPECT_TRUE(cut->dimensionIds()->contains(IdOf(database, L"59")));
  }
  EXPECT_EQ(Occurrences(svg, "points=\"650,460 650,420\""), 1u);
}

// The description variants of the written drawing, read back: a plain description of the three
// upright bars' cuts, a side description of the first upright bar, an arc description of the
// every-bar dimension's run and a line description of the separate cuts' run with its own
// dimension line, end marks and distance text.
TEST(ExampleDrawing, TheDescriptionVariantsShowTheirTextsAndPositions) {
  const std::filesystem::path drawing = WrittenExample("example_drawing_variants");
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path folder = drawing.parent_path();
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  const std::filesystem::path picture = folder / "formwork.svg";
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  std::filesystem::remove_all(folder);
  AcDbDatabase& database = *session.database();

  // The plain description: the label expanded over the three upright bars' cuts at once.
  EXPECT_EQ(Occurrences(svg, "<text x=\"680\" y=\"225\" font-family=\"monospace\" font-size=\"2.5\""), 1u) << svg;
  EXPECT_EQ(Occurrences(svg, ">3\u2205" "10</text>"), 1u) << "three bars of diameter 10";
  // The side description: the position number in its bubble below the first upright bar, one
  // leader from each side of the bubble over its corner up to the bar.
  EXPECT_EQ(Occurrences(svg, "<circle cx=\"750\" cy=\"215\" r=\"3.75\""), 1u);
  EXPECT_EQ(Occurrences(svg, "points=\"746.25,215 720,215 720,200\""), 1u);
  EXPECT_EQ(Occurrences(svg, "points=\"753.75,215 780,215 780,200\""), 1u);
  // The arc description of the every-bar dimension's run: its bubble left of the line.
  EXPECT_EQ(Occurrences(svg, "<circle cx=\"630\" cy=\"110\" r=\"3.75\""), 1u);
  // The line description of the separate cuts' run: its own dimension line 180 right of the
  // cuts, a filled arrow at each end, the extension lines from the run's ends to 1.6 past the
  // line, its bubble one radius beyond the line and along it from the line's start, and the run's
  // text beside the line.
  EXPECT_EQ(Occurrences(svg, "points=\"850,200 850,170\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<polygon points=\"850.5359,198 850,200 849.4641,198\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<polygon points=\"849.4641,172 850,170 850.5359,172\""), 1u);
  EXPECT_EQ(Occurrences(svg, "points=\"670,200 851.6,200\""), 1u);
  EXPECT_EQ(Occurrences(svg, "points=\"670,170 851.6,170\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<circle cx=\"853.75\" cy=\"196.25\" r=\"3.75\""), 1u);
  EXPECT_EQ(Occurrences(svg, ">2 x 15</text>"), 1u) << "the distance text of the run";

  // The dimensions list the arc and the line description as those of their run 0; the cuts list
  // the plain and the side description.
  for (const auto& [dimension, description] :
       {std::pair{L"4C", kArcDescriptionHandle}, std::pair{L"4B", kLineDescriptionHandle}}) {
    OpenedObject<MoShBarRowDimension> opened(IdOf(database, dimension), AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    AcDbObjectIdArray linked;
    AcArray<Adesk::Int32> runs;
    opened->descriptionIds(linked, &runs);
    ASSERT_EQ(linked.length(), 1);
    EXPECT_EQ(linked[0], IdOf(database, description));
    EXPECT_EQ(runs[0], 0);
  }
  for (const wchar_t* handle : {L"47", L"48", L"49"}) {
    OpenedObject<MoRcBarCut> cut(IdOf(database, handle), AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    ASSERT_NE(cut->descriptionIds(), nullptr);
    EXPECT_TRUE(cut->descriptionIds()->contains(IdOf(database, L"4D")));
    EXPECT_EQ(cut->descriptionIds()->contains(IdOf(database, kSideDescriptionHandle)), std::wstring(handle) == L"47");
  }
  // Read back, the side and the line description keep their own fields.
  {
    OpenedObject<MoShBarSideDescription> side(IdOf(database, kSideDescriptionHandle), AcDb::kForRead);
    ASSERT_TRUE(side) << side.status();
    EXPECT_EQ(side->firstLimit(), AcGeVector3d(-30.0, 0.0, 0.0));
    EXPECT_EQ(side->firstLeaderLength(), 15.0);
  }
  OpenedObject<MoShBarLineDescription> line(IdOf(database, kLineDescriptionHandle), AcDb::kForRead);
  ASSERT_TRUE(line) << line.status();
  EXPECT_EQ(line->lineDirection(), AcGeVector3d(0.0, 30.0, 0.0));
  EXPECT_EQ(line->lineDistance(), example_drawing::kLineDistance);
  EXPECT_TRUE(line->showsDistance());
}

// The program's drawing is the bundled one, and opened with the application and saved at once it
// is the same file byte for byte, in both forms: every record reads back whole, the side and the
// line description's DXF blocks among them, and the dimensions lay themselves out for the saved
// pictures in the program as they do in the host.
// Opened in another program without the applications, the drawing shows every entity of the
// system: ezdxf decodes each one's proxy graphics, which cover what the host's screen shows of it.
TEST(ExampleDrawing, ItsEntitiesShowInAnotherProgram) {
  const std::filesystem::path drawing = WrittenExample("example_drawing_pictures");
  ASSERT_FALSE(drawing.empty());
  const tool_tests::PicturesCheck check = tool_tests::CheckPicturesInOtherPrograms(drawing, drawing.parent_path());
  std::filesystem::remove_all(drawing.parent_path());
  if (!check.ran) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(check.failures, "");
  EXPECT_GT(check.compared, 10);
}

// The example drawing as an earlier build saved it, its entities' proxy graphics the host's own
// block (fixtures/formwork-earlier-build.dxf): it opens and shows as today's, and saved at once
// it is today's drawing, whose graphics other programs decode.
TEST(ExampleDrawing, AsAnEarlierBuildSavedItItShowsAndSavesAsToday) {
  const std::filesystem::path folder = rebar_test::processTempFolder("example_drawing_earlier");
  std::filesystem::create_directories(folder);
  tool_tests::StartSettings();
  const std::filesystem::path earlier = std::filesystem::path(__FILE__).parent_path() / "fixtures" /
                                        "formwork-earlier-build.dxf";
  const std::filesystem::path today = tool_tests::kExamples / "formwork.dxf";
  ASSERT_NE(TextOf(earlier).find("310\n43485047"), std::string::npos) << "graphics in the host's own block";
  std::string pictures[2];
  for (int i = 0; i < 2; ++i) {
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open((i == 0 ? earlier : today).string(), error)) << error;
    const std::filesystem::path picture = folder / "picture.svg";
    ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
    pictures[i] = TextOf(picture);
    if (i == 0) {
      ASSERT_TRUE(session.save((folder / "saved.dxf").string(), error)) << error;
    }
  }
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the earlier build's drawing shows otherwise";
  EXPECT_TRUE(TextOf(folder / "saved.dxf") == TextOf(today)) << "saved at once it is not today's drawing";
  std::filesystem::remove_all(folder);
}

TEST(ExampleDrawing, OpenedAndSavedAtOnceItStaysByteForByte) {
  const std::filesystem::path drawing = WrittenExample("example_drawing_saved");
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path folder = drawing.parent_path();
  const std::filesystem::path bundled =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples" / "formwork.dxf";
  const std::string written = TextOf(drawing);
  EXPECT_TRUE(written == TextOf(bundled)) << "examples/formwork.dxf is not what example-drawing writes";
  // Each opened and saved at once: the program's DXF, and the binary drawing saved from it.
  const std::filesystem::path opened[] = {drawing, folder / "formwork.dwg"};
  const std::filesystem::path saved[] = {folder / "saved.dxf", folder / "saved.dwg"};
  for (int i = 0; i < 2; ++i) {
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open(opened[i].string(), error)) << error;
    ASSERT_TRUE(session.save(saved[i].string(), error)) << error;
    if (i == 0) {
      ASSERT_TRUE(session.save(opened[1].string(), error)) << error;
    }
  }
  const std::string first = TextOf(saved[0]);
  const bool binarySame = TextOf(saved[1]) == TextOf(opened[1]);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(first.size(), written.size());
  EXPECT_TRUE(first == written) << "the drawing saved again differs";
  EXPECT_TRUE(binarySame) << "the binary drawing saved again differs";
  EXPECT_NE(first.find("100\nMoShBarLineDescription\n 70\n23\n"), std::string::npos) << "the line description's own block";
  EXPECT_NE(first.find("100\nMoShBarSideDescription\n 70\n23\n"), std::string::npos) << "the side description's own block";
}

}  // namespace

// The arc dimension the fixture program adds over the radial row's cut: listed by the cut, its
// arc outside the bars, drawn in the view with one text for the run.
TEST(ExampleDrawing, TheArcDimensionShowsItsArcAndTextOverTheRadialRow) {
  std::wstring error;
  ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
  AcDbDatabase database;
  using namespace example_drawing;
  ExampleFormwork formwork;
  ExampleBars bars;
  ExampleCutView view;
  ExampleSpring spring;
  ExampleRows rows;
  ASSERT_EQ(BuildExampleFormwork(&database, formwork), Acad::eOk);
  ASSERT_EQ(PlaceExampleBars(&database, formwork, bars), Acad::eOk);
  ASSERT_EQ(AddExampleCutView(&database, formwork, bars, view), Acad::eOk);
  ASSERT_EQ(AddExampleSpring(&database, formwork, spring), Acad::eOk);
  ASSERT_EQ(AddExampleRows(&database, formwork, bars, view, rows), Acad::eOk);
  AcDbObjectId arc;
  ASSERT_EQ(AddExampleArcDimension(&database, rows, arc), Acad::eOk);
  const WorkingDatabase working(&database);
  const cadhost::ap::ScopedDocument document(&database);
  {
    OpenedObject<MoRcBarCut> cut(rows.radialRowCut, AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    ASSERT_NE(cut->dimensionIds(), nullptr);
    EXPECT_TRUE(cut->dimensionIds()->contains(arc));
  }
  std::ostringstream out;
  cadhost::gi::writeSvg(cadhost::gi::regenerate(&database), out);
  const std::string svg = out.str();
  // The arc about the centre where the first and the last bar's extents diagonals meet, 25
  // outside the first bar's middle, and the run's length in the settings' text mode (1).
  EXPECT_EQ(Occurrences(svg, "<path d=\"M 784.6559,-96.7715 A 43.0923 43.0923 0 0 0 775.4783,-34.3826\""), 1u) << svg;
  EXPECT_EQ(Occurrences(svg, ">67</text>"), 1u);
}
