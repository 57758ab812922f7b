// The leaders among real bar cuts: following a changed cut or bar-row dimension, dropping the
// leaders of an erased object, telling the described objects of the description's erase,
// registering with and withdrawing from the cuts, the cuts with their definitions and the
// distinct leaders. After each step the description's leaders and the cuts' description lists
// agree, and again after the step is undone.
#include <gtest/gtest.h>

#include <vector>

#include "LeaderLinksSupport.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/undo/UndoController.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "support/RecordingDescription.h"

namespace leader_links_cases_test {

using leader_links_test::LeaderLinksDrawing;
using leader_links_test::LeaderNodesOf;
using leader_links_test::LeaderSpec;
using leader_links_test::RunDimension;
using scout_test::ExpectPoint;

class LeaderLinks : public LeaderLinksDrawing {
 protected:
  AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
    AcDbObjectIdArray array;
    for (const AcDbObjectId& id : ids) array.append(id);
    return array;
  }
  // Opens the cut for write and changes its bar placement.
  static void MoveBar(AcDbObjectId cut, const AcGeMatrix3d& bar) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    BarCutTestAccess::barMatrix(*opened) = bar;
  }
};

// A cut that moved by v: a relative leader goes to its bar's point nearest to its old end + v, a
// leader that is not relative to the point nearest to its end; a leader whose bar is gone is
// deleted; leaders on other objects stay.
TEST_F(LeaderLinks, LeadersFollowTheirCut) {
  const AcDbObjectId cut = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId other = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId description =
      addDescription({{cut, {300, 20, 0}}, {cut, {600, -30, 0}}, {other, {300, 20, 0}}});
  WithNodes(description, [](MoShBarDescription&, MoShRefLineNodeArray& nodes) {
    nodes.nodeAt(0)->leaderAt(0).snapToCut();
    EXPECT_TRUE(nodes.nodeAt(0)->leaderAt(0).isRelative());
    EXPECT_FALSE(nodes.nodeAt(0)->leaderAt(1).isRelative());
  });
  MoveBar(cut, AcGeMatrix3d::translation(AcGeVector3d(50, 100, 0)));
  {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    ASSERT_TRUE(opened);
    WithNodes(description, [&](MoShBarDescription&, MoShRefLineNodeArray& nodes) {
      nodes.resnapToCut(opened.get());
      ASSERT_EQ(nodes.leaderCount(), 3);
      ExpectPoint(nodes.leaderAt(0, 0)->pointAt(0), {350, 100, 0});
      ExpectPoint(nodes.leaderAt(0, 1)->pointAt(0), {600, 100, 0});
      ExpectPoint(nodes.leaderAt(0, 2)->pointAt(0), {300, 20, 0});
      EXPECT_TRUE(nodes.leaderAt(0, 0)->isRelative()) << "the offset stays";
    });
  }
}

// Two leaders on one row cut: the cut loses the bar of one leader's index, that leader goes and
// the other moves onto its bar; when it loses both, no leader is left.
TEST_F(LeaderLinks, LeadersOfBarsThatAreGone) {
  const AcDbObjectId row = addRow(straight_, RowSystems(3));
  const AcDbObjectId description = addDescription({{row, {500, 130, 0}, 1}, {row, {500, 230, 0}, 2}});
  const auto keepPositions = [&](int count) {
    OpenedObject<MoRcBarRowCut> opened(row, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    const std::vector<std::optional<AcGeMatrix3d>> systems = RowSystems(count);
    AcArray<AcGeMatrix3d*> positions;
    for (const auto& system : systems) positions.append(const_cast<AcGeMatrix3d*>(&*system));
    opened->setPositionSystems(positions);
    WithNodes(description, [&](MoShBarDescription&, MoShRefLineNodeArray& nodes) { nodes.resnapToCut(opened.get()); });
  };
  keepPositions(2);
  WithNodes(description, [](MoShBarDescription&, MoShRefLineNodeArray& nodes) {
    ASSERT_EQ(nodes.leaderCount(), 1);
    EXPECT_EQ(nodes.leaderAt(0, 0)->index(), 1);
    ExpectPoint(nodes.leaderAt(0, 0)->pointAt(0), {500, 100, 0});
  });
  keepPositions(1);
  WithNodes(description, [](MoShBarDescription&, MoShRefLineNodeArray& nodes) {
    EXPECT_TRUE(nodes.isEmpty());
    EXPECT_EQ(nodes.nodeCount(), 1) << "the emptied node stays";
  });
}

// The leaders on a changed bar-row dimension move onto the segment of their run; others stay. A
// dimension without geometry moves none.
TEST_F(LeaderLinks, LeadersFollowTheirRowDimension) {
  const AcDbObjectId runs = appendToModelSpace(new RunDimension());
  const AcDbObjectId plain = appendToModelSpace(new MoShBarRowDimension());
  const AcDbObjectId cut = addCut(straight_, AcGeMatrix3d::kIdentity);
  struct Case {
    const char* name;
    AcDbObjectId dimension;
    AcGePoint3d first;
    AcGePoint3d beyond;
  };
  const Case cases[] = {
      {"a dimension with runs", runs, {150, -10, 0}, {300, -10, 0}},
      {"a dimension without geometry", plain, {150, 40, 0}, {900, 40, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId description =
        addDescription({{c.dimension, {150, 40, 0}}, {cut, {150, 40, 0}}}, {{c.dimension, {900, 40, 0}}});
    OpenedObject<AcDbObject> dimension(c.dimension, AcDb::kForRead);
    ASSERT_TRUE(dimension);
    WithNodes(description, [&](MoShBarDescription&, MoShRefLineNodeArray& nodes) {
      nodes.fitToRowDimension(dimension.get(), 1, 3);
      ExpectPoint(nodes.leaderAt(0, 0)->pointAt(0), c.first);
      ExpectPoint(nodes.leaderAt(0, 1)->pointAt(0), {150, 40, 0});
      ExpectPoint(nodes.leaderAt(1, 0)->pointAt(0), c.beyond);
      EXPECT_FALSE(nodes.leaderAt(0, 0)->isRelative());
    });
  }
}

// An erased object's leaders go; when none is left, the description erases itself; an unerase
// changes nothing.
TEST_F(LeaderLinks, RemoveLeadersToAnErasedObject) {
  const AcDbObjectId a = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId b = addCut(straight_, AcGeMatrix3d::kIdentity);
  struct Case {
    const char* name;
    AcDbObjectId erased;
    bool erasing;
    int leadersLeft;
    bool descriptionErased;
  };
  const Case cases[] = {
      {"unerasing", a, false, 3, false},
      {"one of two cuts", a, true, 1, false},
      {"an object not described", straight_, true, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId description = addDescription({{a, {1, 0, 0}}, {b, {2, 0, 0}}}, {{a, {3, 0, 0}}});
    WithNodes(description, [&](MoShBarDescription& d, MoShRefLineNodeArray& nodes) {
      nodes.removeLeadersTo(c.erased, c.erasing, &d);
      EXPECT_EQ(nodes.leaderCount(), c.leadersLeft);
      EXPECT_EQ(d.isErased(), c.descriptionErased);
    });
  }
  const AcDbObjectId only = addDescription({{a, {1, 0, 0}}}, {{a, {3, 0, 0}}});
  WithNodes(only, [&](MoShBarDescription& d, MoShRefLineNodeArray& nodes) {
    nodes.removeLeadersTo(a, true, &d);
    EXPECT_TRUE(nodes.isEmpty());
    EXPECT_TRUE(d.isErased());
  });
}

// Registering lists the description once with each described cut (a leader to a dimension
// calls nothing), withdrawing takes it off and deletes the leaders, also with the cut held open
// by a caller (left open as it was found); undone, both sides come back together.
TEST_F(LeaderLinks, RegisterAndWithdrawWithTheCuts) {
  const AcDbObjectId a = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId b = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId row = addRow(straight_, RowSystems(2));
  const AcDbObjectId dimension = appendToModelSpace(new MoShBarRowDimension());
  const std::vector<AcDbObjectId> cuts = {a, b, row};
  enum Held { kNotHeld, kHeldForWrite, kHeldForRead };
  struct Case {
    const char* name;
    Held held;
  };
  for (const Case& c : {Case{"cut not open", kNotHeld}, Case{"cut held for write", kHeldForWrite},
                        Case{"cut held for read", kHeldForRead}}) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId description =
        addDescription({{a, {1, 0, 0}}, {b, {2, 0, 0}}, {a, {3, 0, 0}}, {dimension, {4, 0, 0}}}, {{row, {5, 0, 0}, 1}});
    WithNodes(description, [&](MoShBarDescription&, MoShRefLineNodeArray& nodes) {
      EXPECT_EQ(nodes.registerWithCuts(description), Acad::eOk);
    });
    ExpectLinksAgree(description, cuts);
    {
      OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForRead);
      ASSERT_TRUE(opened);
      AcDbObjectIdArray linked;
      opened->descriptionIds(linked);
      EXPECT_EQ(linked.length(), 0);
    }

    cadhost::db::UndoController& undo = db_->undoController();
    undo.beginGroup();
    {
      OpenedObject<MoRcBarCut> holder;
      if (c.held != kNotHeld) {
        ASSERT_EQ(holder.open(a, c.held == kHeldForWrite ? AcDb::kForWrite : AcDb::kForRead), Acad::eOk);
      }
      WithNodes(description, [&](MoShBarDescription&, MoShRefLineNodeArray& nodes) {
        EXPECT_EQ(nodes.detachFrom(Ids({a, dimension}), description), 2);
        EXPECT_EQ(nodes.leaderCount(), 3) << "the dimension's leader stays: no bar cut";
      });
      if (c.held != kNotHeld) {
        EXPECT_EQ(holder->isWriteEnabled(), c.held == kHeldForWrite) << "left as it was found";
        EXPECT_TRUE(holder->isReadEnabled());
      }
    }
    undo.endGroup();
    ExpectLinksAgree(description, cuts);
    EXPECT_EQ(Listed(a, description), 0);
    EXPECT_EQ(undo.undoGroups(1), 1);
    ExpectLinksAgree(description, cuts);
    EXPECT_EQ(Listed(a, description), 1);
    EXPECT_EQ(LeaderObjects(description).length(), 4);
  }
}

// Erasing a description tells a bar cut, a bar row cut and a bar-row dimension by their exact
// classes; a ring cut and an arc dimension are not told; a leader whose object does not open
// ends the telling. Undone, the description and the lists come back together.
TEST_F(LeaderLinks, DescriptionErasedTellsTheExactClasses) {
  const AcDbObjectId cut = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId row = addRow(straight_, RowSystems(2));
  const AcDbObjectId ring = appendToModelSpace(new MoRcBarCutRing(straight_, AcDbObjectId(), formworkCut_, nullptr,
                                                                  AcGePlane(), AcGePlane(), AcGeVector3d(),
                                                                  AcDbObjectId::kNull));
  const AcDbObjectId dimension = appendToModelSpace(new rebar_test::RecordingDimension());
  const AcDbObjectId arc = appendToModelSpace(new MoShBarArcDimension());
  const AcDbObjectId erasedCut = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId late = addCut(straight_, AcGeMatrix3d::kIdentity);
  {
    OpenedObject<MoRcBarCut> opened(erasedCut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  const std::vector<AcDbObjectId> cuts = {cut, row, ring, late};
  const AcDbObjectId description =
      addDescription({{cut, {}}, {AcDbObjectId(), {}}, {row, {}}, {ring, {}}, {dimension, {}}, {arc, {}}},
                     {{erasedCut, {}}, {late, {}}});
  WithNodes(description, [&](MoShBarDescription&, MoShRefLineNodeArray& nodes) {
    EXPECT_EQ(nodes.registerWithCuts(description), Acad::eOk);
  });
  for (const AcDbObjectId& listing : cuts) EXPECT_EQ(Listed(listing, description), 1);

  const auto notices = [&](AcDbObjectId id) {
    OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? rebar_test::RecordedNotices(*opened).size() : 0u;
  };
  cadhost::db::UndoController& undo = db_->undoController();
  undo.beginGroup();
  // The description's erase tells its leaders' objects (notifyErased) itself.
  WithNodes(description, [&](MoShBarDescription& d, MoShRefLineNodeArray&) { ASSERT_EQ(d.erase(), Acad::eOk); });
  undo.endGroup();
  EXPECT_EQ(Listed(cut, description), 0);
  EXPECT_EQ(Listed(row, description), 0);
  EXPECT_EQ(Listed(ring, description), 1) << "a ring cut is not told";
  EXPECT_EQ(Listed(late, description), 1) << "told no more after a leader whose object does not open";
  EXPECT_EQ(notices(dimension), 1u);
  EXPECT_EQ(notices(arc), 0u);

  EXPECT_EQ(undo.undoGroups(1), 1);
  ExpectLinksAgree(description, cuts);
}

// An erased description left in a ring cut's list does no harm where the cut tells, or copies
// its descriptions: the erased one does not open and is passed over.
TEST_F(LeaderLinks, ErasedDescriptionLeftInARingCutsList) {
  const AcDbObjectId ring = appendToModelSpace(new MoRcBarCutRing(straight_, AcDbObjectId(), formworkCut_, nullptr,
                                                                  AcGePlane(), AcGePlane(), AcGeVector3d(),
                                                                  AcDbObjectId::kNull));
  const AcDbObjectId description = addDescription({{ring, {1, 2, 0}}});
  WithNodes(description, [&](MoShBarDescription& d, MoShRefLineNodeArray& nodes) {
    EXPECT_EQ(nodes.registerWithCuts(description), Acad::eOk);
    ASSERT_EQ(d.erase(), Acad::eOk);
    EXPECT_EQ(nodes.notifyErased(&d, true), Acad::eOk);
  });
  ASSERT_EQ(Listed(ring, description), 1);
  {
    OpenedObject<AcDbObject> erased(description, AcDb::kForRead);
    EXPECT_EQ(erased.status(), Acad::eWasErased);
  }
  {
    OpenedObject<MoRcBarCut> opened(ring, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setShown(0);
    opened->setShown(1);
  }
  AcDbIdMapping map;
  ASSERT_EQ(db_->deepCloneObjects(Ids({ring}), db_->modelSpaceId(), map), Acad::eOk);
  AcDbIdPair pair(description, AcDbObjectId(), false);
  EXPECT_FALSE(map.compute(pair)) << "the erased description is not copied along";
  EXPECT_EQ(Listed(ring, description), 1);
}

// Leaders whose object is gone (erased, or null) are deleted; the rest stay.
TEST_F(LeaderLinks, DropErasedLeaders) {
  const AcDbObjectId live = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId gone = addCut(straight_, AcGeMatrix3d::kIdentity);
  {
    OpenedObject<MoRcBarCut> opened(gone, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  const AcDbObjectId description = addDescription({{gone, {}}, {live, {}}, {AcDbObjectId(), {}}}, {{gone, {}}});
  WithNodes(description, [&](MoShBarDescription&, MoShRefLineNodeArray& nodes) {
    EXPECT_EQ(nodes.dropErasedLeaders(), 2);
    ASSERT_EQ(nodes.leaderCount(), 1);
    EXPECT_EQ(nodes.leaderAt(0, 0)->objectId(), live);
    EXPECT_FALSE(nodes.isEmpty());
    nodes.nodeAt(0)->clear();
    EXPECT_TRUE(nodes.isEmpty());
  });
  EXPECT_TRUE(MoShRefLineNodeArray().isEmpty());
}

// The described cuts with their bar definitions: a variable-length definition stands for its
// base; a leader to anything but a bar cut stops the collecting (false); a cut open for write
// elsewhere is still read.
TEST_F(LeaderLinks, CutsAndTheirDefinitions) {
  AcDbObjectIdArray members;
  const AcDbObjectId base = addBaseDefinition(40, {41}, members);
  ASSERT_EQ(members.length(), 1);
  const AcDbObjectId plainCut = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId yardCut = addCut(members[0], AcGeMatrix3d::kIdentity);
  const AcDbObjectId dimension = appendToModelSpace(new MoShBarRowDimension());
  struct Case {
    const char* name;
    std::vector<AcDbObjectId> leaders;
    bool heldForWrite;
    bool result;
    AcDbObjectIdArray cuts;
    AcDbObjectIdArray definitions;
  };
  const Case cases[] = {
      {"a plain and a yard cut", {plainCut, yardCut}, false, true, Ids({plainCut, yardCut}), Ids({straight_, base})},
      {"held for write", {plainCut}, true, true, Ids({plainCut}), Ids({straight_})},
      {"a dimension first", {dimension, plainCut}, false, false, Ids({}), Ids({})},
      {"a dimension after a cut", {plainCut, dimension}, false, false, Ids({plainCut}), Ids({straight_})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LeaderSpec> specs;
    for (const AcDbObjectId& id : c.leaders) specs.push_back({id, {}});
    const AcDbObjectId description = addDescription(specs);
    OpenedObject<MoRcBarCut> holder;
    if (c.heldForWrite) {
      ASSERT_EQ(holder.open(plainCut, AcDb::kForWrite), Acad::eOk);
    }
    OpenedObject<MoShBarDescription> d(description, AcDb::kForRead);
    ASSERT_TRUE(d);
    AcDbObjectIdArray cuts;
    AcDbObjectIdArray definitions;
    EXPECT_EQ(d->leaderNodes().collectCutsAndDefinitions(cuts, definitions), c.result);
    EXPECT_EQ(cuts, c.cuts);
    EXPECT_EQ(definitions, c.definitions);
    if (c.heldForWrite) {
      EXPECT_TRUE(holder->isWriteEnabled());
    }
  }
}

// "&B": leaders to cuts of one placed bar whose ends coincide count once per node; ends 1 apart,
// leaders to other objects and leaders without points count each; the nodes add up.
TEST_F(LeaderLinks, DistinctLeaders) {
  const AcDbObjectId bar = addPlacedBar(straight_, formworkCut_);
  const AcDbObjectId first = addBarCut(view_, bar);
  const AcDbObjectId second = addBarCut(view_, bar);
  const AcDbObjectId otherBar = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId dimension = appendToModelSpace(new MoShBarRowDimension());
  struct Case {
    const char* name;
    std::vector<LeaderSpec> node0;
    std::vector<LeaderSpec> node1;
    Adesk::Int32 count;
  };
  const Case cases[] = {
      {"one bar, ends coincide", {{first, {5, 0, 0}}, {second, {5, 0, 0}}}, {}, 1},
      {"one bar, ends 1 apart", {{first, {5, 0, 0}}, {second, {6, 0, 0}}}, {}, 2},
      {"two bars, ends coincide", {{first, {5, 0, 0}}, {otherBar, {5, 0, 0}}}, {}, 2},
      {"dimensions count each", {{dimension, {5, 0, 0}}, {dimension, {5, 0, 0}}}, {}, 2},
      {"the same end in two nodes", {{first, {5, 0, 0}}}, {{second, {5, 0, 0}}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenedObject<MoShBarDescription> d(addDescription(c.node0, c.node1), AcDb::kForRead);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->leaderNodes().distinctLeaderCount(), c.count);
  }
}

}  // namespace leader_links_cases_test
