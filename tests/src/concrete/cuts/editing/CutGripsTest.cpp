// Grips and stretching of a bar cut edit its placed bar: the points are the bar's, asked along
// the cut's direction and shown in the view; a grip move passes only the first grip, with the
// offset carried back into the model; a stretch moves each bar once however many of its cuts
// it catches, and the dragged copy (no id) starts a new stretch.
#include <gtest/gtest.h>

#include "common/state/ProcessState.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "src/concrete/cuts/editing/CutEditTestSupport.h"

namespace cut_grips_test {

using cut_edit_test::CutEditTest;
using cut_edit_test::RecordedMove;
using cut_edit_test::RecordingBar;

const AcGeTol kClose(1e-9, 1e-9);

class CutGrips : public CutEditTest {
 protected:
  // A recording bar with one cut in the scene's view, whose view placement halves and shifts.
  struct Edited {
    AcDbObjectId bar;
    AcDbObjectId cut;
  };
  Edited makeEdited() {
    const AcDbObjectId definition = newDefinition();
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    setViewPlanes(view_);
    Edited edited;
    edited.bar = addRecordingBar(definition, formworkCut);
    edited.cut = addCut(edited.bar);
    return edited;
  }
  AcDbObjectId addCut(AcDbObjectId bar) {
    const AcDbObjectId cut = addBarCut(view_, bar);
    withCut(cut, [&](MoRcBarCut& opened) {
      BarCutTestAccess::viewMatrix(opened) = kView;
      BarCutTestAccess::projectionDirection(opened) = AcGeVector3d::kXAxis;
    });
    return cut;
  }

  const AcGeMatrix3d kView =
      AcGeMatrix3d::translation(AcGeVector3d(3000, 1000, 7)) * AcGeMatrix3d::scaling(0.5, AcGePoint3d::kOrigin);
  AcDbObjectId view_;
};

TEST_F(CutGrips, GripAndStretchPointsAreTheBarsShownInTheView) {
  const Edited edited = makeEdited();
  AcGePoint3dArray barGrips;
  AcGePoint3dArray barStretch;
  {
    OpenedObject<MoRcBarReference> bar(edited.bar, AcDb::kForRead);
    ASSERT_TRUE(bar);
    AcDbIntArray modes, ids;
    bar->setStoredViewDirection(AcGeVector3d::kXAxis);
    ASSERT_EQ(bar->getGripPoints(barGrips, modes, ids), Acad::eOk);
    ASSERT_EQ(bar->getStretchPoints(barStretch), Acad::eOk);
    bar->setStoredViewDirection(AcGeVector3d::kIdentity);
  }
  ASSERT_FALSE(barGrips.isEmpty());
  OpenedObject<MoRcBarCut> cut(edited.cut, AcDb::kForRead);
  ASSERT_TRUE(cut);
  AcGePoint3dArray grips, stretch;
  AcDbIntArray modes, ids;
  ASSERT_EQ(cut->getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(cut->getStretchPoints(stretch), Acad::eOk);
  const struct {
    const char* name;
    const AcGePoint3dArray& fromBar;
    const AcGePoint3dArray& fromCut;
  } lists[] = {{"grips", barGrips, grips}, {"stretch points", barStretch, stretch}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.name);
    ASSERT_EQ(list.fromCut.length(), list.fromBar.length());
    for (int i = 0; i < list.fromBar.length(); ++i) {
      AcGePoint3d expected = list.fromBar[i];
      expected.transformBy(kView);
      expected.z = 0.0;
      EXPECT_TRUE(list.fromCut[i].isEqualTo(expected, kClose)) << i;
    }
  }
  OpenedObject<MoRcBarReference> bar(edited.bar, AcDb::kForRead);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->storedViewDirection().isZeroLength()) << "the direction is reset after the query";
}

TEST_F(CutGrips, AGripMovePassesOnlyTheFirstGripWithTheOffsetCarriedBack) {
  const Edited edited = makeEdited();
  struct Case {
    const char* name;
    std::vector<int> indices;
    std::vector<int> passed;
  };
  const Case cases[] = {{"two grips", {2, 0}, {2}}, {"one grip", {1}, {1}}, {"no grip", {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBar::moves().clear();
    AcDbIntArray indices;
    for (int index : c.indices) indices.append(index);
    withCut(edited.cut, [&](MoRcBarCut& cut) {
      EXPECT_EQ(cut.moveGripPointsAt(indices, AcGeVector3d(10, 4, 0)), Acad::eOk);
      EXPECT_EQ(cut.editMark(), 0);
    });
    ASSERT_EQ(RecordingBar::moves().size(), 1u);
    const RecordedMove& move = RecordingBar::moves().front();
    EXPECT_FALSE(move.stretch);
    EXPECT_EQ(move.indices, c.passed);
    EXPECT_TRUE(move.offset.isEqualTo(AcGeVector3d(20, 8, 0), kClose)) << "the view halves";
    EXPECT_TRUE(move.viewDirection.isEqualTo(AcGeVector3d::kXAxis)) << "the bar is seen along the cut";
  }

  // A cut being dragged (no id) moves nothing.
  RecordingBar::moves().clear();
  std::unique_ptr<MoRcBarCut> copy;
  {
    OpenedObject<MoRcBarCut> cut(edited.cut, AcDb::kForRead);
    ASSERT_TRUE(cut);
    copy = std::make_unique<MoRcBarCut>(*cut);
  }
  AcDbIntArray first;
  first.append(0);
  EXPECT_EQ(copy->moveGripPointsAt(first, AcGeVector3d(10, 4, 0)), Acad::eOk);
  EXPECT_TRUE(RecordingBar::moves().empty());
}

TEST_F(CutGrips, AStretchMovesTheBarOnceThroughTwoOfItsCuts) {
  const Edited edited = makeEdited();
  const AcDbObjectId secondCut = addCut(edited.bar);
  std::unique_ptr<MoRcBarCut> draggedCopy;
  {
    OpenedObject<MoRcBarCut> cut(edited.cut, AcDb::kForRead);
    ASSERT_TRUE(cut);
    draggedCopy = std::make_unique<MoRcBarCut>(*cut);
  }
  AcDbIntArray indices;
  indices.append(1);
  indices.append(0);
  AcDbObjectIdArray selection;
  selection.append(edited.cut);
  selection.append(secondCut);
  const cadhost::ed::CommandScope command(L"STRETCH", selection);
  // Two stretches in a row, each starting with the dragged copy as the host does.
  for (int stretch = 0; stretch < 2; ++stretch) {
    SCOPED_TRACE(stretch);
    RecordingBar::moves().clear();
    EXPECT_EQ(draggedCopy->moveStretchPointsAt(indices, AcGeVector3d(10, 4, 0)), Acad::eOk);
    for (const AcDbObjectId& id : selection) {
      withCut(id, [&](MoRcBarCut& cut) { EXPECT_EQ(cut.moveStretchPointsAt(indices, AcGeVector3d(10, 4, 0)), Acad::eOk); });
    }
    ASSERT_EQ(RecordingBar::moves().size(), 1u) << "once per stretch";
    EXPECT_TRUE(RecordingBar::moves().front().stretch);
    EXPECT_EQ(RecordingBar::moves().front().indices, (std::vector<int>{1, 0})) << "all indices, as given";
    EXPECT_TRUE(RecordingBar::moves().front().offset.isEqualTo(AcGeVector3d(20, 8, 0), kClose));
  }

  // The reset of the process-wide state forgets the bars stretched so far.
  RecordingBar::moves().clear();
  ResetProcessState();
  withCut(secondCut, [&](MoRcBarCut& cut) { EXPECT_EQ(cut.moveStretchPointsAt(indices, AcGeVector3d(10, 4, 0)), Acad::eOk); });
  EXPECT_EQ(RecordingBar::moves().size(), 1u);
}

// The host's STRETCH: a crossing window catches two cuts of one bar (each drawn where the view
// cuts the bar) and their first stretch point; the dragged copies start the stretch, and the
// bar is stretched once, at that point, by the offset carried back into the model.
TEST_F(CutGrips, TheStretchCommandStretchesTheBarOnceThroughTwoOfItsCuts) {
  const Edited edited = makeEdited();
  const AcDbObjectId secondCut = addCut(edited.bar);
  for (const AcDbObjectId& id : {edited.cut, secondCut}) {
    withCut(id, [&](MoRcBarCut& cut) {
      BarCutTestAccess::cutPlane(cut) = AcGePlane(AcGePoint3d(500, 0, 0), AcGeVector3d::kXAxis);
      BarCutTestAccess::depthPlane(cut) = AcGePlane(AcGePoint3d(520, 0, 0), AcGeVector3d::kXAxis);
      ASSERT_EQ(cut.recompute(-1, nullptr), Acad::eOk);
      cut.finishRecompute();
    });
  }
  // The bar's stretch points in the view: (3000, 1000) and (3500, 1000); its cut at x = 500:
  // (3250, 1000).
  for (const wchar_t* line : {L"STRETCH", L"C", L"2990,990", L"3260,1010", L"", L"0,0", L"~5,2", L"10,4"}) {
    cadhost::ed::input::pushScriptLine(line);
  }
  const auto summary = cadhost::ed::commands::runCommandLine();
  EXPECT_EQ(summary.failed, 0);
  EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
  ASSERT_EQ(cadhost::ed::commands::stretchOutcomes().size(), 2u) << "both cuts are stretched";
  ASSERT_EQ(RecordingBar::moves().size(), 1u);
  EXPECT_TRUE(RecordingBar::moves().front().stretch);
  EXPECT_EQ(RecordingBar::moves().front().indices, (std::vector<int>{0}));
  EXPECT_TRUE(RecordingBar::moves().front().offset.isEqualTo(AcGeVector3d(20, 8, 0), kClose));
}

}  // namespace cut_grips_test
