// What the host keeps of a DXF record beyond its class's fields: groups the class does not
// read (of the host's classes and an application's, however the class reads), kept in their
// order and written back after the class's own groups; extended data in DXF (with the APPID
// table); the link to an extension dictionary; a block's base point.
#include "FileTestSupport.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbEntities.h"
#include "support/XDataChains.h"

namespace {

struct KeptCase {
  const char* name;
  const char* record;  // text that finds the record (its first occurrence is in it)
  const char* marker;  // the groups go right after this subclass marker of the record
  std::string groups;  // what the class does not read
  bool atEnd = false;  // the groups go at the record's end instead
};

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const KeptCase kKeptCases[] = {
    // In the entity part, before the groups the part reads (the line's handle is 10).
    {"InTheEntityPartOfALine", "  5\n10\n", "100\nAcDbEntity\n", "420\n16711680\n"},
    // Amid the geometry, the class reading on after them.
    {"AmidTheGroupsOfACircle", "100\nAcDbCircle\n", "100\nAcDbCircle\n", " 15\n1.5\n 25\n-2.0\n"},
    {"InALayerRecord", "100\nAcDbLayerTableRecord\n", "100\nAcDbLayerTableRecord\n", "390\nF\n"},
    // Before the class's subclass marker (set aside unread, as the class asks for its marker):
    // each value reads as its code's type, so they are kept, and read again where they are
    // written back (after the class's own groups, in its reach).
    {"BeforeTheMarkerOfALayerRecord", "  5\nA\n", "100\nAcDbSymbolTableRecord\n", " 50\n1.5\n 72\n65\n310\n0A1B\n"},
    {"InADictionary", "100\nAcDbDictionary\n", "100\nAcDbDictionary\n", "281\n1\n"},
    // A key that no object follows is no entry of the dictionary: kept, not lost, also when a
    // group of another code follows it.
    {"AKeyWithoutItsObjectAtTheEndOfADictionary", "100\nAcDbDictionary\n", "100\nAcDbDictionary\n", "  3\nD\n",
     true},
    {"AKeyWithoutItsObjectBeforeAnotherGroupOfADictionary", "100\nAcDbDictionary\n", "100\nAcDbDictionary\n",
     "  3\nD\n281\n1\n", true},
    // The application's class answers a failure for a group it does not know.
    {"InAnApplicationsObject", "100\nFileTestObject\n", "100\nFileTestObject\n", " 90\n42\n"},
    // An embedded object's marker where the class reads none: a read stops at it (the circle's
    // loop ends there and reads on after it is set aside; the application's class answers a
    // failure and the marker is the group it refused).
    {"AnEmbeddedObjectMarkerAmidTheGroupsOfACircle", "100\nAcDbCircle\n", "100\nAcDbCircle\n",
     "101\nEmbedded Object\n"},
    {"AnEmbeddedObjectInAnApplicationsObject", "100\nFileTestObject\n", "100\nFileTestObject\n",
     "101\nEmbedded Object\n 90\n42\n"},
    // More than the reader takes one at a time: the rest are set aside in one run.
    {"ManyAfterTheGroupsOfACircle", "100\nAcDbCircle\n", "100\nAcDbCircle\n", repeated("420\n255\n", 80), true},
};

// The record that the text finds, from there to the record's end.
std::string recordFrom(const std::string& text, const std::string& record) {
  const auto at = text.find(record);
  if (at == std::string::npos) return {};
  return text.substr(at, text.find("\n  0\n", at) + 1 - at);
}

class KeptDxfGroupsTest : public FileTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptDxfGroupsTest, AreKeptAndWrittenBackAfterTheClasssOwn) {
  const KeptCase& c = GetParam();
  buildSampleDrawing();
  const std::string before = describeDatabase(*db_);
  std::string text = dxfText(*db_);
  const auto record = text.find(c.record);
  ASSERT_NE(record, std::string::npos);
  const auto marker = text.find(c.marker, record);
  ASSERT_NE(marker, std::string::npos);
  text.insert(c.atEnd ? text.find("\n  0\n", marker) + 1 : marker + std::strlen(c.marker), c.groups);

  AcDbDatabase reopened;
  std::istringstream in(text);
  ASSERT_EQ(reopened.dxfIn(in, L"foreign.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(describeDatabase(reopened), before) << "the class read all of its own groups";
  const std::string saved = dxfText(reopened);
  const std::string kept = recordFrom(saved, c.record);
  ASSERT_GE(kept.size(), c.groups.size());
  EXPECT_EQ(kept.substr(kept.size() - c.groups.size()), c.groups) << kept;

  AcDbDatabase again;
  std::istringstream savedIn(saved);
  ASSERT_EQ(again.dxfIn(savedIn, L"saved.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(dxfText(again), saved);

  AcDbDatabase throughBinary;
  std::istringstream binary(binaryBytes(reopened));
  ASSERT_EQ(throughBinary.readDwgFile(binary, L"saved.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(dxfText(throughBinary), saved) << "the binary form carries the kept groups";
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptDxfGroupsTest, ::testing::ValuesIn(kKeptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reopens the DXF text of db.
std::unique_ptr<AcDbDatabase> reopenDxf(const std::string& text) {
  auto reopened = std::make_unique<AcDbDatabase>();
  std::istringstream in(text);
  EXPECT_EQ(reopened->dxfIn(in, L"saved.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  return reopened;
}

TEST_F(FileTest, ExtendedDataAndItsApplicationsComeBackFromDxf) {
  buildSampleDrawing();
  ASSERT_EQ(cadhost::db::registerApplication(db_.get(), L"REBAR_TEST"), Acad::eOk);
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, line_, AcDb::kForWrite), Acad::eOk);
  const double point[3] = {1, 2, 3};
  ASSERT_EQ(line->setXData(Chain(acutBuildList(1001, L"REBAR_TEST", 1000, L"Pos. 12", 1040, 2.5, 1070, 7, 1010, point, 0))
                               .get()),
            Acad::eOk);
  line->close();
  const std::wstring expected = describeXData(line_);
  ASSERT_NE(expected, L"");

  const std::string text = dxfText(*db_);
  EXPECT_NE(text.find("  0\nAPPID\n"), std::string::npos) << "the APPID table is written";
  const auto reopened = reopenDxf(text);
  AcDbObjectId id;
  ASSERT_EQ(reopened->getAcDbObjectId(id, false, line_.handle()), Acad::eOk);
  EXPECT_EQ(describeXData(id), expected);
  EXPECT_EQ(dxfText(*reopened), text);
}

// Groups after a POLYLINE's extended data (a damaged record's: the first VERTEX's group 0
// changed) stay where a save writes them back, before the extended data and the vertices, so the
// drawing reads the same again: they were moved behind the vertices with the extended data, and
// the saved file, which has them before it, read them as one more vertex.
TEST_F(FileTest, GroupsAfterAPolylinesExtendedDataReadTheSameOnceSaved) {
  buildSampleDrawing();
  ASSERT_EQ(cadhost::db::registerApplication(db_.get(), L"REBAR_TEST"), Acad::eOk);
  std::string text = dxfText(*db_);
  const auto polyline = text.find("100\nAcDb2dPolyline\n");
  ASSERT_NE(polyline, std::string::npos);
  const auto firstVertex = text.find("  0\nVERTEX\n", polyline);
  ASSERT_NE(firstVertex, std::string::npos);
  text.insert(firstVertex,
              "1001\nREBAR_TEST\n1000\noutline\n  2\nAPPID\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
              " 10\n7.0\n 20\n8.0\n 30\n0.0\n");
  const auto opened = reopenDxf(text);
  const std::string saved = dxfText(*opened);
  const auto again = reopenDxf(saved);
  EXPECT_EQ(dxfText(*again), saved);
}

TEST_F(FileTest, AnExtensionDictionaryStaysLinkedToItsObject) {
  buildSampleDrawing();
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, line_, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
  const AcDbObjectId dictionaryId = line->extensionDictionary();
  line->close();
  ASSERT_FALSE(dictionaryId.isNull());
  AcDbDictionary* dictionary = nullptr;
  ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(dictionary->ownerId(), line_);
  auto* entry = new AcDbDictionary();
  AcDbObjectId entryId;
  ASSERT_EQ(dictionary->setAt(L"REBAR_ENTRY", entry, entryId), Acad::eOk);
  entry->close();
  dictionary->close();

  const std::string text = dxfText(*db_);
  const auto reopened = reopenDxf(text);
  AcDbObjectId id;
  ASSERT_EQ(reopened->getAcDbObjectId(id, false, line_.handle()), Acad::eOk);
  AcDbEntity* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId backDictionary = back->extensionDictionary();
  back->close();
  EXPECT_EQ(backDictionary.handle(), dictionaryId.handle());
  AcDbDictionary* reopenedDictionary = nullptr;
  ASSERT_EQ(acdbOpenObject(reopenedDictionary, backDictionary, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(reopenedDictionary->has(L"REBAR_ENTRY"));
  EXPECT_EQ(reopenedDictionary->ownerId(), id);
  reopenedDictionary->close();
  EXPECT_EQ(dxfText(*reopened), text);

  AcDbDatabase throughBinary;
  std::istringstream binary(binaryBytes(*db_));
  ASSERT_EQ(throughBinary.readDwgFile(binary, L"saved.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(dxfText(throughBinary), text) << "the binary form carries the link";
}

struct BlockFormCase {
  const char* name;
  Form form;
};

class BlockBasePointTest : public FileTest, public ::testing::WithParamInterface<BlockFormCase> {};

TEST_P(BlockBasePointTest, ComesBack) {
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db_->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* mark = new AcDbBlockTableRecord();
  mark->setName(L"MARK");
  ASSERT_EQ(mark->setOrigin(AcGePoint3d(1, 2, 0.5)), Acad::eOk);
  AcDbObjectId markId;
  ASSERT_EQ(blocks->add(markId, mark), Acad::eOk);
  blocks->close();
  auto* circle = new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 0.5);
  ASSERT_EQ(mark->appendAcDbEntity(circle), Acad::eOk);
  circle->close();
  mark->close();

  AcDbDatabase reopened;
  if (GetParam().form == Form::kDxf) {
    std::istringstream in(dxfText(*db_));
    ASSERT_EQ(reopened.dxfIn(in, L"blocks.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  } else {
    std::istringstream in(binaryBytes(*db_));
    ASSERT_EQ(reopened.readDwgFile(in, L"blocks.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  }
  AcDbObjectId id;
  ASSERT_EQ(reopened.getAcDbObjectId(id, false, markId.handle()), Acad::eOk);
  AcDbBlockTableRecord* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(back->origin(), AcGePoint3d(1, 2, 0.5));
  back->close();
}

INSTANTIATE_TEST_SUITE_P(Forms, BlockBasePointTest,
                         ::testing::Values(BlockFormCase{"Dxf", Form::kDxf}, BlockFormCase{"Binary", Form::kBinary}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
