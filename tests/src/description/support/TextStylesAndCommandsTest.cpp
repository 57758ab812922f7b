// Text-style lookups of the description module (names, the fallback to the current style, the
// assertion boxes of its failures) and the running-command tests read from CMDACTIVE and
// CMDNAMES while the host runs commands.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbTextStyleTable.h"
#include "db/DbHostChecks.h"
#include "description/support/DescriptionSupport.h"
#include "ed/EdHost.h"
#include "win/WinHost.h"

namespace {

// Gives each test a new working database holding one extra text style, ROMANS. The lookup by name
// takes no database argument and depends on that working database, so setup installs it first and
// teardown withdraws it before destroying it. Failures are observed through the message boxes the
// host records, which tests clear between two expected failures. The command tests further down
// need no database: they put the host into a command state and query it.
class TextStylesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::win::resetScriptsAndRecords();
    cadhost::db::resetHostChecks();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db_->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbTextStyleTableRecord();
    style->setName(L"ROMANS");
    ASSERT_EQ(table->add(romans_, style), Acad::eOk);
    // Both the record and its table must be closed here, or the open-object count checked in
    // teardown would not be zero.
    style->close();
    table->close();
  }
  void TearDown() override {
    // Counted while the database still exists; a lookup that forgets to close what it opened fails
    // here, whichever test ran it.
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db_.reset();
    cadhost::db::resetHostChecks();
    cadhost::win::resetScriptsAndRecords();
  }
  // The message of the only assertion box shown, if any.
  static std::optional<std::wstring> assertionMessage() {
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    if (boxes.empty()) return std::nullopt;
    EXPECT_EQ(boxes.size(), 1u);
    const std::wstring& text = boxes.front().text;
    const std::size_t open = text.find(L'\'');
    // Cuts out the text between the first two single quotes. With quotes at 10 and 26 the length
    // is 26 - 10 - 1 = 15, as for "Bad object type".
    return text.substr(open + 1, text.find(L'\'', open + 1) - open - 1);
  }

  std::unique_ptr<AcDbDatabase> db_;
  AcDbObjectId romans_;
};

TEST_F(TextStylesTest, NameOfATextStyleRecord) {
  wchar_t* name = nullptr;
  ASSERT_TRUE(GetTextStyleName(name, romans_));
  EXPECT_STREQ(name, L"ROMANS");
  // The name arrives as an array the caller owns, so it is released with the array form of delete.
  delete[] name;
  EXPECT_FALSE(assertionMessage());

  // Reset so that the null check after the failed call proves no name was handed out.
  name = nullptr;
  // Layer zero opens normally but is no text style, which is the case that shows a box, unlike the
  // null id below.
  EXPECT_FALSE(GetTextStyleName(name, db_->layerZero()));
  EXPECT_EQ(assertionMessage(), L"Bad object type");
  EXPECT_EQ(name, nullptr);

  cadhost::win::clearRecordedMessageBoxes();
  EXPECT_FALSE(GetTextStyleName(name, AcDbObjectId()));
  EXPECT_FALSE(assertionMessage()) << "an object that does not open shows nothing";
}

TEST_F(TextStylesTest, FindsByNameWithoutCaseElseTheCurrentStyle) {
  AcDbObjectId id;
  EXPECT_TRUE(FindTextStyle(L"romans", id));
  EXPECT_EQ(id, romans_);
  // An unknown name still counts as success, so the answer alone does not tell a match from the
  // fallback.
  EXPECT_TRUE(FindTextStyle(L"NO SUCH STYLE", id));
  EXPECT_EQ(id, db_->textstyle());
  // Without this, two null ids would pass the comparison above.
  EXPECT_FALSE(id.isNull());
  EXPECT_FALSE(assertionMessage());
}

TEST_F(TextStylesTest, FailuresShowTheAssertionBox) {
  AcDbObjectId id;
  // The database is present but its table refuses to open, which separates this failure from the
  // missing database below.
  cadhost::db::injectOpenStatus(db_->textStyleTableId(), Acad::eWasOpenForWrite);
  EXPECT_FALSE(FindTextStyle(L"ROMANS", id));
  EXPECT_EQ(assertionMessage(), L"Cannot obtain the text style table id");
  cadhost::db::clearInjectedOpenStatuses();

  cadhost::win::clearRecordedMessageBoxes();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_FALSE(FindTextStyle(L"ROMANS", id));
  EXPECT_EQ(assertionMessage(), L"NULL database pointer");
}

class RunningCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { cadhost::ed::resetScriptsAndRecords(); }
  void TearDown() override { cadhost::ed::resetScriptsAndRecords(); }
};

TEST_F(RunningCommandsTest, ExplodeIsTheOutermostCommandWhateverItsPrefixesAndCase) {
  const struct {
    const char* name;
    std::vector<std::wstring> commands;  // outer first; the later ones run transparently
    bool checkExplode, checkDrawingExplode, expected;
  } cases[] = {
      {"no command", {}, true, true, false},
      {"EXPLODE", {L"EXPLODE"}, true, false, true},
      {"typed as _.EXPLODE", {L"_.EXPLODE"}, true, false, true},
      {"typed as ._explode", {L"._explode"}, true, false, true},
      {"ZOOM inside EXPLODE", {L"EXPLODE", L"ZOOM"}, true, false, true},
      {"EXPLODE inside ZOOM", {L"ZOOM", L"EXPLODE"}, true, true, false},
      {"EXPLODE not asked for", {L"EXPLODE"}, false, true, false},
      {"the drawing explode", {L"MORCDRAWINGEXPLODE"}, false, true, true},
      {"the drawing explode not asked for", {L"MoRcDrawingExplode"}, true, false, false},
      {"a longer name", {L"EXPLODEALL"}, true, true, false},
      {"another command", {L"COPY"}, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each scope keeps its command running for as long as it lives. A vector does not promise the
    // order in which it destroys its elements, hence the explicit popping from the back.
    std::vector<std::unique_ptr<cadhost::ed::CommandScope>> running;
    for (const std::wstring& command : c.commands) running.push_back(std::make_unique<cadhost::ed::CommandScope>(command));
    EXPECT_EQ(IsCommandActive(), !c.commands.empty());
    // With ZOOM outside and EXPLODE inside, both flags are set and the answer is still false,
    // since only the outermost name counts.
    EXPECT_EQ(IsExplodeRunning(c.checkExplode, c.checkDrawingExplode), c.expected);
    while (!running.empty()) running.pop_back();  // innermost first
  }
}

TEST_F(RunningCommandsTest, NothingRunsWhileCmdactiveIsClear) {
  // The name stays set while the active value is 0, so a test reading only the names would wrongly
  // report an explode.
  cadhost::ed::setCommandNames(L"EXPLODE");
  cadhost::ed::setCommandActive(0);
  EXPECT_FALSE(IsCommandActive());
  EXPECT_FALSE(IsExplodeRunning(true, true));
  // Uses 2 rather than 1 to show that a value other than 1 also counts as active.
  cadhost::ed::setCommandActive(2);
  EXPECT_TRUE(IsCommandActive());
  EXPECT_TRUE(IsExplodeRunning(true, false));
}

}  // namespace
