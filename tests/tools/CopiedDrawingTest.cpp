// COPY on a drawing of the system's objects keeps the host's rules: the copies' records are read
// again while their ids are translated, and every class reads only what it holds open for
// write. Under the host's checks, no access a copy's open does not allow is recorded, for the
// example drawing (bars, rows, cuts, the cut view, descriptions and dimensions) and for the
// main job's drawing, whatever is copied.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "db/DbHostChecks.h"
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

}  // namespace
}  // namespace copied_drawing
