// Two classes under one DXF name: the reader picks each record's class by its subclass
// markers among the classes CLASSES lists under the name and those registered with it, an
// unregistered one among them stays a proxy of its own class, and the writer lists each
// class and counts its records apart.
#include "FileTestSupport.h"
#include "db/AcDbDxfFiler.h"
#include "db/file/AcDbProxyObject.h"
#include "rx/AcRxClass.h"

// Named (not anonymous): the class macros define members a test need not use.
namespace shared_dxf_name_test {

AcDb::DxfCode groupCode(int group) { return static_cast<AcDb::DxfCode>(group); }

// Files a value under a data marker that is not its class name.
class SharedNamePlainTest : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(SharedNamePlainTest);
  double value = 0.0;

  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
    if (const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"SharedNameTestData")) return filer->setError(Acad::eBadDxfSequence, L"expected 100");
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk || item.restype != 40) return filer->setError(Acad::eBadDxfSequence, L"expected 40");
    value = item.resval.rreal;
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
    if (const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeSubclassMarker(L"SharedNameTestData");
    filer->writeDouble(groupCode(40), value);
    return filer->filerStatus();
  }
};

// The plain record, then a marker of its own and a count.
class SharedNameCoilTest : public SharedNamePlainTest {
 public:
  ACRX_DECLARE_MEMBERS(SharedNameCoilTest);
  Adesk::Int32 turns = 0;

  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
    if (const Acad::ErrorStatus es = SharedNamePlainTest::dxfInFields(filer); es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"SharedNameCoilTest")) return filer->setError(Acad::eBadDxfSequence, L"expected 100");
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk || item.restype != 90) return filer->setError(Acad::eBadDxfSequence, L"expected 90");
    turns = item.resval.rlong;
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
    if (const Acad::ErrorStatus es = SharedNamePlainTest::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeSubclassMarker(L"SharedNameCoilTest");
    filer->writeInt32(groupCode(90), turns);
    return filer->filerStatus();
  }
};

ACRX_DEFINE_MEMBERS(SharedNamePlainTest);
ACRX_DEFINE_MEMBERS(SharedNameCoilTest);

}  // namespace shared_dxf_name_test

namespace {

using shared_dxf_name_test::SharedNameCoilTest;
using shared_dxf_name_test::SharedNamePlainTest;

std::string replacedEverywhere(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string withoutClassesSection(const std::string& text) {
  const auto start = text.find("  0\nSECTION\n  2\nCLASSES\n");
  const auto end = text.find("  0\nENDSEC\n", start);
  return text.substr(0, start) + text.substr(end + std::string("  0\nENDSEC\n").size());
}

// The CLASS entry of the class name in a DXF text, from its DXF name to its entity flag.
std::string classEntry(const std::string& text, const std::string& className) {
  const auto name = text.find("  2\n" + className + "\n");
  if (name == std::string::npos) return {};
  const auto begin = text.rfind("  0\nCLASS\n", name);
  const auto end = text.find("  0\n", name);
  return text.substr(begin, end - begin);
}

// The text without the CLASS entry of the class name (as a writer that keys its classes by
// DXF name lists only one of two classes sharing a name).
std::string withoutClassEntry(const std::string& text, const std::string& className) {
  const std::string entry = classEntry(text, className);
  std::string result = text;
  result.erase(result.find(entry), entry.size());
  return result;
}

class SharedDxfNameTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    plainClass_ = newAcRxClass(L"SharedNamePlainTest", L"AcDbObject", 23, 0, 0,
                               [] { return static_cast<AcRxObject*>(new SharedNamePlainTest); }, L"SHAREDNAME_TEST",
                               L"SharedNameTests");
    coilClass_ = newAcRxClass(L"SharedNameCoilTest", L"SharedNamePlainTest", 23, 0, 0,
                              [] { return static_cast<AcRxObject*>(new SharedNameCoilTest); }, L"SHAREDNAME_TEST",
                              L"SharedNameTests");
  }
  void TearDown() override {
    FileTest::TearDown();
    // The classes leave with the test (other tests save drawings without them).
    deleteAcRxClass(coilClass_);
    deleteAcRxClass(plainClass_);
    SharedNameCoilTest::gpDesc = nullptr;
    SharedNamePlainTest::gpDesc = nullptr;
  }

  // Two plain objects and a coil under the named-object dictionary (keys P1, P2, C1).
  void addObjects() {
    auto add = [this](const wchar_t* key, AcDbObject* object) {
      AcDbDictionary* root = nullptr;
      ASSERT_EQ(db_->getNamedObjectsDictionary(root, AcDb::kForWrite), Acad::eOk);
      AcDbObjectId id;
      EXPECT_EQ(root->setAt(key, object, id), Acad::eOk);
      object->close();
      root->close();
    };
    auto* first = new SharedNamePlainTest();
    first->value = 1.5;
    add(L"P1", first);
    auto* second = new SharedNamePlainTest();
    second->value = 2.5;
    add(L"P2", second);
    auto* coil = new SharedNameCoilTest();
    coil->value = 3.5;
    coil->turns = 7;
    add(L"C1", coil);
  }

  // The entry's class name and value ("" when it cannot be opened).
  static std::wstring classOf(AcDbDatabase& db, const wchar_t* key, double* value = nullptr) {
    AcDbDictionary* root = nullptr;
    if (db.getNamedObjectsDictionary(root, AcDb::kForRead) != Acad::eOk) return {};
    AcDbObject* object = nullptr;
    std::wstring name;
    if (openEntry(root, key, object, AcDb::kForRead) == Acad::eOk) {
      name = object->isA()->name();
      if (const auto* plain = SharedNamePlainTest::cast(object); plain != nullptr && value != nullptr) *value = plain->value;
      if (const auto* proxy = AcDbProxyObject::cast(object)) name = std::wstring(L"proxy ") + proxy->originalClassName();
      object->close();
    }
    root->close();
    return name;
  }

  static void readDxf(AcDbDatabase& db, const std::string& text) {
    std::istringstream in(text);
    ASSERT_EQ(db.dxfIn(in, L"shared.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  }

  AcRxClass* plainClass_ = nullptr;
  AcRxClass* coilClass_ = nullptr;
};

TEST_F(SharedDxfNameTest, EachRecordKeepsItsClassWithOrWithoutClasses) {
  addObjects();
  const std::string saved = dxfText(*db_);
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {{"as saved", saved},
                        {"without CLASSES", withoutClassesSection(saved)},
                        {"CLASSES listing one of them", withoutClassEntry(saved, "SharedNameCoilTest")},
                        {"CLASSES listing the other", withoutClassEntry(saved, "SharedNamePlainTest")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase reopened;
    readDxf(reopened, c.text);
    double value = 0.0;
    EXPECT_EQ(classOf(reopened, L"P1", &value), L"SharedNamePlainTest");
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(classOf(reopened, L"P2", &value), L"SharedNamePlainTest");
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(classOf(reopened, L"C1", &value), L"SharedNameCoilTest");
    EXPECT_EQ(value, 3.5);
    EXPECT_EQ(dxfText(reopened), saved) << "saved again, the file is the same";
  }
}

TEST_F(SharedDxfNameTest, ClassesListsEachClassWithItsOwnCount) {
  addObjects();
  const std::string saved = dxfText(*db_);
  EXPECT_NE(classEntry(saved, "SharedNamePlainTest").find("  1\nSHAREDNAME_TEST\n"), std::string::npos);
  EXPECT_NE(classEntry(saved, "SharedNamePlainTest").find(" 91\n2\n"), std::string::npos) << saved;
  EXPECT_NE(classEntry(saved, "SharedNameCoilTest").find("  1\nSHAREDNAME_TEST\n"), std::string::npos);
  EXPECT_NE(classEntry(saved, "SharedNameCoilTest").find(" 91\n1\n"), std::string::npos) << saved;
}

TEST_F(SharedDxfNameTest, AnUnregisteredClassUnderTheNameStaysAProxyOfItsOwnClass) {
  addObjects();
  // Another application's class in the coil's place: listed under the same DXF name, its
  // records carrying its own marker.
  const std::string text = replacedEverywhere(dxfText(*db_), "SharedNameCoilTest", "SharedNameAlienTest");
  AcDbDatabase reopened;
  readDxf(reopened, text);
  EXPECT_EQ(classOf(reopened, L"P1"), L"SharedNamePlainTest");
  EXPECT_EQ(classOf(reopened, L"C1"), L"proxy SharedNameAlienTest");

  const std::string saved = dxfText(reopened);
  EXPECT_NE(classEntry(saved, "SharedNameAlienTest").find(" 91\n1\n280\n1\n"), std::string::npos)
      << "listed as a class that was a proxy, with its one record";
  EXPECT_NE(classEntry(saved, "SharedNamePlainTest").find(" 91\n2\n"), std::string::npos);
  EXPECT_NE(classEntry(saved, "SharedNameCoilTest").find(" 91\n0\n"), std::string::npos);
}

}  // namespace
