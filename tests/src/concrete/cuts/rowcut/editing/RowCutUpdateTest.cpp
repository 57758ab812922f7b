// The row cut's update: from its bar row (retaken, followed with a whole formwork, left alone
// under COPY and MIRROR), a changed bar count, the update from the cut view through its
// CutElementRecord and OpenObjectCache, and a row cut that had drawn nothing drawing again.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "concrete/cuts/changes/ChangeRecords.h"
#include "concrete/cuts/changes/OpenObjectCache.h"
#include "concrete/notices/ConcreteNotices.h"
#include "display/RecordingDraw.h"
#include "src/concrete/cuts/rowcut/editing/RowCutEditSupport.h"
#include "support/PlacedBarTestAccess.h"

namespace row_cut_update_test {

using Access = BarCutTestAccess;
using row_cut_edit_test::RowCutEditTest;
using row_cut_edit_test::RowScene;

// What the update did to the row cut.
enum class Outcome {
  kRetaken,    // every position the view's planes cross retaken from the row, recomputed
  kFollowed,   // the positions that had a matrix moved with the row, the mark kept in the view
  kUntouched,  // nothing
};

// The row moves by 100 along X before the update; its bars still cross the planes.
constexpr double kMovedBy = 100.0;

// State of the row cut and its dependents just before the update. The three counters are
// baselines: the checks compare differences against them, so whatever building the scene triggered
// does not count.
struct Before {
  AcGeMatrix3d viewMatrix;
  AcGeMatrix3d firstPosition;
  int runs = 0;
  int descriptionNotices = 0;
  int dimensionNotices = 0;
};

class RowCutUpdate : public RowCutEditTest {
 protected:
  // Leaves position 1 without a matrix, so that following keeps it so, and takes the state.
  Before prepare(const RowScene& scene) {
    Before before;
    OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
    EXPECT_TRUE(cut);
    AcGeMatrix3d first = positionAt(*cut, 0);
    AcGeMatrix3d last = positionAt(*cut, 2);
    // A null entry stands for a position without a matrix. With positions 0 and 2 filled and 1
    // empty, the later checks can tell following, which keeps the gap, from retaking, which fills
    // it.
    AcArray<AcGeMatrix3d*> kept;
    kept.append(&first);
    kept.append(nullptr);
    kept.append(&last);
    cut->setPositionSystems(kept);
    before.viewMatrix = cut->viewTransform();
    // Read back after the setter, like the recompute count, so the baseline describes the cut as
    // the update will find it.
    before.firstPosition = positionAt(*cut, 0);
    before.runs = cut->recomputeRuns();
    // Closed before the notices are counted, so that anything sent when the written cut closes
    // falls into the baseline and is not taken for an effect of the update.
    cut.close();
    before.descriptionNotices = modifiedNotices<MoShBarDescription>(scene.description);
    before.dimensionNotices = modifiedNotices<MoShBarRowDimension>(scene.dimension);
    return before;
  }

  // Compares the cut with the row as it stands now and with the state from prepare(). The two
  // notice flags are checked apart from the outcome, since a cut can be retaken without its
  // description or dimension being told.
  void expectOutcome(const RowScene& scene, const Before& before, Outcome outcome, bool descriptionsTold,
                     bool dimensionsTold) {
    // Read from the row after it was moved, so these are the new placements. Only the outcomes
    // that take up the move compare against them.
    const std::vector<AcGeMatrix3d> placements = rowPlacements(scene.row);
    OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForRead);
    ASSERT_TRUE(cut);
    // The difference has to be exactly 1 or 0, so a description told twice fails just as one that
    // is not told.
    EXPECT_EQ(modifiedNotices<MoShBarDescription>(scene.description) - before.descriptionNotices,
              descriptionsTold ? 1 : 0);
    EXPECT_EQ(modifiedNotices<MoShBarRowDimension>(scene.dimension) - before.dimensionNotices,
              dimensionsTold ? 1 : 0);
    switch (outcome) {
      case Outcome::kRetaken:
        EXPECT_EQ(positionsPresent(*cut), (std::vector<bool>{true, true, true}));
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(positionAt(*cut, i).isEqualTo(placements[i])) << i;
        EXPECT_TRUE(cut->viewTransform().isEqualTo(before.viewMatrix));
        // Retaking changes the positions only: the cut plane still passes through x = 500 and the
        // view matrix is the old one, so the mark shifts in the view.
        EXPECT_NEAR(cut->cutPlane().distanceTo(AcGePoint3d(500.0, 0, 0)), 0.0, 1e-9);
        EXPECT_EQ(cut->recomputeRuns(), before.runs + 1);
        break;
      case Outcome::kFollowed:
        // Position 1 stays empty although the moved row could supply it. This separates following
        // from retaking.
        EXPECT_EQ(positionsPresent(*cut), (std::vector<bool>{true, false, true}));
        EXPECT_TRUE(positionAt(*cut, 0).isEqualTo(placements[0]));
        EXPECT_TRUE(positionAt(*cut, 2).isEqualTo(placements[2]));
        // The row's shift T turns position P into T * P, so the view matrix V has to become V *
        // T^-1 for the product to stay V * P. Updating only one of the two would make the mark
        // jump by 100.
        EXPECT_TRUE((cut->viewTransform() * positionAt(*cut, 0)).isEqualTo(before.viewMatrix * before.firstPosition))
            << "the mark stays in the view";
        // The planes go along with the row: the cut plane from 500 to 600 and the depth plane from
        // 520 to 620.
        EXPECT_NEAR(cut->cutPlane().distanceTo(AcGePoint3d(500.0 + kMovedBy, 0, 0)), 0.0, 1e-9) << "planes travel";
        EXPECT_NEAR(cut->depthPlane().distanceTo(AcGePoint3d(520.0 + kMovedBy, 0, 0)), 0.0, 1e-9);
        break;
      case Outcome::kUntouched:
        EXPECT_EQ(positionsPresent(*cut), (std::vector<bool>{true, false, true}));
        // Compared with the saved position and not with the row's placements, because the row
        // itself did move and the cut must not show it.
        EXPECT_TRUE(positionAt(*cut, 0).isEqualTo(before.firstPosition));
        EXPECT_TRUE(cut->viewTransform().isEqualTo(before.viewMatrix));
        EXPECT_EQ(cut->recomputeRuns(), before.runs);
        break;
    }
  }
};

// Calls modifiedNotify directly with the row as sender and no notice, so the outcome can depend
// only on the running command, its selection, and the stretched and cloned flags.
TEST_F(RowCutUpdate, ARowSenderIsRetakenFollowedOrLeftAsTheCommandAndSelectionSay) {
  struct Case {
    const char* label;
    const wchar_t* command;  // null: no command runs
    bool wholeFormwork;      // the selection holds the formwork, else the row alone
    // Nonzero marks the row as stretched. A stretched row is retaken even under a MOVE of its
    // whole formwork, because its new shape is more than a shift of the old one.
    Adesk::Int32 stretched;
    bool cloned;
    Outcome outcome;
    bool descriptionsTold;
    bool dimensionsTold;
  };
  // Outcome and notices vary independently. COPY of the row alone still retakes the positions but
  // tells nobody, while MOVE of the whole formwork tells the description and not the dimension,
  // and ROTATE tells both.
  const Case cases[] = {
      {"row moved alone, no command", nullptr, false, 0, false, Outcome::kRetaken, true, true},
      {"row moved alone under MOVE", L"MOVE", false, 0, false, Outcome::kRetaken, true, true},
      {"COPY of the row alone tells nobody", L"COPY", false, 0, false, Outcome::kRetaken, false, false},
      {"ARRAY tells nobody", L"ARRAY", false, 0, false, Outcome::kRetaken, false, false},
      {"MOVE with the whole formwork keeps the mark", L"MOVE", true, 0, false, Outcome::kFollowed, true, false},
      {"ROTATE with the whole formwork", L"ROTATE", true, 0, false, Outcome::kFollowed, true, true},
      {"COPY of the whole formwork", L"COPY", true, 0, false, Outcome::kUntouched, false, false},
      {"MIRROR of the whole formwork", L"MIRROR", true, 0, false, Outcome::kUntouched, false, false},
      {"stretched row, MOVE with the whole formwork", L"MOVE", true, 1, false, Outcome::kRetaken, true, false},
      {"a fresh clone ignores the update", nullptr, false, 0, true, Outcome::kUntouched, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const RowScene scene = makeRowScene();
    const Before before = prepare(scene);
    // Moved after prepare(), so the saved state holds the old placement and the expected one is
    // 100 further along X.
    setRowPath(scene.row, kMovedBy);
    {
      // The scope closes both objects again. They are reopened below in other modes, and an object
      // still open for write would refuse that.
      OpenedObject<MoRcBarReference> row(scene.row, AcDb::kForWrite);
      PlacedBarTestAccess::stretched(*row) = c.stretched;
      OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
      Access::cloned(*cut) = c.cloned ? 1 : 0;
    }
    AcDbObjectIdArray selection;
    // The selection alone decides whether the move counts as one of the whole formwork: it holds
    // either the formwork's id or the row's, not both.
    selection.append(c.wholeFormwork ? scene.formwork : scene.row);
    std::optional<cadhost::ed::CommandScope> command;
    if (c.command != nullptr) command.emplace(c.command, selection);
    {
      // The cut is open for write because the update changes it, while the row is only read as the
      // sender.
      OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
      OpenedObject<MoRcBarReference> row(scene.row, AcDb::kForRead);
      ASSERT_TRUE(cut && row);
      EXPECT_EQ(cut->modifiedNotify(row.get(), nullptr), Acad::eOk);
    }
    // Ends the command before the checks, so that neither they nor the next case's scene run under
    // it.
    command.reset();
    expectOutcome(scene, before, c.outcome, c.descriptionsTold, c.dimensionsTold);
  }
}

// The flags belong to positions by index, so they are worth keeping only while the number of bars
// stays the same.
TEST_F(RowCutUpdate, AChangedBarCountEmptiesTheFlags) {
  struct Case {
    const char* label;
    double addedIntervals;  // another sub-row of that many intervals (0: none)
    std::size_t flags;
    std::size_t positions;
  };
  // The scene's row has three bars. A further sub-row of two intervals adds two, so the cut has 3
  // + 2 = 5 positions, and the three old flags are dropped, not padded to five.
  const Case cases[] = {
      {"the same count keeps the flags", 0.0, 3, 3},
      {"two more bars show every position", 2.0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const RowScene scene = makeRowScene();
    {
      OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
      AcArray<Adesk::Int32> flags;
      for (const Adesk::Int32 flag : {1, 0, 1}) flags.append(flag);
      cut->setPositionFlags(&flags);
    }
    if (c.addedIntervals > 0.0) {
      OpenedObject<MoRcBarRowReference> row(scene.row, AcDb::kForWrite);
      {
        AcGeDoubleArray subRow;
        subRow.append(c.addedIntervals);
        subRow.append(100.0);
        row->appendSubRowValues(subRow);
      }
    }
    // Cut and row are closed by now. The helper is given just the row's id and has to reach the
    // objects itself.
    notifyViews(scene.row);
    OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForRead);
    EXPECT_EQ(static_cast<std::size_t>(cut->positionFlags().length()), c.flags);
    EXPECT_EQ(positionsPresent(*cut).size(), c.positions);
  }
}

// The definition is the sender here and the formwork cut comes in the notice. The cut has to take
// its owner from the notice and then still update itself from its row.
TEST_F(RowCutUpdate, ADefinitionWithItsFormworkCutGivesTheOwnerAndRetakesThePositions) {
  const RowScene scene = makeRowScene();
  const Before before = prepare(scene);
  setRowPath(scene.row, kMovedBy);
  {
    OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
    // Cleared first, so that the owner found after the call can only have come from the notice.
    Access::ownerCutId(*cut) = AcDbObjectId::kNull;
    OpenedObject<MoRcBarDefinition> definition(scene.definition, AcDb::kForRead);
    OpenedObject<AcDbObject> formworkCut(scene.formworkCut, AcDb::kForRead);
    ASSERT_TRUE(cut && definition && formworkCut);
    DefinitionChangeNotice notice(formworkCut.get());
    EXPECT_EQ(cut->modifiedNotify(definition.get(), &notice), Acad::eOk);
    EXPECT_EQ(cut->formworkCutId(), scene.formworkCut);
  }
  // A refresh against the formwork cut, then the update from the row: two recomputes.
  OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForRead);
  EXPECT_EQ(cut->recomputeRuns(), before.runs + 2);
  // Position 1, which prepare() had emptied, is filled again, so the positions were retaken from
  // the row and not moved along with it.
  EXPECT_EQ(positionsPresent(*cut), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(positionAt(*cut, 1).isEqualTo(rowPlacements(scene.row)[1]));
}

// A sender without bars gives nothing to take positions from. The update still answers eOk, but it
// keeps the three existing positions and does not recompute, so the cut does not go blank.
TEST_F(RowCutUpdate, ARowWithoutBarsLeavesThePositions) {
  const RowScene scene = makeRowScene();
  const AcDbObjectId empty = addBarRow(scene.definition, scene.formworkCut, 0);
  OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
  OpenedObject<MoRcBarReference> row(empty, AcDb::kForRead);
  ASSERT_TRUE(cut && row);
  const int runs = cut->recomputeRuns();
  EXPECT_EQ(cut->modifiedNotify(row.get(), nullptr), Acad::eOk);
  EXPECT_EQ(positionsPresent(*cut), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(cut->recomputeRuns(), runs);
}

// No command runs in this test. The command's name and whether whole formworks were transformed
// come from the record, and the row is opened through the cache by the id in that record.
TEST_F(RowCutUpdate, TheCutViewsUpdateReadsItsRecordAndOpensTheRowThroughItsCache) {
  struct Case {
    const char* label;
    std::optional<std::wstring> name;
    Adesk::UInt8 transformed;
    Adesk::Int32 stretched;
    Outcome outcome;
    bool descriptionsTold;
    bool dimensionsTold;
  };
  // The transformed flag alone does not make the cut follow: without a name it is still retaken. A
  // stretched row is retaken even under COPY, which otherwise leaves the cut untouched, but still
  // nobody is told.
  const Case cases[] = {
      {"no name", std::nullopt, 1, 0, Outcome::kRetaken, true, true},
      {"MOVE without whole formworks", L"MOVE", 0, 0, Outcome::kRetaken, true, true},
      {"MOVE of whole formworks", L"MOVE", 1, 0, Outcome::kFollowed, true, false},
      {"ROTATE of whole formworks", L"ROTATE", 1, 0, Outcome::kFollowed, true, true},
      {"COPY of whole formworks", L"COPY", 1, 0, Outcome::kUntouched, false, false},
      {"MIRROR of whole formworks", L"MIRROR", 1, 0, Outcome::kUntouched, false, false},
      {"COPY of a stretched row", L"COPY", 1, 1, Outcome::kRetaken, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const RowScene scene = makeRowScene();
    const Before before = prepare(scene);
    setRowPath(scene.row, kMovedBy);
    {
      OpenedObject<MoRcBarReference> row(scene.row, AcDb::kForWrite);
      PlacedBarTestAccess::stretched(*row) = c.stretched;
      OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
      // The owner is emptied so that the check after the update shows it was filled in from the
      // row.
      Access::ownerCutId(*cut) = AcDbObjectId::kNull;
    }
    {
      // Declared ahead of the notice built from it, so the cache outlives the notice and can still
      // be asked for its open count after the call.
      OpenObjectCache cache;
      CutElementRecord record{scene.row, c.name, c.transformed};
      OpenedObject<MoRcCutView> view(scene.view, AcDb::kForRead);
      OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
      ASSERT_TRUE(view && cut);
      ElementChangeNotice notice(record, cache);
      EXPECT_EQ(cut->modifiedNotify(view.get(), &notice), Acad::eOk);
      EXPECT_EQ(cache.openCount(), 0) << "the row is released through the cache";
      // An untouched cut is left out of this check, as its owner was cleared above and nothing was
      // meant to fill it.
      if (c.outcome != Outcome::kUntouched) {
        EXPECT_EQ(cut->formworkCutId(), scene.formworkCut) << "the row's owner";
      }
    }
    expectOutcome(scene, before, c.outcome, c.descriptionsTold, c.dimensionsTold);
  }
}

TEST_F(RowCutUpdate, ARowCutThatDrewNothingDrawsItsPositionsAfterItsRowsUpdate) {
  // As a row cut read from a drawing file before anything updated it.
  const RowScene scene = makeRowScene();
  // Each call draws into a new recorder, so the counts before and after the update do not add up.
  auto drawnLines = [&] {
    OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
    cadhost::gi::RecordingDraw recording;
    cut->worldDraw(recording.worldDraw());
    return recording.primitives().size();
  };
  {
    OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
    // With this flag off the cut draws nothing, even though it has its positions. The update from
    // the row has to bring it back to a drawable state.
    Access::computed(*cut) = false;
  }
  EXPECT_EQ(drawnLines(), 0u);
  notifyViews(scene.row);
  EXPECT_GT(drawnLines(), 0u);
}

}  // namespace row_cut_update_test
