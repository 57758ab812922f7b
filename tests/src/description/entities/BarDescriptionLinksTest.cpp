// A bar description among the bar cuts it describes: registering with them, a cut's change,
// erase and re-linking to another bar definition (with the removal suspended too), a bar-row
// dimension's or a bar summary's movement, the description's own erase, and MOVE. After each
// step the description's leaders and the cuts' description lists agree, and again after UNDO.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/commands/CommandContext.h"
#include "common/state/ProcessState.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/undo/UndoController.h"
#include "description/support/DescriptionSupport.h"
#include "ed/EdHost.h"
#include "src/description/parts/LeaderLinksSupport.h"

namespace bar_description_links_test {

using leader_links_test::LeaderLinksDrawing;
using leader_links_test::LeaderSpec;
using leader_links_test::RunDimension;
using concrete_test::SummaryNotification;

// A bar-row dimension whose dimension line stands off the row along +Y.
class OffsetDimension : public MoShBarRowDimension {
 public:
  AcGeVector3d offsetDirection() const override { return AcGeVector3d::kYAxis; }
};

class BarDescriptionLinks : public LeaderLinksDrawing {
 protected:
  void SetUp() override {
    LeaderLinksDrawing::SetUp();
    ResetProcessState();
  }
  void TearDown() override {
    ResetProcessState();
    LeaderLinksDrawing::TearDown();
  }

  // A cut of a straight bar of the definition, the bar along X at height y in the view.
  AcDbObjectId cutAt(AcDbObjectId definition, double y) {
    return addCut(definition, AcGeMatrix3d::translation(AcGeVector3d(0.0, y, 0.0)));
  }

  static void Register(AcDbObjectId description) {
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->registerWithObjects(), Acad::eOk);
  }

  // Runs `tell` with the description open for write and the sender open for read.
  template <class Telling>
  static void Tell(AcDbObjectId description, AcDbObjectId sender, Telling tell) {
    OpenedObject<AcDbObject> from(sender, AcDb::kForRead, /*openErased=*/true);
    OpenedObject<MoShBarDescription> to(description, AcDb::kForWrite, /*openErased=*/true);
    ASSERT_TRUE(from && to);
    tell(*to, from.get());
  }

  static void EraseObject(AcDbObjectId id, bool erasing) {
    OpenedObject<AcDbObject> opened(id, AcDb::kForWrite, /*openErased=*/true);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(erasing), Acad::eOk);
  }

  static bool IsErased(AcDbObjectId id) {
    OpenedObject<AcDbObject> opened(id, AcDb::kForRead, /*openErased=*/true);
    return opened && opened->isErased();
  }

  static AcGePoint3d PositionOf(AcDbObjectId description) {
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    return opened ? opened->position() : AcGePoint3d();
  }

  static AcGePoint3d EndOf(AcDbObjectId description, int node, int leader) {
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForRead);
    EXPECT_TRUE(opened);
    const MoShRefLine* line = opened ? opened->leaderAt(node, leader) : nullptr;
    EXPECT_NE(line, nullptr);
    return line != nullptr ? line->pointAt(0) : AcGePoint3d();
  }

  // The placed bar of the cut draws `definition` from now on.
  static void Relink(AcDbObjectId cut, AcDbObjectId definition) {
    AcDbObjectId bar;
    {
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
      ASSERT_TRUE(opened);
      bar = opened->barReferenceId();
    }
    OpenedObject<MoRcBarReference> placed(bar, AcDb::kForWrite);
    ASSERT_TRUE(placed);
    static_cast<void>(placed->setDefinitionId(definition, 0));
  }

  cadhost::db::UndoController& undo() { return db_->undoController(); }
};

// Each distinct cut of the leaders lists the description once, however often it is registered;
// without leaders the main object is registered when it is a bar cut.
TEST_F(BarDescriptionLinks, RegistrationOncePerCut) {
  const AcDbObjectId a = cutAt(straight_, 0.0);
  const AcDbObjectId b = cutAt(straight_, 100.0);
  const AcDbObjectId d = addDescription({{a, {10, 0, 0}}, {b, {20, 100, 0}}, {a, {30, 0, 0}}});
  Register(d);
  Register(d);
  ExpectLinksAgree(d, {a, b});

  const AcDbObjectId dimension = appendToModelSpace(new RunDimension());
  struct Case {
    const char* name;
    AcDbObjectId main;
    Acad::ErrorStatus status;
    int listed;  // how often the cut lists the description
  };
  const Case cases[] = {
      {"main bar cut", a, Acad::eOk, 1},
      {"main dimension", dimension, Acad::eNotApplicable, 0},
      {"no main object", AcDbObjectId(), Acad::eNullObjectId, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId leaderless = addDescription({});
    {
      OpenedObject<MoShBarDescription> opened(leaderless, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      opened->setMainObjectId(c.main);
      EXPECT_EQ(opened->registerWithObjects(), c.status);
    }
    EXPECT_EQ(Listed(a, leaderless), c.listed);
  }
}

// A changed cut pulls its leaders onto its bars and drops nothing, even when its bar
// definition no longer matches.
TEST_F(BarDescriptionLinks, ChangedCutOnlyResnaps) {
  const AcDbObjectId other = addDefinition(2);
  const AcDbObjectId a = cutAt(straight_, 0.0);
  const AcDbObjectId b = cutAt(straight_, 100.0);
  const AcDbObjectId d = addDescription({{a, {400, 7, 0}}, {b, {600, 95, 0}}});
  Register(d);
  Relink(b, other);
  Tell(d, b, [](MoShBarDescription& description, AcDbObject* cut) {
    EXPECT_EQ(description.modifiedNotify(cut, nullptr), Acad::eOk);
  });
  scout_test::ExpectPoint(EndOf(d, 0, 1), AcGePoint3d(600, 100, 0));
  scout_test::ExpectPoint(EndOf(d, 0, 0), AcGePoint3d(400, 7, 0));
  ExpectLinksAgree(d, {a, b});
  EXPECT_EQ(LeaderObjects(d).length(), 2);
}

// Two cuts of one definition, one then re-linked to another: the notice of that cut lets it
// go (its leaders deleted, the cut no longer listing the description) unless the removal is
// suspended; a variable-length definition counts as its base. UNDO brings the leaders back.
TEST_F(BarDescriptionLinks, CutOfAnotherDefinitionIsLetGo) {
  enum Notice { kUpdate, kUnerase };
  struct Case {
    const char* name;
    Notice notice;
    bool suspended;
    bool yard;  // the cuts are of two members of one variable-length set
    bool dropped;
  };
  const Case cases[] = {
      {"updated from the cut", kUpdate, false, false, true},
      {"updated, removal suspended", kUpdate, true, false, false},
      {"unerase notice", kUnerase, false, false, true},
      {"unerase notice, removal suspended", kUnerase, true, false, false},
      {"members of one set", kUpdate, false, true, false},
  };
  int number = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbObjectId first = straight_;
    AcDbObjectId second = addDefinition(number++);
    if (c.yard) {
      AcDbObjectIdArray members;
      addBaseDefinition(number++, {number++, number++}, members);
      first = members[0];
      second = members[1];
    }
    const AcDbObjectId a = cutAt(first, 0.0);
    const AcDbObjectId b = cutAt(first, 100.0);
    const AcDbObjectId d = addDescription({{a, {400, 0, 0}}, {b, {600, 100, 0}}});
    Register(d);
    if (c.suspended) rebar::description::SuspendRemoving();
    undo().beginGroup();
    Relink(b, second);
    Tell(d, b, [&c](MoShBarDescription& description, AcDbObject* cut) {
      if (c.notice == kUpdate) {
        description.updateFromObject(cut);
      } else {
        EXPECT_EQ(description.erasedNotify(cut, Adesk::kFalse), Acad::eOk);
      }
    });
    undo().endGroup();
    rebar::description::ResumeRemoving();
    EXPECT_EQ(LeaderObjects(d).contains(b), !c.dropped);
    EXPECT_TRUE(LeaderObjects(d).contains(a));
    ExpectLinksAgree(d, {a, b});
    ASSERT_EQ(undo().undoGroups(1), 1);
    EXPECT_TRUE(LeaderObjects(d).contains(b));
    ExpectLinksAgree(d, {a, b});
  }
}

// A cut's erase notice deletes its leaders; the description whose last leader goes erases
// itself, and an unerase notice brings nothing back; UNDO of the step restores the leader.
TEST_F(BarDescriptionLinks, ErasedCutTakesItsLeaders) {
  struct Case {
    const char* name;
    bool twoCuts;
    bool erased;  // the description erased itself
  };
  const Case cases[] = {{"its only cut", false, true}, {"one of two cuts", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId a = cutAt(straight_, 0.0);
    const AcDbObjectId b = cutAt(straight_, 100.0);
    std::vector<LeaderSpec> leaders = {{a, {400, 0, 0}}, {a, {500, 0, 0}}};
    if (c.twoCuts) leaders.push_back({b, {600, 100, 0}});
    const AcDbObjectId d = addDescription(leaders);
    Register(d);
    undo().beginGroup();
    EraseObject(a, true);
    Tell(d, a, [](MoShBarDescription& description, AcDbObject* cut) {
      EXPECT_EQ(description.erasedNotify(cut, Adesk::kTrue), Acad::eOk);
    });
    undo().endGroup();
    EXPECT_EQ(IsErased(d), c.erased);
    EXPECT_FALSE(LeaderObjects(d).contains(a));
    ExpectLinksAgree(d, {b});
    // The cut comes back: its notice brings no leader back.
    EraseObject(a, false);
    Tell(d, a, [](MoShBarDescription& description, AcDbObject* cut) {
      EXPECT_EQ(description.erasedNotify(cut, Adesk::kFalse), Acad::eOk);
    });
    EXPECT_EQ(IsErased(d), c.erased);
    EXPECT_FALSE(LeaderObjects(d).contains(a));
    EraseObject(a, true);
    ASSERT_EQ(undo().undoGroups(1), 1);
    EXPECT_FALSE(IsErased(d));
    EXPECT_EQ(LeaderObjects(d).length(), c.twoCuts ? 2 : 1);
    ExpectLinksAgree(d, {a, b});
  }
}

// Without leaders the description goes and comes back with its main object; another sender
// changes nothing.
TEST_F(BarDescriptionLinks, LeaderlessDescriptionFollowsItsMainObject) {
  const AcDbObjectId a = cutAt(straight_, 0.0);
  const AcDbObjectId b = cutAt(straight_, 100.0);
  const AcDbObjectId d = addDescription({});
  {
    OpenedObject<MoShBarDescription> opened(d, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setMainObjectId(a);
  }
  struct Step {
    AcDbObjectId sender;
    bool erasing;
    bool erased;
  };
  const Step steps[] = {{b, true, false}, {a, true, true}, {b, false, true}, {a, false, false}};
  for (const Step& step : steps) {
    Tell(d, step.sender, [&step](MoShBarDescription& description, AcDbObject* sender) {
      EXPECT_EQ(description.erasedNotify(sender, step.erasing ? Adesk::kTrue : Adesk::kFalse), Acad::eOk);
    });
    EXPECT_EQ(IsErased(d), step.erased);
  }
}

// The description's erase tells its cuts through its leaders, its linked objects, and without
// leaders its main object when that is exactly a bar cut.
TEST_F(BarDescriptionLinks, ErasedDescriptionTellsWhatItDescribes) {
  const AcDbObjectId a = cutAt(straight_, 0.0);
  const AcDbObjectId b = cutAt(straight_, 100.0);
  const AcDbObjectId summary = addSummary();
  const AcDbObjectId d = addDescription({{a, {400, 0, 0}}, {b, {600, 100, 0}}});
  Register(d);
  {
    OpenedObject<MoShBarDescription> opened(d, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->addLinkedObject(summary);
  }
  clearSummaryNotifications();
  undo().beginGroup();
  EraseObject(d, true);
  undo().endGroup();
  EXPECT_EQ(Listed(a, d), 0);
  EXPECT_EQ(Listed(b, d), 0);
  const std::vector<SummaryNotification> told = summaryNotifications();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, SummaryNotification::kErased);
  EXPECT_EQ(told[0].sender, d);
  EXPECT_TRUE(told[0].erasing);
  ASSERT_EQ(undo().undoGroups(1), 1);
  EXPECT_FALSE(IsErased(d));
  ExpectLinksAgree(d, {a, b});

  // Without leaders: the main cut is told, listing it again on the unerase.
  const AcDbObjectId leaderless = addDescription({});
  {
    OpenedObject<MoShBarDescription> opened(leaderless, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setMainObjectId(a);
    ASSERT_EQ(opened->registerWithObjects(), Acad::eOk);
  }
  EXPECT_EQ(Listed(a, leaderless), 1);
  EraseObject(leaderless, true);
  EXPECT_EQ(Listed(a, leaderless), 0);
  EraseObject(leaderless, false);
  EXPECT_EQ(Listed(a, leaderless), 1);
}

// A bar summary or a bar-row dimension that moves passes its matrix; a description it does not
// find selected follows it.
TEST_F(BarDescriptionLinks, FollowsTheMatrixOfASummaryOrADimension) {
  const AcDbObjectId summary = addSummary();
  const AcDbObjectId dimension = appendToModelSpace(new RunDimension());
  const AcDbObjectId a = cutAt(straight_, 0.0);
  const MovedNotice moved(AcGeMatrix3d::translation(AcGeVector3d(0.0, 30.0, 0.0)));
  struct Case {
    const char* name;
    AcDbObjectId sender;
    bool selected;
    bool typed;  // the matrix passed as the movement notice
    bool moves;
  };
  const Case cases[] = {
      {"bar summary", summary, false, true, true},
      {"bar-row dimension", dimension, false, true, true},
      {"selected", summary, true, true, false},
      {"a cut", a, false, true, false},
      {"no matrix", summary, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId d = addDescription({{a, {400, 0, 0}}});
    AcDbObjectIdArray selection;
    if (c.selected) selection.append(d);
    // Outside MOVE (whose own rule would slide the leader), the description transforms as
    // every description does.
    const cadhost::ed::CommandScope command(L"ROTATE", selection);
    const AcGePoint3d before = PositionOf(d);
    AcDbVoidPtrArray plain;
    Tell(d, c.sender, [&](MoShBarDescription& description, AcDbObject* sender) {
      AcDbVoidPtrArray* context = c.typed ? const_cast<MovedNotice*>(&moved) : &plain;
      EXPECT_EQ(description.modifiedNotify(sender, context), Acad::eOk);
    });
    EXPECT_EQ(PositionOf(d) - before, c.moves ? AcGeVector3d(0.0, 30.0, 0.0) : AcGeVector3d());
  }
}

// MOVE: a description with its row dimension follows the dimension's offset direction only,
// unless a cut or scheme of the dimension is selected too or the dimension has schemes and
// several cuts; selected with what it describes it takes the whole move; a description without
// leaders whose main object is not selected moves nothing.
TEST_F(BarDescriptionLinks, MoveRules) {
  const AcGeVector3d move(10.0, 5.0, 0.0);
  enum Selected { kAlone, kWithDimension, kWithDimensionAndOtherCut, kWithDimensionAndScheme, kWithCut };
  struct Case {
    const char* name;
    Selected selected;
    bool leaderless;
    bool schemesAndCuts;  // the dimension has a scheme and two cuts but is not selected
    AcGeVector3d moved;
  };
  const Case cases[] = {
      {"with its dimension", kWithDimension, false, false, AcGeVector3d(0.0, 5.0, 0.0)},
      {"with its dimension and another of its cuts", kWithDimensionAndOtherCut, false, false, move},
      {"with its dimension and its scheme", kWithDimensionAndScheme, false, false, move},
      {"with the cut it describes", kWithCut, false, false, move},
      {"dimension with schemes and cuts, not selected", kAlone, false, true, move},
      {"leaderless, main object not selected", kAlone, true, false, AcGeVector3d()},
      {"leaderless with its main object", kWithCut, true, false, move},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId a = cutAt(straight_, 0.0);
    const AcDbObjectId other = cutAt(straight_, 100.0);
    const AcDbObjectId scheme = addSummary();
    const AcDbObjectId d = c.leaderless ? addDescription({}) : addDescription({{a, {400, 0, 0}}});
    if (c.leaderless) {
      OpenedObject<MoShBarDescription> opened(d, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      opened->setMainObjectId(a);
    }
    auto* made = new OffsetDimension();
    AcDbObjectIdArray cuts;
    cuts.append(a);
    cuts.append(other);
    made->setCutIds(cuts);
    AcDbObjectIdArray schemes;
    if (c.schemesAndCuts || c.selected == kWithDimensionAndScheme) schemes.append(scheme);
    made->setSchemeIds(schemes);
    if (!c.schemesAndCuts) made->addDescriptionId(d, 0);
    const AcDbObjectId dimension = appendToModelSpace(made);
    {
      OpenedObject<MoRcBarCut> cut(a, AcDb::kForWrite);
      ASSERT_TRUE(cut);
      ASSERT_EQ(cut->addDimensionId(dimension), Acad::eOk);
    }
    AcDbObjectIdArray selection;
    selection.append(d);
    if (c.selected != kAlone && c.selected != kWithCut) selection.append(dimension);
    if (c.selected == kWithDimensionAndOtherCut) selection.append(other);
    if (c.selected == kWithDimensionAndScheme) selection.append(scheme);
    if (c.selected == kWithCut) selection.append(a);
    const cadhost::ed::CommandScope command(L"MOVE", selection);
    const AcGePoint3d before = PositionOf(d);
    {
      OpenedObject<MoShBarDescription> opened(d, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      ASSERT_EQ(opened->transformBy(AcGeMatrix3d::translation(move)), Acad::eOk);
    }
    EXPECT_TRUE((PositionOf(d) - before).isEqualTo(c.moved));
  }
}

}  // namespace bar_description_links_test
