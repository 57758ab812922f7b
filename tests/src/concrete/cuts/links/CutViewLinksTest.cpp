// The cut view's side of the links: its defaults and lists, its plane test, a placed bar's
// notice passed on to the bar's cut (a moved bar's cut follows) or a cut made for a bar that
// has none, the record and cache it hands its cuts; and the bar-row dimension's links.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/changes/ChangeRecords.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/changes/OpenObjectCache.h"
#include "concrete/cuts/RowCutExplodeOptions.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "ed/EdHost.h"
#include "src/concrete/cuts/links/CutLinksTestSupport.h"
#include "support/BarCutTestAccess.h"

namespace cut_view_links_test {

using cut_links_test::CutLinksTest;
using cut_links_test::Scene;
using Access = BarCutTestAccess;

// The tests build bars, cuts, views and a dimension in a drawing database, change one end of a
// link and read the other end back through object ids. Where a bar is involved, control runs from
// the bar's notice to the views of its formwork, and from there to the cut a view lists or to a
// new cut. The recompute count, taken before and after a notice, tells whether a cut was reached.
// Commands, edit marks and published options must be in force before the notice is sent, because
// the view consults them while it handles it.
class CutViewLinks : public CutLinksTest {
 protected:
  // The bar tells the cut views of its formwork about itself.
  static void notifyViews(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->notifyCutViews(AcDbObjectId::kNull);
  }

  // The count is read through an open that ends with this call, so the cut is not held open while
  // a notice is on its way to it. A cut that does not open gives -1.
  static int runsOf(AcDbObjectId cut) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    return opened ? opened->recomputeRuns() : -1;
  }
};

TEST_F(CutViewLinks, ANewViewHandsOutTheBarDrawingDefaultsAndIgnoresANullCut) {
  const AcDbObjectId view = addCutView(addFormwork());
  OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
  bool wideLines = false;
  // The starting values differ from the expected 1, 1, 0, 0 (and wideLines from true), so an
  // output that the view leaves unwritten fails the comparison.
  Adesk::Int32 lineMode = 0, endMode = 0, endOption = 7, lineOption = 7;
  opened->getDisplayOptions(wideLines, lineMode, endMode, endOption, lineOption);
  EXPECT_TRUE(wideLines);
  EXPECT_EQ((std::vector<Adesk::Int32>{lineMode, endMode, endOption, lineOption}),
            (std::vector<Adesk::Int32>{1, 1, 0, 0}));
  EXPECT_TRUE(opened->drawFilterFlag()) << "the filter setting is not 1";
  // It starts away from zero so that the check below proves the view wrote the origin.
  AcGePoint3d origin(1, 1, 1);
  AcGeVector3d x, y, z;
  opened->getViewSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis) && y.isEqualTo(AcGeVector3d::kYAxis) &&
              z.isEqualTo(AcGeVector3d::kZAxis));
  opened->addBarCutId(AcDbObjectId::kNull);
  AcDbObjectIdArray cuts;
  opened->barCutIds(cuts);
  EXPECT_TRUE(cuts.isEmpty());
  // A view of nothing: the limits hold its origin alone.
  opened->resetLimits();
  const auto limits = opened->limits();
  ASSERT_TRUE(limits.has_value());
  for (const AcGePoint3d& corner : *limits) EXPECT_TRUE(corner.isEqualTo(AcGePoint3d::kOrigin));
}

// The bar's inverse placement takes model coordinates into the definition's, where the bar's
// geometry lives. The answer has to be the same whether the placed bar or its definition is handed
// over as the partner.
TEST_F(CutViewLinks, ThePlaneTestMapsCopiesOfThePlanesIntoTheDefinition) {
  const Scene scene = makeScene();
  struct Case {
    const char* label;
    std::optional<double> planesAt;  // none: the view's planes were never set
    AcGeVector3d normal;
    bool throughDefinition;
    int crosses;
    bool parallel;
  };
  // The bar runs from x = 0 to about 1000. Planes at x = 500 and 520 meet it, so the result is 1;
  // planes at 5000 and 5020 lie past its end and give 0. With the normal along Z at 0 the bar lies
  // in the cut plane itself, which counts as crossing and also reports parallel.
  const Case cases[] = {
      {"across the bar", 500.0, AcGeVector3d::kXAxis, false, 1, false},
      {"across the bar, definition given", 500.0, AcGeVector3d::kXAxis, true, 1, false},
      {"beyond the bar's end", 5000.0, AcGeVector3d::kXAxis, false, 0, false},
      {"in the bar's own plane", 0.0, AcGeVector3d::kZAxis, false, 1, true},
      {"no planes", std::nullopt, AcGeVector3d::kXAxis, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const AcDbObjectId view = addCutView(scene.formwork);
    OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
    if (c.planesAt) {
      // The plane's point is the distance measured along its normal: 500 along X gives (500, 0,
      // 0), and the depth vector of 20 puts the far plane at x = 520.
      const AcGePoint3d at = AcGePoint3d::kOrigin + c.normal * *c.planesAt;
      opened->storeCutPlane(AcGePlane(at, c.normal), c.normal * 20.0);
    }
    OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForRead);
    OpenedObject<MoRcBarDefinition> definition(scene.definition, AcDb::kForRead);
    // Starting from the opposite of the expected value makes an unwritten result fail.
    bool parallel = !c.parallel;
    // The cast gives both branches of the conditional a common pointer type; the bar's pointer
    // then converts by itself.
    const AcDbObject* partner = c.throughDefinition ? static_cast<const AcDbObject*>(definition.get()) : bar.get();
    EXPECT_EQ(opened->crossesPlanesCopy(bar->placementMatrix(0).inverse(), partner, parallel), c.crosses);
    // Without planes only the crossing result is checked; parallel has no expected value there.
    if (c.planesAt) {
      EXPECT_EQ(parallel, c.parallel);
    }
  }
}

TEST_F(CutViewLinks, AMovedBarsCutFollowsThroughTheNoticeToItsViews) {
  const Scene scene = makeScene();
  // Taken after the scene is built, so that recomputes caused by linking and attaching do not
  // count.
  const int runs = runsOf(scene.cut);
  moveBarTo(scene.bar, AcGePoint3d(0.0, 100.0, 0.0));
  notifyViews(scene.bar);
  OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
  EXPECT_TRUE(cut->barTransform().isEqualTo(placementOf(scene.bar)));
  // The first comparison would also hold if neither the bar nor the cut had moved; this one pins
  // the actual shift of 100 along Y.
  EXPECT_TRUE(cut->barTransform().isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(0.0, 100.0, 0.0))));
  EXPECT_EQ(cut->recomputeRuns(), runs + 1) << "the recompute is asked";
  EXPECT_EQ(modifiedNotices<MoShBarDescription>(scene.description), 1);
  EXPECT_EQ(cutsOfView(scene.view).length(), 1) << "no second cut";
}

// A view read back from its record knows its formwork and its cuts again: the bar's notice
// reaches the same cut.
TEST_F(CutViewLinks, AViewReadBackFindsItsFormworkAndTheBarsCutAgain) {
  const Scene scene = makeScene();
  {
    OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);
    ASSERT_TRUE(view);
    AcDbDeepCloneFiler filer;
    ASSERT_EQ(view->dwgOutFields(&filer), Acad::eOk);
    // Both links are wiped between writing and reading. Otherwise the old values would still be in
    // the view and the checks below would pass without the record restoring anything.
    view->setFormworkId(AcDbObjectId::kNull);
    view->clearBarCutIds();
    // Reading has to start at the first field written, so the filer goes back to its beginning.
    filer.rewind();
    ASSERT_EQ(view->dwgInFields(&filer), Acad::eOk);
  }
  const int runs = runsOf(scene.cut);
  moveBarTo(scene.bar, AcGePoint3d(0.0, 100.0, 0.0));
  notifyViews(scene.bar);
  {
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
    EXPECT_TRUE(cut->barTransform().isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(0.0, 100.0, 0.0))));
    EXPECT_EQ(cut->recomputeRuns(), runs + 1) << "the cut followed";
  }
  const AcDbObjectIdArray cuts = cutsOfView(scene.view);
  ASSERT_EQ(cuts.length(), 1) << "listed again, no second cut made";
  EXPECT_EQ(cuts[0], scene.cut);
  OpenedObject<MoRcCutView> view(scene.view, AcDb::kForRead);
  AcDbObjectId formwork;
  view->formworkId(&formwork);
  EXPECT_EQ(formwork, scene.formwork);
}

TEST_F(CutViewLinks, TheViewLeavesACutAloneWhileItEditsItsBarOrUnderCopyAll) {
  struct Case {
    const char* label;
    Adesk::Int32 editMark;
    const wchar_t* command;
    bool follows;
  };
  // Edit marks 2 and 3 on the cut hold the view back, and so does the running command, even with
  // the mark at 0. The first case has neither and shows that the same move does reach the cut.
  const Case cases[] = {
      {"no edit", 0, nullptr, true},
      {"stretching", 2, nullptr, false},
      {"moving grips", 3, nullptr, false},
      {"MORCCOPYALL", 0, L"MORCCOPYALL", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh scene for each case keeps marks, positions and run counts from carrying over.
    const Scene scene = makeScene();
    {
      OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
      Access::editMark(*cut) = c.editMark;
    }
    const int runs = runsOf(scene.cut);
    moveBarTo(scene.bar, AcGePoint3d(0.0, 100.0, 0.0));
    // The command scope is optional because a case may have no command. It has to be open when the
    // notice is sent, and the reset right after ends it before the results are read.
    std::optional<cadhost::ed::CommandScope> command;
    if (c.command != nullptr) command.emplace(c.command);
    notifyViews(scene.bar);
    command.reset();
    EXPECT_EQ(runsOf(scene.cut), runs + (c.follows ? 1 : 0));
    // Leaving the cut alone must not be taken for the bar having no cut, which would add a second
    // one.
    EXPECT_EQ(cutsOfView(scene.view).length(), 1);
  }
}

// The bar is placed but has no cut, so its notice makes the view decide whether to create one. The
// cases vary the planes, the kind of bar, the running command and the published explode options,
// then check the new cut's links, plane and options.
TEST_F(CutViewLinks, TheViewMakesACutForACrossingBarThatHasNone) {
  struct Case {
    const char* label;
    bool row;
    double planesAt;
    const wchar_t* command;
    bool explodeOptionsForThisView;
    bool explodeOptionsForAnotherView;
    bool made;
    std::vector<int> options;  // lineMode, endMode, endOption, lineOption, wideLines
  };
  // The expected options show their source: 2, 3, 1, 4 are those set on the view below, and 5, 6,
  // 7, 8 are the published ones, which win only when their entry names this view. The last 1 is
  // wide lines, a new view's default, which the four-value setter is not given.
  const Case cases[] = {
      {"a crossing bar", false, 500.0, nullptr, false, false, true, {2, 3, 1, 4, 1}},
      {"a bar beyond the planes", false, 5000.0, nullptr, false, false, false, {}},
      // A cut made for a relinked bar gets the view's options after it is made, whatever the command.
      {"under MORCMAKECUTVIEW", false, 500.0, L"MORCMAKECUTVIEW", false, false, true, {2, 3, 1, 4, 1}},
      {"while a row cut explodes here", false, 500.0, nullptr, true, false, true, {5, 6, 7, 8, 1}},
      {"while a row cut explodes elsewhere", false, 500.0, nullptr, false, true, true, {2, 3, 1, 4, 1}},
      {"a bar row", true, 500.0, nullptr, false, false, true, {2, 3, 1, 4, 1}},
      {"under MORCCOPYALL", false, 500.0, L"MORCCOPYALL", false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const AcDbObjectId definition = newDefinition();
    withDefinition(definition, [](MoRcBarDefinition& d) { return d.setFlagByte(1); });
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork);
    const AcDbObjectId view = addCutView(formwork);
    setViewPlanes(view, c.planesAt);
    {
      OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
      // These differ from a new view's 1, 1, 0, 0, so a cut left with the defaults would be
      // noticed.
      opened->setDisplayOptions4(2, 3, 1, 4);
    }
    const AcDbObjectId bar = c.row ? addBarRow(definition, formworkCut, 3) : addPlacedBar(definition, formworkCut);
    RowCutExplodeOptions exploded;
    if (c.explodeOptionsForThisView) exploded.views.push_back({view, 5, 6, 7, 8});
    // The entry carries the formwork's id, which cannot equal this view's id, so the view must
    // pass over it and use its own options.
    if (c.explodeOptionsForAnotherView) exploded.views.push_back({formwork, 5, 6, 7, 8});
    // Options are published only while this object lives. It is declared after the options it
    // publishes, so those outlive it even if the test leaves the loop early.
    std::optional<PublishRowCutExplodeOptions> published;
    if (!exploded.views.empty()) published.emplace(exploded);
    std::optional<cadhost::ed::CommandScope> command;
    if (c.command != nullptr) command.emplace(c.command);
    notifyViews(bar);
    command.reset();
    published.reset();
    // Nothing may stay published once the scope has ended, or the next case would pick up these
    // options.
    EXPECT_EQ(CurrentRowCutExplodeOptions(), nullptr);

    const AcDbObjectIdArray cuts = cutsOfView(view);
    ASSERT_EQ(cuts.length(), c.made ? 1 : 0);
    if (!c.made) continue;
    EXPECT_TRUE(cutsOfBar(bar).contains(cuts[0])) << "the bar lists its new cut";
    OpenedObject<MoRcBarCut> cut(cuts[0], AcDb::kForRead);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->isKindOf(MoRcBarRowCut::desc()), c.row);
    EXPECT_EQ(cut->barReferenceId(), bar);
    EXPECT_EQ(cut->cutViewId(), view);
    EXPECT_EQ(cut->formworkCutId(), formworkCut);
    EXPECT_EQ(cut->visibility(), AcDb::kVisible) << "the definition's flag byte is set";
    // A distance of 0 from (500, 0, 0) means the new cut took over the view's cut plane; the cases
    // that make a cut all have their planes at 500.
    EXPECT_NEAR(cut->cutPlane().distanceTo(AcGePoint3d(500.0, 0, 0)), 0.0, 1e-9);
    int lineMode = -1, endMode = -1, endOption = -1, lineOption = -1;
    bool wideLines = true;
    cut->getDisplayOptions5(lineMode, endMode, endOption, lineOption, wideLines);
    EXPECT_EQ((std::vector<int>{lineMode, endMode, endOption, lineOption, wideLines ? 1 : 0}), c.options);
    EXPECT_EQ(cut->recomputeRuns(), 1) << "placed in the view: recomputed once";
  }
}

TEST_F(CutViewLinks, AViewErasingOrUnerasingACutDropsOrListsItOnce) {
  const Scene scene = makeScene();
  OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);
  OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
  // The view is told directly while the cut itself stays unerased. The list goes from one entry to
  // none, stays empty on the repeated erase, returns to one and stays at one on the repeated
  // unerase.
  for (const bool erasing : {true, true, false, false}) view->erasedNotify(cut.get(), erasing);
  AcDbObjectIdArray cuts;
  view->barCutIds(cuts);
  ASSERT_EQ(cuts.length(), 1);
  EXPECT_EQ(cuts[0], scene.cut);
  OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForRead);
  view->erasedNotify(bar.get(), Adesk::kTrue);  // not a cut
  // The array still holds one id from the reading above, so a count of 1 also relies on barCutIds
  // replacing the contents instead of appending.
  view->barCutIds(cuts);
  EXPECT_EQ(cuts.length(), 1);
}

// A record without a name answers -1, which keeps it apart from a match (0). A longer name that
// merely begins with the recorded one, such as MOVEX for MOVE, is no match.
TEST_F(CutViewLinks, TheRecordComparesItsCommandName) {
  CutElementRecord none;
  EXPECT_EQ(none.compareName(L"MOVE"), -1);
  CutElementRecord named{AcDbObjectId::kNull, std::wstring(L"MOVE"), 1};
  EXPECT_EQ(named.compareName(L"MOVE"), 0);
  EXPECT_NE(named.compareName(L"COPY"), 0);
  EXPECT_NE(named.compareName(L"MOVEX"), 0);
}

TEST_F(CutViewLinks, TheCacheReusesUpgradesAndUndoesEachOpen) {
  const Scene scene = makeScene();
  {
    OpenObjectCache cache;
    MoRcBarReference* bar = nullptr;
    int first = -1;
    ASSERT_EQ(cache.openBarReference(bar, scene.bar, AcDb::kForRead, first, false), Acad::eOk);
    EXPECT_EQ(first, OpenObjectCache::kFirstOpen);
    MoRcBarReference* again = nullptr;
    int second = -1;
    // The bar is already open for read in the cache, so this request must return the same pointer
    // and raise it to write, reporting that in the last code.
    ASSERT_EQ(cache.openBarReference(again, scene.bar, AcDb::kForWrite, second, false), Acad::eOk);
    EXPECT_EQ(again, bar);
    EXPECT_EQ(second, OpenObjectCache::kUpgraded);
    EXPECT_TRUE(bar->isWriteEnabled());
    // The code from the second open tells the cache what to undo: only the upgrade. The first open
    // stays in place, so the count is still 1.
    EXPECT_EQ(cache.close(scene.bar, second), Acad::eOk);
    EXPECT_FALSE(bar->isWriteEnabled()) << "downgraded";
    EXPECT_EQ(cache.openCount(), 1);

    MoRcBarReference* notABar = nullptr;
    int how = -1;
    // A cut is not a placed bar. The failed request must leave the pointer null and add no open to
    // the cache.
    EXPECT_EQ(cache.openBarReference(notABar, scene.cut, AcDb::kForRead, how, false), Acad::eNotThatKindOfClass);
    EXPECT_EQ(notABar, nullptr);
    EXPECT_EQ(cache.openCount(), 1);
    // Left open on purpose: the cache closes it when it goes.
  }
  // Opening for write fails while another reader holds the object, so success shows that the
  // cache's destructor released its open.
  OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForWrite);
  EXPECT_TRUE(bar) << "closed by the cache";
}

TEST_F(CutViewLinks, ARowDimensionHoldsWhatItsCutsReadAndRegistersWithThem) {
  const Scene scene = makeScene();
  // A second cut of the same bar starts without dimensions, unlike the scene's cut, which already
  // has one. The list length of 1 below therefore comes from the new dimension alone.
  const AcDbObjectId secondCut = addBarCut(scene.view, scene.bar);
  AcDbObjectIdArray cuts;
  cuts.append(scene.cut);
  cuts.append(secondCut);
  const AcDbObjectId dimension = addDimension(cuts);
  {
    OpenedObject<MoRcBarCut> cut(secondCut, AcDb::kForRead);
    ASSERT_EQ(cut->dimensionIds()->length(), 1);
    EXPECT_EQ(cut->dimensionIds()->at(0), dimension);
  }
  OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForWrite);
  opened->setRow(true, /*uniformBars=*/false, cuts, 0, 0);
  AcArray<Adesk::Int32> flags;
  flags.append(1);
  flags.append(0);
  opened->setPositionFlags(flags);
  opened->addSchemeId(scene.view);
  // The cut reads it through the side interface.
  const auto* links = dynamic_cast<const BarRowDimensionLinks*>(opened.get());
  ASSERT_NE(links, nullptr);
  EXPECT_TRUE(links->isRow());
  AcDbObjectIdArray read;
  // The array is filled beforehand to tell appending from replacing: one bar id plus two cut ids
  // makes 3, with the first cut at index 1.
  read.append(scene.bar);
  links->cutIds(read);
  ASSERT_EQ(read.length(), 3) << "appended";
  EXPECT_EQ(read[1], scene.cut);
  AcArray<Adesk::Int32> readFlags;
  // Here the earlier entry has to vanish: the result is the two flags 1 and 0, not three values.
  readFlags.append(9);
  links->positionFlags(readFlags);
  ASSERT_EQ(readFlags.length(), 2) << "a copy";
  EXPECT_EQ(readFlags[1], 0);
  AcDbObjectIdArray readSchemes;
  opened->schemeIds(readSchemes);
  ASSERT_EQ(readSchemes.length(), 1);
  AcDbObjectIdArray replaced;
  replaced.append(secondCut);
  opened->setCutIds(replaced);
  // cutIds appends, so the array must be emptied before it is read into again.
  read.removeAll();
  opened->cutIds(read);
  ASSERT_EQ(read.length(), 1);
  EXPECT_EQ(read[0], secondCut);
  // This cut was registered when the dimension was added, so attaching again must find the
  // existing entry and leave the cut's list at one.
  opened->attachToCuts();
  OpenedObject<MoRcBarCut> cut(secondCut, AcDb::kForRead);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->dimensionIds()->length(), 1) << "already registered: listed once";
}

}  // namespace cut_view_links_test
