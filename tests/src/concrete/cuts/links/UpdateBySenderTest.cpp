// The bar cut's update by its sender: a placed bar moved alone or with its whole formwork
// under the commands that carry formworks, a bar definition with its formwork cut, no sender,
// the cut view re-examining its cuts with its record and cache, and a fresh clone that tells
// nobody.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "concrete/cuts/changes/ChangeRecords.h"
#include "concrete/cuts/changes/OpenObjectCache.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "ed/EdHost.h"
#include "src/concrete/cuts/links/CutLinksTestSupport.h"
#include "support/BarCutTestAccess.h"
#include "support/PlacedBarTestAccess.h"

namespace cut_update_test {

using cut_links_test::CutLinksTest;
using cut_links_test::Scene;
using Access = BarCutTestAccess;

// What the update did to the cut.
enum class Outcome {
  kRecomputed,  // barMatrix retaken, recomputed, the attached objects told
  kRigid,       // barMatrix retaken, view placement and planes moved with it, not recomputed, told
  kUntouched,   // nothing at all
};

// The bar is moved from the origin to x = 100 before the update.
const AcGePoint3d kMovedTo(100.0, 0.0, 0.0);

// State of the cut and of its two labels before the update. The run and notice counts are running
// totals, so only their differences mean anything.
struct Before {
  AcGeMatrix3d viewMatrix;
  AcGeMatrix3d total;
  int runs = 0;
  int descriptionNotices = 0;
  int dimensionNotices = 0;
};

// Each table test makes a new scene, calls prepare, moves the bar, runs one update and then calls
// expectOutcome. Taking the state after the move or reusing a scene would mix the effects of two
// steps.
class CutUpdate : public CutLinksTest {
 protected:
  // Gives the cut a view placement and planes at x = 500 and takes the state before the update.
  Before prepare(const Scene& scene) {
    Before before;
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
    EXPECT_TRUE(cut);
    // Neither identity nor a shift along x, so a view placement that was reset or wrongly moved
    // shows up in the comparison.
    Access::viewMatrix(*cut) = AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -500.0));
    // With the bar moving by 100 along x, a plane that follows goes from 500 to 600 and the depth
    // plane from 520 to 620, while one that stays keeps its number.
    Access::cutPlane(*cut) = AcGePlane(AcGePoint3d(500.0, 0, 0), AcGeVector3d::kXAxis);
    Access::depthPlane(*cut) = AcGePlane(AcGePoint3d(520.0, 0, 0), AcGeVector3d::kXAxis);
    Access::projectionDirection(*cut) = AcGeVector3d::kXAxis;
    before.viewMatrix = cut->viewTransform();
    before.total = cut->totalTransform();
    before.runs = cut->recomputeRuns();
    // Closed before the labels are counted, so anything its closing sends belongs to the base
    // count and not to the update.
    cut.close();
    before.descriptionNotices = modifiedNotices<MoShBarDescription>(scene.description);
    before.dimensionNotices = modifiedNotices<MoShBarRowDimension>(scene.dimension);
    return before;
  }

  // Opens the cut for read, so the caller must have closed its own write access first. The label
  // is added to each message because a failure here is reported from this shared method.
  void expectOutcome(const Scene& scene, const Before& before, Outcome outcome, const std::string& label) {
    const AcGeMatrix3d placement = placementOf(scene.bar);
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
    ASSERT_TRUE(cut) << label;
    // Both attached objects hear exactly one notice for a followed bar, whether the cut was
    // recomputed or moved rigidly.
    const int told = outcome == Outcome::kUntouched ? 0 : 1;
    EXPECT_EQ(modifiedNotices<MoShBarDescription>(scene.description) - before.descriptionNotices, told) << label;
    EXPECT_EQ(modifiedNotices<MoShBarRowDimension>(scene.dimension) - before.dimensionNotices, told) << label;
    switch (outcome) {
      case Outcome::kRecomputed:
        EXPECT_TRUE(cut->barTransform().isEqualTo(placement)) << label;
        EXPECT_EQ(cut->recomputeRuns(), before.runs + 1) << label;
        EXPECT_TRUE(cut->viewTransform().isEqualTo(before.viewMatrix)) << label;
        // The plane still passes through x = 500: a recompute takes the new bar placement but
        // leaves the plane where it was.
        EXPECT_NEAR(cut->cutPlane().distanceTo(AcGePoint3d(500.0, 0, 0)), 0.0, 1e-9) << label;
        break;
      case Outcome::kRigid:
        EXPECT_TRUE(cut->barTransform().isEqualTo(placement)) << label;
        EXPECT_EQ(cut->recomputeRuns(), before.runs) << label;
        // The bar matrix already holds the shift of 100, so an unchanged total shows that the view
        // placement has taken the shift back.
        EXPECT_TRUE(cut->totalTransform().isEqualTo(before.total)) << label << ": the drawing stays in the view";
        EXPECT_NEAR(cut->cutPlane().distanceTo(AcGePoint3d(600.0, 0, 0)), 0.0, 1e-9) << label << ": planes move";
        EXPECT_NEAR(cut->depthPlane().distanceTo(AcGePoint3d(620.0, 0, 0)), 0.0, 1e-9) << label;
        break;
      case Outcome::kUntouched:
        // Identity is the placement from before the move. The bar itself now stands at x = 100, so
        // the cut has deliberately not followed it.
        EXPECT_TRUE(cut->barTransform().isEqualTo(AcGeMatrix3d::kIdentity)) << label;
        EXPECT_EQ(cut->recomputeRuns(), before.runs) << label;
        EXPECT_TRUE(cut->viewTransform().isEqualTo(before.viewMatrix)) << label;
        break;
    }
  }
};

TEST_F(CutUpdate, APlacedBarSenderIsFollowedAsTheCommandAndSelectionSay) {
  struct Case {
    const char* label;
    const wchar_t* command;  // null: no command runs
    // Decides which single id goes into the selection. The moved bar is the sender in both cases.
    bool wholeFormwork;      // the selection holds the formwork, else the bar alone
    Adesk::Int32 stretched;
    Outcome outcome;
  };
  // A rigid move needs MOVE or ROTATE, the whole formwork selected and a bar that is not
  // stretched. Under the same conditions COPY and MIRROR leave the cut alone. Every other row
  // recomputes, including STRETCH with the whole formwork, and a stretched value of 1 turns both
  // the rigid and the untouched result into a recompute.
  const Case cases[] = {
      {"bar moved alone, no command", nullptr, false, 0, Outcome::kRecomputed},
      {"bar moved alone under MOVE", L"MOVE", false, 0, Outcome::kRecomputed},
      {"COPY of the bar alone", L"COPY", false, 0, Outcome::kRecomputed},
      {"MOVE with the whole formwork", L"MOVE", true, 0, Outcome::kRigid},
      {"ROTATE with the whole formwork", L"ROTATE", true, 0, Outcome::kRigid},
      {"COPY of the whole formwork", L"COPY", true, 0, Outcome::kUntouched},
      {"MIRROR of the whole formwork", L"MIRROR", true, 0, Outcome::kUntouched},
      {"stretched bar, MOVE with the whole formwork", L"MOVE", true, 1, Outcome::kRecomputed},
      {"stretched bar, COPY of the whole formwork", L"COPY", true, 1, Outcome::kRecomputed},
      {"STRETCH with the whole formwork", L"STRETCH", true, 0, Outcome::kRecomputed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Scene scene = makeScene();
    const Before before = prepare(scene);
    // Comes after prepare, so the saved state belongs to the bar at the origin.
    moveBarTo(scene.bar, kMovedTo);
    {
      OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForWrite);
      ASSERT_TRUE(bar);
      PlacedBarTestAccess::stretched(*bar) = c.stretched;
    }
    AcDbObjectIdArray selection;
    selection.append(c.wholeFormwork ? scene.formwork : scene.bar);
    // Optional because the first row must run with no command at all, which an empty name would
    // not express. It has to be in place before the update reads the command and the selection.
    std::optional<cadhost::ed::CommandScope> command;
    if (c.command != nullptr) command.emplace(c.command, selection);
    {
      OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
      OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForRead);
      ASSERT_TRUE(cut && bar);
      // The bar's own update sends a list of one element, which the cut does not use.
      AcDbVoidPtrArray context;
      context.append(bar.get());
      EXPECT_EQ(cut->modifiedNotify(bar.get(), &context), Acad::eOk);
    }
    // Ends the command before the result is read. The block above has by then closed the cut and
    // the bar, which expectOutcome opens again.
    command.reset();
    expectOutcome(scene, before, c.outcome, c.label);
  }
}

// The same move without a command gives a recompute in the table above, so the view that cannot be
// opened is what stops the update here, before the bar matrix is retaken and before anybody is
// told.
TEST_F(CutUpdate, APlacedBarSenderStopsWhenTheCutViewDoesNotOpen) {
  const Scene scene = makeScene();
  const Before before = prepare(scene);
  moveBarTo(scene.bar, kMovedTo);
  // While this is open for write, the update cannot open the view itself.
  OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);  // held elsewhere
  {
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
    OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForRead);
    cut->modifiedNotify(bar.get(), nullptr);
  }
  view.close();
  expectOutcome(scene, before, Outcome::kUntouched, "view held for write");
}

// Tells apart the two possible sources of an owner, the context and the bar, by giving them
// different formwork cuts.
TEST_F(CutUpdate, AFormworkCutInAContextOfTwoBecomesTheOwnerOnlyWhenTheCutHasNone) {
  struct Case {
    const char* label;
    bool twoElements;
    bool hasOwner;
    bool ownerTaken;
  };
  // The first row ends with the context's cut. The second keeps the owner it had. In the third a
  // list of one is not used as an owner, so the recompute fills the empty owner from the bar and
  // the result is scene.formworkCut, not contextCut.
  const Case cases[] = {
      {"two elements, no owner", true, false, true},
      {"two elements, an owner kept", true, true, false},
      {"the bar's own list of one", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Scene scene = makeScene();
    // The context names another formwork cut than the bar's own, which the recompute takes
    // from the bar when the cut still has no owner.
    const AcDbObjectId contextCut = addFormworkCut(scene.formwork);
    {
      OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
      // Set in a block of its own, so the cut is closed and opened anew for the update.
      Access::ownerCutId(*cut) = c.hasOwner ? scene.formworkCut : AcDbObjectId::kNull;
    }
    {
      OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
      OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForRead);
      OpenedObject<MoRcFormworkCut> formworkCut(contextCut, AcDb::kForRead);
      ASSERT_TRUE(cut && bar && formworkCut);
      // Two elements: the placed bar's notice the view passes on; one: the bar's owner notice.
      if (c.twoElements) {
        // Has two entries, the formwork cut and the address of the bar's id. The owner notice in
        // the other branch has the cut alone, and that length is the difference under test.
        PlacedBarNotice notice(formworkCut.get(), scene.bar);
        cut->modifiedNotify(bar.get(), &notice);
      } else {
        OwnerChangeNotice notice(formworkCut.get());
        cut->modifiedNotify(bar.get(), &notice);
      }
    }
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
    // scene.formworkCut is right for two different reasons: as the owner kept in the second row
    // and as the bar's own in the third.
    const AcDbObjectId expected = c.ownerTaken ? contextCut : scene.formworkCut;
    EXPECT_EQ(cut->formworkCutId(), expected);
  }
}

// Runs two updates on one open cut, first from the definition and then with neither sender nor
// context, and compares the labels' counts only at the end, so neither update may have told them.
TEST_F(CutUpdate, ADefinitionOrNoSenderRefreshesAndPassesNothingOn) {
  const Scene scene = makeScene();
  const Before before = prepare(scene);
  {
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
    OpenedObject<MoRcBarDefinition> definition(scene.definition, AcDb::kForRead);
    OpenedObject<MoRcFormworkCut> formworkCut(scene.formworkCut, AcDb::kForRead);
    ASSERT_TRUE(cut && definition && formworkCut);
    // Cleared so that the owner found after the update must have been filled in by it.
    Access::ownerCutId(*cut) = AcDbObjectId::kNull;
    DefinitionChangeNotice notice(formworkCut.get());
    cut->modifiedNotify(definition.get(), &notice);
    EXPECT_EQ(cut->recomputeRuns(), before.runs + 1);
    EXPECT_EQ(cut->formworkCutId(), scene.formworkCut);
    EXPECT_TRUE(Access::computed(*cut)) << "the recompute succeeded: the finish step ran";

    // Without its placed bar the recompute fails; without a sender the finish step runs anyway.
    Access::computed(*cut) = false;
    const AcDbObjectId bar = Access::placedBarId(*cut);
    // Taken away to make the recompute fail, and put back straight after the update so that the
    // cut is closed with its bar again.
    Access::placedBarId(*cut) = AcDbObjectId::kNull;
    cut->modifiedNotify(nullptr, nullptr);
    Access::placedBarId(*cut) = bar;
    // The counter goes up for the failed recompute too: one run for the definition and one without
    // a sender make two.
    EXPECT_EQ(cut->recomputeRuns(), before.runs + 2);
    EXPECT_TRUE(Access::computed(*cut)) << "without a sender the finish step runs whatever the recompute answered";
  }
  EXPECT_EQ(modifiedNotices<MoShBarDescription>(scene.description), before.descriptionNotices);
  EXPECT_EQ(modifiedNotices<MoShBarRowDimension>(scene.dimension), before.dimensionNotices);
}

// No command scope is opened here: the name and the transformed flag in the record take the place
// of the running command and its selection.
TEST_F(CutUpdate, ACutViewSenderReadsItsRecordAndOpensTheBarThroughItsCache) {
  struct Case {
    const char* label;
    std::optional<std::wstring> name;
    // 1 stands for whole formworks carried by the command, 0 for none. It counts only together
    // with a name, as the first row shows, where 1 without a name still recomputes.
    Adesk::UInt8 transformed;
    Adesk::Int32 stretched;
    Outcome outcome;
  };
  // The outcomes match those of a placed bar sender: MOVE with 0 recomputes, MOVE with 1 moves
  // rigidly, COPY with 1 leaves the cut alone, and COPY with 1 of a stretched bar recomputes
  // again.
  const Case cases[] = {
      {"no name", std::nullopt, 1, 0, Outcome::kRecomputed},
      {"MOVE without whole formworks", L"MOVE", 0, 0, Outcome::kRecomputed},
      {"MOVE of whole formworks", L"MOVE", 1, 0, Outcome::kRigid},
      {"ROTATE of whole formworks", L"ROTATE", 1, 0, Outcome::kRigid},
      {"COPY of whole formworks", L"COPY", 1, 0, Outcome::kUntouched},
      {"MIRROR of whole formworks", L"MIRROR", 1, 0, Outcome::kUntouched},
      {"COPY of a stretched bar", L"COPY", 1, 1, Outcome::kRecomputed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Scene scene = makeScene();
    const Before before = prepare(scene);
    moveBarTo(scene.bar, kMovedTo);
    {
      // Open for write only inside this block. The bar has to be closed before the update opens it
      // through the cache.
      OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForWrite);
      PlacedBarTestAccess::stretched(*bar) = c.stretched;
      OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
      // Cleared so that the check after the update shows the owner being taken from the bar, in
      // the rigid case as well as after a recompute.
      Access::ownerCutId(*cut) = AcDbObjectId::kNull;
    }
    {
      // Made before the notice, which carries the addresses of the cache and the record, so both
      // outlive it.
      OpenObjectCache cache;
      CutElementRecord record{scene.bar, c.name, c.transformed};
      OpenedObject<MoRcCutView> view(scene.view, AcDb::kForRead);
      OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
      ASSERT_TRUE(view && cut);
      ElementChangeNotice notice(record, cache);
      cut->modifiedNotify(view.get(), &notice);
      // An update that left the bar open in the cache would be seen here, whatever the outcome,
      // including the untouched one.
      EXPECT_EQ(cache.openCount(), 0) << "the bar is closed through the cache";
      // An untouched cut is left out because its owner was cleared above and nothing is meant to
      // fill it in.
      if (c.outcome != Outcome::kUntouched) {
        EXPECT_EQ(cut->formworkCutId(), scene.formworkCut) << "the bar's owner";
      }
    }
    expectOutcome(scene, before, c.outcome, c.label);
  }
}

// Fits none of the three outcomes, since the cut is neither recomputed nor moved and its labels
// are still told once. The counts are therefore compared directly instead of through
// expectOutcome.
TEST_F(CutUpdate, ACutViewSenderWhoseBarDoesNotOpenOnlyTellsTheAttachedObjects) {
  const Scene scene = makeScene();
  const Before before = prepare(scene);
  OpenObjectCache cache;
  // The id is valid but belongs to a bar definition, so opening it as a placed bar fails on the
  // class and not on a null id.
  CutElementRecord record{scene.definition, std::nullopt, 0};  // not a placed bar
  {
    OpenedObject<MoRcCutView> view(scene.view, AcDb::kForRead);
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
    ElementChangeNotice notice(record, cache);
    cut->modifiedNotify(view.get(), &notice);
    EXPECT_EQ(cut->recomputeRuns(), before.runs);
  }
  EXPECT_EQ(modifiedNotices<MoShBarDescription>(scene.description), before.descriptionNotices + 1);
  EXPECT_EQ(modifiedNotices<MoShBarRowDimension>(scene.dimension), before.dimensionNotices + 1);
}

// Sends both kinds of update to the same cut, from the placed bar and then from the cut view. Each
// recomputes, which makes two runs, and the labels' counts must stay as they were.
TEST_F(CutUpdate, AClonedCutFollowsButTellsNobody) {
  const Scene scene = makeScene();
  const Before before = prepare(scene);
  {
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
    Access::cloned(*cut) = 1;
  }
  moveBarTo(scene.bar, kMovedTo);
  {
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
    OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForRead);
    cut->modifiedNotify(bar.get(), nullptr);
    OpenObjectCache cache;
    CutElementRecord record{scene.bar, std::nullopt, 0};
    // The second update opens the bar again through the cache, so the first access to it ends
    // here.
    bar.close();
    OpenedObject<MoRcCutView> view(scene.view, AcDb::kForRead);
    ElementChangeNotice notice(record, cache);
    cut->modifiedNotify(view.get(), &notice);
    EXPECT_EQ(cut->recomputeRuns(), before.runs + 2);
    // The cut has taken the shift to x = 100 although it is marked as cloned: the mark silences
    // the notices, not the update.
    EXPECT_TRUE(cut->barTransform().isEqualTo(AcGeMatrix3d::translation(kMovedTo.asVector())));
  }
  EXPECT_EQ(modifiedNotices<MoShBarDescription>(scene.description), before.descriptionNotices);
  EXPECT_EQ(modifiedNotices<MoShBarRowDimension>(scene.dimension), before.dimensionNotices);
}

}  // namespace cut_update_test
