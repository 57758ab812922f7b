// The selection by crossing: what the user types decides the answer (numbers, other text, a
// keyword, an empty input, Esc), the typed text is cut to the 500-character buffer the callers
// pass; a pick finds the cut under the box and passes over what the class and the caller's test
// refuse; with chooseOne two cuts of one number give one row without a dialog, and two numbers
// ask the choice dialog, whose failure answers 8.
#include <gtest/gtest.h>

#include <string>

#include "concrete/cuts/MoRcBarCut.h"
#include "description/commands/selection/SelectByCrossing.h"
#include "description/entities/MoShBarDescription.h"
#include "description/scout/BarCutScout.h"
#include "ed/input/InputQueue.h"
#include "src/description/commands/CommandsTestSupport.h"

namespace select_by_crossing_test {
namespace {

namespace input = cadhost::ed::input;
namespace result = crossing_result;

class SelectByCrossing : public commands_test::CommandsDrawing {
 protected:
  void TearDown() override {
    input::clearQueue();
    CommandsDrawing::TearDown();
  }
  struct Answer {
    int result;
    AcDbObjectIdArray ids;
    std::wstring typed;
    int number = -1;
  };
  // One call with the keywords "MORC Other", numbers allowed when asked.
  Answer select(bool numbers, bool textEndsPick, int restrictOthers, bool chooseOne = false,
                CrossingTest test = nullptr) {
    Answer answer;
    wchar_t typed[kTypedTextCapacity] = L"";
    answer.result = rebar::description::SelectByCrossing(
        L"Pick: ", &answer.ids, nullptr, test, nullptr, chooseOne, MoRcBarCut::desc(), false, false, nullptr,
        L"MORC Other", typed, nullptr, textEndsPick, numbers ? &answer.number : nullptr, restrictOthers);
    answer.typed = typed;
    return answer;
  }
  static AcGePoint3d pointOn(AcDbObjectId cut) {
    const CBarCutScout scout(cut);
    AcGePoint3d point;
    EXPECT_EQ(scout.labelPoint(point, -1), Acad::eOk);
    return point;
  }
};

TEST_F(SelectByCrossing, WhatIsTypedDecidesTheAnswer) {
  const struct {
    const char* name;
    std::vector<std::wstring> lines;  // "^C" is Esc, "" Enter
    bool numbers;
    bool textEndsPick;
    int restrictOthers;
    int result;
    const wchar_t* typed;
    int number;
  } cases[] = {
      {"-3 leaves the number", {L"-3"}, true, false, 0, result::kNumber, L"", -1},
      {"12 is a number", {L"12"}, true, false, 0, result::kNumber, L"", 12},
      {"12 without numbers is text ending the pick", {L"12"}, false, true, 0, result::kKeyword, L"12", -1},
      {"0 is text ending the pick", {L"0"}, true, true, 0, result::kKeyword, L"0", -1},
      {"0 is text asking again", {L"0", L"^C"}, true, false, 0, result::kCancelled, L"0", -1},
      {"a keyword", {L"Other"}, false, false, 0, result::kKeyword, L"Other", -1},
      {"Enter", {L""}, false, false, 0, result::kOtherInput, L"", -1},
      {"Enter restricting others", {L""}, false, false, 1, result::kEmptyInput, L"", -1},
      {"Esc", {L"^C"}, false, false, 0, result::kCancelled, L"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    input::clearQueue();
    for (const std::wstring& line : c.lines) input::pushScriptLine(line);
    const Answer answer = select(c.numbers, c.textEndsPick, c.restrictOthers);
    EXPECT_EQ(answer.result, c.result);
    EXPECT_EQ(answer.typed, c.typed);
    EXPECT_EQ(answer.number, c.number);
    EXPECT_EQ(input::pendingCount(), 0u);
  }
}

TEST_F(SelectByCrossing, ALongTextIsCutToTheCallersBuffer) {
  input::pushText(std::wstring(700, L'x'));
  const Answer answer = select(false, true, 0);
  EXPECT_EQ(answer.result, result::kKeyword);
  EXPECT_EQ(answer.typed, std::wstring(kTypedTextCapacity - 1, L'x'));
}

TEST_F(SelectByCrossing, APickFindsTheCutUnderTheBoxThatTheTestAccepts) {
  const AcGePoint3d on = pointOn(cut_);
  input::pushPoint(on);
  Answer answer = select(false, false, 0);
  EXPECT_EQ(answer.result, result::kPicked);
  ASSERT_EQ(answer.ids.length(), 1);
  EXPECT_EQ(answer.ids[0], cut_);

  // Refused by the test: nothing accepted, the prompt again, then Esc.
  input::pushPoint(on);
  input::pushEscape();
  answer = select(false, false, 0, false, [](AcDbEntity*, void*) { return false; });
  EXPECT_EQ(answer.result, result::kCancelled);
  // Nothing under the box far away.
  input::pushPoint(on + AcGeVector3d(1e6, 1e6, 0));
  input::pushEscape();
  EXPECT_EQ(select(false, false, 0).result, result::kCancelled);
}

TEST_F(SelectByCrossing, OneNumberGivesOneRowAndTwoNumbersAskTheChoiceDialog) {
  {
    OpenedObject<AcDbEntity> shared(cut_, AcDb::kForWrite);  // only this test's cuts under the box
    shared->erase();
  }
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId formworkCut = addFormworkCut(formwork);
  const AcDbObjectId view = addCutView(formwork);
  const AcDbObjectId definition = addDefinition(20);
  const AcDbObjectId first = addBarCut(view, addPlacedBar(definition, formworkCut));
  const AcDbObjectId same = addBarCut(view, addPlacedBar(definition, formworkCut));
  input::pushPoint(pointOn(first));
  Answer answer = select(false, false, 0, /*chooseOne=*/true);
  EXPECT_EQ(answer.result, result::kPicked);
  ASSERT_EQ(answer.ids.length(), 1) << "the second cut of the number gives no row of its own";
  EXPECT_EQ(answer.ids[0], first);
  EXPECT_TRUE(BoxTexts().empty());

  const AcDbObjectId other = addBarCut(view, addPlacedBar(addDefinition(21), formworkCut));
  static_cast<void>(same);
  // The choice dialog lists a row per number; the second row chosen answers the other cut.
  input::pushPoint(pointOn(first));
  input::pushScriptLine(L"::choose 134 1052 1", L"choice.scr:1");
  input::pushScriptLine(L"::click 134 1", L"choice.scr:2");
  answer = select(false, false, 0, /*chooseOne=*/true);
  EXPECT_EQ(answer.result, result::kPicked);
  ASSERT_EQ(answer.ids.length(), 1);
  EXPECT_EQ(answer.ids[0], other);
  // Cancelled, the selection says so.
  input::pushPoint(pointOn(first));
  input::pushScriptLine(L"::click 134 2", L"choice.scr:3");
  EXPECT_EQ(select(false, false, 0, /*chooseOne=*/true).result, result::kChoiceCancelled);
}

}  // namespace
}  // namespace select_by_crossing_test
