// The forms of DXF text other programs write, each in the smallest file that shows it: only
// an ENTITIES section, R12 records without handles or subclass markers, records without an
// owner, comments (999), CRLF line ends, a UTF-8 byte-order mark, codes without or with extra
// padding, an entity on a layer the file does not hold. Each opens with its line in model space, gets what a drawing needs, and its save
// opens again.
#include <cstdint>
#include <functional>

#include "FileTestSupport.h"
#include "support/FuzzSeeds.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbEntities.h"

namespace {

// A LINE from (1, 2, 0) to (3, 4, 0) in the form of R2000 and later, without an owner.
constexpr const char* kModernLine =
    "  0\nLINE\n  5\n2A\n100\nAcDbEntity\n  8\n0\n 62\n1\n100\nAcDbLine\n"
    " 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n 31\n0.0\n";
// The same line as R12 writes it: no handle, no subclass markers.
constexpr const char* kR12Line = "  0\nLINE\n  8\n0\n 62\n1\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n 31\n0.0\n";

std::string entitiesOnly(const std::string& records) {
  return "  0\nSECTION\n  2\nENTITIES\n" + records + "  0\nENDSEC\n  0\nEOF\n";
}

// Every line end as CRLF.
std::string withCrlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Every code line without its padding, or with spaces on both sides.
std::string withCodes(const std::string& text, bool padded) {
  std::string out;
  std::size_t at = 0;
  bool codeLine = true;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    if (codeLine) {
      line.erase(0, line.find_first_not_of(' '));
      if (padded) line = "   " + line + "  ";
    }
    out += line + "\n";
    codeLine = !codeLine;
    at = end + 1;
  }
  return out;
}

// An R12 drawing as a minimal writer gives it: a header without handles, a LAYER table and
// the line, no BLOCKS, no OBJECTS.
std::string r12Drawing() {
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$HANDSEED\n  5\n30\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n"
         "  0\nLAYER\n  2\nWalls\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n" +
         entitiesOnly("  0\nLINE\n  8\nWalls\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n 31\n0.0\n");
}

struct TextFormCase {
  const char* name;
  std::function<std::string()> text;
  const wchar_t* layer;  // of the line once read
};

const TextFormCase kTextForms[] = {
    {"OnlyEntities", [] { return entitiesOnly(kModernLine); }, L"0"},
    {"R12RecordWithoutHandleAndMarkers", [] { return entitiesOnly(kR12Line); }, L"0"},
    {"R12DrawingWithTablesWithoutHandles", r12Drawing, L"Walls"},
    {"CommentsAnywhere",
     [] {
       std::string text = "999\nwritten by hand\n" + entitiesOnly(kModernLine);
       text.insert(text.find("100\nAcDbLine"), "999\na comment inside a record\n");
       return text;
     },
     L"0"},
    {"CrlfLineEnds", [] { return withCrlf(r12Drawing()); }, L"Walls"},
    {"ByteOrderMark", [] { return "\xEF\xBB\xBF" + entitiesOnly(kModernLine); }, L"0"},
    {"UnpaddedCodes", [] { return withCodes(r12Drawing(), /*padded=*/false); }, L"Walls"},
    {"SpacePaddedCodes", [] { return withCodes(entitiesOnly(kModernLine), /*padded=*/true); }, L"0"},
    // A layer no record of the file has (nor has it layer "0"): the line is on layer "0",
    // the name its save writes, as the drawing opened again has it.
    {"ALayerTheFileDoesNotHold",
     [] {
       std::string text = r12Drawing();
       const std::size_t at = text.find("  8\nWalls\n 10");
       return text.replace(at, 13, "  8\nRoof\n 10");
     },
     L"0"},
};

class DxfTextFormsTest : public FileTest, public ::testing::WithParamInterface<TextFormCase> {};

TEST_P(DxfTextFormsTest, OpensWithItsLineInModelSpace) {
  const TextFormCase& c = GetParam();
  testing_support::keepAsFuzzSeed("dxf", c.text());
  std::istringstream in(c.text());
  ASSERT_EQ(db_->dxfIn(in, L"other.dxf"), Acad::eOk) << acdbLastDrawingFileError();

  EXPECT_FALSE(db_->layerZero().isNull());
  EXPECT_FALSE(db_->paperSpaceId().isNull());
  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
  named->close();

  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, db_->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(model->newIterator(it), Acad::eOk);
  std::vector<AcDbObjectId> entities;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    entities.push_back(id);
  }
  delete it;
  model->close();
  ASSERT_EQ(entities.size(), 1u);
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, entities[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(line->endPoint(), AcGePoint3d(3, 4, 0));
  EXPECT_EQ(line->ownerId(), db_->modelSpaceId());
  EXPECT_EQ(cadhost::db::detail::symbolRecordName(line->layerId()), c.layer);
  line->close();

  const std::string saved = dxfText(*db_);
  AcDbDatabase reopened;
  std::istringstream again(saved);
  ASSERT_EQ(reopened.dxfIn(again, L"saved.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(dxfText(reopened), saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfTextFormsTest, ::testing::ValuesIn(kTextForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, RecordsWithoutHandlesTakeHandlesAboveTheSeed) {
  std::istringstream in(r12Drawing());
  ASSERT_EQ(db_->dxfIn(in, L"r12.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  AcDbObjectId walls;
  EXPECT_EQ(layers->getAt(L"Walls", walls), Acad::eOk);
  EXPECT_GE(layers->objectId().handle().value(), 0x30u);
  layers->close();
  EXPECT_GE(walls.handle().value(), 0x30u);
}

}  // namespace
