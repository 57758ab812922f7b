// The end-to-end picture: a drawing of lines, an arc, polylines, circles and texts (a small
// section: outline, stirrup, bent bar, four bars and two labels) regenerates into a display list
// and an SVG file; the file's elements, coordinates, colours and layers are checked, and the
// drawing filed through DWG and DXF and read back gives the same bytes. To look at the picture:
//   cmake --preset test && cmake --build --preset test --target test_host_display
//   mkdir -p build/pictures && TEST_TMPDIR=$PWD/build/pictures build/test/bin/test_host_display
// and open build/pictures/sample_drawing.svg (without TEST_TMPDIR: /tmp/sample_drawing.svg). For
// a drawing of one's own: cadhost::gi::writeSvg(cadhost::gi::regenerate(database), file). An
// entity whose class is not loaded shows through the proxy graphics saved with it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "SampleDrawing.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbEntities.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"
#include "rx/AcRxClass.h"

namespace {

using cadhost::gi::DisplayItem;

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::string svgOf(AcDbDatabase& database) {
  std::ostringstream svg;
  cadhost::gi::writeSvg(cadhost::gi::regenerate(&database), svg);
  return svg.str();
}

class DrawingPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::db::resetHostChecks();
    acdbHostApplicationServices()->setWorkingDatabase(&database_);
    sample_drawing::build(database_);
  }
  void TearDown() override {
    EXPECT_EQ(cadhost::db::openObjectCount(&database_), 0);
    EXPECT_TRUE(cadhost::db::violations().empty());
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  // Replaces every model-space entity by a copy made through the filing functions: the copy
  // is appended (at the end, so the order stays) and the original erased.
  void refileInPlace(const std::function<AcDbEntity*(const AcDbEntity&)>& refile) {
    AcDbBlockTableRecord* modelSpace = nullptr;
    ASSERT_EQ(acdbOpenObject(modelSpace, database_.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbBlockTableRecordIterator* iterator = nullptr;
    ASSERT_EQ(modelSpace->newIterator(iterator), Acad::eOk);
    std::vector<AcDbObjectId> originals;
    for (; !iterator->done(); iterator->step()) {
      AcDbObjectId id;
      iterator->getEntityId(id);
      originals.push_back(id);
    }
    delete iterator;
    for (const AcDbObjectId id : originals) {
      AcDbEntity* original = nullptr;
      ASSERT_EQ(acdbOpenObject(original, id, AcDb::kForWrite), Acad::eOk);
      AcDbEntity* copy = refile(*original);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(modelSpace->appendAcDbEntity(copy), Acad::eOk);
      copy->close();
      original->erase();
      original->close();
    }
    modelSpace->close();
  }
  static AcDbEntity* newOfSameClass(const AcDbEntity& entity) {
    return AcDbEntity::cast(entity.isA()->create());
  }

  AcDbDatabase database_;
};

TEST_F(DrawingPictureTest, RegeneratesIntoADisplayListOfEveryEntity) {
  cadhost::gi::RegenStatistics statistics;
  const cadhost::gi::DisplayList list = cadhost::gi::regenerate(&database_, {}, &statistics);
  EXPECT_EQ(statistics.entities, sample_drawing::kEntityCount);
  EXPECT_EQ(statistics.openFailures, 0);
  EXPECT_EQ(list.count(DisplayItem::Kind::kPolyline), 6u);
  EXPECT_EQ(list.count(DisplayItem::Kind::kArc), 1u);
  EXPECT_EQ(list.count(DisplayItem::Kind::kCircle), 4u);
  EXPECT_EQ(list.count(DisplayItem::Kind::kText), 2u);

  AcGePoint3d minPoint, maxPoint;
  ASSERT_TRUE(list.extents(minPoint, maxPoint));
  EXPECT_EQ(minPoint.x, 0.0);
  EXPECT_EQ(maxPoint.x, 40.0);
  EXPECT_EQ(maxPoint.y, 35.0);  // the top of the arc
}

TEST_F(DrawingPictureTest, SvgFileShowsTheDrawingsElementsWhereTheyAre) {
  const std::string path = ::testing::TempDir() + "sample_drawing.svg";
  {
    std::ofstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    cadhost::gi::writeSvg(cadhost::gi::regenerate(&database_), file);
  }
  RecordProperty("picture", path);
  std::ifstream file(path, std::ios::binary);
  const std::string svg{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(svg.empty()) << path;

  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(occurrences(svg, "<svg "), 1u);
  EXPECT_EQ(occurrences(svg, "</svg>"), 1u);
  // Four outline lines; the wide stirrup; the bent bar and the arc; four bars; two labels.
  EXPECT_EQ(occurrences(svg, "<polyline "), 4u);
  EXPECT_EQ(occurrences(svg, "<polygon "), 1u);
  EXPECT_EQ(occurrences(svg, "<path "), 2u);
  EXPECT_EQ(occurrences(svg, "<circle "), 4u);
  EXPECT_EQ(occurrences(svg, "<text "), 2u);

  // World y is flipped on the screen. Outline lines in black (colour 7 on a white page).
  EXPECT_NE(svg.find("<polyline points=\"0,0 40,0\" stroke=\"#000000\""), std::string::npos);
  EXPECT_NE(svg.find("<polyline points=\"40,-30 0,-30\""), std::string::npos);
  EXPECT_NE(svg.find("<path d=\"M 25,-30 A 5 5 0 0 0 15,-30\""), std::string::npos);
  EXPECT_NE(svg.find("<polygon points=\"4,-4 36,-4 36,-26 4,-26\" stroke=\"#FF0000\" stroke-width=\"0.5\""),
            std::string::npos);
  EXPECT_NE(svg.find("<path d=\"M 8,-12 L 20,-12 A 3 3 0 0 0 20,-18\""), std::string::npos);
  for (const char* bar : {"cx=\"6\" cy=\"-6\"", "cx=\"34\" cy=\"-6\"", "cx=\"34\" cy=\"-24\"", "cx=\"6\" cy=\"-24\""}) {
    EXPECT_NE(svg.find(std::string("<circle ") + bar + " r=\"1\" stroke=\"#FF0000\""), std::string::npos) << bar;
  }
  EXPECT_NE(svg.find("<text x=\"2\" y=\"-32\" font-family=\"monospace\" font-size=\"2.5\""), std::string::npos);
  // The labels' green, too light for the white sheet, drawn darker with its hue.
  EXPECT_NE(svg.find("fill=\"#00AD00\" data-layer=\"Labels\" data-marker=\"-1\">SECTION A-A</text>"),
            std::string::npos);
  EXPECT_EQ(occurrences(svg, "data-layer=\"Bars\""), 6u);
  EXPECT_EQ(occurrences(svg, "data-layer=\"Outline\""), 5u);
}

TEST_F(DrawingPictureTest, DrawingReadBackFromDwgAndDxfLooksTheSame) {
  const std::string before = svgOf(database_);
  refileInPlace([this](const AcDbEntity& original) {
    DwgMemoryFiler filer(AcDb::kCopyFiler, &database_);
    EXPECT_EQ(original.dwgOut(&filer), Acad::eOk);
    filer.rewind();
    AcDbEntity* copy = newOfSameClass(original);
    EXPECT_EQ(copy->dwgIn(&filer), Acad::eOk);
    return copy;
  });
  EXPECT_EQ(svgOf(database_), before);

  refileInPlace([this](const AcDbEntity& original) {
    DxfMemoryFiler filer(AcDb::kFileFiler, &database_);
    EXPECT_EQ(original.dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    AcDbEntity* copy = newOfSameClass(original);
    EXPECT_EQ(copy->dxfInFields(&filer), Acad::eOk);
    return copy;
  });
  EXPECT_EQ(svgOf(database_), before);
}

}  // namespace

namespace {

// A drawing that reaches to the largest numbers still gives a picture of finite numbers only
// (its margins and its height ratio would overflow), each written whole.
TEST(SvgNumbers, ADrawingNearTheLargestNumbersIsWrittenWithFiniteNumbersOnly) {
  AcDbDatabase database;
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, database.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (auto* line : {new AcDbLine(AcGePoint3d(-1.7e308, 0, 0), AcGePoint3d(1.7e308, 0, 0)),
                     new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1e308, 0))}) {
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
  }
  space->close();
  const std::string svg = svgOf(database);
  for (const char* word : {"inf", "nan", "INF", "NAN"}) EXPECT_EQ(svg.find(word), std::string::npos) << word << " in\n" << svg;
  EXPECT_NE(svg.find("179769313486231570"), std::string::npos) << "the largest number, written whole:\n" << svg;
}

}  // namespace
