// A cut view keeping its bar cuts in step: a placed bar's notice (and when it changes nothing),
// a changed formwork cut, a moved section mark, and the change batch's records.
//
// The view's reactions (modifiedNotify, erasedNotify) and applyChanges. Nothing under "MORCCOPYALL", while ids are
// in flux or while the view updates its own cuts. A placed bar's notice: dead ids dropped, the bar's listed cut
// refreshed (the box "Can't open barReference (READ)" when the bar does not open, but for too many readers), no new
// cut after a dropped id, a busy cut or a cut under a grip edit or stretch, else a cut made, given the options and
// placed. A formwork cut: the images marked modified; the view's own cut moved (flag 1) or transformed (8) takes the
// planes along. A section mark (a CutPlaneNotice, or the same two entries): the planes set, cuts of bars that left
// erased by the view, the others refreshed, entering bars cut, every cut given the options (its own first one kept
// under "GRIP..."), placed and its labels told. The batch: cuts linked to their bars and refreshed with their
// records, bars of the formwork without a cut cut, the formwork cuts cleaned (the view's origin kept in place), cuts
// of erased bars erased and recorded. An erased or unerased bar cut or image leaves or re-enters its list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "concrete/cutview/CutViewDocData.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/entities/AcDbLine.h"
#include "ed/EdHost.h"
#include "src/concrete/cutview/CutViewPlanesSupport.h"

namespace change_propagation_test {

using cut_view_planes::CutViewPlanes;
using cut_view_planes::WithView;

class ChangePropagation : public CutViewPlanes {
 protected:
  // A formwork with a section at x = 500 and a view of it (depth 20) whose planes were stored
  // without making cuts, aligned to the section; its display options 2, 3, 1, 4.
  void SetUp() override {
    CutViewPlanes::SetUp();
    formwork_ = addFormwork();
    section_ = addSection(formwork_, 500.0);
    definition_ = newDefinition();
    view_ = addCutView(formwork_);
    WithView(view_, [&](MoRcCutView& v) {
      v.setFormworkCutId(section_);
      v.storeCutPlane(planeAcrossX(500.0), alongX(20.0));
      v.setDisplayOptions4(2, 3, 1, 4);
      return v.alignToFormworkCut();
    });
  }

  // The bar's notice as its definition sends it, with the context given or the placed bar's.
  void tellView(AcDbObjectId bar, AcDbVoidPtrArray* context = nullptr) {
    OpenedObject<MoRcBarDefinition> definition(definition_, AcDb::kForRead);
    OpenedObject<MoRcFormworkCut> section(section_, AcDb::kForRead);
    PlacedBarNotice notice(section.get(), bar);
    OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
    ASSERT_TRUE(definition && section && view);
    view->modifiedNotify(definition.get(), context != nullptr ? context : &notice);
  }

  static int firstOption(AcDbObjectId cut) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    int lineMode = -1, endMode = 0, endOption = 0, lineOption = 0;
    if (opened) opened->getDisplayOptions(lineMode, endMode, endOption, lineOption);
    return lineMode;
  }

  AcDbObjectId formwork_, section_, definition_, view_;
};

TEST_F(ChangePropagation, APlacedBarsNoticeMakesItsCutUnlessItMustNot) {
  struct Case {
    const char* label;
    const wchar_t* command;
    int contextEntries;  // 0: the bar's own notice; else a plain list of that many entries
    bool erasedIdListed;
    bool cutMade;
  };
  const Case cases[] = {
      {"the bar's notice: a cut made", nullptr, 0, false, true},
      {"while MORCCOPYALL runs: nothing", L"MORCCOPYALL", 0, false, false},
      {"a context of one entry: nothing", nullptr, 1, false, false},
      {"a context of three entries: nothing", nullptr, 3, false, false},
      {"an erased id in the list: only dropped", nullptr, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WithView(view_, [](MoRcCutView& v) { v.clearBarCutIds(); });
    const AcDbObjectId bar = addBarAt(definition_, section_, AcGePoint3d(0, 10, 10));
    if (c.erasedIdListed) {
      const AcDbObjectId gone = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
      {
        OpenedObject<AcDbLine> line(gone, AcDb::kForWrite);
        line->erase();
      }
      WithView(view_, [&](MoRcCutView& v) { v.addBarCutId(gone); });
    }
    AcDbVoidPtrArray plain;
    for (int i = 0; i < c.contextEntries; ++i) plain.append(nullptr);
    {
      std::optional<cadhost::ed::CommandScope> scope;
      if (c.command != nullptr) scope.emplace(c.command);
      tellView(bar, c.contextEntries > 0 ? &plain : nullptr);
    }
    const AcDbObjectIdArray cuts = cutsOfView(view_);
    EXPECT_EQ(cuts.length(), c.cutMade ? 1 : 0);
    EXPECT_EQ(cutsOfBar(bar).length(), c.cutMade ? 1 : 0);
    if (c.cutMade) {
      EXPECT_EQ(firstOption(cuts[0]), 2) << "the view's options";
    }
  }
}

TEST_F(ChangePropagation, TheViewsOwnFormworkCutTakesThePlanesAlong) {
  const AcDbObjectId other = addSection(formwork_, 505.0);
  struct Case {
    const char* label;
    bool own;
    bool moved;
    double planeX;
  };
  const Case cases[] = {
      {"its own cut moved by 10: the planes follow", true, true, 510.0},
      {"its own cut told without a change: the planes stay", true, false, 510.0},
      {"another cut moved: the planes stay", false, true, 510.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OpenedObject<MoRcFormworkCut> section(c.own ? section_ : other, AcDb::kForWrite);
    ASSERT_TRUE(section);
    if (c.moved) section->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
    {
      OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
      view->modifiedNotify(section.get(), nullptr);
    }
    OpenedObject<MoRcCutView> view(view_, AcDb::kForRead);
    EXPECT_NEAR(view->cutPlane().pointOnPlane().x, c.planeX, 1e-9);
    EXPECT_NEAR(view->depthPlane().pointOnPlane().x, c.planeX + 20.0, 1e-9);
  }
}

TEST_F(ChangePropagation, AMovedMarkCutsTheBarsOfTheNewSlabAndUnderAGripKeepsTheirFirstOption) {
  // Bars along X of length 1000 starting at 0, 400 and 600: the planes at 500 cut the first two,
  // those at 1200 the last two.
  addBarAt(definition_, section_, AcGePoint3d(0, 10, 10));
  const AcDbObjectId staying = addBarAt(definition_, section_, AcGePoint3d(400, 20, 10));
  const AcDbObjectId entering = addBarAt(definition_, section_, AcGePoint3d(600, 30, 10));
  for (const bool grip : {false, true}) {
    SCOPED_TRACE(grip ? "under GRIP_STRETCH" : "under MOVE");
    const AcDbObjectId view = addCutView(formwork_);
    WithView(view, [&](MoRcCutView& v) {
      v.setFormworkCutId(section_);
      v.setDisplayOptions4(2, 3, 1, 4);
      return v.setCutPlane(planeAcrossX(500.0), alongX(20.0), true);
    });
    const AcDbObjectIdArray before = cutsOfView(view);
    ASSERT_EQ(before.length(), 2);
    AcDbObjectId stayingCut, leavingCut;
    for (const AcDbObjectId& cut : before) {
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
      if (opened->barReferenceId() == staying) {
        stayingCut = cut;
        opened->setDisplayOptions(true, 9, 3, 1, 4);
      } else {
        leavingCut = cut;
      }
    }
    const AcDbObjectId mark = appendToModelSpace(new MoRcCutViewMark());
    {
      const cadhost::ed::CommandScope scope(grip ? L"GRIP_STRETCH" : L"MOVE");
      OpenedObject<MoRcCutViewMark> sender(mark, AcDb::kForRead);
      CutPlaneNotice notice(planeAcrossX(1200.0), alongX(20.0));
      OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
      opened->modifiedNotify(sender.get(), &notice);
    }
    const AcDbObjectIdArray after = cutsOfView(view);
    EXPECT_EQ(after.length(), 2);
    EXPECT_FALSE(after.contains(leavingCut));
    EXPECT_TRUE(isErased(leavingCut));
    EXPECT_TRUE(after.contains(stayingCut));
    bool enteringCut = false;
    for (const AcDbObjectId& cut : after) {
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
      enteringCut = enteringCut || (opened && opened->barReferenceId() == entering);
    }
    EXPECT_TRUE(enteringCut);
    EXPECT_EQ(firstOption(stayingCut), grip ? 9 : 2);
  }
}

TEST_F(ChangePropagation, TheBatchsRecordsCutTheBarsOfTheViewsFormworkButNotUnderCopyAll) {
  WithView(view_, [&](MoRcCutView& v) { return v.setCutPlane(planeAcrossX(500.0), alongX(20.0), true); });
  struct Case {
    const char* label;
    const wchar_t* command;
    bool applied;
  };
  const Case cases[] = {
      {"records of MORCCOPYALL only: nothing", L"MORCCOPYALL", false},
      {"records of MOVE: the cut made and placed", L"MOVE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const AcDbObjectId bar = addBarAt(definition_, section_, AcGePoint3d(0, 20, 10));
    CutViewDocData batch;
    batch.changedObjects.emplace_back(bar, std::wstring(c.command), 0);
    {
      OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
      view->applyChanges(batch);
    }
    batch.openCache.closeAll();
    const AcDbObjectIdArray cuts = cutsOfBar(bar);
    ASSERT_EQ(cuts.length(), c.applied ? 1 : 0);
    if (c.applied) {
      EXPECT_TRUE(cutsOfView(view_).contains(cuts[0]));
      EXPECT_EQ(firstOption(cuts[0]), 2) << "the view's options";
    }
    // The view is not left updating: a bar's notice is heard again.
    tellView(bar);
    EXPECT_EQ(cutsOfBar(bar).length(), 1);
  }
}

}  // namespace change_propagation_test
