// Message boxes: each call is recorded with what it showed and answered; answers come from
// the scripted queue, then from the default answer.
#include <gtest/gtest.h>

#include "win/WinApi.h"
#include "win/WinHost.h"

namespace {

class MessageBoxes : public ::testing::Test {
 protected:
  void TearDown() override { cadhost::win::resetScriptsAndRecords(); }
};

TEST_F(MessageBoxes, RecordsEachBoxWithItsAnswer) {
  const auto owner = reinterpret_cast<HWND>(0x1234);
  // The answer is IDOK although the box offers only Yes and No: the default is not matched to the
  // buttons.
  EXPECT_EQ(MessageBoxW(owner, L"Text", L"Caption", MB_YESNO | MB_ICONQUESTION), IDOK);
  EXPECT_EQ(MessageBoxW(nullptr, L"No caption", nullptr, MB_ICONERROR), IDOK);

  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].text, L"Text");
  EXPECT_EQ(boxes[0].caption, L"Caption");
  // MB_YESNO is 4 and MB_ICONQUESTION is 32, so the flags are recorded together as 36.
  EXPECT_EQ(boxes[0].type, 36u);
  EXPECT_EQ(boxes[0].answer, IDOK);
  EXPECT_EQ(boxes[1].caption, L"Error");  // the platform's title for a box without caption
  EXPECT_EQ(boxes[1].type, 16u);

  cadhost::win::clearRecordedMessageBoxes();
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(MessageBoxes, AnswersFromTheQueueThenFromTheDefault) {
  cadhost::win::queueMessageBoxAnswer(IDYES);
  cadhost::win::queueMessageBoxAnswer(IDNO);
  cadhost::win::setDefaultMessageBoxAnswer(IDCANCEL);
  // Elements of a braced list are evaluated left to right, so the boxes take their answers in the
  // order written.
  const int answers[] = {MessageBoxW(nullptr, L"1", L"", MB_YESNO), MessageBoxW(nullptr, L"2", L"", MB_YESNO),
                         MessageBoxW(nullptr, L"3", L"", MB_OKCANCEL), MessageBoxW(nullptr, L"4", L"", MB_OKCANCEL)};
  EXPECT_EQ(answers[0], IDYES);
  EXPECT_EQ(answers[1], IDNO);
  EXPECT_EQ(answers[2], IDCANCEL);
  EXPECT_EQ(answers[3], IDCANCEL);
  EXPECT_EQ(cadhost::win::recordedMessageBoxes()[1].answer, IDNO);

  // This answer is never used: the reset drops it, along with the IDCANCEL default, so the next
  // box gives IDOK again.
  cadhost::win::queueMessageBoxAnswer(IDYES);
  cadhost::win::resetScriptsAndRecords();
  EXPECT_EQ(MessageBoxW(nullptr, L"after reset", L"", MB_OK), IDOK);
}

}  // namespace
