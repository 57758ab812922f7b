// The rectangle drag: the rectangle cursor from the first corner, the point, keyword and
// cancel answers, a repeated sample answering no change, and ORTHOMODE switched off only for
// the drag.
#include "description/commands/automatic/layout/RectJig.h"

#include "ed/AcEdSystemVariables.h"
#include "ed/jig/JigHost.h"
#include "src/description/commands/automatic/layout/LayoutTestSupport.h"

namespace rect_jig_test {

// A rectangle jig that records the ORTHOMODE each sample saw.
class ProbedRectJig : public RectJig {
 public:
  // Runs in place of the base sampler for each sample of the drag. The variable is read before the
  // base call, so the list holds the value in force when the sample begins.
  DragStatus sampler() override {
    resbuf value{};
    acedGetVar(L"ORTHOMODE", &value);
    orthoSeen.push_back(value.resval.rint);
    return RectJig::sampler();
  }
  std::vector<int> orthoSeen;
};

int OrthoMode() {
  resbuf value{};
  EXPECT_EQ(acedGetVar(L"ORTHOMODE", &value), RTNORM);
  return value.resval.rint;
}

// Setting a variable needs the type in restype beside the value, since a resbuf is a union whose
// member is chosen by that type.
void SetOrthoMode(int on) {
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = static_cast<short>(on);
  ASSERT_EQ(acedSetVar(L"ORTHOMODE", &value), RTNORM);
}

class RectJigTest : public layout_test::LayoutDrawing {};

TEST_F(RectJigTest, AnswersPointKeywordOrNothingWithOrthoModeOffOnlyWhileDragging) {
  struct Case {
    const char* name;
    std::vector<std::wstring> lines;
    int result;
    AcGePoint3d point;  // the out point, when a point was picked
  };
  // A point that none of the scripted lines gives, so an answer that wrongly writes the out point
  // shows up at once.
  const AcGePoint3d untouched(-7, -7, 0);
  const Case cases[] = {
      {"point", {L"~4,4", L"5,6"}, kRectanglePoint, AcGePoint3d(5, 6, 0)},
      {"keyword", {L"~4,4", L"Undo"}, kRectangleKeyword, untouched},
      {"cancel", {L"~4,4", L"^C"}, kRectangleNone, untouched},
      {"nothing left", {}, kRectangleNone, untouched},
  };
  for (const Case& c : cases) {
    for (int ortho : {1, 0}) {
      SCOPED_TRACE(testing::Message() << c.name << ", ORTHOMODE " << ortho);
      // Clears leftover script lines and earlier drag records, so each of the eight runs reads
      // only its own input.
      cadhost::ed::resetScriptsAndRecords();
      SetOrthoMode(ortho);
      for (const std::wstring& line : c.lines) cadhost::ed::input::pushScriptLine(line);
      ProbedRectJig jig;
      AcGePoint3d point = untouched;
      int keywordIndex = -1;
      const int result = DragRectangle(jig, AcGePoint3d(1, 1, 0), point, L"\nOther corner: ", L"Undo", keywordIndex);
      EXPECT_EQ(result, c.result);
      EXPECT_TRUE(point.isEqualTo(c.point));
      // Undo is the sole keyword in the list and so has index 0; every other answer must leave the
      // -1 set above.
      EXPECT_EQ(keywordIndex, c.result == kRectangleKeyword ? 0 : -1);
      // Running with 1 and with 0 shows that the earlier value comes back, not that the mode is
      // simply switched on after the drag.
      EXPECT_EQ(OrthoMode(), ortho) << "set back after the drag";
      for (int seen : jig.orthoSeen) EXPECT_EQ(seen, 0);
      EXPECT_EQ(jig.specialCursorType(), AcEdJig::kRectCursor);
      EXPECT_EQ(jig.entity(), nullptr) << "the drag's line is gone";
    }
  }
}

TEST_F(RectJigTest, TheSamePointAgainAnswersNoChangeAndDrawsNoFrame) {
  // The second 4,4 repeats the first, and the final 5,5 repeats the sample before it. The four
  // lines therefore make four samples but two frames, and the last one still ends the drag with
  // its point.
  script({L"~4,4", L"~4,4", L"~5,5", L"5,5"});
  ProbedRectJig jig;
  AcGePoint3d point;
  int keywordIndex = -1;
  ASSERT_EQ(DragRectangle(jig, AcGePoint3d(0, 0, 0), point, L"\nOther corner: ", nullptr, keywordIndex),
            kRectanglePoint);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(5, 5, 0)));
  // SetUp emptied the records, so the single entry belongs to the drag above.
  ASSERT_EQ(cadhost::ed::jig::dragRecords().size(), 1u);
  const cadhost::ed::jig::DragRecord& record = cadhost::ed::jig::dragRecords().front();
  EXPECT_EQ(record.samples, 4);
  EXPECT_EQ(record.frames, 2) << "only (4,4) and (5,5) were new";
  EXPECT_EQ(std::wstring(jig.dispPrompt()), L"\nOther corner: ");
}

}  // namespace rect_jig_test
