// A cut view finds the cut of a placed bar by the bars its listed cuts were last seen to cut,
// so that a bar's notice opens only that bar's cuts. Whatever happened to the list or to the
// cuts since (appends, erase and unerase, undo, the list emptied, a cut linked to another bar,
// a cut listed twice), the notice still reaches the cut the view's list names first among those
// that open and cut the bar, or a new cut is made as for a bar without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "src/concrete/cuts/links/CutLinksTestSupport.h"

namespace cut_of_bar_lookup_test {

using cut_links_test::CutLinksTest;

class CutOfBarLookup : public CutLinksTest {
 protected:
  // Three placed bars crossing one view, each with its own cut listed by the view and the bar.
  struct Drawing {
    AcDbObjectId formworkCut;
    AcDbObjectId view;
    std::vector<AcDbObjectId> bars;
    std::vector<AcDbObjectId> cuts;
  };

  Drawing makeDrawing() {
    Drawing drawing;
    const AcDbObjectId definition = newDefinition();
    const AcDbObjectId formwork = addFormwork();
    drawing.formworkCut = addFormworkCut(formwork);
    drawing.view = addCutView(formwork);
    setViewPlanes(drawing.view);
    for (int i = 0; i < 3; ++i) {
      drawing.bars.push_back(addPlacedBar(definition, drawing.formworkCut));
      drawing.cuts.push_back(addBarCut(drawing.view, drawing.bars.back()));
      linkWithBar(drawing.bars.back(), drawing.cuts.back());
    }
    return drawing;
  }

  static int runsOf(AcDbObjectId cut) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    return opened ? opened->recomputeRuns() : -1;
  }

  // The cut a notice of the bar must reach: the first listed cut that opens and cuts the bar;
  // null: a new cut is due (the view's list is the only place it looks).
  static AcDbObjectId dueCut(AcDbObjectId view, AcDbObjectId bar) {
    for (const AcDbObjectId& id : cutsOfView(view)) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      if (cut && cut->barReferenceId() == bar) return id;
    }
    return AcDbObjectId::kNull;
  }

  // The bar tells the views of its formwork about itself; the notice reaches the due cut.
  void expectNoticeReachesDueCut(AcDbObjectId view, AcDbObjectId bar) {
    const AcDbObjectId due = dueCut(view, bar);
    const int runs = due.isNull() ? 0 : runsOf(due);
    const AcDbObjectIdArray before = cutsOfView(view);
    {
      OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      opened->notifyCutViews(AcDbObjectId::kNull);
    }
    const AcDbObjectIdArray after = cutsOfView(view);
    if (!due.isNull()) {
      // The view walks its list: a cut listed twice follows its bar once per listing.
      const int listings = static_cast<int>(std::count(before.begin(), before.end(), due));
      EXPECT_EQ(runsOf(due), runs + listings) << "the due cut followed its bar";
      EXPECT_EQ(after.length(), before.length());
      return;
    }
    ASSERT_EQ(after.length(), before.length() + 1) << "a new cut is made";
    OpenedObject<MoRcBarCut> made(after.last(), AcDb::kForRead);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->barReferenceId(), bar);
  }

  static void eraseObject(AcDbObjectId id, bool erasing) {
    OpenedObject<AcDbObject> opened(id, AcDb::kForWrite, /*openErased=*/true);
    ASSERT_TRUE(opened) << opened.status();
    ASSERT_EQ(opened->erase(erasing), Acad::eOk);
  }
};

TEST_F(CutOfBarLookup, EveryNoticeReachesTheDueCutWhateverHappenedToTheListOrTheCuts) {
  struct Case {
    const char* label;
    std::function<void(Drawing&)> change;
  };
  const Case cases[] = {
      {"nothing changed", [](Drawing&) {}},
      {"a cut erased", [](Drawing& d) { eraseObject(d.cuts[1], true); }},
      {"a cut erased and unerased",
       [](Drawing& d) {
         eraseObject(d.cuts[1], true);
         eraseObject(d.cuts[1], false);
       }},
      {"a cut's erase undone",
       [this](Drawing& d) {
         undo().beginGroup();
         eraseObject(d.cuts[0], true);
         undo().endGroup();
         ASSERT_EQ(undo().undoGroups(1), 1);
       }},
      {"a new bar's cut made, then undone",
       [this](Drawing& d) {
         d.bars.push_back(addPlacedBar(newDefinition(), d.formworkCut));
         undo().beginGroup();
         {
           OpenedObject<MoRcBarReference> bar(d.bars.back(), AcDb::kForWrite);
           ASSERT_TRUE(bar);
           bar->notifyCutViews(AcDbObjectId::kNull);
         }
         undo().endGroup();
         ASSERT_EQ(cutsOfView(d.view).length(), 4) << "the new bar's cut is listed";
         ASSERT_EQ(undo().undoGroups(1), 1);
       }},
      {"the list emptied",
       [](Drawing& d) {
         OpenedObject<MoRcCutView> view(d.view, AcDb::kForWrite);
         view->clearBarCutIds();
       }},
      {"a cut linked to another bar", [](Drawing& d) { linkWithBar(d.bars[2], d.cuts[0]); }},
      {"a cut listed twice",
       [](Drawing& d) {
         OpenedObject<MoRcCutView> view(d.view, AcDb::kForWrite);
         view->addBarCutId(d.cuts[0]);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Drawing drawing = makeDrawing();
    // A first round lets the view learn which bar each listed cut cuts; the change comes after.
    for (const AcDbObjectId& bar : drawing.bars) expectNoticeReachesDueCut(drawing.view, bar);
    c.change(drawing);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      for (const AcDbObjectId& bar : drawing.bars) expectNoticeReachesDueCut(drawing.view, bar);
    }
  }
}

// A cut the view lists before it ever looked its bar up (as a copy lists the copied cut) is
// found for its bar without a second cut being made.
TEST_F(CutOfBarLookup, ACutListedWithoutItsBarIsFoundForItsBar) {
  Drawing drawing = makeDrawing();
  {
    OpenedObject<MoRcCutView> view(drawing.view, AcDb::kForWrite);
    view->clearBarCutIds();
    for (auto id = drawing.cuts.rbegin(); id != drawing.cuts.rend(); ++id) view->addBarCutId(*id);
  }
  for (const AcDbObjectId& bar : drawing.bars) expectNoticeReachesDueCut(drawing.view, bar);
  EXPECT_EQ(cutsOfView(drawing.view).length(), 3);
}

}  // namespace cut_of_bar_lookup_test
