// The wall drawing the wall job opens: written by the example program through the system's
// classes, it is the bundled examples/wall.dxf byte for byte, and opened and saved at once it
// stays the same in both forms. Its handles are the ones the wall job's script picks; its bar
// definitions carry the position numbers 1 to 10 in order with their diameters and lengths; the
// front face's cut lists every bar and row; the external DXF library audits it clean.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ExampleWall.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/entities/AcDbPolyline.h"
#include "support/ExternalPrograms.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace wall_job_drawing {
namespace {

using tool_tests::IdOf;
using tool_tests::kExamples;
using tool_tests::TextOf;

// The wall drawing as the program writes it, in a temporary folder of its own (with the
// program's report); empty when the program failed (the failure is reported).
std::filesystem::path WrittenWall(const char* folderName, std::wstring& report) {
  const std::filesystem::path folder = rebar_test::processTempFolder(folderName);
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "wall.dxf";
  if (!example_drawing::WriteWallDrawing(drawing.wstring(), report)) {
    ADD_FAILURE() << std::string(report.begin(), report.end());
    return {};
  }
  return drawing;
}

// The handles examples/wall.scr picks, and examples/README.md names.
constexpr const wchar_t* kHandlesReport =
    L"formwork 10\ncuts 11 12\nfooting 13\nsections 3C 3E\ndefinitions 18 19 1A 1B 1C 1D 1E 1F 20 21\n"
    L"rows 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F 30 31\nbars 32 33 34 35 36 37 38 39 3A 3B\n";

TEST(WallDrawing, ItIsTheBundledDrawingAndOpenedAndSavedAtOnceItStaysByteForByte) {
  std::wstring report;
  const std::filesystem::path drawing = WrittenWall("wall_drawing_saved", report);
  ASSERT_FALSE(drawing.empty());
  EXPECT_EQ(report, kHandlesReport);
  const std::filesystem::path folder = drawing.parent_path();
  const std::string written = TextOf(drawing);
  EXPECT_TRUE(written == TextOf(kExamples / "wall.dxf")) << "examples/wall.dxf is not what example-drawing --wall writes";
  // Each opened and saved at once: the program's DXF, and the binary drawing saved from it.
  const std::filesystem::path opened[] = {drawing, folder / "wall.dwg"};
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
  const bool dxfSame = TextOf(saved[0]) == written;
  const bool binarySame = TextOf(saved[1]) == TextOf(opened[1]);
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(dxfSame) << "the drawing saved again differs";
  EXPECT_TRUE(binarySame) << "the binary drawing saved again differs";
}

// The definitions in the order of their position numbers: diameter and length (mm) of each, the
// length rounded to 5 mm as the definitions round it.
struct Definition {
  const wchar_t* handle;
  const wchar_t* number;
  double diameter;
  double length;
};
constexpr Definition kDefinitions[] = {
    {L"18", L"1", 12, 3320},  // vertical bars
    {L"19", L"2", 12, 840},   // vertical bars above the door
    {L"1A", L"3", 10, 2340},  // horizontal bars left of the door
    {L"1B", L"4", 10, 2640},  // right of it
    {L"1C", L"5", 10, 5940},  // above it
    {L"1D", L"6", 10, 1155},  // U-bars: two legs of 500 and 156 across
    {L"1E", L"7", 16, 3320},  // trimmers beside the door
    {L"1F", L"8", 16, 2100},  // trimmers above it
    {L"20", L"9", 12, 1000},  // diagonals
    {L"21", L"10", 8, 480},   // links: 60 along the wall, 182 across, closed
};

TEST(WallDrawing, ItsDefinitionsAreNumberedInOrderAndItsBarsListedByTheFrontFace) {
  std::wstring report;
  const std::filesystem::path drawing = WrittenWall("wall_drawing_bars", report);
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path folder = drawing.parent_path();
  {
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open(drawing.string(), error)) << error;
    AcDbDatabase& database = *session.database();
    for (const Definition& expected : kDefinitions) {
      SCOPED_TRACE(std::string(expected.handle, expected.handle + std::wcslen(expected.handle)));
      OpenedObject<MoRcBarDefinition> definition(IdOf(database, expected.handle), AcDb::kForRead);
      ASSERT_TRUE(definition) << definition.status();
      wchar_t key[32] = {};
      ASSERT_TRUE(definition->copyItemKey(key, std::size(key)));
      EXPECT_STREQ(key, expected.number);
      // Definitions hold metres.
      EXPECT_NEAR(definition->diameter() * 1000.0, expected.diameter, 1e-9);
      EXPECT_NEAR(definition->length(Adesk::kTrue, Adesk::kTrue, Adesk::kTrue, 0) * 1000.0, expected.length, 1e-6);
    }
    OpenedObject<MoRcFormworkCut> front(IdOf(database, L"11"), AcDb::kForRead);
    ASSERT_TRUE(front) << front.status();
    AcDbObjectIdArray listed;
    front->getBarReferences(listed);
    // Sixteen rows, then ten bars placed one by one.
    ASSERT_EQ(listed.length(), 26);
    EXPECT_EQ(listed.first(), IdOf(database, L"22"));
    EXPECT_EQ(listed.last(), IdOf(database, L"3B"));
  }
  const std::string auditScript = tool_tests::EzdxfAuditScript(R"(print('cuts', ' '.join(e.dxf.handle for e in doc.modelspace() if e.dxftype() == 'MORCFORMWORKCUT'))
)");
  const std::optional<std::string> printed = runEzdxfScript(folder, auditScript.c_str(), drawing);
  std::filesystem::remove_all(folder);
  if (!printed) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*printed, "errors 0\ncuts 11 12 14 15 3C 3E\n") << "the faces of the wall and of the footing, the sections";
}

// Each section's outline is the concrete its plane crosses, one closed piece per body it cuts
// through: the horizontal one the wall left and right of the door (none across the opening), the
// vertical one the wall and the footing under it. Each piece given by its box (x, y, z ranges).
TEST(WallDrawing, ItsSectionsShowTheConcreteTheirPlanesCross) {
  struct Piece {
    double min[3];
    double max[3];
  };
  struct Section {
    const wchar_t* handle;
    const char* what;
    std::vector<Piece> pieces;
  };
  const Section sections[] = {
      {L"3C", "the horizontal section at y 1300: the wall either side of the door",
       {{{0, 1300, -250}, {2400, 1300, 0}}, {{3300, 1300, -250}, {6000, 1300, 0}}}},
      {L"3E", "the vertical section at x 1340: the wall and its footing",
       {{{1340, 0, -250}, {1340, 3000, 0}}, {{1340, -400, -525}, {1340, 0, 275}}}},
  };
  std::wstring report;
  const std::filesystem::path drawing = WrittenWall("wall_drawing_sections", report);
  ASSERT_FALSE(drawing.empty());
  {
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open(drawing.string(), error)) << error;
    for (const Section& expected : sections) {
      SCOPED_TRACE(expected.what);
      OpenedObject<MoRcFormworkCut> section(IdOf(*session.database(), expected.handle), AcDb::kForRead);
      ASSERT_TRUE(section) << section.status();
      ASSERT_EQ(section->entityCount(), static_cast<int>(expected.pieces.size()));
      for (int i = 0; i < section->entityCount(); ++i) {
        const auto* piece = AcDbPolyline::cast(section->entityAt(i));
        ASSERT_NE(piece, nullptr) << "piece " << i << " is no polyline";
        EXPECT_TRUE(piece->isClosed()) << "piece " << i;
        AcDbExtents box;
        ASSERT_EQ(piece->getGeomExtents(box), Acad::eOk);
        const Piece& want = expected.pieces[static_cast<std::size_t>(i)];
        for (int axis = 0; axis < 3; ++axis) {
          EXPECT_NEAR(box.minPoint()[axis], want.min[axis], 1e-6) << "piece " << i << " axis " << axis;
          EXPECT_NEAR(box.maxPoint()[axis], want.max[axis], 1e-6) << "piece " << i << " axis " << axis;
        }
      }
    }
  }
  std::filesystem::remove_all(drawing.parent_path());
}

}  // namespace
}  // namespace wall_job_drawing
