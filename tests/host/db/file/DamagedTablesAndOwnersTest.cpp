// What names a record's place in a damaged file is set right where the file is read, or the
// file is refused, so that both forms agree and what opens saves into what opens: a binary
// APPID record of another class leaves its table's list; a proxy kept from DXF whose head
// names another handle takes its record's; an entity whose record names another owner than
// the block record listing it is given that block record (in the head of a proxy kept from
// DXF too), and a DXF proxy's binary image names no owner the DXF record does not; a table
// kept whole whose ENDTAB is damaged is refused; a record its table's damaged list leaves out
// is put back; an entity whose layer is no layer goes on layer "0"; a linetype id naming a
// record of another table is written as none; a proxy entity kept from DXF that its
// paper-space flag puts in paper space names that block record in its kept head; an entity
// listed twice leaves its later place; a dictionary entry naming an entity no block lists
// is dropped; applications whose table's record is damaged get a new table.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "SavedInBothForms.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbEntities.h"

namespace damaged_tables_and_owners {
namespace {

using saved_in_both_forms::dxfOf;
using saved_in_both_forms::binaryOf;
using saved_in_both_forms::expectSavesIntoWhatOpens;

bool anyWarningHolds(const std::wstring& part) {
  for (const std::wstring& warning : acdbLastDrawingFileWarnings()) {
    if (warning.find(part) != std::wstring::npos) return true;
  }
  return false;
}

std::string ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A little-endian integer of `size` bytes, as the binary form files it.
std::string filedInteger(std::uint64_t value, std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// A name as the binary form files it: UInt32 length, then UTF-16 units.
std::string filedName(const std::string& name) {
  std::string bytes = filedInteger(name.size(), 4);
  for (const char c : name) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Every occurrence (class list and records) of a class name in a binary drawing replaced by
// another of the same length, which the host does not know.
void renameClass(std::string& bytes, const std::string& from, const std::string& to) {
  std::size_t renamed = 0;
  for (auto at = bytes.find(filedName(from)); at != std::string::npos; at = bytes.find(filedName(from), at)) {
    bytes.replace(at, filedName(from).size(), filedName(to));
    ++renamed;
  }
  ASSERT_GT(renamed, 0u) << from;
}

AcDbDatabase* opened(std::unique_ptr<AcDbDatabase>& db, const std::string& bytes, Form form) {
  db = std::make_unique<AcDbDatabase>();
  std::istringstream in(bytes);
  const Acad::ErrorStatus es = form == Form::kDxf ? db->dxfIn(in, L"damaged.dxf") : db->readDwgFile(in, L"damaged.dwg");
  EXPECT_EQ(es, Acad::eOk) << acdbLastDrawingFileError();
  return es == Acad::eOk ? db.get() : nullptr;
}

// The binary header names no APPID table; an application record of a damaged class name
// (a proxy object) leaves its list as any table's stranger does, or the DXF save would write
// it as an application of no name.
TEST_F(FileTest, ABinaryApplicationOfAnotherClassLeavesItsTable) {
  ASSERT_EQ(acdbRegApp(L"FILETEST"), Acad::eOk);
  std::string bytes = binaryOf(*db_);
  const auto at = bytes.rfind(filedName("AcDbRegAppTableRecord"));
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, filedName("AcDbRegAppTableRecord").size(), filedName("AcDbRegAppTableRecorX"));
  resealBinary(bytes);
  std::unique_ptr<AcDbDatabase> db;
  AcDbDatabase* read = opened(db, bytes, Form::kBinary);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(anyWarningHolds(L"a record of class AcDbProxyObject, which is none of its records; it was taken out of the list"));
  EXPECT_TRUE(anyWarningHolds(L"APPID table"));
  expectSavesIntoWhatOpens(*read);
}

// The APPID table's own record of a damaged class name (a proxy object): its applications
// get a new table once the file is read, with a warning, so that the DXF save lists them and
// an application registered afterwards (as an edit that needs one registers it) joins them
// there; saved in either form and opened again, the drawing saves the same.
TEST_F(FileTest, ApplicationsWhoseTableIsDamagedGetANewTable) {
  ASSERT_EQ(acdbRegApp(L"FILETEST"), Acad::eOk);
  std::string bytes = binaryOf(*db_);
  ASSERT_NO_FATAL_FAILURE(renameClass(bytes, "AcDbRegAppTable", "AcDbRegAppTablX"));
  resealBinary(bytes);
  std::unique_ptr<AcDbDatabase> db;
  AcDbDatabase* read = opened(db, bytes, Form::kBinary);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(anyWarningHolds(L"APPID table: the file holds 2 of its records but no table for them"));
  for (const wchar_t* name : {L"ACAD", L"FILETEST"}) {
    EXPECT_FALSE(cadhost::db::detail::findSymbolRecord(read->regAppTableId(), name).isNull()) << ascii(name);
  }
  ASSERT_EQ(cadhost::db::registerApplication(read, L"ANOTHER"), Acad::eOk);
  std::unique_ptr<AcDbDatabase> fromDxf;
  AcDbDatabase* again = opened(fromDxf, dxfOf(*read), Form::kDxf);
  ASSERT_NE(again, nullptr);
  for (const wchar_t* name : {L"ACAD", L"FILETEST", L"ANOTHER"}) {
    EXPECT_FALSE(cadhost::db::detail::findSymbolRecord(again->regAppTableId(), name).isNull()) << ascii(name);
  }
  expectSavesIntoWhatOpens(*read);
}

// A drawing with layer "Walls" (linetype CONTINUOUS) and a line on it (linetype BYLAYER),
// whose records the damaged-file tests below change.
class WallsTest : public FileTest {
 protected:
  void addWallsAndLine() {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(acdbOpenObject(layers, db_->layerTableId(), AcDb::kForWrite), Acad::eOk);
    auto* walls = new AcDbLayerTableRecord();
    ASSERT_EQ(walls->setName(L"Walls"), Acad::eOk);
    ASSERT_EQ(walls->setLinetypeObjectId(db_->continuousLinetype()), Acad::eOk);
    ASSERT_EQ(layers->add(wallsId_, walls), Acad::eOk);
    walls->close();
    layers->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
    ASSERT_EQ(line->setLayer(wallsId_), Acad::eOk);
    ASSERT_EQ(line->setLinetype(db_->byLayerLinetype()), Acad::eOk);
    lineId_ = append(line);
  }

  AcDbObjectId wallsId_, lineId_;
};

// A table's list whose entry for a record is damaged (naming a handle no record holds, or a
// record of another table) loses that entry; the record, still owned by the table, is put back
// at the list's end, or the DXF would leave it out and what names it there (a line's layer,
// the header's text style) would read back naming another record or none.
TEST_F(WallsTest, ARecordLeftOutOfItsTableListIsPutBack) {
  ASSERT_NO_FATAL_FAILURE(addWallsAndLine());
  const AcDbObjectId wallsId = wallsId_;
  const AcDbObjectId lineId = lineId_;
  struct Case {
    const char* tableClass;
    AcDbObjectId table;
    AcDbObjectId record;
    std::uint64_t entry;  // what the damaged list names instead
  };
  const Case cases[] = {
      {"AcDbLayerTable", db_->layerTableId(), wallsId, 0xFFFFFFFE0D},  // no record
      {"AcDbTextStyleTable", db_->textStyleTableId(), db_->textstyle(), db_->continuousLinetype().handle().value()},  // a linetype
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tableClass);
    std::string bytes = binaryOf(*db_);
    // The table's record: its class name, owner, the list's count, then the list.
    const auto table = bytes.rfind(filedName(c.tableClass));
    ASSERT_NE(table, std::string::npos);
    const auto entry = bytes.find(filedInteger(c.record.handle().value(), 8), table + filedName(c.tableClass).size() + 12);
    ASSERT_NE(entry, std::string::npos) << "the list's entry";
    bytes.replace(entry, 8, filedInteger(c.entry, 8));
    resealBinary(bytes);
    std::unique_ptr<AcDbDatabase> db;
    AcDbDatabase* read = opened(db, bytes, Form::kBinary);
    ASSERT_NE(read, nullptr);
    const std::wstring name = cadhost::db::detail::symbolRecordName(c.record);
    EXPECT_TRUE(anyWarningHolds(L"its record list does not hold record " + c.record.handle().text() + L" \"" + name +
                                L"\" (owner " + c.table.handle().text() + L"); it was put back"));
    std::unique_ptr<AcDbDatabase> fromDxf;
    AcDbDatabase* again = opened(fromDxf, dxfOf(*read), Form::kDxf);
    ASSERT_NE(again, nullptr);
    AcDbObjectId record, lineAgain;
    ASSERT_EQ(again->getAcDbObjectId(record, false, c.record.handle()), Acad::eOk);
    EXPECT_EQ(cadhost::db::detail::symbolRecordName(record), name) << "the record, under its handle";
    ASSERT_EQ(again->getAcDbObjectId(lineAgain, false, lineId.handle()), Acad::eOk);
    AcDbEntity* lineRead = nullptr;
    ASSERT_EQ(acdbOpenObject(lineRead, lineAgain, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(cadhost::db::detail::symbolRecordName(lineRead->layerId()), L"Walls");
    lineRead->close();
    expectSavesIntoWhatOpens(*read);
  }
}

// A line whose record names as its layer a record that is no layer (a text style, whose name
// DXF would write as the layer's), a handle no record holds, or none (which DXF writes as
// layer "0") goes on layer "0", with a warning: the DXF reader finds no layer of that name,
// or puts the line on layer "0", so the saved DXF would open on another layer than the binary
// drawing it came from (and what draws in its layer's colour would draw in another).
TEST_F(WallsTest, AnEntityWhoseLayerIsNoLayerGoesOnLayerZero) {
  ASSERT_NO_FATAL_FAILURE(addWallsAndLine());
  const AcDbObjectId wallsId = wallsId_;
  const AcDbObjectId lineId = lineId_;
  struct Case {
    const char* what;
    std::uint64_t layer;  // what the line's record names instead of its layer
    std::wstring warning;  // after the line's class and handle
  };
  const std::uint64_t style = db_->textstyle().handle().value();
  const Case cases[] = {
      {"a text style", style,
       L"its layer (handle " + AcDbHandle(style).text() +
           L") is a record of class AcDbTextStyleTableRecord, which is no layer"},
      {"no record", 0xFFFFFFFE0D, L"its layer (handle FFFFFFFE0D) is no record of the file, which is no layer"},
      {"none", 0, L"it names no layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = binaryOf(*db_);
    // The line's record: its class name, then the object's part, then the layer's handle.
    const auto record = bytes.rfind(filedName("AcDbLine"));
    ASSERT_NE(record, std::string::npos);
    const auto layerAt = bytes.find(filedInteger(wallsId.handle().value(), 8), record);
    ASSERT_NE(layerAt, std::string::npos) << "the line's layer";
    bytes.replace(layerAt, 8, filedInteger(c.layer, 8));
    resealBinary(bytes);
    std::unique_ptr<AcDbDatabase> db;
    AcDbDatabase* read = opened(db, bytes, Form::kBinary);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(anyWarningHolds(L"record of class AcDbLine (handle " + lineId.handle().text() + L"): " + c.warning +
                                L"; it was put on layer \"0\""));
    AcDbObjectId lineRead;
    ASSERT_EQ(read->getAcDbObjectId(lineRead, false, lineId.handle()), Acad::eOk);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, lineRead, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->layerId(), read->layerZero());
    entity->close();
    expectSavesIntoWhatOpens(*read);
  }
}

// A layer or an entity whose linetype id names a record of another table (here the layer
// itself, as a damaged file may give it) is written as having no linetype of its own: DXF
// would write that record's name, which the reader finds among no linetypes, so the drawing
// opened again would save other bytes.
TEST_F(WallsTest, ALinetypeIdNamingARecordOfAnotherTableIsWrittenAsNone) {
  ASSERT_NO_FATAL_FAILURE(addWallsAndLine());
  const AcDbObjectId wallsId = wallsId_;
  struct Case {
    const char* recordClass;  // of the record whose linetype id is damaged (the last of its class)
    AcDbObjectId linetype;    // what it names before
  };
  const Case cases[] = {
      {"AcDbLayerTableRecord", db_->continuousLinetype()},
      {"AcDbLine", db_->byLayerLinetype()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recordClass);
    std::string bytes = binaryOf(*db_);
    const auto record = bytes.rfind(filedName(c.recordClass));
    ASSERT_NE(record, std::string::npos);
    const auto linetypeAt = bytes.find(filedInteger(c.linetype.handle().value(), 8), record);
    ASSERT_NE(linetypeAt, std::string::npos) << "the record's linetype";
    bytes.replace(linetypeAt, 8, filedInteger(wallsId.handle().value(), 8));
    resealBinary(bytes);
    std::unique_ptr<AcDbDatabase> db;
    AcDbDatabase* read = opened(db, bytes, Form::kBinary);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(dxfOf(*read).find("  6\nWalls\n"), std::string::npos) << "the layer's name written as a linetype";
    expectSavesIntoWhatOpens(*read);
  }
}

// A proxy kept from DXF is written back as its groups stood, the handle in their head too: a
// head naming another handle (here one no record holds) takes the binary record's, so that
// the dictionary entry naming the proxy still finds it when the DXF is read.
TEST_F(FileTest, ADxfProxyWhoseHeadNamesAnotherHandleTakesItsRecords) {
  FileTestObject::answerMakeMeProxy = true;  // the object is kept as a proxy from DXF
  for (int i = 0; i < 16; ++i) append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));  // a handle of two digits
  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId objectId;
  auto* object = new FileTestObject();
  ASSERT_EQ(named->setAt(L"KEPT", object, objectId), Acad::eOk);
  object->close();
  named->close();
  std::unique_ptr<AcDbDatabase> fromDxf;
  ASSERT_NE(opened(fromDxf, dxfOf(*db_), Form::kDxf), nullptr);
  std::string bytes = binaryOf(*fromDxf);
  const std::string own = ascii(objectId.handle().text());
  ASSERT_EQ(own.size(), 2u);
  const std::string other = "FF";  // above every handle of the drawing
  // After the record's group 0 (its DXF name), the group 5 of its head.
  const std::string group = "FILETEST_OBJECT" + filedInteger(5, 2) + filedInteger(own.size(), 4);
  const auto at = bytes.find(group + own);
  ASSERT_NE(at, std::string::npos) << "the proxy's group 5";
  bytes.replace(at + group.size(), own.size(), other);
  resealBinary(bytes);
  std::unique_ptr<AcDbDatabase> db;
  AcDbDatabase* read = opened(db, bytes, Form::kBinary);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(anyWarningHolds(L"(handle " + objectId.handle().text() + L"): the DXF record it keeps names handle " +
                              std::wstring(other.begin(), other.end()) + L"; it takes the record's handle"));
  std::unique_ptr<AcDbDatabase> again;
  ASSERT_NE(opened(again, dxfOf(*read), Form::kDxf), nullptr);
  EXPECT_FALSE(anyWarningHolds(L"names no object")) << "the entry finds the proxy";
  expectSavesIntoWhatOpens(*read);
}

// An entity whose binary record names an owner that is no block record (a proxy entity here,
// whose class is unknown) is given the block record whose list holds it. The DXF saved from
// it names that owner, while the proxy's binary image still names the damaged one: read by
// its class where the class is known, the entity keeps the owner its DXF record gives.
TEST_F(FileTest, AnEntityNamingAnotherOwnerThanItsBlockIsGivenItsBlock) {
  auto* entity = new FileTestEntity();
  entity->position = AcGePoint3d(1.5, 2.5, 0.0);
  const AcDbObjectId entityId = append(entity);
  std::string bytes = binaryOf(*db_);
  renameClass(bytes, "FileTestEntity", "FileTestEntitX");
  const auto record = bytes.rfind(filedName("FileTestEntitX"));
  const std::string spaceHandle = filedInteger(db_->modelSpaceId().handle().value(), 8);
  const std::size_t ownerAt = record + filedName("FileTestEntitX").size();
  ASSERT_EQ(bytes.compare(ownerAt, 8, spaceHandle), 0) << "the record's owner";
  constexpr std::uint64_t kNoRecord = 0xFFFFFFFE0D;
  bytes.replace(ownerAt, 8, filedInteger(kNoRecord, 8));
  resealBinary(bytes);
  std::unique_ptr<AcDbDatabase> db;
  AcDbDatabase* read = opened(db, bytes, Form::kBinary);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(anyWarningHolds(L"(handle " + entityId.handle().text() + L"): it names owner FFFFFFFE0D, but the entity list of block record " +
                              read->modelSpaceId().handle().text() + L" holds it; it was given that block record"));
  expectSavesIntoWhatOpens(*read);

  // The DXF proxy's image of the known class: read by it, with the owner its record gives.
  std::string text = dxfOf(*read);
  std::string hexName;
  for (const char c : std::string("FileTestEntitX")) {
    static const char kHex[] = "0123456789ABCDEF";
    hexName += kHex[(c >> 4) & 0xF];
    hexName += kHex[c & 0xF];
    hexName += "00";
  }
  const auto nameAt = text.find(hexName);
  ASSERT_NE(nameAt, std::string::npos) << "the image's class name";
  text.replace(nameAt + hexName.size() - 4, 2, "79");  // 'X' becomes 'y'
  std::unique_ptr<AcDbDatabase> fromDxf;
  AcDbDatabase* known = opened(fromDxf, text, Form::kDxf);
  ASSERT_NE(known, nullptr);
  EXPECT_TRUE(anyWarningHolds(L"record it keeps names owner FFFFFFFE0D; it has the owner its DXF record gives"));
  AcDbObjectId reopened;
  ASSERT_EQ(known->getAcDbObjectId(reopened, false, entityId.handle()), Acad::eOk);
  FileTestEntity* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, reopened, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(back->ownerId(), known->modelSpaceId());
  EXPECT_EQ(back->position, AcGePoint3d(1.5, 2.5, 0.0));
  back->close();
  expectSavesIntoWhatOpens(*known);
}

// A proxy entity kept from DXF (an MTEXT, which the host has no class for) is written as its
// groups stood, the owner in their head too: one naming another owner than the block record
// listing it (here an object that is no block record) names that block record instead, or the DXF
// reader would refuse the owner.
TEST_F(FileTest, ADxfProxyEntityNamingAnotherOwnerNamesItsBlock) {
  append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  std::string text = dxfOf(*db_);
  const auto line = text.find("  0\nLINE\n");
  ASSERT_NE(line, std::string::npos);
  text.replace(line, 10, "  0\nMTEXT\n");
  std::unique_ptr<AcDbDatabase> fromDxf;
  ASSERT_NE(opened(fromDxf, text, Form::kDxf), nullptr);
  std::string bytes = binaryOf(*fromDxf);
  const std::string space = ascii(fromDxf->modelSpaceId().handle().text());
  // An owner that is no block record, of a handle as long as the space's.
  std::string other;
  for (const AcDbObjectId id : {fromDxf->namedObjectsDictionaryId(), fromDxf->layerZero(), fromDxf->byLayerLinetype(),
                                fromDxf->textStyleTableId()}) {
    if (id.handle().text().size() == space.size()) other = ascii(id.handle().text());
  }
  ASSERT_FALSE(other.empty()) << "a handle as long as the space's";
  const std::string group = filedInteger(330, 2) + filedInteger(space.size(), 4);
  const auto at = bytes.find(group + space, bytes.find("MTEXT"));
  ASSERT_NE(at, std::string::npos) << "the proxy's group 330";
  bytes.replace(at + group.size(), space.size(), other);
  resealBinary(bytes);
  std::unique_ptr<AcDbDatabase> db;
  AcDbDatabase* read = opened(db, bytes, Form::kBinary);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(anyWarningHolds(L"the DXF record it keeps names owner " + std::wstring(other.begin(), other.end()) +
                              L", but the entity list of block record " +
                              read->modelSpaceId().handle().text() + L" holds it; it was given that block record"));
  expectSavesIntoWhatOpens(*read);
}

// A proxy entity kept from DXF whose head names model space while its paper-space flag (67)
// puts it in paper space stands in paper space, and its kept head names that block record:
// written as it stood, the binary form's reader would give it paper space's block record in
// its head, and the drawing saved in that form would save other bytes when opened again.
TEST_F(FileTest, ADxfProxyEntityInPaperSpaceByItsFlagNamesThatBlock) {
  append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  std::string text = dxfOf(*db_);
  const auto line = text.find("  0\nLINE\n");
  ASSERT_NE(line, std::string::npos);
  text.replace(line, 10, "  0\nMTEXT\n");
  const auto entityPart = text.find("100\nAcDbEntity\n", line);
  ASSERT_NE(entityPart, std::string::npos);
  text.insert(entityPart + 16, " 67\n1\n");
  const std::string paper = ascii(db_->paperSpaceId().handle().text());
  for (const bool withPaperSpace : {true, false}) {
    SCOPED_TRACE(withPaperSpace ? "the whole drawing" : "without paper space's records (added at the read's end)");
    std::string file = text;
    if (!withPaperSpace) {
      // The record that begins at `at`, up to the next group 0, taken out.
      auto takeOut = [&file](std::size_t at) { file.erase(at, file.find("  0\n", at + 4) - at); };
      const auto record = file.find("  0\nBLOCK_RECORD\n  5\n" + paper + "\n");
      ASSERT_NE(record, std::string::npos);
      takeOut(record);
      const auto block = file.rfind("  0\nBLOCK\n", file.find("330\n" + paper + "\n"));  // its BLOCK, owned by it
      const auto blockEnd = file.find("  0\nENDBLK\n", block);
      ASSERT_NE(blockEnd, std::string::npos);
      takeOut(blockEnd);
      takeOut(block);
    }
    std::unique_ptr<AcDbDatabase> db;
    AcDbDatabase* read = opened(db, file, Form::kDxf);
    ASSERT_NE(read, nullptr);
    const std::wstring space = read->paperSpaceId().handle().text();
    EXPECT_TRUE(anyWarningHolds(L"MTEXT record (handle ")) << "a warning naming the record";
    EXPECT_TRUE(anyWarningHolds(L"but it stands in block record " + space + L"; its kept record names that block record"));
    expectSavesIntoWhatOpens(*read);
    std::unique_ptr<AcDbDatabase> fromBinary;
    ASSERT_NE(opened(fromBinary, binaryOf(*read), Form::kBinary), nullptr);
    EXPECT_TRUE(acdbLastDrawingFileWarnings().empty()) << ascii(acdbLastDrawingFileWarnings().front());
  }
}

// A block record's entity list that names an entity a list holds already (an earlier entry
// of the same list, or of another block's) loses that entry: DXF would write the entity twice,
// and read back the second record would be another entity under a new handle. The entity whose
// entry it took, no longer listed anywhere, joins the end of the list of the block record it
// names as its owner: DXF writes the entities the lists hold, and would leave it out.
TEST_F(FileTest, AnEntityListedTwiceLeavesItsLaterPlaceAndAnUnlistedOneJoinsItsOwner) {
  const AcDbObjectId first = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  const AcDbObjectId second = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 0)));
  const AcDbObjectId inPaper = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 1, 0)), db_->paperSpaceId());
  struct Case {
    const char* what;
    const char* space;  // the block record whose list is damaged
    AcDbObjectId replaced;
  };
  const Case cases[] = {
      {"twice in model space", "*Model_Space", second},
      {"in model space and in paper space", "*Paper_Space", inPaper},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = binaryOf(*db_);
    const auto record = bytes.rfind(filedName(c.space));
    ASSERT_NE(record, std::string::npos);
    const auto entry = bytes.find(filedInteger(c.replaced.handle().value(), 8), record);
    ASSERT_NE(entry, std::string::npos) << "the list's entry";
    bytes.replace(entry, 8, filedInteger(first.handle().value(), 8));
    resealBinary(bytes);
    std::unique_ptr<AcDbDatabase> db;
    AcDbDatabase* read = opened(db, bytes, Form::kBinary);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(anyWarningHolds(L"its entity list names handle " + first.handle().text() +
                                L", an entity an earlier entry of a block's list names; it was taken out of the list"));
    AcDbObjectId space;
    {
      AcDbObject* replaced = nullptr;
      AcDbObjectId replacedId;
      ASSERT_EQ(read->getAcDbObjectId(replacedId, false, c.replaced.handle()), Acad::eOk);
      ASSERT_EQ(acdbOpenObject(replaced, replacedId, AcDb::kForRead), Acad::eOk);
      space = replaced->ownerId();
      replaced->close();
      EXPECT_TRUE(anyWarningHolds(L"(handle " + c.replaced.handle().text() + L"): it names owner " +
                                  space.handle().text() + L", whose entity list does not hold it; it was added to that list"));
      AcDbBlockTableRecord* block = nullptr;
      ASSERT_EQ(acdbOpenObject(block, space, AcDb::kForRead), Acad::eOk);
      AcDbBlockTableRecordIterator* it = nullptr;
      ASSERT_EQ(block->newIterator(it), Acad::eOk);
      AcDbObjectId last;
      for (it->start(); !it->done(); it->step()) it->getEntityId(last);
      delete it;
      block->close();
      EXPECT_EQ(last, replacedId) << "at the end of its owner's list";
    }
    expectSavesIntoWhatOpens(*read);
    std::unique_ptr<AcDbDatabase> fromDxf;
    ASSERT_NE(opened(fromDxf, dxfOf(*read), Form::kDxf), nullptr);
    EXPECT_TRUE(acdbLastDrawingFileWarnings().empty()) << ascii(acdbLastDrawingFileWarnings().front());
  }
}

// A dictionary entry that names an entity no block record lists (here a proxy entity: its
// class list marks the object's class as an entity's) is dropped: DXF writes entities only
// where a block lists them, and read back the entry would name no record.
TEST_F(FileTest, ADictionaryEntryNamingAnUnlistedEntityIsDropped) {
  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId objectId;
  auto* object = new FileTestObject();
  ASSERT_EQ(named->setAt(L"ITEMS", object, objectId), Acad::eOk);
  object->close();
  named->close();
  std::string bytes = binaryOf(*db_);
  renameClass(bytes, "FileTestObject", "FileTestObjecX");
  // The class list's entry: the names (class, DXF, application), Int32 proxy flags, then
  // whether the class is an entity's.
  const auto entry = bytes.find(filedName("FileTestObjecX"));
  ASSERT_NE(entry, std::string::npos);
  const auto isEntity = bytes.find(filedName("FileTests"), entry) + filedName("FileTests").size() + 4;
  ASSERT_EQ(bytes[isEntity], '\0');
  bytes[isEntity] = '\1';
  resealBinary(bytes);
  std::unique_ptr<AcDbDatabase> db;
  AcDbDatabase* read = opened(db, bytes, Form::kBinary);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(anyWarningHolds(L"the entry \"ITEMS\" names an entity (handle " + objectId.handle().text() +
                              L") that no block record's list holds; it was dropped"));
  expectSavesIntoWhatOpens(*read);
  std::unique_ptr<AcDbDatabase> fromDxf;
  ASSERT_NE(opened(fromDxf, dxfOf(*read), Form::kDxf), nullptr);
  EXPECT_TRUE(acdbLastDrawingFileWarnings().empty()) << ascii(acdbLastDrawingFileWarnings().front());
}

// A table kept whole (one the host has no class for) whose ENDTAB is damaged would hold the
// tables after it, which the binary form cannot carry in a table: the file is refused.
TEST_F(FileTest, AKeptTableWithoutItsEndIsRefused) {
  std::string text = dxfOf(*db_);
  const auto at = text.find("  0\nTABLE\n  2\nBLOCK_RECORD\n");
  ASSERT_NE(at, std::string::npos);
  text.insert(at, "  0\nTABLE\n  2\nUCS\n  5\nFFF0\n330\n0\n100\nAcDbSymbolTable\n 70\n0\n  0\nENDTAX\n");
  AcDbDatabase read;
  std::istringstream in(text);
  EXPECT_EQ(read.dxfIn(in, L"damaged.dxf"), Acad::eBadDxfSequence);
  EXPECT_NE(std::wstring(acdbLastDrawingFileError()).find(L"UCS table: expected 0 ENDTAB before 0 TABLE"), std::wstring::npos)
      << acdbLastDrawingFileError();
}

}  // namespace
}  // namespace damaged_tables_and_owners
