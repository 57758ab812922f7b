// Grips and stretching of a row cut move the bar row, not the mark: the row's points shown in
// the view, the first grip moved by the offset carried back into the model, one row stretched
// once through its cuts in two views, the drag image starting a new stretch, and the row's
// own stretch setting its stretched mark.
#include <gtest/gtest.h>

#include <vector>

#include "common/state/ProcessState.h"
#include "concrete/cuts/rowcut/StretchedRowBars.h"
#include "src/concrete/cuts/rowcut/editing/RowCutEditSupport.h"

namespace row_cut_grips_test {

using Access = BarCutTestAccess;
using row_cut_edit_test::RowCutEditTest;

// A bar row that records what its stretch and its grip move were given.
class RecordingRow : public MoRcBarRowReference {
 public:
  RecordingRow(AcDbObjectId definition, AcDbObjectId formworkCut) : MoRcBarRowReference(definition, formworkCut) {}

  struct Move {
    std::vector<int> indices;
    AcGeVector3d offset;
    Adesk::Int32 cutEditMark = -1;  // the edit mark of the cut that drove the move, seen meanwhile
  };
  std::vector<Move> stretches;
  std::vector<Move> gripMoves;
  AcDbObjectId drivingCut;

 protected:
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override {
    stretches.push_back(record(indices, offset));
    return MoRcBarRowReference::subMoveStretchPointsAt(indices, offset);
  }
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override {
    assertWriteEnabled();
    gripMoves.push_back(record(indices, offset));
    return Acad::eOk;
  }

 private:
  Move record(const AcDbIntArray& indices, const AcGeVector3d& offset) const {
    Move move;
    for (int i = 0; i < indices.length(); ++i) move.indices.push_back(indices.at(i));
    move.offset = offset;
    // The cut is closed meanwhile: it opens here, and shows its mark.
    OpenedObject<MoRcBarCut> cut(drivingCut, AcDb::kForRead);
    if (cut) move.cutEditMark = cut->editMark();
    return move;
  }
};

struct RecordingScene {
  AcDbObjectId formwork;
  AcDbObjectId row;
  AcDbObjectId cuts[2];  // in the views at x = 500 and x = 300
};

class RowCutGrips : public RowCutEditTest {
 protected:
  RecordingScene makeRecordingScene() {
    RecordingScene scene;
    const AcDbObjectId definition = newDefinition();
    scene.formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(scene.formwork);
    const AcDbObjectId views[2] = {addViewAt(scene.formwork, 500.0), addViewAt(scene.formwork, 300.0)};
    auto* row = new RecordingRow(definition, formworkCut);
    AcGeDoubleArray subRow;
    subRow.append(2.0);
    subRow.append(100.0);
    row->appendSubRowValues(subRow);
    scene.row = appendToModelSpace(row);
    setRowPath(scene.row, 0.0);
    notifyViews(scene.row);
    for (int i = 0; i < 2; ++i) {
      scene.cuts[i] = rowCutIn(scene.row, views[i]);
      EXPECT_FALSE(scene.cuts[i].isNull()) << "no row cut in view " << i;
      // The view shows the model at half size.
      OpenedObject<MoRcBarRowCut> cut(scene.cuts[i], AcDb::kForWrite);
      if (cut) Access::viewMatrix(*cut) = AcGeMatrix3d::scaling(0.5);
    }
    return scene;
  }

  static RecordingRow& recording(OpenedObject<MoRcBarReference>& row) { return static_cast<RecordingRow&>(*row); }

  static void setDrivingCut(AcDbObjectId row, AcDbObjectId cut) {
    OpenedObject<MoRcBarReference> opened(row, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    recording(opened).drivingCut = cut;
  }

  // Stretches through the resident cut as the host commits, with the cut open for write.
  static void stretchThrough(AcDbObjectId cutId, const AcGeVector3d& offset) {
    OpenedObject<MoRcBarRowCut> cut(cutId, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    AcDbIntArray indices;
    indices.append(1);
    indices.append(0);
    EXPECT_EQ(cut->moveStretchPointsAt(indices, offset), Acad::eOk);
    EXPECT_EQ(cut->editMark(), 0);
  }

  // A drag sample: a row cut outside the drawing is stretched.
  static void stretchDragImage() {
    MoRcBarRowCut image;
    AcDbIntArray indices;
    indices.append(0);
    EXPECT_EQ(image.moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  }

  static std::vector<RecordingRow::Move> stretchesOf(AcDbObjectId row) {
    OpenedObject<MoRcBarReference> opened(row, AcDb::kForRead);
    return opened ? recording(opened).stretches : std::vector<RecordingRow::Move>();
  }
};

TEST_F(RowCutGrips, TheRowsGripAndStretchPointsAreShownInTheView) {
  const RecordingScene scene = makeRecordingScene();
  AcGePoint3dArray rowGrips, rowStretch;
  {
    OpenedObject<MoRcBarReference> row(scene.row, AcDb::kForRead);
    ASSERT_TRUE(row);
    row->setStoredViewDirection(AcGeVector3d::kXAxis);
    AcDbIntArray modes, ids;
    row->getGripPoints(rowGrips, modes, ids);
    row->getStretchPoints(rowStretch);
    row->setStoredViewDirection(AcGeVector3d::kIdentity);
  }
  ASSERT_GT(rowGrips.length(), 0);
  OpenedObject<MoRcBarRowCut> cut(scene.cuts[0], AcDb::kForRead);
  AcGePoint3dArray grips, stretch;
  AcDbIntArray modes, ids;
  EXPECT_EQ(cut->getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(cut->getStretchPoints(stretch), Acad::eOk);
  auto expectShown = [](const AcGePoint3dArray& model, const AcGePoint3dArray& shown) {
    ASSERT_EQ(shown.length(), model.length());
    for (int i = 0; i < model.length(); ++i) {
      EXPECT_TRUE(shown[i].isEqualTo(AcGePoint3d(model[i].x * 0.5, model[i].y * 0.5, 0.0))) << i;
    }
  };
  expectShown(rowGrips, grips);
  expectShown(rowStretch, stretch);
}

TEST_F(RowCutGrips, AGripMoveHandsTheFirstIndexAndTheModelOffsetToTheRow) {
  const RecordingScene scene = makeRecordingScene();
  setDrivingCut(scene.row, scene.cuts[0]);
  AcDbIntArray indices;
  indices.append(2);
  indices.append(0);
  {
    MoRcBarRowCut image;  // the copy the host drags: nothing moves
    EXPECT_EQ(image.moveGripPointsAt(indices, AcGeVector3d(10, 0, 0)), Acad::eOk);
  }
  {
    OpenedObject<MoRcBarRowCut> cut(scene.cuts[0], AcDb::kForRead);
    ASSERT_TRUE(cut);
    Access::cloned(*cut) = 1;
    EXPECT_EQ(cut->moveGripPointsAt(indices, AcGeVector3d(10, 4, 0)), Acad::eOk);
    EXPECT_EQ(cut->editMark(), 0);
    EXPECT_EQ(Access::cloned(*cut), 0);
    EXPECT_FALSE(cut->isWriteEnabled()) << "back in the mode it had";
  }
  OpenedObject<MoRcBarReference> row(scene.row, AcDb::kForRead);
  const auto& moves = recording(row).gripMoves;
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].indices, (std::vector<int>{2}));
  EXPECT_TRUE(moves[0].offset.isEqualTo(AcGeVector3d(20, 8, 0)));
  EXPECT_EQ(moves[0].cutEditMark, 3);
}

TEST_F(RowCutGrips, OneStretchMovesTheRowOnceThroughItsCutsInTwoViews) {
  const RecordingScene scene = makeRecordingScene();
  setDrivingCut(scene.row, scene.cuts[0]);
  AcDbObjectIdArray selection;
  selection.append(scene.cuts[0]);
  selection.append(scene.cuts[1]);
  {
    const cadhost::ed::CommandScope command(L"STRETCH", selection);
    stretchDragImage();
    stretchThrough(scene.cuts[0], AcGeVector3d(10, 0, 0));
    stretchThrough(scene.cuts[1], AcGeVector3d(10, 0, 0));
  }
  std::vector<RecordingRow::Move> stretches = stretchesOf(scene.row);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_EQ(stretches[0].indices, (std::vector<int>{1, 0}));
  EXPECT_TRUE(stretches[0].offset.isEqualTo(AcGeVector3d(20, 0, 0)));
  EXPECT_EQ(stretches[0].cutEditMark, 2);
  {
    OpenedObject<MoRcBarReference> row(scene.row, AcDb::kForRead);
    EXPECT_EQ(row->stretchedMark(), 1);
  }
  EXPECT_TRUE(StretchedRowBarIds().contains(scene.row));

  // The next stretch's drag image starts it afresh.
  {
    const cadhost::ed::CommandScope command(L"STRETCH", selection);
    stretchDragImage();
    EXPECT_TRUE(StretchedRowBarIds().isEmpty());
    stretchThrough(scene.cuts[1], AcGeVector3d(0, 6, 0));
  }
  stretches = stretchesOf(scene.row);
  ASSERT_EQ(stretches.size(), 2u);
  EXPECT_TRUE(stretches[1].offset.isEqualTo(AcGeVector3d(0, 12, 0)));

  // The reset of the process-wide state forgets the list too.
  ASSERT_FALSE(StretchedRowBarIds().isEmpty());
  ResetProcessState();
  EXPECT_TRUE(StretchedRowBarIds().isEmpty());
}

TEST_F(RowCutGrips, AStretchOfWholeFormworksLeavesTheRowToItsFormwork) {
  const RecordingScene scene = makeRecordingScene();
  AcDbObjectIdArray selection;
  selection.append(scene.formwork);
  {
    const cadhost::ed::CommandScope command(L"STRETCH", selection);
    stretchThrough(scene.cuts[0], AcGeVector3d(10, 0, 0));
  }
  EXPECT_TRUE(stretchesOf(scene.row).empty());
  EXPECT_TRUE(StretchedRowBarIds().isEmpty());
}

}  // namespace row_cut_grips_test
