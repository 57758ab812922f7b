// What the insertion makes of the posting's other answers: the shape warnings with the
// caller's answer cells, the retry without shape code at 292, the failures shown as messages,
// and postings that throw.
#include "InsertFixture.h"

#include "common/errors/BarMessages.h"
#include "common/errors/Messages.h"

namespace insert_test {
namespace {

using Step = ScriptedDefinition::Step;

class PostingAnswersTest : public InsertTest {
 protected:
  int errBarCalls() { return bar_.procedure<int()>("ErrBarCallCount")(); }
  int errBarQuestion(int index) {
    int number = 0;
    bar_.procedure<bool(int, HWND*, int*, int*)>("ErrBarCallAt")(index, nullptr, &number, nullptr);
    return number;
  }
};

// A shape warning (20094) asks the user only while the caller's cell does not hold an answer;
// a refusal erases the new definition, which the posting had filed.
TEST_F(PostingAnswersTest, ShapeWarningFollowsTheAnswerCell) {
  struct Case {
    const char* name;
    bool withCell;
    int cell;          // before
    int boxAnswer;     // the question's answer, when asked
    bool asked;
    int outcome;
    int cellAfter;
  };
  const Case cases[] = {
      {"no cell, Yes", false, 0, IDYES, true, 1, 0},   {"no cell, No", false, 0, IDNO, true, 0, 0},
      {"cell -1, Yes", true, -1, IDYES, true, 1, 1},   {"cell -1, No", true, -1, IDNO, true, 0, 0},
      {"cell 1", true, 1, IDNO, false, 1, 1},          {"cell 0", true, 0, IDYES, false, 0, 0},
  };
  // Each case files a definition of its own shape under a number of its own.
  Adesk::Int32 number = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++number;
    resetStandIns();
    cadhost::win::resetScriptsAndRecords();
    cadhost::win::queueMessageBoxAnswer(c.boxAnswer);
    auto definition = MakeDefinition(std::to_wstring(number).c_str(), 100.0 * number);
    definition->script.push_back({Step::kPostThenAnswer, kWarningSegmentShort});
    int cell = c.cell;
    Options options;
    options.segmentShort = c.withCell ? &cell : nullptr;
    const Insertion result = insert(std::move(definition), number, options);

    EXPECT_EQ(result.outcome, c.outcome);
    if (c.withCell) {
      EXPECT_EQ(cell, c.cellAfter);
    }
    ASSERT_EQ(errBarCalls(), c.asked ? 1 : 0);
    if (c.asked) {
      EXPECT_EQ(errBarQuestion(0), 5340);
    }
    ASSERT_FALSE(result.id.isNull()) << "the posting filed it";
    EXPECT_EQ(isErased(result.id), c.outcome == 0);
  }
}

// The other cells belong to the other warnings: a cell of 20093 does not answer 20095.
TEST_F(PostingAnswersTest, EachWarningHasItsOwnCell) {
  int tooLong = 1;
  int segmentShort = 1;
  int ring = -1;
  cadhost::win::queueMessageBoxAnswer(IDNO);
  auto definition = MakeDefinition(L"7", 1500.0);
  definition->script.push_back({Step::kPostThenAnswer, kWarningRing});
  Options options;
  options.tooLong = &tooLong;
  options.segmentShort = &segmentShort;
  options.ring = &ring;
  EXPECT_EQ(insert(std::move(definition), 7, options).outcome, 0);
  EXPECT_EQ(ring, 0);
  EXPECT_EQ(tooLong, 1);
  EXPECT_EQ(segmentShort, 1);
  ASSERT_EQ(errBarCalls(), 1);
  EXPECT_EQ(errBarQuestion(0), 5341);
}

// 292 is posted once more without the shape code when the caller allows it; the shape code is
// put back afterwards. Without the retry it is the failure message 6401.
TEST_F(PostingAnswersTest, ClosureContradictionRetriesWithoutShapeCode) {
  struct Case {
    bool retry;
    int outcome;
    std::vector<Adesk::Int32> postedCodes;
    std::vector<int> messages;
  };
  const Case cases[] = {
      {true, 1, {7, -1}, {}},
      {false, 0, {7}, {6401}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.retry ? "retry" : "no retry");
    cadhost::win::resetScriptsAndRecords();
    const Adesk::Int32 number = c.retry ? 31 : 32;
    auto definition = MakeDefinition(std::to_wstring(number).c_str(), 1000.0 + number, /*shapeCode=*/7);
    definition->script.push_back({Step::kAnswer, 292});
    Options options;
    options.retryWithoutShapeCode = c.retry;
    options.quiet = true;
    const Insertion result = insert(std::move(definition), number, options);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.log.postedShapeCodes, c.postedCodes);
    std::vector<std::wstring> messages;
    for (int message : c.messages) messages.push_back(ConcreteString(message));
    EXPECT_EQ(BoxTexts(), messages);
    if (c.retry) {
      ASSERT_FALSE(result.id.isNull());
      OpenedObject<MoRcBarDefinition> filed(result.id, AcDb::kForRead);
      EXPECT_EQ(filed->shapeCode(), 7) << "the shape code is put back";
    }
  }
}

// Failures of posting end in outcome 0 with their message (exclamation icon); 39 asks the
// definition to erase itself when unused first.
TEST_F(PostingAnswersTest, PostingFailuresAreShown) {
  struct Case {
    int status;
    int message;
  };
  const Case cases[] = {{20110, 5336}, {39, 5337}, {24, 6402}, {20100, 6402}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    cadhost::win::resetScriptsAndRecords();
    auto definition = MakeDefinition(L"40", 1000.0);
    definition->script.push_back({Step::kAnswer, c.status});
    const Insertion result = insert(std::move(definition), 40);
    EXPECT_EQ(result.outcome, 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{ConcreteString(c.message)});
    ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].type, kMessageExclamation);
    EXPECT_TRUE(result.id.isNull());
  }
}

// A number of 0 or below registers without message 5324.
TEST_F(PostingAnswersTest, UnnumberedDefinitionIsNotAnnounced) {
  const Insertion result = insert(MakeDefinition(L"0", 1000.0), 0);
  EXPECT_EQ(result.outcome, 1);
  EXPECT_EQ(cadhost::ed::printedText(), L"");
}

// The first posting that throws leaves no status to go on with: the insertion fails and the
// definition, outside the drawing, is deleted. A bar exception is reported first.
TEST_F(PostingAnswersTest, FirstPostingThatThrowsFails) {
  struct Case {
    Step step;
    std::vector<int> messages;
  };
  const Case cases[] = {{Step::kThrowBarError, {15007}}, {Step::kThrowOther, {}}};
  for (const Case& c : cases) {
    cadhost::win::resetScriptsAndRecords();
    auto definition = MakeDefinition(L"41", 1000.0);
    definition->script.push_back({c.step, 15007});
    const Insertion result = insert(std::move(definition), 41);
    EXPECT_EQ(result.outcome, -1);
    EXPECT_TRUE(result.log.destroyed);
    const std::vector<std::wstring> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), c.messages.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_NE(boxes[i].find(ConcreteString(c.messages[i])), std::wstring::npos) << testing::PrintToString(boxes[i]);
    }
  }
}

// A later posting that throws goes on with the status of the attempt before: the number is
// still taken, so the question comes again (unanswered: the new definition is dropped).
TEST_F(PostingAnswersTest, LaterPostingThatThrowsGoesOnWithThePreviousStatus) {
  addDefinition(42);
  queueDialogAnswer("WarningDlg", 6);
  auto definition = MakeDefinition(L"42", 2000.0);
  definition->script.push_back({Step::kAnswer, 23});
  definition->script.push_back({Step::kThrowOther, 0});
  const Insertion result = insert(std::move(definition), 42);
  EXPECT_EQ(result.outcome, 0);
  EXPECT_EQ(dialogCalls(), (std::vector<std::wstring>{L"WarningDlg(42)", L"WarningDlg(42)"}));
  EXPECT_TRUE(result.id.isNull());
}

// An equal definition filed under another number (26 with its key): that definition is used
// (2), its number comes back and is recorded; the new definition is not filed.
TEST_F(PostingAnswersTest, EqualDefinitionAnswersItsNumber) {
  auto definition = MakeDefinition(L"8", 1000.0);
  definition->script.push_back({Step::kAnswer, 26, L"3"});
  const Insertion result = insert(std::move(definition), 8);
  EXPECT_EQ(result.outcome, 2);
  EXPECT_EQ(result.number, 3);
  EXPECT_TRUE(result.id.isNull());
  EXPECT_FALSE(result.log.destroyed) << "it stays the caller's";
  EXPECT_EQ(TheGlobalStruct().insertions.at(0)->number, 3);
  EXPECT_EQ(cadhost::ed::printedText(), L"");
}

}  // namespace
}  // namespace insert_test
