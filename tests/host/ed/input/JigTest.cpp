// Jigs fed by the input queue: drag samples update and draw the entity while dragging, a
// click ends the drag, keywords, Enter, Esc and other text end it with their statuses, and
// append() hands the entity to the drawing.
#include "InputTestSupport.h"
#include "ed/jig/AcEdJig.h"
#include "ed/jig/JigHost.h"
#include "gi/AcGiCommonDraw.h"

namespace {

// A line that records whether it was drawn while dragging.
class DraggedLine : public AcDbLine {
 public:
  std::vector<bool> drawnDragging;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override {
    drawnDragging.push_back(draw->isDragging() != 0);
    return AcDbLine::subWorldDraw(draw);
  }
};

// Drags the end of a line from the origin.
class LineJig : public AcEdJig {
 public:
  LineJig() : line_(new DraggedLine) { line_->setStartPoint(AcGePoint3d::kOrigin); }
  ~LineJig() override {
    if (!appended_) delete line_;
  }
  DragStatus sampler() override {
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point, AcGePoint3d::kOrigin);
    if (status != kNormal) return status;
    if (point.isEqualTo(end_)) return kNoChange;
    end_ = point;
    return kNormal;
  }
  Adesk::Boolean update() override {
    ++updates;
    return line_->setEndPoint(end_) == Acad::eOk;
  }
  AcDbEntity* entity() const override { return line_; }
  AcDbObjectId appendLine() {
    appended_ = true;
    return append();
  }

  DraggedLine* line_;
  AcGePoint3d end_{-1, -1, -1};
  int updates = 0;
  bool appended_ = false;
};

TEST_F(InputTest, DragSamplesUpdateAndDrawUntilTheClick) {
  LineJig jig;
  jig.setDispPrompt(L"\nEnd point: ");
  jig.setUserInputControls(AcEdJig::UserInputControls(514));
  jig.setSpecialCursorType(AcEdJig::kRubberBand);
  script({L"~1,1", L"~1,1", L"~2,2", L"3,3", L"9,9"});
  ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_TRUE(jig.line_->endPoint().isEqualTo(AcGePoint3d(3, 3, 0)));
  EXPECT_EQ(jig.updates, 3) << "a sample without change is not updated";
  EXPECT_EQ(jig.line_->drawnDragging, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(cadhost::ed::input::pendingCount(), 1u) << "the click ends the drag";
  ASSERT_EQ(cadhost::ed::jig::dragRecords().size(), 1u);
  const cadhost::ed::jig::DragRecord& record = cadhost::ed::jig::dragRecords().front();
  EXPECT_EQ(record.samples, 4);
  EXPECT_EQ(record.frames, 3);
  EXPECT_EQ(record.cursorType, AcEdJig::kRubberBand);
  EXPECT_EQ(record.userInputControls, 514);
  EXPECT_FALSE(record.lastFrame.empty());
  EXPECT_TRUE(jig.line_->objectId().isNull()) << "not resident before append";

  const AcDbObjectId id = jig.appendLine();
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(id.database(), db_.get());
  EXPECT_TRUE(lineEnd(id).isEqualTo(AcGePoint3d(3, 3, 0)));
}

TEST_F(InputTest, DragEndsWithKeywordsEnterEscAndOtherText) {
  struct Case {
    const char* what;
    int controls;
    std::initializer_list<std::wstring> items;
    int status;
  };
  const Case cases[] = {
      {"first keyword", 0, {L"~1,1", L"morc"}, 1},
      {"second keyword by capitals", 0, {L"o"}, 2},
      {"Enter accepted (514)", 514, {L"~1,1", L""}, AcEdJig::kNull},
      {"Enter ignored without bit 2", 0, {L"", L"2,2"}, AcEdJig::kNormal},
      {"Esc", 0, {L"~1,1", L"^C"}, AcEdJig::kCancel},
      {"no input left", 0, {L"~1,1"}, AcEdJig::kCancel},
      {"other text (2048)", 2048, {L"hello"}, AcEdJig::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cadhost::ed::input::clearQueue();
    script(c.items);
    LineJig jig;
    jig.setKeywordList(L"MORC Other");
    jig.setUserInputControls(AcEdJig::UserInputControls(c.controls));
    EXPECT_EQ(jig.drag(), c.status);
  }
  ACHAR text[kAcedInputBufferSize];
  ASSERT_EQ(acedGetInput(text), RTNORM);
  EXPECT_STREQ(text, L"hello");
}

// A sampler that answers Enter with a value of its own (a remembered end point) ends the drag
// with that value drawn, and leaves the rest of the queue alone.
TEST_F(InputTest, EnterTakenForAValueEndsTheDrag) {
  class RememberingJig : public LineJig {
   public:
    DragStatus sampler() override {
      AcGePoint3d point;
      DragStatus status = acquirePoint(point, AcGePoint3d::kOrigin);
      if (status == kNull) {
        point = AcGePoint3d(7, 7, 0);
        status = kNormal;
      }
      if (status != kNormal) return status;
      if (point.isEqualTo(end_)) return kNoChange;
      end_ = point;
      return kNormal;
    }
  };
  RememberingJig jig;
  jig.setUserInputControls(AcEdJig::kNullResponseAccepted);
  script({L"~1,1", L"", L"9,9"});
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_TRUE(jig.line_->endPoint().isEqualTo(AcGePoint3d(7, 7, 0)));
  EXPECT_EQ(cadhost::ed::input::pendingCount(), 1u) << "the point after Enter is left for the next prompt";
}

TEST_F(InputTest, ModelessWorkRunsBetweenSamples) {
  int waits = 0;
  cadhost::ed::input::setWaitHandler([&waits] { ++waits; });
  script({L"~1,0", L"~2,0", L"3,0"});
  LineJig jig;
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_EQ(waits, 3);
}

}  // namespace
