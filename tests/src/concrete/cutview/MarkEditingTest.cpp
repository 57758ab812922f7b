// The section mark with its two views: what its close hands the view it defines after MOVE (the
// plane moved as seen through the host view; nothing when the view moves along; the old plane
// when the host view does not open), after a drag of the depth grip (GRIP_STRETCH) and under
// MORCCOPYALL; the erase guard and the views' lists through ERASE, OOPS and U, with the erase
// lock; and COPY, which copies no mark without its view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/base/TypedNotice.h"
#include "common/database/OpenedObject.h"
#include "concrete/cutview/CutViewSwitches.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "CutViewLabelsSupport.h"
#include "db/AcDbBlockTable.h"
#include "db/DbHostChecks.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"

namespace cut_view_mark_editing_test {
namespace {

using cut_view_labels::CutViewLabels;

// A cut view that keeps each cut-plane notice it is told, with its own view direction at that
// moment. The host opens it as the cut view it is.
class PlaneRecordingView : public MoRcCutView {
 public:
  struct Told {
    AcDbObjectId sender;
    AcGePlane plane;
    AcGeVector3d direction;
    AcGeVector3d ownDirection;
  };
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override {
    if (const CutPlaneNotice* notice = NoticeOf<CutPlaneNotice>(context)) {
      told.push_back({sender != nullptr ? sender->objectId() : AcDbObjectId(), notice->plane(), notice->direction(),
                      viewDirection()});
    }
    return MoRcCutView::modifiedNotify(sender, context);
  }
  std::vector<Told> told;
};

class MarkEditing : public CutViewLabels {
 protected:
  void SetUp() override {
    CutViewLabels::SetUp();
    cadhost::ed::commands::resetCommands();
    // The host view shows the plan turned a quarter turn and moved by (100, 0): its formwork
    // cut has the world's axes at the origin.
    formwork_ = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork_);
    {
      OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForWrite);
      cut->setCoordinateSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                               AcGeVector3d::kZAxis);
    }
    auto* host = new MoRcCutView();
    host->setFormworkCutId(formworkCut);
    host->setViewSystem(AcGePoint3d(100, 0, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    hostView_ = appendToModelSpace(host);
    auto* view = new PlaneRecordingView();
    view->storeCutPlane(AcGePlane(AcGePoint3d(0, 50, 0), AcGeVector3d::kYAxis), AcGeVector3d(0, 10, 0));
    view_ = appendToModelSpace(view);
    mark_ = addMark(hostView_);
  }
  void TearDown() override {
    SetCutViewEraseLock(false);
    cadhost::ed::commands::resetCommands();
    CutViewLabels::TearDown();
  }

  // A whole-line mark from (0, 0) to (100, 0) in the host view's drawing (or in none), looking
  // down -Y 10 deep, texts hidden: its grips are the start, middle, end and depth (50, -10).
  AcDbObjectId addMark(AcDbObjectId host) {
    MoRcCutViewMark::Settings settings;
    settings.startPoint = AcGePoint3d(0, 0, 0);
    settings.endPoint = AcGePoint3d(100, 0, 0);
    settings.wholeLine = true;
    settings.viewDirection = AcGeVector3d(0, -10, 0);
    settings.arrowSize = 4.0;
    settings.textHeight = 2.0;
    settings.textWidthFactor = 1.0;
    settings.hostViewId = host;
    auto* made = new MoRcCutViewMark(settings);
    made->setDisplayFlags(true, true, false);
    made->setCutViewId(view_);
    const AcDbObjectId mark = appendToModelSpace(made);
    {
      OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
      view->setMarkId(mark);
    }
    if (!host.isNull()) {
      OpenedObject<MoRcCutView> opened(host, AcDb::kForWrite);
      AcDbObjectIdArray marks;
      opened->markIds(marks);
      marks.append(mark);
      opened->setMarkIds(marks);
    }
    return mark;
  }

  void run(std::vector<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
    cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
  }
  static std::wstring pick(AcDbObjectId id) { return L"#" + std::wstring(id.handle().text()); }

  std::vector<PlaneRecordingView::Told> told() const {
    OpenedObject<MoRcCutView> view(view_, AcDb::kForRead);
    return static_cast<PlaneRecordingView*>(view.get())->told;
  }
  static AcDbObjectIdArray marksOf(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead, /*openErased=*/true);
    AcDbObjectIdArray marks;
    opened->markIds(marks);
    return marks;
  }
  static AcDbObjectId markOf(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead, /*openErased=*/true);
    return opened->markId();
  }
  static bool isErased(AcDbObjectId id) {
    OpenedObject<AcDbObject> opened(id, AcDb::kForRead, /*openErased=*/true);
    return opened && opened->isErased();
  }
  int marksInModelSpace() const {
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    int count = 0;
    if (space && space->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        OpenedObject<MoRcCutViewMark> mark(id, AcDb::kForRead);
        if (mark) ++count;
      }
      delete it;
    }
    return count;
  }

  AcDbObjectId formwork_;
  AcDbObjectId hostView_;
  AcDbObjectId view_;
  AcDbObjectId mark_;
};

// MOVE by (5, 0) in the host view's drawing is a move by (0, -5) in the model the view cuts.
TEST_F(MarkEditing, MovingTheMarkAloneMovesThePlaneOfItsViewAsSeenThroughTheHostView) {
  run({L"MOVE", pick(mark_), L"", L"0,0", L"5,0"});
  const auto notices = told();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].sender, mark_);
  EXPECT_NEAR(notices[0].plane.distanceTo(AcGePoint3d(0, 45, 0)), 0.0, 1e-9);
  EXPECT_TRUE(notices[0].plane.normal().isParallelTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(notices[0].direction.isEqualTo(AcGeVector3d(0, 10, 0)));
  OpenedObject<MoRcCutViewMark> mark(mark_, AcDb::kForRead);
  EXPECT_FALSE(mark->recutPending());
  EXPECT_TRUE(mark->pendingTransform().isIdentity());
  AcGePoint3d start, end;
  mark->getPoints(start, end);
  EXPECT_EQ(start, AcGePoint3d(5, 0, 0));
}

TEST_F(MarkEditing, MovingTheMarkWithItsViewDoesNotTellTheView) {
  run({L"MOVE", pick(mark_), pick(view_), L"", L"0,0", L"5,0"});
  EXPECT_TRUE(told().empty());
  OpenedObject<MoRcCutViewMark> mark(mark_, AcDb::kForRead);
  EXPECT_FALSE(mark->recutPending());
}

// A mark outside any view: the move stays pending and the view is told its old plane.
TEST_F(MarkEditing, WithoutAHostViewThePendingMoveStaysAndTheViewKeepsItsPlane) {
  const AcDbObjectId loose = addMark(AcDbObjectId::kNull);
  run({L"MOVE", pick(loose), L"", L"0,0", L"5,0"});
  const auto notices = told();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].sender, loose);
  EXPECT_NEAR(notices[0].plane.distanceTo(AcGePoint3d(0, 50, 0)), 0.0, 1e-9);
  OpenedObject<MoRcCutViewMark> mark(loose, AcDb::kForRead);
  EXPECT_FALSE(mark->recutPending());
  EXPECT_FALSE(mark->pendingTransform().isIdentity());
}

// GRIP_STRETCH of the depth grip: the view takes the mark's new direction and is re-cut from the
// mark, keeping that direction (its length is the depth).
TEST_F(MarkEditing, DraggingTheDepthGripGivesTheViewTheMarksDirectionAndRecutsIt) {
  run({L"GRIP_STRETCH", pick(mark_), L"50,-10", L"50,-14"});
  {
    OpenedObject<MoRcCutViewMark> mark(mark_, AcDb::kForRead);
    EXPECT_TRUE(mark->viewDirection().isEqualTo(AcGeVector3d(0, -14, 0)));
    EXPECT_FALSE(mark->recutPending());
  }
  const auto notices = told();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].sender, mark_);
  EXPECT_TRUE(notices[0].ownDirection.isEqualTo(AcGeVector3d(0, -14, 0)));
  EXPECT_TRUE(notices[0].direction.isEqualTo(notices[0].ownDirection)) << "the view keeps its depth";
}

TEST_F(MarkEditing, UnderCopyAllTheRecutStaysDue) {
  {
    const cadhost::ed::CommandScope scope(L"MORCCOPYALL");
    OpenedObject<MoRcCutViewMark> mark(mark_, AcDb::kForWrite);
    AcDbIntArray depth;
    depth.append(3);
    EXPECT_EQ(mark->moveGripPointsAt(depth, AcGeVector3d(0, -4, 0)), Acad::eOk);
    EXPECT_TRUE(mark->recutPending());
  }
  EXPECT_TRUE(told().empty());
  OpenedObject<MoRcCutViewMark> mark(mark_, AcDb::kForRead);
  EXPECT_TRUE(mark->recutPending());
}

// The mark goes only with one of its views; both views drop it and list it again on OOPS and U.
TEST_F(MarkEditing, TheMarkIsErasedOnlyWithAViewAndBothViewsFollow) {
  run({L"ERASE", pick(mark_), L""});
  EXPECT_FALSE(isErased(mark_));
  EXPECT_TRUE(marksOf(hostView_).contains(mark_));

  for (const wchar_t* restore : {L"OOPS", L"U"}) {
    SCOPED_TRACE(std::wstring(restore).size());
    run({L"ERASE", pick(mark_), pick(hostView_), L""});
    EXPECT_TRUE(isErased(mark_));
    EXPECT_FALSE(marksOf(hostView_).contains(mark_));
    EXPECT_TRUE(markOf(view_).isNull());
    run({restore});
    EXPECT_FALSE(isErased(mark_));
    EXPECT_EQ(marksOf(hostView_).length(), 1);
    EXPECT_TRUE(marksOf(hostView_).contains(mark_));
    EXPECT_EQ(markOf(view_), mark_);
  }

  run({L"ERASE", pick(view_), pick(mark_), L""});
  EXPECT_TRUE(isErased(mark_));
}

TEST_F(MarkEditing, UnderTheEraseLockTheViewsKeepTheirLists) {
  SetCutViewEraseLock(true);
  run({L"ERASE", pick(mark_), pick(hostView_), L""});
  EXPECT_TRUE(isErased(mark_));
  EXPECT_TRUE(marksOf(hostView_).contains(mark_));
  EXPECT_EQ(markOf(view_), mark_);
}

TEST_F(MarkEditing, CopyingTheMarkWithoutItsViewMakesNoMark) {
  run({L"COPY", pick(mark_), L"", L"0,0", L"10,0", L""});
  EXPECT_EQ(marksInModelSpace(), 1);
  run({L"COPY", pick(mark_), pick(view_), L"", L"0,0", L"10,0", L""});
  EXPECT_EQ(marksInModelSpace(), 2);
}

}  // namespace
}  // namespace cut_view_mark_editing_test
