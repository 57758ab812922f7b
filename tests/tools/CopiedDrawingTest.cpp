// COPY on a drawing of the system's objects keeps the host's rules: the copies' records are read
// again while their ids are translated, and every class reads only what it holds open for
// write. Under the host's checks, no access a copy's open does not allow is recorded, for the
// example drawing (bars, rows, cuts, the cut view, descriptions and dimensions) and for the
// main job's drawing, whatever is copied; every class of the system checks its write open under
// the translation as under a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "db/DbHostChecks.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/filer/DwgMemoryFiler.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace copied_drawing {
namespace {

using tool_tests::kExamples;

class CopiedDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    // The description commands the main job's script runs, as --load MoRcDescCommands.arx gives them.
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoRcDescCommands")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcDescCommands", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    cadhost::db::resetHostChecks();
  }
};

// The violations recorded, one line each: kind, class and handle.
std::string Described(const std::vector<cadhost::db::Violation>& violations) {
  std::string text;
  for (const cadhost::db::Violation& v : violations) {
    const std::wstring line = std::to_wstring(static_cast<int>(v.kind)) + L" " + v.className + L" #" + v.handle.text();
    text += std::string(line.begin(), line.end()) + "\n";
  }
  return text;
}

TEST_F(CopiedDrawing, CopyRecordsNoAccessItsOpensDoNotAllow) {
  struct Case {
    const char* what;
    bool mainJob;  // the example drawing after the main job's script
    std::vector<std::wstring> lines;
  };
  const Case cases[] = {
      {"copy all", false, {L"COPY", L"ALL", L"", L"0,0", L"2000,0", L""}},
      {"copy all twice", false, {L"COPY", L"ALL", L"", L"0,0", L"2000,0", L"4000,0", L""}},
      {"copy a placed bar", false, {L"COPY", L"#1B", L"", L"0,0", L"0,-500", L""}},
      {"copy a bar row", false, {L"COPY", L"#22", L"", L"0,0", L"0,-500", L""}},
      {"copy the cut view", false, {L"COPY", L"#23", L"", L"0,0", L"0,-500", L""}},
      {"copy the bar description", false, {L"COPY", L"#43", L"", L"0,0", L"0,-500", L""}},
      {"copy all of the main job's drawing", true, {L"COPY", L"ALL", L"", L"0,0", L"5000,0", L""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
    if (c.mainJob) {
      const cadhost::tool::ScriptRun job = cadhost::tool::runScriptFile((kExamples / "drawing.scr").string());
      ASSERT_TRUE(job.read) << job.error;
      ASSERT_EQ(job.summary.failed, 0);
    }
    const std::size_t before = tool_tests::ModelSpaceIds(*session.database()).size();
    cadhost::db::clearViolations();
    const cadhost::tool::ScriptRun run = cadhost::tool::runScript(c.lines);
    ASSERT_EQ(run.summary.failed, 0) << "the copy failed";
    EXPECT_GT(tool_tests::ModelSpaceIds(*session.database()).size(), before) << "nothing was copied";
    EXPECT_TRUE(cadhost::db::violations().empty()) << Described(cadhost::db::violations());
    cadhost::db::clearViolations();
  }
}

// LIST's head line of the entity: class, layer and handle.
std::wstring ListedHead(AcDbObjectId id) {
  cadhost::ed::clearPrintedText();
  const cadhost::tool::ScriptRun run = cadhost::tool::runScript({L"LIST", L"#" + id.handle().text(), L""});
  EXPECT_EQ(run.summary.failed, 0);
  const std::wstring text = cadhost::ed::printedText();
  const std::wstring handle = L"Handle: " + id.handle().text();
  const std::size_t end = text.find(handle);
  if (end == std::wstring::npos) return L"";
  const std::size_t begin = text.find_first_not_of(L" \n", text.rfind(L'\n', end) + 1);
  return text.substr(begin, end + handle.size() - begin);
}

// Every class of the system the example drawing holds, copied within the drawing (COPY, the deep
// clone) and into another drawing (the wblock clone): no access the copies' opens do not allow is
// recorded; within the drawing each class has its copies, each LISTed under its class.
TEST_F(CopiedDrawing, EachClassIsCopiedUnderTheChecks) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  AcDbDatabase& database = *session.database();
  const std::vector<AcDbObjectId> sources = tool_tests::ModelSpaceIds(database);
  std::vector<std::wstring> classes;  // the system's, in the drawing's order
  for (const AcDbObjectId& id : sources) {
    const std::wstring name = id.objectClass()->name();
    if (!name.starts_with(L"AcDb") && std::find(classes.begin(), classes.end(), name) == classes.end()) {
      classes.push_back(name);
    }
  }
  ASSERT_GE(classes.size(), 10u) << "the example drawing holds the system's classes";

  cadhost::db::clearViolations();
  const cadhost::tool::ScriptRun run = cadhost::tool::runScript({L"COPY", L"ALL", L"", L"0,0", L"2000,0", L""});
  ASSERT_EQ(run.summary.failed, 0) << "the copy failed";
  EXPECT_TRUE(cadhost::db::violations().empty()) << Described(cadhost::db::violations());
  cadhost::db::clearViolations();
  for (const std::wstring& name : classes) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    AcDbObjectId copy;
    for (const AcDbObjectId& id : tool_tests::ModelSpaceIds(database)) {
      if (std::find(sources.begin(), sources.end(), id) == sources.end() && id.objectClass()->name() == name) {
        copy = id;
        break;
      }
    }
    ASSERT_FALSE(copy.isNull()) << "no copy of the class";
    std::wstring head = name;
    for (wchar_t& c : head) c = static_cast<wchar_t>(std::towupper(c));
    const std::wstring listed = ListedHead(copy);
    EXPECT_TRUE(listed.starts_with(head + L" Layer: ")) << std::string(listed.begin(), listed.end());
  }

  AcDbDatabase other;
  AcDbObjectIdArray all;
  for (const AcDbObjectId& id : sources) all.append(id);
  AcDbIdMapping map;
  ASSERT_EQ(database.wblockCloneObjects(all, other.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
  EXPECT_TRUE(cadhost::db::violations().empty()) << Described(cadhost::db::violations());
  cadhost::db::clearViolations();
  // Cut views and cuts stay behind (they answer no copy into another drawing); the rest arrive.
  EXPECT_GT(tool_tests::ModelSpaceIds(other).size(), classes.size()) << "nothing was copied into the other drawing";
}

// Every class of the system the example drawing holds checks its write open at each level when
// it reads its fields, under the id translation as under a file: an entity open for read only
// that reads its own record records as many write violations under either filer.
TEST_F(CopiedDrawing, EachClassChecksItsWriteOpenUnderTheTranslationAsUnderAFile) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  AcDbDatabase& database = *session.database();
  std::vector<std::wstring> classes;
  for (const AcDbObjectId& id : tool_tests::ModelSpaceIds(database)) {
    const std::wstring name = id.objectClass()->name();
    if (name.starts_with(L"AcDb") || std::find(classes.begin(), classes.end(), name) != classes.end()) continue;
    classes.push_back(name);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    auto writeViolations = [&](AcDb::FilerType type) {
      AcDbObject* object = nullptr;
      EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
      if (object == nullptr) return std::size_t{0};
      DwgMemoryFiler filer(type, &database);
      object->dwgOutFields(&filer);
      filer.rewind();
      cadhost::db::clearViolations();
      object->dwgInFields(&filer);
      object->close();
      const auto& recorded = cadhost::db::violations();
      const auto count = static_cast<std::size_t>(std::count_if(recorded.begin(), recorded.end(), [](const auto& v) {
        return v.kind == cadhost::db::Violation::Kind::kWriteNotEnabled;
      }));
      cadhost::db::clearViolations();
      return count;
    };
    const std::size_t underAFile = writeViolations(AcDb::kFileFiler);
    EXPECT_GE(underAFile, 3u) << "the object's, the entity's and the class's own level";
    EXPECT_EQ(writeViolations(AcDb::kIdXlateFiler), underAFile);
  }
  EXPECT_GE(classes.size(), 10u) << "the example drawing holds the system's classes";
}

}  // namespace
}  // namespace copied_drawing
