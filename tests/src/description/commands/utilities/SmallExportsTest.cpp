// The small exported services: a picked description's mask into the caller's buffer (never
// before it), a layer's colour by the layer standard, and the command input the dialogs type,
// of which only their two texts are taken.
#include <gtest/gtest.h>

#include <cwchar>

#include "ap/ApHost.h"
#include "common/base/BarSummaryMasks.h"
#include "db/entities/AcDbLine.h"
#include "description/commands/utilities/SmallExports.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/InputQueue.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "win/WinHost.h"

namespace small_exports_test {
namespace {

namespace rd = rebar::description;
namespace input = cadhost::ed::input;

// The scoped document works on the fixture's database by a plain pointer, so it is made after the
// drawing is set up and let go before the drawing is torn down. Queued input is cleared as well,
// since one test leaves a pick unread.
class SmallExports : public commands_test::CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
  }
  void TearDown() override {
    input::clearQueue();
    document_.reset();
    CommandsDrawing::TearDown();
  }
  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

TEST_F(SmallExports, TheMaskOfAPickedDescriptionOrSummaryFitsTheBufferOrNothingIsWritten) {
  const AcDbObjectId description = appendToModelSpace(
      new MoShBarDescription(AcGePoint3d(50, 50, 0), AcGePoint3d::kOrigin, -1, cut_, L"&N&P", L"&D1", true));
  const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId summary = addSummary();
  {
    // The block closes the summary before the picks below need to read it.
    OpenedObject<AcDbObject> opened(summary, AcDb::kForWrite);
    auto* masks = dynamic_cast<BarSummaryMasks*>(opened.get());
    ASSERT_NE(masks, nullptr);
    // The mask has 30 characters; with a length of 10 the caller gets the first 9 and the
    // terminator.
    masks->setMask(L"123456789012345678901234567890");
  }
  enum class Answer { kPickDescription, kPickSummary, kPickLine, kEscape };
  const struct {
    const char* name;
    Answer answer;
    int length;
    bool result;
    const wchar_t* buffer;  // null: untouched
  } cases[] = {
      {"two label rows joined", Answer::kPickDescription, 100, true, L"&N&P\\&D1"},
      {"a summary's mask cut to the buffer", Answer::kPickSummary, 10, true, L"123456789"},
      {"a line", Answer::kPickLine, 100, false, nullptr},
      {"Esc", Answer::kEscape, 100, false, nullptr},
      {"no place for the terminator", Answer::kPickDescription, 0, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    input::clearQueue();
    if (c.answer == Answer::kPickDescription) input::pushPick(description);
    if (c.answer == Answer::kPickSummary) input::pushPick(summary);
    if (c.answer == Answer::kPickLine) input::pushPick(line);
    if (c.answer == Answer::kEscape) input::pushEscape();
    // The array has 100 places whatever length is passed, and its first text shows whether a
    // refused call wrote anything.
    wchar_t buffer[100] = L"untouched";
    EXPECT_EQ(rd::GetMaskFromDescription(buffer, c.length), c.result);
    EXPECT_STREQ(buffer, c.buffer != nullptr ? c.buffer : L"untouched");
    // The pick is still queued, so the length was refused before any prompt could read it.
    if (c.length < 1) {
      EXPECT_EQ(input::pendingCount(), 1u) << "nothing is asked";
    }
  }
  // That unread pick is still waiting here, so the false answer is due to the null buffer and not
  // to a lack of input.
  EXPECT_FALSE(rd::GetMaskFromDescription(nullptr, 10));
}

TEST_F(SmallExports, ALayerColourComesFromTheLayerStandardOrIsZeroWithoutIt) {
  EXPECT_EQ(rd::GetLayerColor(L"RC_TEXT", 11), 3);
  EXPECT_EQ(rd::GetLayerColor(L"RC_POZICE_SIT", 7), 42);
  EXPECT_EQ(rd::GetLayerColor(L"OTHER", 8), 1) << "the kind's group colour";
  cadhost::win::hideExport(L"MoRcLayerManager.arx", "FindColorUser");
  EXPECT_EQ(rd::GetLayerColor(L"RC_TEXT", 11), 0);
  // Put back here because this fixture's own TearDown restores no hidden exports.
  cadhost::win::unhideExport(L"MoRcLayerManager.arx", "FindColorUser");
}

TEST_F(SmallExports, OnlyTheDialogsTextsReachAWaitingPrompt) {
  // The list of sent strings may already hold entries, so the test compares growth and not the
  // total.
  const std::size_t sentBefore = cadhost::ap::sentStrings().size();
  wchar_t typed[32] = L"";
  EXPECT_EQ(rd::SendString(L"MORC\n"), Acad::eOk);
  // The line feed ends the entry and is not part of it, so the prompt returns MORC alone.
  EXPECT_EQ(acedGetString(0, L"Prompt: ", typed, 32), RTNORM);
  EXPECT_STREQ(typed, L"MORC");
  EXPECT_EQ(rd::SendString(L"\x1b"), Acad::eOk);
  EXPECT_EQ(acedGetString(0, L"Prompt: ", typed, 32), RTCAN);
  EXPECT_EQ(cadhost::ap::sentStrings().size(), sentBefore + 2);

  // Two of these come close to an accepted text: MORC without its line feed, and MORC with a
  // second command behind it. Both are refused, so the text must match as a whole and not only at
  // its start.
  for (const wchar_t* text : {L"ERASE\nALL\n\n", L"MORC", L"MORC\nERASE\n", L""}) {
    EXPECT_EQ(rd::SendString(text), Acad::eInvalidInput) << text;
  }
  EXPECT_EQ(rd::SendString(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(cadhost::ap::sentStrings().size(), sentBefore + 2) << "nothing else was queued";
  EXPECT_EQ(input::pendingCount(), 0u);
  // The four texts of the loop and the null pointer make five, so a null is recorded as a refusal
  // too.
  ASSERT_EQ(rd::RefusedSentStrings().size(), 5u);
  EXPECT_EQ(rd::RefusedSentStrings()[0], L"ERASE\nALL\n\n");
}

}  // namespace
}  // namespace small_exports_test
