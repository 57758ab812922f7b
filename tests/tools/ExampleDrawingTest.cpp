// The example drawing the main job opens: written by the fixture program through the system's
// classes, opened by the host, its SVG shows the formwork's box, both cuts' outlines and the
// section cut across the wall; its placed bars keep the handles the bundled script picks, and
// the external DXF library opens and audits it clean.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

namespace {

std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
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
    L"formwork 10\ncuts 11 12\nsection 13\ndefinitions 17 18 19 1A\nbars 1B 1C 1D 1E 1F\n";

constexpr const char* kAuditScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors: print('error', e.code, e.message)
print('errors', len(auditor.errors))
print('bars', ' '.join(e.dxf.handle for e in doc.modelspace() if e.dxftype() == 'MORCBARREFERENCE'))
)";

AcDbObjectId IdOf(AcDbDatabase& database, const wchar_t* handle) {
  AcDbObjectId id;
  EXPECT_EQ(database.getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk) << "no object under the handle";
  return id;
}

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
  ASSERT_EQ(listed.length(), static_cast<int>(std::size(bars)));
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

  const std::optional<std::string> printed = runEzdxfScript(folder, kAuditScript, drawing);
  std::filesystem::remove_all(folder);
  if (!printed) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*printed, "errors 0\nbars 1B 1C 1D 1E 1F\n");
}

}  // namespace
