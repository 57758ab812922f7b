// Proxies: a record whose reader answers eMakeMeProxy, or whose class is not registered,
// is kept whole and written back unchanged (byte for byte in the binary form, group for
// group in DXF), also after a trip through the other form; its proxy flags decide erase. A
// record kept as DXF groups comes back as its object from the binary form where its class is
// loaded; a copy of a proxy is a record of its own.
#include <algorithm>
#include <utility>

#include "FileTestSupport.h"
#include "base/detail/AcDbStub.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTables.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Every occurrence of `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A binary drawing with a class's name replaced everywhere, its checksums made anew (the file
// another host would have written).
std::string renamedInBinary(const std::string& bytes, const std::string& from, const std::string& to);

// The UTF-16LE bytes of ASCII text, as the binary form stores names.
std::string utf16(const std::string& ascii) {
  std::string bytes;
  for (char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

std::string renamedInBinary(const std::string& bytes, const std::string& from, const std::string& to) {
  std::string renamed = replaced(bytes, utf16(from), utf16(to));
  resealBinary(renamed);
  return renamed;
}

// The test classes' names in a file, each with a name of the same length no class carries.
const std::pair<std::string, std::string> kUnknownNames[] = {
    {"FILETEST_ENTITY", "FILETEST_ENTITZ"},
    {"FileTestEntity", "FileTestEntitz"},
    {"FILETEST_OBJECT", "FILETEST_OBJECZ"},
    {"FileTestObject", "FileTestObjecz"},
};

// The text without its CLASSES section (whose was-a-proxy flags and order follow what is
// registered).
std::string withoutClasses(const std::string& text) {
  const auto start = text.find("  2\nCLASSES\n");
  const auto end = text.find("  0\nENDSEC\n", start);
  return text.substr(0, start) + text.substr(end);
}

class ProxyTest : public FileTest {
 protected:
  static void readBinary(AcDbDatabase& db, const std::string& file) {
    std::istringstream in(file);
    ASSERT_EQ(db.readDwgFile(in, L"proxy.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  }
  static void readDxf(AcDbDatabase& db, const std::string& file) {
    std::istringstream in(file);
    ASSERT_EQ(db.dxfIn(in, L"proxy.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  }
  // The object under the handle in the database.
  static AcDbObject* objectAt(AcDbDatabase& db, AcDbHandle handle) {
    AcDbObjectId id;
    if (db.getAcDbObjectId(id, false, handle) != Acad::eOk) return nullptr;
    return id.stub()->object();
  }
  // The sample's custom entity in the drawing copied into model space by a deep clone: the
  // copy's id (null when the copy was not made).
  AcDbObjectId copiedCustomEntity(AcDbDatabase& drawing) const {
    AcDbObjectId source;
    EXPECT_EQ(drawing.getAcDbObjectId(source, false, customEntity_.handle()), Acad::eOk);
    AcDbObjectIdArray ids;
    ids.append(source);
    AcDbIdMapping map;
    EXPECT_EQ(drawing.deepCloneObjects(ids, drawing.modelSpaceId(), map), Acad::eOk);
    AcDbIdPair pair(source, AcDbObjectId(), false);
    return map.compute(pair) ? pair.value() : AcDbObjectId();
  }
};

TEST_F(ProxyTest, ReaderAskingForAProxyKeepsTheBinaryRecordByteForByte) {
  buildSampleDrawing();
  const std::string original = binaryBytes(*db_);
  FileTestObject::answerMakeMeProxy = true;
  AcDbDatabase reopened;
  readBinary(reopened, original);

  const auto* proxy = dynamic_cast<AcDbProxyObject*>(objectAt(reopened, customObject_.handle()));
  ASSERT_NE(proxy, nullptr);
  EXPECT_STREQ(proxy->originalClassName(), L"FileTestObject");
  EXPECT_STREQ(proxy->originalDxfName(), L"FILETEST_OBJECT");
  EXPECT_STREQ(proxy->applicationDescription(), L"FileTests");
  EXPECT_EQ(proxy->ownerId().handle(), objectAt(*db_, customObject_.handle())->ownerId().handle());
  EXPECT_EQ(binaryBytes(reopened), original);
}

TEST_F(ProxyTest, ReaderAskingForAProxyKeepsTheDxfRecordGroupForGroup) {
  buildSampleDrawing();
  const std::string original = dxfText(*db_);
  FileTestObject::answerMakeMeProxy = true;
  AcDbDatabase reopened;
  readDxf(reopened, original);
  ASSERT_NE(dynamic_cast<AcDbProxyObject*>(objectAt(reopened, customObject_.handle())), nullptr);
  EXPECT_EQ(dxfText(reopened), original);
}

// A record that asks for the notice of the read's end and then answers eMakeMeProxy leaves a
// proxy under its id: the notice's function, which casts to the class that asked, is never
// handed the proxy, in either form.
TEST_F(ProxyTest, ARecordThatAsksForTheNoticeAndBecomesAProxyIsNotTold) {
  buildSampleDrawing();
  static int told;
  told = 0;
  FileTestObject::answerMakeMeProxy = true;
  FileTestObject::askBeforeProxy = [](AcDbObject*, const std::vector<std::uint8_t>&) { ++told; };
  for (const Form form : {Form::kDxf, Form::kBinary}) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    FileTestObject::answerMakeMeProxy = false;
    const std::string file = form == Form::kDxf ? dxfText(*db_) : binaryBytes(*db_);
    FileTestObject::answerMakeMeProxy = true;
    AcDbDatabase reopened;
    if (form == Form::kDxf) {
      readDxf(reopened, file);
    } else {
      readBinary(reopened, file);
    }
    ASSERT_NE(dynamic_cast<AcDbProxyObject*>(objectAt(reopened, customObject_.handle())), nullptr);
    EXPECT_EQ(told, 0);
  }
}

// A class name of the binary form holding a NUL is read whole, in the class list and in the
// record: the proxy keeps it, and the drawing saved as DXF lists the class and numbers the
// proxy's class (group 91) the same way each time it is opened and saved again.
// A class name holding a NUL names no class, in either form, also when the part before the NUL
// is a registered class's name: the record stays a proxy that keeps the whole name.
TEST_F(ProxyTest, ABinaryClassNameHoldingANulIsReadWhole) {
  buildSampleDrawing();
  const std::string sample = binaryBytes(*db_);
  const std::string renamings[] = {std::string("File\0estObject", 14), std::string("AcDbXrecord\0ab", 14)};
  for (const std::string& name : renamings) {
    SCOPED_TRACE(name.substr(0, name.find('\0')));
    std::string renamed = replaced(sample, utf16("FileTestObject"), utf16(name));
    resealBinary(renamed);
    AcDbDatabase fromBinary;
    readBinary(fromBinary, renamed);
    const auto* proxy = dynamic_cast<AcDbProxyObject*>(objectAt(fromBinary, customObject_.handle()));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->record().className, std::wstring(name.begin(), name.end()));
    const std::string binary = binaryBytes(fromBinary);  // (its class list in name order)
    AcDbDatabase again;
    readBinary(again, binary);
    EXPECT_EQ(binaryBytes(again), binary);
    const std::string dxf = dxfText(fromBinary);
    AcDbDatabase fromDxf;
    readDxf(fromDxf, dxf);
    EXPECT_NE(dynamic_cast<AcDbProxyObject*>(objectAt(fromDxf, customObject_.handle())), nullptr);
    EXPECT_EQ(dxfText(fromDxf), dxf);
  }
}

// A proxy of the binary form whose class's DXF name holds a NUL keeps the name whole when it
// is copied (its record filed through the copy's filer), as the class list files it: the
// DXF save lists the class once, under that name, and numbers the source and the copy by that
// entry, and opened again it saves the same.
TEST_F(ProxyTest, ACopyOfABinaryProxyKeepsItsClassNamesWhole) {
  buildSampleDrawing();
  std::string binary = replaced(binaryBytes(*db_), utf16("FileTestEntity"), utf16("AlienTstEntity"));
  binary = replaced(binary, utf16("FILETEST_ENTITY"), utf16(std::string("FILETEST\0ENTITY", 15)));
  resealBinary(binary);
  AcDbDatabase drawing;
  readBinary(drawing, binary);
  const AcDbObjectId copied = copiedCustomEntity(drawing);
  ASSERT_FALSE(copied.isNull());
  const auto* copy = dynamic_cast<AcDbProxyEntity*>(objectAt(drawing, copied.handle()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->record().dxfName, std::wstring(L"FILETEST\0ENTITY", 15));
  EXPECT_EQ(copy->record().className, L"AlienTstEntity");
  const std::string dxf = dxfText(drawing);
  const std::string entry = "  1\n" + std::string("FILETEST\0ENTITY", 15) + "\n  2\nAlienTstEntity\n";
  EXPECT_NE(dxf.find(entry), std::string::npos) << "the class, under its whole name";
  int entries = 0;
  for (auto at = dxf.find("  2\nAlienTstEntity\n"); at != std::string::npos; at = dxf.find("  2\nAlienTstEntity\n", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, 1) << "the class listed once";
  AcDbDatabase fromDxf;
  readDxf(fromDxf, dxf);
  EXPECT_EQ(dxfText(fromDxf), dxf);
  AcDbDatabase fromBinary;
  const std::string saved = binaryBytes(drawing);
  readBinary(fromBinary, saved);
  EXPECT_EQ(binaryBytes(fromBinary), saved);
}

TEST_F(ProxyTest, UnregisteredClassesBecomeProxiesInBothForms) {
  buildSampleDrawing();
  const std::string binary = renamedInBinary(binaryBytes(*db_), "FileTestEntity", "AlienTstEntity");
  AcDbDatabase fromBinary;
  readBinary(fromBinary, binary);
  const auto* entity = dynamic_cast<AcDbProxyEntity*>(objectAt(fromBinary, customEntity_.handle()));
  ASSERT_NE(entity, nullptr);
  EXPECT_STREQ(entity->originalClassName(), L"AlienTstEntity");
  EXPECT_EQ(entity->ownerId(), fromBinary.modelSpaceId());
  EXPECT_EQ(binaryBytes(fromBinary), binary);

  const std::string text =
      replaced(replaced(dxfText(*db_), "FILETEST_ENTITY", "ALIEN_ENTITY"), "FileTestEntity", "AlienTstEntity");
  AcDbDatabase fromDxf;
  readDxf(fromDxf, text);
  const auto* dxfEntity = dynamic_cast<AcDbProxyEntity*>(objectAt(fromDxf, customEntity_.handle()));
  ASSERT_NE(dxfEntity, nullptr);
  EXPECT_STREQ(dxfEntity->originalDxfName(), L"ALIEN_ENTITY");
  EXPECT_EQ(cadhost::db::detail::symbolRecordName(dxfEntity->layerId()), L"0");
  const std::string saved = dxfText(fromDxf);
  EXPECT_EQ(withoutClasses(saved), withoutClasses(text));
  EXPECT_NE(saved.find("  1\nALIEN_ENTITY\n  2\nAlienTstEntity\n  3\nFileTests\n 90\n1\n 91\n1\n280\n1\n281\n1\n"),
            std::string::npos)
      << "the class is listed as one that was a proxy";
}

// A record whose DXF name holds control characters (a NUL first) stays a proxy under that
// name, and CLASSES lists it with the name whole, as its records carry it: the saved file
// opens again and saves the same.
TEST_F(ProxyTest, ANameWithControlCharactersIsListedWhole) {
  buildSampleDrawing();
  const std::string name("\0\x01ALIEN_ENTITY", 14);
  const std::string text = replaced(replaced(dxfText(*db_), "FILETEST_ENTITY", name), "FileTestEntity", "AlienTstEntity");
  AcDbDatabase fromDxf;
  readDxf(fromDxf, text);
  ASSERT_NE(dynamic_cast<AcDbProxyEntity*>(objectAt(fromDxf, customEntity_.handle())), nullptr);
  const std::string saved = dxfText(fromDxf);
  EXPECT_NE(saved.find("  0\nCLASS\n  1\n" + name + "\n  2\nAlienTstEntity\n"), std::string::npos)
      << "the class is listed under its whole name";
  AcDbDatabase again;
  readDxf(again, saved);
  EXPECT_EQ(dxfText(again), saved);
}

// A CLASS entry whose class and application names hold a NUL ("^@") lists them whole when
// written again (the proxies of the class keep them): the saved file opens again the same.
TEST_F(ProxyTest, ClassAndApplicationNamesWithANulAreListedWhole) {
  buildSampleDrawing();
  std::string text = replaced(replaced(dxfText(*db_), "FILETEST_ENTITY", "ALIEN_ENTITY"), "FileTestEntity", "Alien^@TstEntity");
  const std::string listed = "  2\nAlien^@TstEntity\n  3\n";
  const auto app = text.find(listed);
  ASSERT_NE(app, std::string::npos);
  text.insert(app + listed.size(), "App^@");
  AcDbDatabase fromDxf;
  readDxf(fromDxf, text);
  ASSERT_NE(dynamic_cast<AcDbProxyEntity*>(objectAt(fromDxf, customEntity_.handle())), nullptr);
  const std::string saved = dxfText(fromDxf);
  EXPECT_NE(saved.find(listed + "App^@"), std::string::npos) << "the names are listed whole";
  AcDbDatabase again;
  readDxf(again, saved);
  EXPECT_EQ(dxfText(again), saved);
}

// A binary drawing whose named-object dictionary is a record of a class the host does not know
// (a proxy) is refused: the DXF it would save holds no dictionary first in OBJECTS.
TEST_F(ProxyTest, ANamedObjectDictionaryOfAnotherClassRefusesTheBinaryDrawing) {
  buildSampleDrawing();
  const std::string binary = renamedInBinary(binaryBytes(*db_), "AcDbDictionary", "AlienDictionar");
  AcDbDatabase reopened;
  std::istringstream in(binary);
  EXPECT_EQ(reopened.readDwgFile(in, L"proxy.dwg"), Acad::eFilerError);
  const std::wstring report = acdbLastDrawingFileError();
  EXPECT_NE(report.find(L"the named-object dictionary (handle " +
                        std::wstring(db_->namedObjectsDictionaryId().handle().text()) + L") is a record of another class"),
            std::wstring::npos)
      << report;
}

TEST_F(ProxyTest, AProxyPassesThroughTheOtherFormUnchanged) {
  buildSampleDrawing();
  FileTestObject::answerMakeMeProxy = true;
  // Binary record -> DXF (ACAD_PROXY_OBJECT) -> binary again.
  const std::string binary = binaryBytes(*db_);
  AcDbDatabase first;
  readBinary(first, binary);
  AcDbDatabase second;
  readDxf(second, dxfText(first));
  EXPECT_EQ(binaryBytes(second), binary);

  // DXF groups -> binary -> DXF again.
  const std::string dxf = dxfText(*db_);
  AcDbDatabase third;
  readDxf(third, dxf);
  AcDbDatabase fourth;
  readBinary(fourth, binaryBytes(third));
  EXPECT_EQ(dxfText(fourth), dxf);
}

// The sample drawing's DXF as a host without the test classes reads it: the classes under
// names of the same lengths that no class carries.
std::string withUnknownClasses(const std::string& dxf) {
  std::string text = dxf;
  for (const auto& [known, unknown] : kUnknownNames) text = replaced(text, known, unknown);
  return text;
}

// A drawing saved as DXF where its classes were loaded, opened where they are not (their records
// kept by proxies as DXF groups) and saved in the binary form, then opened where the classes are
// loaded: each record is read by its class, as the DXF would be, and the drawing is the one the
// DXF gives. (The binary file is the one the proxies wrote, their names those of the loaded
// classes, as a host missing the application writes it.)
TEST_F(ProxyTest, ProxiesKeptFromDxfGiveTheirObjectsBackFromTheBinaryForm) {
  buildSampleDrawing();
  const std::string dxf = dxfText(*db_);
  AcDbDatabase withoutTheClasses;
  readDxf(withoutTheClasses, withUnknownClasses(dxf));
  ASSERT_NE(dynamic_cast<AcDbProxyEntity*>(objectAt(withoutTheClasses, customEntity_.handle())), nullptr);
  ASSERT_NE(dynamic_cast<AcDbProxyObject*>(objectAt(withoutTheClasses, customObject_.handle())), nullptr);
  std::string binary = binaryBytes(withoutTheClasses);
  for (const auto& [known, unknown] : kUnknownNames) binary = replaced(replaced(binary, unknown, known), utf16(unknown), utf16(known));
  resealBinary(binary);

  AcDbDatabase reopened;
  readBinary(reopened, binary);
  EXPECT_TRUE(acdbLastDrawingFileWarnings().empty()) << std::string(acdbLastDrawingFileWarnings().front().begin(),
                                                                     acdbLastDrawingFileWarnings().front().end());
  const auto* entity = dynamic_cast<FileTestEntity*>(objectAt(reopened, customEntity_.handle()));
  ASSERT_NE(entity, nullptr) << "still a proxy";
  EXPECT_EQ(entity->ownerId(), reopened.modelSpaceId());
  const auto* object = dynamic_cast<FileTestObject*>(objectAt(reopened, customObject_.handle()));
  ASSERT_NE(object, nullptr) << "still a proxy";
  EXPECT_EQ(object->link.handle(), line_.handle());
  AcDbDatabase fromDxf;
  readDxf(fromDxf, dxf);
  EXPECT_EQ(describeDatabase(reopened), describeDatabase(fromDxf));
  EXPECT_EQ(dxfText(reopened), dxf);
}

// A copy of a proxy kept from DXF (COPY in its space) is a record of its own in every form: its
// head names its own handle and owner, so the DXF holds each handle once, and either form read
// back holds the source and the copy, each under its handle, without a warning.
TEST_F(ProxyTest, ACopyOfAProxyKeptFromDxfIsARecordOfItsOwnInEveryForm) {
  buildSampleDrawing();
  AcDbDatabase drawing;
  readDxf(drawing, withUnknownClasses(dxfText(*db_)));
  const AcDbObjectId copied = copiedCustomEntity(drawing);
  ASSERT_FALSE(copied.isNull());
  const AcDbHandle copy = copied.handle();
  ASSERT_NE(copy, customEntity_.handle());
  auto handleGroup = [](AcDbHandle handle) {
    const std::wstring text = handle.text();
    return "  5\n" + std::string(text.begin(), text.end()) + "\n";
  };
  auto count = [](const std::string& text, const std::string& what) {
    int found = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++found;
    return found;
  };
  const std::string dxf = dxfText(drawing);
  EXPECT_EQ(count(dxf, handleGroup(customEntity_.handle())), 1) << "the source's handle names one record";
  EXPECT_EQ(count(dxf, handleGroup(copy)), 1) << "the copy's handle names one record";
  for (const Form form : {Form::kDxf, Form::kBinary}) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    AcDbDatabase reopened;
    if (form == Form::kDxf) {
      readDxf(reopened, dxf);
    } else {
      readBinary(reopened, binaryBytes(drawing));
    }
    EXPECT_TRUE(acdbLastDrawingFileWarnings().empty()) << std::string(acdbLastDrawingFileWarnings().front().begin(),
                                                                       acdbLastDrawingFileWarnings().front().end());
    for (const AcDbHandle handle : {customEntity_.handle(), copy}) {
      const std::wstring text = handle.text();
      const auto* proxy = dynamic_cast<AcDbProxyEntity*>(objectAt(reopened, handle));
      ASSERT_NE(proxy, nullptr) << "no proxy under " << std::string(text.begin(), text.end());
      EXPECT_EQ(proxy->ownerId(), reopened.modelSpaceId());
      const std::vector<cadhost::db::file::DxfRawGroup>& groups = proxy->record().groups;
      EXPECT_NE(std::find(groups.begin(), groups.end(), cadhost::db::file::DxfRawGroup{5, std::string(text.begin(), text.end())}),
                groups.end())
          << "its head names its handle";
    }
    EXPECT_EQ(form == Form::kDxf ? dxfText(reopened) : binaryBytes(reopened),
              form == Form::kDxf ? dxf : binaryBytes(drawing));
  }
}

// The text's bytes as the DXF writes binary chunks (310): two upper-case hex digits a byte.
std::string hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : bytes) {
    text += kDigits[c >> 4];
    text += kDigits[c & 0xF];
  }
  return text;
}

// An entity with a group its class does not read (kept beside it), saved in the binary form and
// opened where its class is not loaded: the proxy keeps the binary record and the group, and
// writes the group after its body in DXF. That DXF read again keeps the group with the record,
// whether the class is loaded there (the object comes back from the proxy's image) or not (a
// proxy again): saved as DXF again, the group is there.
TEST_F(ProxyTest, GroupsKeptAfterAProxysBodyAreKeptWhenReadAgainFromDxf) {
  buildSampleDrawing();
  std::string dxf = dxfText(*db_);
  const std::string marker = "100\nFileTestEntity\n";
  const std::size_t at = dxf.find(marker);
  ASSERT_NE(at, std::string::npos);
  const std::size_t afterPoint = dxf.find(" 30\n", at);
  ASSERT_NE(afterPoint, std::string::npos);
  const std::string keptGroup = " 71\n5\n";
  dxf.insert(dxf.find('\n', afterPoint + 4) + 1, keptGroup);
  AcDbDatabase withGroup;
  readDxf(withGroup, dxf);
  ASSERT_NE(dxfText(withGroup).find(keptGroup), std::string::npos) << "the group is not kept by the entity";
  std::string binary = replaced(binaryBytes(withGroup), utf16("FileTestEntity"), utf16("FileTestEntitz"));
  resealBinary(binary);
  AcDbDatabase withoutTheClass;
  readBinary(withoutTheClass, binary);
  ASSERT_NE(dynamic_cast<AcDbProxyEntity*>(objectAt(withoutTheClass, customEntity_.handle())), nullptr);
  const std::string proxies = dxfText(withoutTheClass);
  ASSERT_NE(proxies.find(keptGroup), std::string::npos) << "the proxy does not write the group";
  struct Case {
    const char* what;
    std::string text;
    bool object;  // the object comes back (else a proxy)
  };
  const Case cases[] = {
      {"read where the class is not loaded", proxies, false},
      {"read where the class is loaded", replaced(proxies, hex(utf16("FileTestEntitz")), hex(utf16("FileTestEntity"))),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase again;
    readDxf(again, c.text);
    const AcDbObject* read = objectAt(again, customEntity_.handle());
    EXPECT_EQ(dynamic_cast<const FileTestEntity*>(read) != nullptr, c.object);
    EXPECT_NE(dxfText(again).find(keptGroup), std::string::npos) << "the group was dropped";
  }
}

TEST_F(ProxyTest, ProxyFlagsDecideWhatMayBeDone) {
  buildSampleDrawing();
  FileTestObject::answerMakeMeProxy = true;  // registered with no flags
  const std::string binary = renamedInBinary(binaryBytes(*db_), "FileTestEntity", "AlienTstEntity");
  std::istringstream in(binary);
  ASSERT_EQ(db_->readDwgFile(in, L"flags"), Acad::eOk) << acdbLastDrawingFileError();

  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, [&] {
    AcDbObjectId id;
    db_->getAcDbObjectId(id, false, customObject_.handle());
    return id;
  }(), AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(object->erase(), Acad::eNotApplicable) << "no erase-allowed flag";
  object->close();

  AcDbEntity* entity = nullptr;
  AcDbObjectId entityId;
  db_->getAcDbObjectId(entityId, false, customEntity_.handle());
  ASSERT_EQ(acdbOpenAcDbEntity(entity, entityId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(entity->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eNotApplicable);
  EXPECT_EQ(entity->erase(), Acad::eOk) << "registered with the erase-allowed flag";
  entity->close();
}

}  // namespace
