// The host executable's drawing session opening files in both forms: the drawing read is the
// one shown and worked on, it holds what the file held and nothing more (it saves back to the
// same bytes), and a failed open keeps the drawing that was open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DrawingSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbLine.h"
#include "ed/EdHost.h"
#include "support/ProcessTempFolder.h"

namespace {

// Reads in binary mode, so line ends reach the comparison as they stand in the file. A file that
// cannot be opened gives an empty string rather than an error, so a caller must first know that
// the file was written.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A line on a layer of its own.
void drawLineOnOwnLayer(AcDbDatabase* db) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Rebar");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  // Once added, the record belongs to the database: it is closed here, never deleted. The same
  // holds for the line appended below.
  layer->close();
  layers->close();

  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
  // The id that the table's add filled in ties the line to its layer, so the layer has to be added
  // first.
  line->setLayer(layerId);
  ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
  line->close();
  space->close();
}

// False also when the layer table cannot be opened. The table is closed before returning, so that
// a later save or open does not meet it still open.
bool hasLayer(AcDbDatabase* db, const wchar_t* name) {
  AcDbLayerTable* layers = nullptr;
  if (db->getLayerTable(layers) != Acad::eOk) return false;
  const bool found = layers->has(name);
  layers->close();
  return found;
}

class DrawingSessionOpen : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { cadhost::ed::resetScriptsAndRecords(); }
  void TearDown() override { cadhost::ed::resetScriptsAndRecords(); }

  // The test parameter is the extension, so "saved" becomes saved.dxf in one run and saved.dwg in
  // the other.
  std::filesystem::path temporary(const std::string& stem) {
    const std::filesystem::path folder = rebar_test::processTempFolder("cadhost-session-test");
    std::filesystem::create_directories(folder);
    return folder / (stem + GetParam());
  }
};

TEST_P(DrawingSessionOpen, ReadsTheFileAsTheWorkingDrawingAndAFailureKeepsIt) {
  const std::filesystem::path saved = temporary("saved");
  const std::filesystem::path resaved = temporary("resaved");
  std::string error;
  {
    // The inner block ends this session before the file is opened, so what is checked below comes
    // from the file.
    cadhost::tool::DrawingSession original;
    drawLineOnOwnLayer(original.database());
    ASSERT_TRUE(original.save(saved.string(), error)) << error;
  }

  cadhost::tool::DrawingSession session;
  ASSERT_TRUE(session.open(saved.string(), error)) << error;
  AcDbDatabase* opened = session.database();
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), opened);
  EXPECT_TRUE(hasLayer(opened, L"0"));
  EXPECT_TRUE(hasLayer(opened, L"Rebar"));
  ASSERT_TRUE(session.save(resaved.string(), error)) << error;
  // The layer checks above only show that nothing is lost; equal bytes also rule out additions,
  // such as a second layer 0.
  EXPECT_EQ(fileBytes(resaved), fileBytes(saved));

  // No file of this stem is written, so the open must fail, and the search for "missing" in the
  // error finds the stem.
  EXPECT_FALSE(session.open(temporary("missing").string(), error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_EQ(session.database(), opened);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), opened);
  // The same pointer alone would not show that the contents survived, so the layer is looked up
  // through it again.
  EXPECT_TRUE(hasLayer(opened, L"Rebar"));
}

INSTANTIATE_TEST_SUITE_P(BothForms, DrawingSessionOpen, ::testing::Values(".dxf", ".dwg"));

}  // namespace
