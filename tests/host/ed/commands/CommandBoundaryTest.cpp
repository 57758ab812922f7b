// An exception that escapes an entity hook ends the command at the command line: the command
// closes what it left open and its undo group, records the failure and prints one line, and
// the drawing stays usable (nothing open, no clone in flux, the journal can undo the command).
#include <cstring>

#include "ThrowingLine.h"
#include "db/DbHostChecks.h"
#include "db/undo/UndoController.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "host/ed/input/InputTestSupport.h"

namespace {

using cadhost::ed::commands::commandFailures;
using cadhost::ed::commands::runCommandLine;

// Runs scripted commands on a ThrowingLine, whose static hook names the operation that is to
// throw. The hook and the command records outlive a single test, so both are reset before and
// after each one.
class CommandBoundaryTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ThrowingLine::registerClass();
    ThrowingLine::hook().clear();
    ThrowingLine::nonStandard() = false;
    cadhost::ed::commands::resetCommands();
  }
  void TearDown() override {
    ThrowingLine::hook().clear();
    cadhost::ed::commands::resetCommands();
    InputTest::TearDown();
  }

  // Queues the lines and runs them at once. "#{0}" in a line stands for the handle of the first
  // id, so a script can pick an object created by the test.
  cadhost::ed::commands::CommandLineSummary run(std::initializer_list<std::wstring> lines,
                                                const std::vector<AcDbObjectId>& ids = {}) {
    script(lines, ids);
    return runCommandLine();
  }

  static bool erased(AcDbObjectId id) { return id.isErased(); }
};

// Each case makes one named hook throw inside a command, checks what is recorded and left behind,
// then runs further commands on the same line to show that the drawing still works.
TEST_F(CommandBoundaryTest, AnEscapingExceptionEndsTheCommandCleanly) {
  struct Case {
    const char* label;
    std::initializer_list<std::wstring> before;  // run first, without a failing hook
    const char* hook;
    bool nonStandard;
    std::initializer_list<std::wstring> input;
    const wchar_t* command;
    const wchar_t* message;
    AcGePoint3d start;  // where the line starts after the failed command
    bool erased;
  };
  // A start of (5, 0, 0) means that the change made before the throw stays in the drawing: a
  // failed command is not rolled back by itself. The pick and COPY cases throw before the line is
  // changed, so it stays at the origin. In the two unerase cases the line ends up unerased
  // although its hook threw.
  const Case cases[] = {
      {"transform half done", {}, "transform", false, {L"MOVE", L"#{0}", L"", L"0,0", L"5,0"}, L"MOVE", L"transform",
       {5, 0, 0}, false},
      {"not a standard exception", {}, "transform", true, {L"MOVE", L"#{0}", L"", L"0,0", L"5,0"}, L"MOVE",
       L"unknown exception", {5, 0, 0}, false},
      {"close after the transform", {}, "close", false, {L"MOVE", L"#{0}", L"", L"0,0", L"5,0"}, L"MOVE", L"close",
       {5, 0, 0}, false},
      {"close after drawing the line for the pick", {}, "anyClose", false, {L"MOVE", L"#{0}"}, L"MOVE", L"anyClose",
       {0, 0, 0}, false},
      {"deep clone of COPY", {}, "deepClone", false, {L"COPY", L"#{0}", L"", L"0,0", L"5,0"}, L"COPY",
       L"deepClone", {0, 0, 0}, false},
      {"unerase replayed by U", {L"ERASE", L"#{0}", L""}, "unerase", false, {L"U"}, L"U", L"unerase", {0, 0, 0}, false},
      {"unerase replayed by UNDO", {L"ERASE", L"#{0}", L""}, "unerase", false, {L"UNDO", L"1"}, L"UNDO", L"unerase",
       {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Failures pile up across commands, so they are cleared here for the expected count of one to
    // hold in every case.
    cadhost::ed::commands::resetCommands();
    cadhost::ed::clearPrintedText();
    ThrowingLine::hook().clear();
    const AcDbObjectId line = add(new ThrowingLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    if (c.before.size() > 0) {
      EXPECT_EQ(run(c.before, {line}).failed, 0);
    }
    ThrowingLine::hook() = c.hook;
    ThrowingLine::nonStandard() = c.nonStandard;
    const auto summary = run(c.input, {line});
    // Cleared before the checks, because lineStart and the next MOVE open and close the line
    // themselves and would set off a "close" or "anyClose" hook again.
    ThrowingLine::hook().clear();

    EXPECT_EQ(summary.failed, 1);
    ASSERT_EQ(commandFailures().size(), 1u);
    EXPECT_EQ(commandFailures()[0].command, c.command);
    EXPECT_EQ(commandFailures()[0].message, c.message);
    // For the first case this is "MOVE failed: transform" and a newline. It is searched for within
    // the text, since prompts may be printed around it.
    const std::wstring line1 = std::wstring(c.command) + L" failed: " + c.message + L"\n";
    EXPECT_NE(cadhost::ed::printedText().find(line1), std::wstring::npos) << "one line printed";
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "what the command left open is closed";
    EXPECT_FALSE(db_->isObjectIdsInFlux());
    EXPECT_FALSE(db_->undoController().isRecording()) << "the command's undo group is closed";
    EXPECT_EQ(erased(line), c.erased);
    EXPECT_TRUE(lineStart(line).isEqualTo(c.start));

    // The drawing goes on: another command runs, and undoing the failed move brings the line back.
    EXPECT_EQ(run({L"MOVE", L"#{0}", L"", L"0,0", L"0,1"}, {line}).failed, 0);
    // After the first case this is (5, 1, 0). U then returns the line to (5, 0, 0), so it takes
    // back the second move and leaves the failed one alone.
    EXPECT_TRUE(lineStart(line).isEqualTo(c.start + AcGeVector3d(0, 1, 0)));
    EXPECT_EQ(run({L"U"}).failed, 0);
    EXPECT_TRUE(lineStart(line).isEqualTo(c.start));
    // Input left in the queue would be read as commands by the next case.
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
  }
}

// Here U follows the failed MOVE directly, so the step it takes back is the failed command's own
// group: the start goes from 0 to 5 and back to 0.
TEST_F(CommandBoundaryTest, UndoingAFailedMoveRestoresWhatItChanged) {
  const AcDbObjectId line = add(new ThrowingLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  ThrowingLine::hook() = "transform";
  EXPECT_EQ(run({L"MOVE", L"#{0}", L"", L"0,0", L"5,0"}, {line}).failed, 1);
  ThrowingLine::hook().clear();
  EXPECT_TRUE(lineStart(line).isEqualTo(AcGePoint3d(5, 0, 0)));
  EXPECT_EQ(run({L"U"}).failed, 0);
  EXPECT_TRUE(lineStart(line).isEqualTo(AcGePoint3d(0, 0, 0))) << "the failed command's group was recorded";
}

}  // namespace
