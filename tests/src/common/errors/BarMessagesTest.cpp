// Questions through the bar module: the shape-warning confirmation with Yes and No, the
// definition asked to erase itself on refusal, an unknown status, and the bar module or its
// procedure missing.
#include "common/errors/BarMessages.h"

#include "ErrorsTestSupport.h"
#include "ed/AcEdOutput.h"

namespace {

using errors_test::boxTexts;
using errors_test::ErrorsTest;
using errors_test::libraryString;
using testing_support::LoadedModule;

using errors_test::boxes;

// Stands for a bar definition: records how it was asked to erase itself.
struct DefinitionDouble {
  int eraseRequests = 0;
  bool lastForce = true;
  int eraseIfUnused(bool force) {
    ++eraseRequests;
    lastForce = force;
    return 0;
  }
};

// Keeps the bar module loaded so that its record of calls survives the system's own
// load-call-free around each question.
class BarMessagesTest : public ErrorsTest {
 protected:
  void SetUp() override {
    ErrorsTest::SetUp();
    ASSERT_TRUE(bar_);
    bar_.procedure<void()>("ErrBarClearCalls")();
  }
  int callCount() { return bar_.procedure<int()>("ErrBarCallCount")(); }
  // The message number and flag of call `index`.
  std::pair<int, int> call(int index) {
    int number = 0;
    int flag = 0;
    bar_.procedure<bool(int, HWND*, int*, int*)>("ErrBarCallAt")(index, nullptr, &number, &flag);
    return {number, flag};
  }

  LoadedModule bar_{L"MoRcBar.dll"};
};

TEST_F(BarMessagesTest, ShapeWarningsAskTheirQuestionsAndEraseOnRefusal) {
  struct Case {
    int status;
    int question;
    int answer;
    int expected;
    int eraseRequests;
  };
  const Case cases[] = {
      {kWarningTooLong, 5339, IDYES, 1, 0},      {kWarningTooLong, 5339, IDNO, 0, 1},
      {kWarningSegmentShort, 5340, IDYES, 1, 0}, {kWarningSegmentShort, 5340, IDNO, 0, 1},
      {kWarningRing, 5341, IDYES, 1, 0},         {kWarningRing, 5341, IDNO, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " answered " << c.answer);
    cadhost::win::clearRecordedMessageBoxes();
    bar_.procedure<void()>("ErrBarClearCalls")();
    DefinitionDouble definition;
    cadhost::win::queueMessageBoxAnswer(c.answer);
    EXPECT_EQ(ConfirmShapeWarning(&definition, c.status), c.expected);
    EXPECT_EQ(definition.eraseRequests, c.eraseRequests);
    EXPECT_EQ(definition.lastForce, c.eraseRequests == 0);  // asked without force
    ASSERT_EQ(callCount(), 1);
    EXPECT_EQ(call(0), std::make_pair(c.question, 1));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, libraryString(kConcreteResourceLibrary, c.question));
    EXPECT_EQ(boxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes()[0].owner, adsw_acadMainWnd());
  }
}

TEST_F(BarMessagesTest, RefusalWithoutDefinitionOnlyAnswersZero) {
  cadhost::win::queueMessageBoxAnswer(IDNO);
  EXPECT_EQ(ConfirmShapeWarning(nullptr, kWarningSegmentShort), 0);
  EXPECT_EQ(call(0), std::make_pair(5340, 1));
}

TEST_F(BarMessagesTest, NoWarningAsksNothingAndOtherStatusesShow5311) {
  DefinitionDouble definition;
  EXPECT_EQ(ConfirmShapeWarning(&definition, 0), 1);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(ConfirmShapeWarning(&definition, 20092), -1);
  EXPECT_EQ(definition.eraseRequests, 0);
  EXPECT_EQ(callCount(), 0);
  EXPECT_EQ(boxTexts(), std::vector<std::wstring>{libraryString(kConcreteResourceLibrary, 5311)});
}

TEST_F(BarMessagesTest, MissingBarModuleShows5316AndMissingProcedureStaysSilent) {
  const int references = cadhost::win::moduleRefCount(L"MoRcBar.dll");
  cadhost::win::hideExport(L"MoRcBar.dll", "ErrBar");
  EXPECT_EQ(ErrBar(nullptr, 5339, 1), -1);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(cadhost::win::moduleRefCount(L"MoRcBar.dll"), references);  // freed again

  cadhost::win::hideModule(L"MoRcBar.dll");
  DefinitionDouble definition;
  EXPECT_EQ(ConfirmShapeWarning(&definition, kWarningTooLong), 0);  // −1 is no Yes
  EXPECT_EQ(definition.eraseRequests, 1);
  EXPECT_EQ(boxTexts(), std::vector<std::wstring>{libraryString(kConcreteResourceLibrary, 5316)});
  EXPECT_EQ(callCount(), 0);
}

}  // namespace
