// The command context: the table of the commands the system recognises and what each means,
// the two readings of CMDNAMES (whole and exact; outermost without case), and the answers kept
// once per command until a command starts or ends, the selection changes or the system's state
// is reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/commands/CommandContext.h"
#include "common/state/ProcessState.h"
#include "db/entities/AcDbLine.h"
#include "ed/EdHost.h"
#include "rx/AcEdCommandStack.h"
#include "support/ConcreteDrawing.h"

namespace {

// Fixture for selection and command-name tests. The host keeps scripts, command names and
// selections outside the fixture, so they are reset before and after each test to keep one test's
// settings from reaching the next. The four lines give the selections real object ids.
class CommandContextTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::ed::resetScriptsAndRecords();
    for (int i = 0; i < 4; ++i) {
      lines_[i] = appendToModelSpace(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
    }
  }
  void TearDown() override {
    // The host is reset before the base fixture tears down its drawing, the reverse of the order
    // in SetUp.
    cadhost::ed::resetScriptsAndRecords();
    ConcreteDrawing::TearDown();
  }

  // The ids of the numbered lines, in the order given.
  AcDbObjectIdArray Ids(std::initializer_list<int> lines) const {
    // Appending keeps the order and any repeats of the argument, which matters because selections
    // are compared in selection order: {3, 1, 2} must not equal {1, 2, 3}. The numbers index
    // lines_ unchecked, so they must lie in 0 to 3.
    AcDbObjectIdArray ids;
    for (int line : lines) ids.append(lines_[line]);
    return ids;
  }

  AcDbObjectId lines_[4];
};

TEST_F(CommandContextTest, EachRecognisedNameMeansItsCommand) {
  // One row gives the expected answers for one CMDNAMES value. Apart from outermost, each field is
  // asked of the running context, so "_MOVE" expects kRecompute although its outermost command is
  // kMove: the exact reading gives kOther.
  struct Case {
    const wchar_t* names;  // CMDNAMES
    Command running;       // read whole and exactly
    Command outermost;     // the outermost command, without case and prefixes
    bool copies;
    // Only COPY and MIRROR leave the whole formwork alone and only MOVE and ROTATE carry it along;
    // the remaining rows recompute, ARRAY included, although it copies too.
    WholeFormworkEffect wholeFormwork;
    bool replaysUndo;
    // Not the same set as the commands that replay undo: EXPLODE keeps the counts without
    // replaying anything. MREDO does neither, yet still counts as undoing or redoing.
    bool keepsBarCounts;
    bool undoesOrRedoes;
  };
  using W = WholeFormworkEffect;
  // A name outside the table, such as STRETCH, gives kOther in both readings, while an empty
  // CMDNAMES gives kNone. U and UNDO are two spellings of one command and must agree in every
  // column.
  const Case cases[] = {
      {L"", Command::kNone, Command::kNone, false, W::kRecompute, false, false, false},
      {L"COPY", Command::kCopy, Command::kCopy, true, W::kLeaveAlone, false, false, false},
      {L"MIRROR", Command::kMirror, Command::kMirror, true, W::kLeaveAlone, false, false, false},
      {L"ARRAY", Command::kArray, Command::kArray, true, W::kRecompute, false, false, false},
      {L"MOVE", Command::kMove, Command::kMove, false, W::kCarryAlong, false, false, false},
      {L"ROTATE", Command::kRotate, Command::kRotate, false, W::kCarryAlong, false, false, false},
      {L"STRETCH", Command::kOther, Command::kOther, false, W::kRecompute, false, false, false},
      {L"GRIP_STRETCH", Command::kGripStretch, Command::kGripStretch, false, W::kRecompute, false, false, false},
      {L"EXPLODE", Command::kExplode, Command::kExplode, false, W::kRecompute, false, true, false},
      {L"UNDO", Command::kUndo, Command::kUndo, false, W::kRecompute, true, true, true},
      {L"U", Command::kUndo, Command::kUndo, false, W::kRecompute, true, true, true},
      {L"REDO", Command::kRedo, Command::kRedo, false, W::kRecompute, true, true, true},
      {L"MREDO", Command::kMultiRedo, Command::kMultiRedo, false, W::kRecompute, false, false, true},
      {L"AECDWGUNITSSETUP", Command::kUnitsSetup, Command::kUnitsSetup, false, W::kRecompute, false, false, false},
      {L"MORCCOPYALL", Command::kCopyAll, Command::kCopyAll, false, W::kRecompute, false, false, false},
      // Spelled otherwise: the whole, exact reading does not know it, the outermost does.
      {L"_MOVE", Command::kOther, Command::kMove, false, W::kRecompute, false, false, false},
      {L"move", Command::kOther, Command::kMove, false, W::kRecompute, false, false, false},
      {L".undo", Command::kOther, Command::kUndo, false, W::kRecompute, false, false, false},
      {L"MoRcDrawingExplode", Command::kOther, Command::kDrawingExplode, false, W::kRecompute, false, false, false},
      // A nested command: the whole reading sees neither, the outermost the outer one.
      {L"EXPLODE'ZOOM", Command::kOther, Command::kExplode, false, W::kRecompute, false, false, false},
      {L"COPY'MOVE", Command::kOther, Command::kCopy, false, W::kRecompute, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(L"CMDNAMES \"") + c.names + L"\"");
    // The names must be set before the contexts are made, and each row must replace the answer of
    // the row before it.
    cadhost::ed::setCommandNames(c.names);
    const CommandContext running = CommandContext::Running();
    EXPECT_EQ(running.command(), c.running);
    // For "COPY'MOVE" this reading stops at the apostrophe and gives kCopy, where the running one
    // gives kOther.
    EXPECT_EQ(CommandContext::Outermost().command(), c.outermost);
    EXPECT_EQ(running.copies(), c.copies);
    EXPECT_EQ(running.wholeFormworkEffect(), c.wholeFormwork);
    EXPECT_EQ(running.replaysUndo(), c.replaysUndo);
    EXPECT_EQ(running.keepsBarCounts(), c.keepsBarCounts);
    EXPECT_EQ(running.undoesOrRedoes(), c.undoesOrRedoes);
  }
}

// Both answers come from how the names begin, without case, and not from the command table.
// "GRIP_MOVE" therefore counts as a grip edit, while "GRI" is too short, "_GRIP_MOVE" starts with
// a prefix that is not stripped, and "MOVE'GRIP" has the word in the wrong place.
TEST_F(CommandContextTest, TheNamesBeginningSaysGripEditAndBarSummaryEdit) {
  struct Case {
    const wchar_t* names;  // CMDNAMES
    bool gripEdit;
    bool barSummaryEdit;
  };
  const Case cases[] = {
      {L"", false, false},
      {L"GRIP", true, false},
      {L"GRIP_STRETCH", true, false},
      {L"GRIP_MOVE", true, false},  // not in the table, still a grip edit
      {L"grip_rotate", true, false},
      {L"GRIP_STRETCH'ZOOM", true, false},
      {L"GRI", false, false},
      {L"_GRIP_MOVE", false, false},
      {L"MOVE'GRIP", false, false},
      {L"MORCBARSUMMARYEDIT", false, true},
      {L"morcBarSummaryEdit'ZOOM", false, true},
      {L"MORCBARSUMMARY", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(L"CMDNAMES \"") + c.names + L"\"");
    cadhost::ed::setCommandNames(c.names);
    // Both readings must agree, since a name that one of them reads as kOther still has the same
    // beginning.
    for (const CommandContext& context : {CommandContext::Running(), CommandContext::Outermost()}) {
      EXPECT_EQ(context.gripEdit(), c.gripEdit);
      EXPECT_EQ(context.barSummaryEdit(), c.barSummaryEdit);
    }
    EXPECT_EQ(CommandContext::Named(c.names).gripEdit(), c.gripEdit) << "a recorded name";
  }
  // A context made from a command answers as its table name does.
  EXPECT_TRUE(CommandContext(Command::kGripStretch).gripEdit());
  EXPECT_TRUE(CommandContext(Command::kBarSummaryEdit).barSummaryEdit());
  EXPECT_FALSE(CommandContext(Command::kMove).gripEdit());
  // With no name recorded there is no beginning to compare, so the answer is false.
  EXPECT_FALSE(CommandContext::Named(std::nullopt).gripEdit());
}

TEST_F(CommandContextTest, TheRunningCommandIsReadAsTheCommandStackKnowsIt) {
  // Registers ZPET as the local name of the global command UNDO. The null function is enough
  // because the command is only looked up, never run.
  ASSERT_EQ(acedRegCmds->addCommand(L"CONTEXT_TEST", L"UNDO", L"ZPET", 0, nullptr), Acad::eOk);
  struct Case {
    const wchar_t* names;
    Command command;
  };
  const Case cases[] = {
      {L"ZPET", Command::kUndo},  // a local name read as its global one
      {L"undo", Command::kUndo},  {L"MREDO", Command::kMultiRedo}, {L"MOVE", Command::kMove},
      {L"UNDOX", Command::kOther}, {L"", Command::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(L"CMDNAMES \"") + c.names + L"\"");
    cadhost::ed::setCommandNames(c.names);
    EXPECT_EQ(CommandContext::RunningAsRegistered().command(), c.command);
    // Passing the name directly must resolve it just as reading it from CMDNAMES does. Both ignore
    // case here: "undo" gives kUndo, where the exact reading would give kOther.
    EXPECT_EQ(CommandContext::Registered(c.names).command(), c.command);
  }
  // The command stack is global, so the group is removed to keep ZPET from resolving in later
  // tests.
  acedRegCmds->removeGroup(L"CONTEXT_TEST");
}

TEST_F(CommandContextTest, EveryTableNameReadsBackAsItsCommand) {
  // Walks the enumeration by value, so the commands from kCopy to kDrawingExplode must be
  // consecutive and each must have a name. An enumerator added after kDrawingExplode is not
  // reached until this bound moves.
  for (int value = static_cast<int>(Command::kCopy); value <= static_cast<int>(Command::kDrawingExplode); ++value) {
    const auto command = static_cast<Command>(value);
    const wchar_t* name = NameOfCommand(command);
    ASSERT_NE(name, nullptr) << value;
    // kUndo has two spellings, U and UNDO; whichever one NameOfCommand returns has to read back as
    // kUndo.
    EXPECT_EQ(CommandOfName(name), command) << value;
    EXPECT_EQ(CommandOfNameWithoutCase(name), command) << value;
  }
  EXPECT_EQ(NameOfCommand(Command::kNone), nullptr);
  EXPECT_EQ(NameOfCommand(Command::kOther), nullptr);
}

TEST_F(CommandContextTest, ARecordedNameIsReadExactly) {
  // A missing name and an empty one both mean that no command ran, whereas an unrecognised
  // spelling means kOther.
  EXPECT_EQ(CommandContext::Named(std::nullopt).command(), Command::kNone);
  EXPECT_EQ(CommandContext::Named(L"MIRROR").command(), Command::kMirror);
  EXPECT_EQ(CommandContext::Named(L"mirror").command(), Command::kOther);
  EXPECT_EQ(CommandContext::NamedWithoutCase(L"mirror").command(), Command::kMirror);
  EXPECT_EQ(CommandContext::Named(L"").command(), Command::kNone);
}

TEST_F(CommandContextTest, APerCommandAnswerIsWorkedOutOncePerCommand) {
  // Counts how often the answer is really worked out; a kept answer leaves it unchanged.
  int computed = 0;
  PerCommand<int> answer;
  const auto ask = [&] { return *answer.get([&] { return ++computed; }); };

  struct Step {
    const char* what;
    std::function<void()> step;
    bool recomputed;
  };
  // Optional so that single steps can start and end a command. It is declared before the steps
  // because their lambdas hold a reference to it.
  std::optional<cadhost::ed::CommandScope> command;
  // The steps build on one another and must keep their order. After each question the count reads
  // 1, 1, 2, 2, 3, 3, 4, 5, 6; the last step asks once itself, making 7, and the loop's question
  // makes 8.
  const Step steps[] = {
      {"first question", [] {}, true},
      {"asked again", [] {}, false},
      {"a command starts", [&] { command.emplace(L"MOVE", Ids({1})); }, true},
      {"asked again in it", [] {}, false},
      {"its selection changes", [&] { cadhost::ed::setCommandSelection(Ids({1, 2})); }, true},
      {"asked again after", [] {}, false},
      {"the command ends", [&] { command.reset(); }, true},
      {"a command of the same name starts", [&] { command.emplace(L"MOVE", Ids({1, 2})); }, true},
      {"the system's state is reset", [] { ResetProcessState(); }, true},
      {"the pick-first set changes outside commands",
       [&] {
         // Ending the command already drops the kept answer, so it is asked for once here. Only
         // the change of the pick-first set can then explain the next recomputation.
         command.reset();
         ask();
         cadhost::ed::setPickFirstSet(Ids({3}));
       },
       true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.step();
    // Taken after the step, so that a question asked inside the step does not count as the
    // recomputation.
    const int before = computed;
    ask();
    EXPECT_EQ(computed != before, s.recomputed);
  }
}

TEST_F(CommandContextTest, TheSelectionIsReadOncePerCommandAndAnswersMembership) {
  cadhost::ed::setPickFirstSet(Ids({0}));
  EXPECT_EQ(CurrentCommandSelection()->ids(), Ids({0})) << "outside commands: the pick-first set";
  {
    const cadhost::ed::CommandScope command(L"COPY", Ids({3, 1, 2}));
    // Holding the shared pointer keeps this answer alive when the later change of selection makes
    // a new one; the last check in this block relies on that.
    const std::shared_ptr<const CommandSelection> selected = CurrentCommandSelection();
    const CommandSelection& selection = *selected;
    EXPECT_EQ(selection.ids(), Ids({3, 1, 2})) << "in selection order";
    for (int line : {1, 2, 3}) EXPECT_TRUE(selection.contains(lines_[line])) << line;
    EXPECT_FALSE(selection.contains(lines_[0]));
    EXPECT_FALSE(selection.contains(AcDbObjectId::kNull));
    cadhost::ed::setCommandSelection(Ids({0}));
    EXPECT_TRUE(CurrentCommandSelection()->contains(lines_[0])) << "the selection the command made later";
    EXPECT_FALSE(CurrentCommandSelection()->contains(lines_[3]));
    EXPECT_TRUE(selection.contains(lines_[3])) << "an answer held stays as it was";
  }
  // The scope has ended, so the selection falls back to the pick-first set made at the start of
  // the test.
  EXPECT_EQ(SelectionOfCommand(), Ids({0})) << "after the command: the pick-first set again";
}

}  // namespace
