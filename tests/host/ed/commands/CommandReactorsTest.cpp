// What an application hears of the commands the command line runs and of the objects they
// append, change, erase and unerase meanwhile: the start and the end (or failure) of each
// command around the reports of its objects, in order; nothing after a reactor is removed.
#include <algorithm>
#include <string>
#include <vector>

#include "ThrowingLine.h"
#include "db/AcDbDatabaseReactor.h"
#include "ed/AcEditorReactor.h"
#include "ed/commands/CommandLine.h"
#include "host/ed/input/InputTestSupport.h"

namespace {

using cadhost::ed::commands::runCommandLine;

// Writes each report as a line: "start MOVE", "modified #2A", "erased #2A", "unerased #2A", ...
class CommandListener : public AcEditorReactor, public AcDbDatabaseReactor {
 public:
  void commandWillStart(const ACHAR* name) override { heard.push_back(L"start " + std::wstring(name)); }
  void commandEnded(const ACHAR* name) override { heard.push_back(L"end " + std::wstring(name)); }
  void commandCancelled(const ACHAR* name) override { heard.push_back(L"cancel " + std::wstring(name)); }
  void commandFailed(const ACHAR* name) override { heard.push_back(L"fail " + std::wstring(name)); }
  // Recorded without a handle, so tests look for the bare word "appended".
  void objectAppended(const AcDbDatabase*, const AcDbObject*) override { heard.push_back(L"appended"); }
  void objectModified(const AcDbDatabase*, const AcDbObject* object) override {
    heard.push_back(L"modified " + handle(object));
  }
  void objectErased(const AcDbDatabase*, const AcDbObject* object, Adesk::Boolean erased) override {
    // One callback serves both directions; the flag is false when an object is unerased.
    heard.push_back(std::wstring(erased ? L"erased " : L"unerased ") + handle(object));
  }
  void databaseToBeDestroyed(AcDbDatabase*) override { heard.push_back(L"destroyed"); }

  static std::wstring handle(const AcDbObject* object) { return L"#" + std::wstring(object->handle().text()); }

  // Both reactor interfaces write to this one list, which is what lets a test check the order of
  // command reports against object reports.
  std::vector<std::wstring> heard;
};

// Registers one listener twice, with the editor for commands and with the test's database for
// objects.
class CommandReactorsTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ThrowingLine::registerClass();
    ThrowingLine::hook().clear();
    cadhost::ed::commands::resetCommands();
    acedEditor->addReactor(&listener_);
    acdbAddDatabaseReactor(db_.get(), &listener_);
  }
  void TearDown() override {
    // Both registrations hold a plain pointer to listener_, so they are removed while the listener
    // and db_ still exist.
    acedEditor->removeReactor(&listener_);
    acdbRemoveDatabaseReactor(db_.get(), &listener_);
    ThrowingLine::hook().clear();
    cadhost::ed::commands::resetCommands();
    InputTest::TearDown();
  }

  CommandListener listener_;
};

// Compares the whole list, so a missing, additional or misplaced report fails the case.
TEST_F(CommandReactorsTest, EachCommandIsHeardAroundTheReportsOfItsObjects) {
  struct Case {
    const char* label;
    std::initializer_list<std::wstring> before;  // run first, not heard
    const char* hook;
    std::initializer_list<std::wstring> input;
    std::vector<std::wstring> heard;  // "{0}" stands for the line's handle
  };
  // Erasing and unerasing also report a modification, after the erase report. In the throwing case
  // "modified" comes before "fail", because the half-changed line is closed before the command is
  // reported as failed.
  const Case cases[] = {
      {"MOVE changes the line", {}, "", {L"MOVE", L"#{0}", L"", L"0,0", L"5,0"},
       {L"start MOVE", L"modified #{0}", L"end MOVE"}},
      {"ERASE erases it", {}, "", {L"ERASE", L"#{0}", L""}, {L"start ERASE", L"erased #{0}", L"modified #{0}", L"end ERASE"}},
      {"OOPS unerases it", {L"ERASE", L"#{0}", L""}, "", {L"OOPS"},
       {L"start OOPS", L"unerased #{0}", L"modified #{0}", L"end OOPS"}},
      {"a transform that throws half done fails the command after the line is closed", {}, "transform",
       {L"MOVE", L"#{0}", L"", L"0,0", L"5,0"}, {L"start MOVE", L"modified #{0}", L"fail MOVE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ThrowingLine::hook().clear();
    const AcDbObjectId line = add(new ThrowingLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    if (c.before.size() > 0) {
      script(c.before, {line});
      runCommandLine();
    }
    // Drops the reports of adding the line and of the preparing commands, leaving those of the
    // command under test.
    listener_.heard.clear();
    // An empty name matches no operation, so the first three cases run without a throw.
    ThrowingLine::hook() = c.hook;
    script(c.input, {line});
    runCommandLine();
    std::vector<std::wstring> expected;
    // Taken by value because the replacement changes the text while the case table is const.
    for (std::wstring text : c.heard) {
      const std::size_t at = text.find(L"{0}");
      // Replaces the three characters of "{0}" and keeps the "#" before them: with handle 2A,
      // "modified #{0}" becomes "modified #2A". Texts such as "start MOVE" have no marker and pass
      // unchanged.
      if (at != std::wstring::npos) text.replace(at, 3, line.handle().text());
      expected.push_back(text);
    }
    EXPECT_EQ(listener_.heard, expected);
  }
}

TEST_F(CommandReactorsTest, CopyReportsTheAppendedCopy) {
  const AcDbObjectId line = addLine(0, 0, 10, 0);
  listener_.heard.clear();  // the line's own append is not the command's
  // The empty line at the end finishes COPY, which goes on asking for further points after the
  // first copy.
  script({L"COPY", L"#{0}", L"", L"0,0", L"0,5", L""}, {line});
  runCommandLine();
  const std::vector<std::wstring>& heard = listener_.heard;
  // The least that can be heard is the start, the append and the end. Checking the size first also
  // keeps front() and back() from being called on an empty list.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), L"start COPY");
  EXPECT_NE(std::find(heard.begin(), heard.end(), L"appended"), heard.end());
  EXPECT_EQ(heard.back(), L"end COPY");
}

TEST_F(CommandReactorsTest, ARemovedReactorHearsNothingAndADestroyedDatabaseSaysSo) {
  const AcDbObjectId line = addLine(0, 0, 10, 0);
  listener_.heard.clear();  // the line's own append is not the command's
  // The listener must be removed from both places, since ERASE would otherwise still be heard
  // through the one that remained.
  acedEditor->removeReactor(&listener_);
  acdbRemoveDatabaseReactor(db_.get(), &listener_);
  acdbRemoveDatabaseReactor(db_.get(), &listener_);  // a second remove does nothing
  script({L"ERASE", L"#{0}", L""}, {line});
  runCommandLine();
  EXPECT_TRUE(listener_.heard.empty());

  AcDbDatabase other;
  acdbAddDatabaseReactor(&other, &listener_);
  acdbAddDatabaseReactor(&other, &listener_);  // added once
  {
    AcDbDatabase gone;
    // Never removed by hand: this database is destroyed at the end of the block and reports that
    // to the listener as it goes.
    acdbAddDatabaseReactor(&gone, &listener_);
  }
  // The single entry comes from the inner database; the outer one is still alive and has said
  // nothing.
  EXPECT_EQ(listener_.heard, std::vector<std::wstring>{L"destroyed"});
  // One removal is enough despite the two adds. It comes before the database is destroyed on
  // leaving the test, so that destruction is not heard.
  acdbRemoveDatabaseReactor(&other, &listener_);
}

}  // namespace
