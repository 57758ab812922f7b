// Saving to a file in both forms goes through a temporary beside it: a save that fails part
// way (an object whose writer fails, after more than a buffer of the drawing went out)
// leaves the old file byte for byte and no temporary behind; a save that succeeds replaces
// the file and keeps its permissions, and one through a link replaces the linked file. A
// read-only file, a drawing holding a value that is not finite, or one the reader would refuse
// (a required record erased), is refused.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "FileTestSupport.h"
#include "base/detail/AcDbStub.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/entities/AcDbEntities.h"
#include "rx/AcRxClass.h"

namespace fs = std::filesystem;

// An object whose writers fail; when they are asked, it notes the files of the folder the
// drawing is being saved to, with their sizes.
class UnwritableObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(UnwritableObject);
  static fs::path folder;
  static std::map<std::string, std::uintmax_t> filesWhenWriting;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler*) const override {
    noteFolder();
    return Acad::eFilerError;
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
    noteFolder();
    return filer->setError(Acad::eFilerError, L"this object cannot be written");
  }

 private:
  static void noteFolder() {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      filesWhenWriting[entry.path().filename().string()] = entry.file_size();
    }
  }
};

ACRX_DEFINE_MEMBERS(UnwritableObject);
fs::path UnwritableObject::folder;
std::map<std::string, std::uintmax_t> UnwritableObject::filesWhenWriting;

namespace {

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

fs::perms permissionsOf(const fs::path& path) { return fs::status(path).permissions(); }

struct SaveForm {
  const char* name;
  const wchar_t* extension;
  Acad::ErrorStatus (AcDbDatabase::*save)(const ACHAR*);
};

const SaveForm kForms[] = {{"Dxf", L".dxf", &AcDbDatabase::dxfOut}, {"Binary", L".dwg", &AcDbDatabase::saveAs}};

class SafeSaveTest : public FileTest, public ::testing::WithParamInterface<SaveForm> {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    folder_ = fs::temp_directory_path() / ("cadhost-safe-save-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    target_ = folder_ / (std::wstring(L"drawing") + GetParam().extension);
  }
  void TearDown() override {
    if (AcRxClass* cls = acrxFindClass(L"UnwritableObject")) deleteAcRxClass(cls);
    UnwritableObject::gpDesc = nullptr;
    fs::remove_all(folder_);
    FileTest::TearDown();
  }

  Acad::ErrorStatus save(const fs::path& path) { return (db_.get()->*GetParam().save)(path.wstring().c_str()); }

  // An unwritable object in the named-object dictionary: written after every entity, so the
  // drawing's lines have gone out of the writer's buffer when it fails.
  void addUnwritableObject() {
    newAcRxClass(L"UnwritableObject", L"AcDbObject", 23, 0, 0, [] { return static_cast<AcRxObject*>(new UnwritableObject); },
                 L"UNWRITABLE_OBJECT", L"FileTests");
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(db_->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    auto* object = new UnwritableObject;
    AcDbObjectId id;
    ASSERT_EQ(named->setAt(L"UNWRITABLE", object, id), Acad::eOk);
    object->close();
    named->close();
    UnwritableObject::folder = folder_;
    UnwritableObject::filesWhenWriting.clear();
  }

  fs::path folder_, target_;
};

TEST_P(SafeSaveTest, AFailedSaveLeavesTheOldFileAndNoTemporary) {
  buildSampleDrawing();
  ASSERT_EQ(save(target_), Acad::eOk) << acdbLastDrawingFileError();
  const std::string before = fileBytes(target_);
  for (int i = 0; i < 2000; ++i) append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
  addUnwritableObject();

  EXPECT_NE(save(target_), Acad::eOk);
  const std::wstring report = acdbLastDrawingFileError();
  EXPECT_EQ(report.rfind(target_.wstring() + L", ", 0), 0u) << "the report names the file: " << report;

  ASSERT_EQ(UnwritableObject::filesWhenWriting.size(), 2u) << "the target and a temporary beside it";
  for (const auto& [name, size] : UnwritableObject::filesWhenWriting) {
    if (name == target_.filename().string()) {
      EXPECT_EQ(size, before.size()) << "the file is untouched while the save goes on";
    } else {
      EXPECT_GT(size, 0u) << "part of the drawing had gone to the temporary " << name;
    }
  }
  EXPECT_EQ(fileBytes(target_), before);
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{target_.filename().string()});
}

TEST_P(SafeSaveTest, ASaveReplacesTheFileKeepingItsPermissions) {
  { std::ofstream(target_) << "an older file"; }
  fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  buildSampleDrawing();
  ASSERT_EQ(save(target_), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(permissionsOf(target_), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{target_.filename().string()});

  AcDbDatabase reopened;
  const Acad::ErrorStatus es = GetParam().extension == std::wstring(L".dxf") ? reopened.dxfIn(target_.wstring().c_str())
                                                                            : reopened.readDwgFile(target_.wstring().c_str());
  EXPECT_EQ(es, Acad::eOk) << acdbLastDrawingFileError();

  // A new file gets the permissions the process's umask gives, like any file it creates.
  const fs::path fresh = folder_ / (std::wstring(L"new") + GetParam().extension);
  ASSERT_EQ(save(fresh), Acad::eOk) << acdbLastDrawingFileError();
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(permissionsOf(fresh), static_cast<fs::perms>(0666 & ~mask));
}

TEST_P(SafeSaveTest, ASaveThroughALinkReplacesTheLinkedFile) {
  const fs::path linked = folder_ / "linked";
  { std::ofstream(linked) << "an older file"; }
  const fs::path link = folder_ / (std::wstring(L"link") + GetParam().extension);
  fs::create_symlink(linked, link);
  buildSampleDrawing();
  ASSERT_EQ(save(link), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(fileBytes(linked), "an older file");
  EXPECT_EQ(filesIn(folder_), (std::vector<std::string>{"link" + fs::path(GetParam().extension).string(), "linked"}));
}

TEST_P(SafeSaveTest, AFolderThatDoesNotExistIsReportedAndNothingIsCreated) {
  const fs::path missing = folder_ / "missing" / target_.filename();
  EXPECT_EQ(save(missing), Acad::eFilerError);
  EXPECT_EQ(std::wstring(acdbLastDrawingFileError()), missing.wstring() + L", the file cannot be opened for writing");
  EXPECT_TRUE(filesIn(folder_).empty());
}

TEST_P(SafeSaveTest, AReadOnlyFileIsRefusedAndStaysAsItWas) {
  buildSampleDrawing();
  ASSERT_EQ(save(target_), Acad::eOk) << acdbLastDrawingFileError();
  const std::string before = fileBytes(target_);
  fs::permissions(target_, fs::perms::owner_read | fs::perms::group_read);
  append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));

  EXPECT_EQ(save(target_), Acad::eFilerError);
  EXPECT_EQ(std::wstring(acdbLastDrawingFileError()), target_.wstring() + L", the file is read-only: it was left as it was");
  EXPECT_EQ(fileBytes(target_), before);
  EXPECT_EQ(permissionsOf(target_), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{target_.filename().string()});
}

// A file never holds NaN or infinity (the readers refuse them): a save of an object holding
// one fails, naming the object, and the file it would have replaced stays.
TEST_P(SafeSaveTest, AValueThatIsNotFiniteFailsTheSaveNamingItsObject) {
  buildSampleDrawing();
  ASSERT_EQ(save(target_), Acad::eOk) << acdbLastDrawingFileError();
  const std::string before = fileBytes(target_);
  for (const double value : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    FileTestObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, customObject_, AcDb::kForWrite), Acad::eOk);
    object->value = value;
    object->close();

    EXPECT_EQ(save(target_), Acad::eInvalidInput);
    const std::wstring report = acdbLastDrawingFileError();
    EXPECT_NE(report.find(L"handle " + customObject_.handle().text()), std::wstring::npos) << report;
    EXPECT_NE(report.find(L"not finite"), std::wstring::npos) << report;
    EXPECT_EQ(fileBytes(target_), before);
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{target_.filename().string()});
  }
}

// A drawing the reader would refuse (a required record erased behind the database's back, as
// a damaged journal could leave it) is not written: the save names the record and the file stays.
TEST_P(SafeSaveTest, ADrawingTheReaderWouldRefuseIsNotSaved) {
  buildSampleDrawing();
  ASSERT_EQ(save(target_), Acad::eOk) << acdbLastDrawingFileError();
  const std::string before = fileBytes(target_);
  struct Case {
    const char* what;
    AcDbObjectId id;
    const wchar_t* named;
  };
  const Case cases[] = {
      {"block table", db_->blockTableId(), L"the block table"},
      {"model space", db_->modelSpaceId(), L"the *Model_Space block record"},
      {"named-object dictionary", db_->namedObjectsDictionaryId(), L"the named-object dictionary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.id.stub()->setErased(true);
    EXPECT_EQ(save(target_), Acad::eFilerError);
    c.id.stub()->setErased(false);
    const std::wstring report = acdbLastDrawingFileError();
    EXPECT_NE(report.find(std::wstring(c.named) + L" (handle " + c.id.handle().text() + L") is erased"),
              std::wstring::npos)
        << report;
    EXPECT_EQ(fileBytes(target_), before);
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{target_.filename().string()});
  }
  EXPECT_EQ(save(target_), Acad::eOk) << "the whole drawing saves again";
}

INSTANTIATE_TEST_SUITE_P(BothForms, SafeSaveTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
