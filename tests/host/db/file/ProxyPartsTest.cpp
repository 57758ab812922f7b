// What a proxy keeps around its own record saves, in both forms, into files that open again
// and save again into the same bytes: groups after an ACAD_PROXY_OBJECT's body (an embedded
// object's marker, groups of the body's own codes) are kept beside it, not read into it;
// CLASSES lists the class of a proxy only when the proxy's record is written; a proxy made
// for a registered class that CLASSES does not list keeps that class's names; proxies of DXF
// records under one DXF name count in one entry; a proxy's class is listed as and where the
// file read again lists it; the binary form refuses kept DXF groups that
// are not one record; the handles a kept binary record's platform part names are reserved
// by every reader; a loaded class describes its proxies itself.
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "SavedInBothForms.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/ProxyDxf.h"

namespace proxy_parts {
namespace {

using saved_in_both_forms::dxfOf;
using saved_in_both_forms::binaryOf;
using saved_in_both_forms::expectSavesIntoWhatOpens;

void readDxf(AcDbDatabase& db, const std::string& text) {
  std::istringstream in(text);
  ASSERT_EQ(db.dxfIn(in, L"proxy.dxf"), Acad::eOk) << acdbLastDrawingFileError();
}

void readBinary(AcDbDatabase& db, const std::string& bytes) {
  std::istringstream in(bytes);
  ASSERT_EQ(db.readDwgFile(in, L"proxy.dwg"), Acad::eOk) << acdbLastDrawingFileError();
}

// Every occurrence of `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The UTF-16LE bytes of ASCII text, as the binary form stores names.
std::string utf16(const std::string& ascii) {
  std::string bytes;
  for (char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// The sample drawing in the binary form with a class's name replaced (one of the same
// length), its checksums made anew: its records are of a class the host does not know.
std::string binaryWithClassRenamed(AcDbDatabase& db, const std::string& from, const std::string& to) {
  std::string bytes = replaced(binaryOf(db), utf16(from), utf16(to));
  resealBinary(bytes);
  return bytes;
}

// The sample drawing as DXF with two records of a class the host does not know (ALIEN_VAR,
// listed as AlienVarClass), without owners, kept as proxies of their DXF groups.
std::string dxfWithAlienRecords(AcDbDatabase& db) {
  std::string text = dxfOf(db);
  const std::size_t classesEnd = text.find("  0\nENDSEC\n", text.find("  2\nCLASSES\n"));
  text.insert(classesEnd, "  0\nCLASS\n  1\nALIEN_VAR\n  2\nAlienVarClass\n  3\nAliens\n 90\n0\n 91\n2\n280\n0\n281\n0\n");
  const std::size_t objectsEnd = text.find("  0\nENDSEC\n", text.find("  2\nOBJECTS\n"));
  text.insert(objectsEnd, "  0\nALIEN_VAR\n  5\n7A1\n100\nAlienData\n  1\nfirst\n"
                          "  0\nALIEN_VAR\n  5\n7A2\n100\nAlienData\n  1\nsecond\n");
  return text;
}

// The binary form of the drawing with the last occurrence of `from` replaced by `to` (of the
// same length), its checksums made anew.
std::string binaryWithLastReplaced(AcDbDatabase& db, const std::string& from, const std::string& to) {
  std::string bytes = binaryOf(db);
  const std::size_t at = bytes.rfind(from);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  resealBinary(bytes);
  return bytes;
}

AcDbObjectId idAt(AcDbDatabase& db, AcDbHandle handle) {
  AcDbObjectId id;
  db.getAcDbObjectId(id, false, handle);
  return id;
}

// ---- groups after a proxy's body ----

struct AfterBodyCase {
  const char* name;
  const char* groups;  // DXF lines put in after the body's end (94 0)
};

// Each would have been read into the body (and lost, or refused as a damaged size) had the
// body read on to the record's end.
const AfterBodyCase kAfterBodyCases[] = {
    {"GroupsOfOtherCodes", " 71\n0\n  4\nkept\n"},
    {"AnEmbeddedObjectAndAGroupOfTheBody", "101\nEmbedded Object\n 90\n42\n"},
    {"AChunkAfterTheData", "310\nABCD\n"},
    {"AGraphicsSizeInAnObject", " 92\n5\n"},
    {"ASecondDataSize", " 93\n8\n"},
};

class GroupsAfterAProxyBodyTest : public FileTest, public ::testing::WithParamInterface<AfterBodyCase> {};

TEST_P(GroupsAfterAProxyBodyTest, AreKeptBesideItAndSaveIntoWhatOpens) {
  buildSampleDrawing();
  AcDbDatabase proxies;
  readBinary(proxies, binaryWithClassRenamed(*db_, "FileTestObject", "AlienTstObject"));
  std::string text = dxfOf(proxies);
  const std::string bodyEnd = " 94\n0\n";
  const auto body = text.find("100\nAcDbProxyObject\n");
  ASSERT_NE(body, std::string::npos);
  const auto end = text.find(bodyEnd, body);
  ASSERT_NE(end, std::string::npos);
  text.insert(end + bodyEnd.size(), GetParam().groups);

  AcDbDatabase read;
  readDxf(read, text);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, idAt(read, customObject_.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_NE(dynamic_cast<AcDbProxyObject*>(object), nullptr);
  object->close();
  EXPECT_NE(dxfOf(read).find(bodyEnd + GetParam().groups), std::string::npos) << "written back after the body";
  expectSavesIntoWhatOpens(read);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupsAfterAProxyBodyTest, ::testing::ValuesIn(kAfterBodyCases),
                         [](const ::testing::TestParamInfo<AfterBodyCase>& info) { return info.param.name; });

// ---- CLASSES ----

// An erased proxy entity writes no record: CLASSES does not list its class either (read
// again, the entry would be gone).
TEST_F(FileTest, TheClassOfAnErasedProxyIsNotListed) {
  buildSampleDrawing();
  AcDbDatabase proxies;
  readBinary(proxies, binaryWithClassRenamed(*db_, "FileTestEntity", "AlienTstEntity"));
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, idAt(proxies, customEntity_.handle()), AcDb::kForWrite), Acad::eOk);
  ASSERT_NE(dynamic_cast<AcDbProxyEntity*>(entity), nullptr);
  EXPECT_EQ(entity->erase(), Acad::eOk) << "its class allows erasing";
  entity->close();
  EXPECT_EQ(dxfOf(proxies).find("AlienTstEntity"), std::string::npos);
  expectSavesIntoWhatOpens(proxies);
}

// A record of a registered class whose reader asks for a proxy, in a file whose CLASSES does
// not list the class: the proxy keeps the class's names, so that written back it counts in
// the class's own entry (no second entry of empty names under the same DXF name).
TEST_F(FileTest, AProxyOfARegisteredClassCLASSESDoesNotListKeepsItsNames) {
  buildSampleDrawing();
  std::string text = dxfOf(*db_);
  const auto entry = text.find("  0\nCLASS\n  1\nFILETEST_OBJECT\n");
  ASSERT_NE(entry, std::string::npos);
  text.erase(entry, text.find("  0\n", entry + 1) - entry);
  FileTestObject::answerMakeMeProxy = true;

  AcDbDatabase read;
  readDxf(read, text);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, idAt(read, customObject_.handle()), AcDb::kForRead), Acad::eOk);
  const auto* proxy = dynamic_cast<AcDbProxyObject*>(object);
  EXPECT_NE(proxy, nullptr);
  if (proxy != nullptr) {
    EXPECT_STREQ(proxy->originalClassName(), L"FileTestObject");
    EXPECT_STREQ(proxy->applicationDescription(), L"FileTests");
  }
  object->close();
  const std::string saved = dxfOf(read);
  EXPECT_NE(saved.find("  1\nFILETEST_OBJECT\n  2\nFileTestObject\n  3\nFileTests\n 90\n0\n 91\n1\n"), std::string::npos)
      << "counted in the class's entry";
  EXPECT_EQ(saved.find("  2\n\n  3\n\n"), std::string::npos) << "no entry of empty names";
  expectSavesIntoWhatOpens(read);
}

// Records of one unknown name in ENTITIES and in OBJECTS (a damaged file's, CLASSES listing
// neither): the one in ENTITIES is a proxy entity, the one in OBJECTS a proxy object, in the
// file opened and in the file a save writes, though that file lists the name once, as an entity
// class. (Read by that entry, the object became an entity whose owner is no block record, and
// the saved drawing did not open.)
TEST_F(FileTest, ProxiesOfOneNameInEntitiesAndObjectsKeepTheirKinds) {
  buildSampleDrawing();
  std::string text = dxfOf(*db_);
  const std::wstring handle = db_->modelSpaceId().handle().text();
  const std::string space(handle.begin(), handle.end());  // hexadecimal digits
  const std::size_t entitiesEnd = text.find("  0\nENDSEC\n", text.find("  2\nENTITIES\n"));
  text.insert(entitiesEnd, "  0\nALIEN_PIECE\n  5\n7A1\n330\n" + space + "\n100\nAcDbEntity\n  8\n0\n 40\n2.0\n");
  const std::size_t objectsEnd = text.find("  0\nENDSEC\n", text.find("  2\nOBJECTS\n"));
  text.insert(objectsEnd, "  0\nALIEN_PIECE\n  5\n7A2\n 40\n2.5\n");
  AcDbDatabase read;
  readDxf(read, text);
  for (const std::string& form : {std::string("opened"), dxfOf(read)}) {
    SCOPED_TRACE(form == "opened" ? "the file opened" : "its DXF save opened");
    AcDbDatabase again;
    if (form != "opened") readDxf(again, form);
    AcDbDatabase& db = form == "opened" ? read : again;
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, idAt(db, AcDbHandle(0x7A1)), AcDb::kForRead), Acad::eOk);
    EXPECT_NE(dynamic_cast<AcDbProxyEntity*>(object), nullptr) << "the record of ENTITIES";
    object->close();
    ASSERT_EQ(acdbOpenObject(object, idAt(db, AcDbHandle(0x7A2)), AcDb::kForRead), Acad::eOk);
    EXPECT_NE(dynamic_cast<AcDbProxyObject*>(object), nullptr) << "the record of OBJECTS";
    object->close();
  }
  expectSavesIntoWhatOpens(read);
}

// Proxies kept from DXF of two classes under one DXF name (a class name damaged in the binary
// form), their records carrying no marker of either class: DXF cannot tell them apart, so
// CLASSES lists the name once, counting both (listed twice, read again both counted in the
// first entry and the second was gone).
TEST_F(FileTest, ProxiesOfTwoClassesUnderOneDxfNameAreListedOnce) {
  buildSampleDrawing();
  AcDbDatabase aliens;
  readDxf(aliens, dxfWithAlienRecords(*db_));
  AcDbDatabase renamed;
  readBinary(renamed, binaryWithLastReplaced(aliens, utf16("AlienVarClass"), utf16("AlienVarClasX")));
  AcDbObject* object = nullptr;
  int renamedProxies = 0;
  for (const Adesk::UInt64 handle : {Adesk::UInt64{0x7A1}, Adesk::UInt64{0x7A2}}) {
    ASSERT_EQ(acdbOpenObject(object, idAt(renamed, AcDbHandle(handle)), AcDb::kForRead), Acad::eOk);
    const auto* proxy = dynamic_cast<AcDbProxyObject*>(object);
    ASSERT_NE(proxy, nullptr);
    renamedProxies += std::wstring(proxy->originalClassName()) == L"AlienVarClasX" ? 1 : 0;
    object->close();
  }
  ASSERT_EQ(renamedProxies, 1) << "one proxy of each class";

  const std::string saved = dxfOf(renamed);
  EXPECT_NE(saved.find("  1\nALIEN_VAR\n  2\nAlienVarClass\n  3\nAliens\n 90\n0\n 91\n2\n"), std::string::npos)
      << "one entry counting both records";
  EXPECT_EQ(saved.find("AlienVarClasX"), std::string::npos) << "no second entry under the name";
  expectSavesIntoWhatOpens(renamed);
}

// A proxy whose file named another class (a damaged name) but whose groups carry the subclass
// marker of a class listed under the same DXF name reads back from DXF as that class: it counts
// there, and gets no entry of its own, also when it comes before the records of that class.
TEST_F(FileTest, AProxyCarryingTheMarkerOfAnotherListedClassCountsThere) {
  buildSampleDrawing();
  AcDbDatabase aliens;
  readDxf(aliens, replaced(dxfWithAlienRecords(*db_), "100\nAlienData\n", "100\nAlienVarClass\n"));
  // The class name stands in the binary form in each record, 7A1's first.
  std::string bytes = binaryOf(aliens);
  const std::string name = utf16("AlienVarClass");
  const std::size_t first = bytes.find(name);
  ASSERT_NE(first, std::string::npos);
  bytes.replace(first, name.size(), utf16("AlienVarClasX"));
  resealBinary(bytes);
  AcDbDatabase renamed;
  readBinary(renamed, bytes);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, idAt(renamed, AcDbHandle(0x7A1)), AcDb::kForRead), Acad::eOk);
  const auto* proxy = dynamic_cast<AcDbProxyObject*>(object);
  ASSERT_NE(proxy, nullptr);
  EXPECT_STREQ(proxy->originalClassName(), L"AlienVarClasX");
  object->close();

  const std::string saved = dxfOf(renamed);
  EXPECT_NE(saved.find("  1\nALIEN_VAR\n  2\nAlienVarClass\n  3\nAliens\n 90\n0\n 91\n2\n"), std::string::npos)
      << "one entry counting both records";
  EXPECT_EQ(saved.find("AlienVarClasX"), std::string::npos) << "no entry the record would not read back under";
  expectSavesIntoWhatOpens(renamed);
}

// ---- CLASSES in the order the file read again gives ----

// A proxy kept from DXF whose class is not the one its record reads back as is listed where
// the file read again lists it: as the class its record reads back as, at its own place by
// handle, so that the file opened again saves the same CLASSES. Each drawing holds such a
// proxy first, a record of another class after it, and the class it reads back as listed by
// a later record only.
enum class ReadBackDamage {
  kClassNameInTheBinaryForm,  // its class's name damaged in the binary form, its marker another listed class's
  kLayoutClassName,           // a LAYOUT of a class name CLASSES damaged, and a LAYOUT the save makes
};

struct ReadBackCase {
  const char* name;
  ReadBackDamage damage;
};

const ReadBackCase kReadBackCases[] = {
    {"AProxyOfADamagedClassNameCarryingAnotherClasssMarker", ReadBackDamage::kClassNameInTheBinaryForm},
    {"ALayoutOfADamagedClassName", ReadBackDamage::kLayoutClassName},
};

class ClassesReadBackTest : public FileTest, public ::testing::WithParamInterface<ReadBackCase> {
 protected:
  // The sample drawing as DXF with CLASSES entries and OBJECTS records put in at the ends.
  std::string withRecords(const std::string& classes, const std::string& objects) {
    std::string text = dxfOf(*db_);
    text.insert(text.find("  0\nENDSEC\n", text.find("  2\nCLASSES\n")), classes);
    text.insert(text.find("  0\nENDSEC\n", text.find("  2\nOBJECTS\n")), objects);
    return text;
  }

  static void addPaperSpace(AcDbDatabase& db, const wchar_t* name) {
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* space = new AcDbBlockTableRecord();
    space->setName(name);
    AcDbObjectId id;
    ASSERT_EQ(blocks->add(id, space), Acad::eOk);
    space->close();
    blocks->close();
  }

  // 7A1 (ALIEN_VAR) read back as AlienVarClasX, its groups carrying AlienVarClass's marker;
  // 7A2 of AlienMidClass; 7A3 of AlienVarClass.
  void proxyOfADamagedClassName(AcDbDatabase& drawing) {
    AcDbDatabase aliens;
    readDxf(aliens, withRecords("  0\nCLASS\n  1\nALIEN_VAR\n  2\nAlienVarClass\n  3\nAliens\n 90\n0\n 91\n2\n280\n0\n281\n0\n"
                                "  0\nCLASS\n  1\nALIEN_MID\n  2\nAlienMidClass\n  3\nAliens\n 90\n0\n 91\n1\n280\n0\n281\n0\n",
                                "  0\nALIEN_VAR\n  5\n7A1\n100\nAlienVarClass\n  1\nfirst\n"
                                "  0\nALIEN_MID\n  5\n7A2\n100\nAlienMidClass\n  1\nbetween\n"
                                "  0\nALIEN_VAR\n  5\n7A3\n100\nAlienVarClass\n  1\nlast\n"));
    // The class name stands in the binary form in each record, 7A1's first.
    std::string bytes = binaryOf(aliens);
    const std::string name = utf16("AlienVarClass");
    const std::size_t first = bytes.find(name);
    ASSERT_NE(first, std::string::npos);
    bytes.replace(first, name.size(), utf16("AlienVarClasX"));
    resealBinary(bytes);
    readBinary(drawing, bytes);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, idAt(drawing, AcDbHandle(0x7A1)), AcDb::kForRead), Acad::eOk);
    const auto* proxy = dynamic_cast<AcDbProxyObject*>(object);
    const std::wstring className = proxy != nullptr ? proxy->originalClassName() : L"";
    object->close();
    ASSERT_EQ(className, L"AlienVarClasX");
  }

  // The LAYOUTs of the drawing (a second paper space gets the save to make them) under a
  // CLASSES entry of a damaged class name, a record of AlienMidClass after them, and a third
  // paper space, whose LAYOUT the save makes under the class other programs list.
  void layoutOfADamagedClassName(AcDbDatabase& drawing) {
    addPaperSpace(*db_, L"*Paper_Space0");
    std::string text = withRecords("  0\nCLASS\n  1\nALIEN_MID\n  2\nAlienMidClass\n  3\nAliens\n 90\n0\n 91\n1\n280\n0\n281\n0\n",
                                   "  0\nALIEN_MID\n  5\n7A1\n100\nAlienMidClass\n  1\nbetween\n");
    replaceFirst(text, "  1\nLAYOUT\n  2\nAcDbLayout\n", "  1\nLAYOUT\n  2\nAcDbLayouX\n");
    readDxf(drawing, text);
    addPaperSpace(drawing, L"*Paper_Space1");
  }
};

TEST_P(ClassesReadBackTest, SavesIntoWhatOpens) {
  buildSampleDrawing();
  AcDbDatabase drawing;
  switch (GetParam().damage) {
    case ReadBackDamage::kClassNameInTheBinaryForm: proxyOfADamagedClassName(drawing); break;
    case ReadBackDamage::kLayoutClassName: layoutOfADamagedClassName(drawing); break;
  }
  if (HasFatalFailure()) return;
  expectSavesIntoWhatOpens(drawing);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassesReadBackTest, ::testing::ValuesIn(kReadBackCases),
                         [](const ::testing::TestParamInfo<ReadBackCase>& info) { return info.param.name; });

// A proxy keeping a binary record of no class name (its file's class list named none) is
// described by no entry of CLASSES, not even the entry of no class name that lists records
// kept as DXF groups: read back from DXF it stays without a DXF name, as read back from the
// binary form, so CLASSES lists and numbers its entries in the same order from either form
// (the entry of no class name among the records listed by their DXF name, not first).
TEST_F(FileTest, AProxyOfNoClassNameTakesNoEntryOfNoClassName) {
  buildSampleDrawing();
  // Records kept as DXF groups, listed by their DXF names: a class of no class name, and one
  // whose records carry no marker of their class before it.
  std::string text = dxfOf(*db_);
  const std::size_t classesEnd = text.find("  0\nENDSEC\n", text.find("  2\nCLASSES\n"));
  text.insert(classesEnd,
              "  0\nCLASS\n  1\nNAMELESS_STYLE\n  2\n\n  3\n\n 90\n0\n 91\n1\n280\n1\n281\n0\n"
              "  0\nCLASS\n  1\nALIEN_VAR\n  2\nAlienVarClass\n  3\nAliens\n 90\n0\n 91\n1\n280\n0\n281\n0\n");
  const std::size_t objectsEnd = text.find("  0\nENDSEC\n", text.find("  2\nOBJECTS\n"));
  text.insert(objectsEnd, "  0\nALIEN_VAR\n  5\n7A1\n  1\nfirst\n"
                          "  0\nNAMELESS_STYLE\n  5\n7A2\n100\nAcDbNamelessStyle\n  2\nStandard\n");
  AcDbDatabase drawing;
  readDxf(drawing, text);

  // A proxy of a binary record whose class name is empty, added after them.
  AcDbDatabase binaryProxies;
  readBinary(binaryProxies, binaryWithClassRenamed(*db_, "FileTestObject", "AlienTstObject"));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, idAt(binaryProxies, customObject_.handle()), AcDb::kForRead), Acad::eOk);
  const auto* kept = dynamic_cast<AcDbProxyObject*>(object);
  ASSERT_NE(kept, nullptr);
  cadhost::db::file::ProxyRecord record = kept->record();
  object->close();
  ASSERT_EQ(record.form, cadhost::db::file::ProxyRecord::Form::kBinary);
  const std::size_t nameBytes = 4 + 2 * std::wstring(L"AlienTstObject").size();  // count, UTF-16 units
  record.bytes.erase(record.bytes.begin(), record.bytes.begin() + static_cast<std::ptrdiff_t>(nameBytes));
  record.bytes.insert(record.bytes.begin(), 4, 0);  // the empty name
  record.className.clear();
  record.dxfName.clear();
  record.appName.clear();
  auto* nameless = new AcDbProxyObject();
  nameless->setRecord(std::move(record));
  AcDbObjectId namelessId;
  ASSERT_EQ(drawing.addAcDbObject(namelessId, nameless), Acad::eOk);
  nameless->close();

  for (const Form form : {Form::kDxf, Form::kBinary}) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    AcDbDatabase again;
    if (form == Form::kDxf) {
      readDxf(again, dxfOf(drawing));
    } else {
      readBinary(again, binaryOf(drawing));
    }
    ASSERT_EQ(acdbOpenObject(object, idAt(again, namelessId.handle()), AcDb::kForRead), Acad::eOk);
    const auto* proxy = dynamic_cast<AcDbProxyObject*>(object);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->record().className, L"");
    EXPECT_EQ(proxy->record().dxfName, L"") << "described by no entry";
    object->close();
  }
  const std::string saved = dxfOf(drawing);
  EXPECT_LT(saved.find("  1\nALIEN_VAR\n"), saved.find("  1\nNAMELESS_STYLE\n")) << "in handle order";
  expectSavesIntoWhatOpens(drawing);
}

// The DXF groups a proxy keeps are written back as they stand: in the binary form, groups
// that are not one record (no group 0 first, or a second one, which would begin another
// record) or that the DXF reader refuses (a head handle that is no handle, proxy graphics of
// an entity that do not decode) are a damaged record, refused with its handle.
TEST_F(FileTest, KeptDxfGroupsThatDxfWouldNotReadBackAreRefusedInTheBinaryForm) {
  buildSampleDrawing();
  AcDbDatabase aliens;
  std::string text = dxfWithAlienRecords(*db_);
  // An entity of the class too, with two bytes of proxy graphics; it joins model space.
  const std::size_t entitiesEnd = text.find("  0\nENDSEC\n", text.find("  2\nENTITIES\n"));
  text.insert(entitiesEnd, "  0\nALIEN_VAR\n  5\n7A3\n100\nAcDbEntity\n  8\n0\n 92\n2\n310\nABCD\n100\nAlienData\n");
  readDxf(aliens, text);
  // A kept group in the binary form: Int16 code, UInt32 length, the value.
  auto group = [](int code, const std::string& value) {
    std::string bytes{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8), static_cast<char>(value.size()),
                      '\0', '\0', '\0'};
    return bytes + value;
  };
  struct Case {
    const char* what;
    std::string from;
    std::string to;
    const wchar_t* handle;
  };
  const Case cases[] = {
      {"its name under another code", group(0, "ALIEN_VAR"), group(1, "ALIEN_VAR"), L"(handle 7A3)"},
      {"a second group 0", group(1, "second"), group(0, "second"), L"(handle 7A2)"},
      {"a handle that is no handle", group(5, "7A2"), group(5, "7Z2"), L"(handle 7A2)"},
      {"graphics that are no hexadecimal", group(310, "ABCD"), group(310, "AB/D"), L"(handle 7A3)"},
      {"graphics of another size", group(92, "2"), group(92, "3"), L"(handle 7A3)"},
      // (the DXF reader keeps values as UTF-8: these bytes would be written as others)
      {"a value that is no UTF-8", group(1, "second"), group(1, "seco\xAC\xB3"), L"(handle 7A2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = binaryWithLastReplaced(aliens, c.from, c.to);
    AcDbDatabase read;
    std::istringstream in(bytes);
    EXPECT_EQ(read.readDwgFile(in, L"proxy.dwg"), Acad::eFilerError);
    EXPECT_NE(std::wstring(acdbLastDrawingFileError()).find(c.handle), std::wstring::npos)
        << acdbLastDrawingFileError();
  }
  // Unchanged, the drawing opens from the binary form and saves again as it was.
  expectSavesIntoWhatOpens(aliens);
}

// A proxy kept from DXF is named by its record's group 0: a binary record whose DXF name
// filed beside the groups is another (damaged here) keeps the group's, or CLASSES would list
// its class under a name no record carries, which the DXF reader would not give back.
TEST_F(FileTest, AProxyKeptFromDxfIsNamedByItsGroupZero) {
  buildSampleDrawing();
  AcDbDatabase aliens;
  readDxf(aliens, dxfWithAlienRecords(*db_));
  AcDbDatabase renamed;
  readBinary(renamed, binaryWithLastReplaced(aliens, utf16("ALIEN_VAR"), utf16("ALIEN_VA*")));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, idAt(renamed, AcDbHandle(0x7A2)), AcDb::kForRead), Acad::eOk);
  const auto* proxy = dynamic_cast<AcDbProxyObject*>(object);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->record().dxfName, L"ALIEN_VAR");
  object->close();
  EXPECT_EQ(dxfOf(renamed).find("ALIEN_VA*"), std::string::npos);
  expectSavesIntoWhatOpens(renamed);
}

// Proxies of one class whose records carry two DXF names (the last one's group 0 damaged in
// the binary form) are listed under each name: a reader finds a record's class by its name,
// and a name CLASSES does not list would come back as a class of no name.
TEST_F(FileTest, ProxiesOfOneClassUnderTwoNamesAreListedUnderEach) {
  buildSampleDrawing();
  AcDbDatabase aliens;
  readDxf(aliens, dxfWithAlienRecords(*db_));
  const std::string groupZero{"\0\0\x09\0\0\0", 6};  // code 0, 9 bytes
  AcDbDatabase renamed;
  readBinary(renamed, binaryWithLastReplaced(aliens, groupZero + "ALIEN_VAR", groupZero + "ALIEN_VA*"));
  const std::string saved = dxfOf(renamed);
  for (const char* entry : {"  1\nALIEN_VAR\n  2\nAlienVarClass\n", "  1\nALIEN_VA*\n  2\nAlienVarClass\n"}) {
    EXPECT_NE(saved.find(entry), std::string::npos) << entry;
  }
  expectSavesIntoWhatOpens(renamed);
}


// A proxy's binary record is named by the class name it opens with, as the DXF reader and the
// class reading it back take it, not by the name filed beside it (which ends at a NUL and may
// be damaged): here the form of a kept DXF record damaged to binary, whose bytes open with no
// name of the filed one. CLASSES then lists the class under the name the proxy read back from
// DXF carries.
TEST_F(FileTest, AProxysBinaryRecordIsNamedByTheClassItOpensWith) {
  buildSampleDrawing();
  AcDbDatabase aliens;
  readDxf(aliens, dxfWithAlienRecords(*db_));
  const std::string filedName = std::string("\x0D\0\0\0", 4) + utf16("AlienVarClass");  // 13 units
  AcDbDatabase damaged;
  readBinary(damaged, binaryWithLastReplaced(aliens, std::string(1, '\x01') + filedName, std::string(1, '\0') + filedName));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, idAt(damaged, AcDbHandle(0x7A2)), AcDb::kForRead), Acad::eOk);
  const auto* proxy = dynamic_cast<AcDbProxyObject*>(object);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->record().form, cadhost::db::file::ProxyRecord::Form::kBinary);
  EXPECT_NE(proxy->record().className, L"AlienVarClass");
  EXPECT_EQ(proxy->record().className, cadhost::db::file::detail::classNameOfBinaryRecord(proxy->record().bytes));
  object->close();
  // Saved as DXF, opened again and saved again: the same text.
  const std::string dxf = dxfOf(damaged);
  AcDbDatabase again;
  readDxf(again, dxf);
  EXPECT_TRUE(dxfOf(again) == dxf);
}

// ---- what a kept binary record names and describes ----

// The handle seed of the drawing, and of each of its saves opened again: the same in both
// forms, and the drawing saves into what opens.
void expectSeedKeptInBothForms(AcDbDatabase& db) {
  for (const Form form : {Form::kDxf, Form::kBinary}) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    AcDbDatabase again;
    if (form == Form::kDxf) {
      readDxf(again, dxfOf(db));
    } else {
      readBinary(again, binaryOf(db));
    }
    EXPECT_EQ(again.handseed().text(), db.handseed().text());
  }
  expectSavesIntoWhatOpens(db);
}

// A proxy that keeps a binary record inside its own record (an ACAD_PROXY record's data in
// DXF; a proxy's own record in the binary form, whose kept form is damaged here) is saved in
// the binary form as that record, and read back the binary reader reads the record's platform
// part as the proxy's, reserving the handles it names. Every reader reserves them when it reads
// the proxy: the seed is the same whichever form the drawing went through (it rose only once
// the binary save was opened: 40000E where the DXF had 7A3).
TEST_F(FileTest, TheHandlesAKeptBinaryRecordsPlatformPartNamesAreReservedByEveryReader) {
  buildSampleDrawing();
  {
    SCOPED_TRACE("an ACAD_PROXY_ENTITY of DXF whose data names owner 40000D");
    AcDbDatabase aliens;
    readBinary(aliens, binaryWithClassRenamed(*db_, "FileTestEntity", "AlienTstEntity"));
    std::string text = dxfOf(aliens);
    // The data's first chunk: the class name (UInt32 count, 14 UTF-16 units), then the owner.
    const std::size_t data = text.find("310\n", text.find(" 93\n", text.find("AcDbProxyEntity\n")));
    ASSERT_NE(data, std::string::npos);
    const std::size_t owner = data + 4 + 2 * (4 + 2 * 14);
    ASSERT_EQ(text.substr(owner, 16), "0D00000000000000") << "the model space";
    text.replace(owner, 16, "0D00400000000000");
    AcDbDatabase read;
    readDxf(read, text);
    EXPECT_EQ(read.handseed().text(), std::wstring(L"40000E"));
    expectSeedKeptInBothForms(read);
  }
  {
    SCOPED_TRACE("a proxy object of the binary form keeping DXF groups as a binary record");
    AcDbDatabase aliens;
    readDxf(aliens, dxfWithAlienRecords(*db_));
    const std::string filedName = std::string("\x0D\0\0\0", 4) + utf16("AlienVarClass");
    AcDbDatabase damaged;
    readBinary(damaged, binaryWithLastReplaced(aliens, std::string(1, '\x01') + filedName,
                                               std::string(1, '\0') + filedName));
    EXPECT_GT(damaged.handseed().value(), Adesk::UInt64{0x7A3}) << "the owner its bytes name";
    expectSeedKeptInBothForms(damaged);
  }
}

// A record of a loaded class whose reader asks for a proxy is described by the class, not
// by the file's class list, whose entry here names it under a damaged DXF name: the proxy
// carries the class's own names, so the DXF save lists the class once, as the DXF reader,
// finding the class by its name, gives it back (the damaged entry was listed by the first DXF
// save only).
TEST_F(FileTest, AProxyOfALoadedClassIsDescribedByTheClassNotByTheFilesList) {
  buildSampleDrawing();
  // U+0852 in place of the last letter of the class list's entry.
  std::string sealed = replaced(binaryOf(*db_), utf16("FILETEST_OBJECT"), utf16("FILETEST_OBJEC") + "\x52\x08");
  resealBinary(sealed);
  FileTestObject::answerMakeMeProxy = true;
  AcDbDatabase read;
  readBinary(read, sealed);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, idAt(read, customObject_.handle()), AcDb::kForRead), Acad::eOk);
  const auto* proxy = dynamic_cast<AcDbProxyObject*>(object);
  EXPECT_NE(proxy, nullptr);
  if (proxy != nullptr) {
    EXPECT_EQ(proxy->record().dxfName, L"FILETEST_OBJECT");
    EXPECT_EQ(proxy->record().appName, L"FileTests");
  }
  object->close();
  const std::string saved = dxfOf(read);
  EXPECT_EQ(saved.find("FILETEST_OBJEC\xE0\xA1\x92"), std::string::npos) << "no entry of the damaged name";
  expectSavesIntoWhatOpens(read);
}

}  // namespace
}  // namespace proxy_parts
