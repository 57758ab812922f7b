// How a placed bar keeps its links in step: its definition's owner list, its owner cut's bar
// list and its bar cuts agree after every operation; locked layers, the owner's move, the
// properties passed to the cuts, the clone failures, and the reopen after telling the owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/AcadErrorStatus.h"
#include "gi/AcCmEntityColor.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/AcDbLayerTable.h"
#include "db/clone/AcDbIdMapping.h"
#include "display/RecordingDraw.h"
#include "rx/CreateRefusal.h"
#include "src/concrete/formwork/FormworkCutTestSupport.h"
#include "support/CutViewNoticeProbe.h"

namespace concrete_test {
namespace {

// A bar of the first definition in a cut of a formwork with one cut view, two bar cuts of
// the bar in that view (linked), and partners that are not the bar's.
struct LinkScene {
  AcDbObjectId definition;
  // Starts without a placed bar in the scene; the setDefinitionId cases move the bar over to it,
  // so that its owner list has to gain the cut.
  AcDbObjectId otherDefinition;
  AcDbObjectId unrelatedDefinition;
  AcDbObjectId formwork;
  AcDbObjectId cut;
  AcDbObjectId unrelatedCut;
  AcDbObjectId view;
  AcDbObjectId bar;
  // Linked in index order, so the bar's list reads barCuts[0], barCuts[1]; the test of the kept
  // cut list relies on these positions.
  AcDbObjectId barCuts[2];
};

// Returns an empty array both for a definition without owners and for one that does not open. The
// open does not ask for erased objects, unlike the one in BarsListedBy.
AcDbObjectIdArray OwnersListedBy(AcDbObjectId definition) {
  AcDbObjectIdArray owners;
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
  if (opened) opened->getOwners(owners);
  return owners;
}

// Opens erased cuts too, so the list of an erased owner can still be read. An empty array also
// stands for a cut that does not open.
AcDbObjectIdArray BarsListedBy(AcDbObjectId cut) {
  AcDbObjectIdArray bars;
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead, /*openErased=*/true);
  if (opened) opened->getBarReferences(bars);
  return bars;
}

// Needs the erased open, since a plain open refuses an erased object and the flag could not be
// read. An id that does not open at all answers false.
bool IsErased(AcDbObjectId id) {
  OpenedObject<AcDbObject> object(id, AcDb::kForRead, /*openErased=*/true);
  return object && object->isErased();
}

// Fixture of the tests below. The lambdas in the case tables reach the drawing through a
// PlacedBarLinks&, and C++ would refuse them protected base members through that type from the
// class TEST_F derives, hence the public using-declarations.
class PlacedBarLinks : public formwork_cut_test::FormworkCutDrawing {
 public:
  // For the cases of the tables.
  using ConcreteDrawing::addBarCut;
  using ConcreteDrawing::addFormworkCut;
  using ConcreteDrawing::db_;

  // Builds one complete, agreeing set of links. The table tests call it once a case within the
  // same drawing, so the objects of earlier cases are still there; a count of new bars therefore
  // has to be taken against a list made after this call.
  LinkScene makeScene() {
    LinkScene scene;
    scene.definition = addDefinition(1);
    scene.otherDefinition = addDefinition(2);
    scene.unrelatedDefinition = addDefinition(3);
    scene.formwork = addFormwork();
    // Named cuts: erasing one erases its bars.
    scene.cut = addOutlinedCut(scene.formwork, L"Wall1");
    scene.unrelatedCut = addOutlinedCut(scene.formwork, L"Wall2");
    // The unrelated partners have bars of their own, so that their erase reaches somebody.
    addPlacedBar(scene.unrelatedDefinition, scene.unrelatedCut);
    scene.view = addCutView(scene.formwork);
    scene.bar = addPlacedBar(scene.definition, scene.cut);
    for (AcDbObjectId& barCut : scene.barCuts) {
      barCut = addBarCut(scene.view, scene.bar);
      // The status is dropped here: a cut that failed to link shows up later as a wrong list
      // length or a missing entry.
      withBar(scene.bar, [&](MoRcBarReference& bar) { bar.linkCut(barCut); });
    }
    return scene;
  }

  // Opens the bar, erased or not, hands it to `work` and closes it on return. Whatever the bar
  // does on a modified close has thus happened by the time the caller's next statement runs.
  template <class Work>
  static void withBar(AcDbObjectId id, Work work, AcDb::OpenMode mode = AcDb::kForWrite) {
    OpenedObject<MoRcBarReference> bar(id, mode, /*openErased=*/true);
    // A failed assertion returns from this helper alone: `work` is skipped, the test is marked
    // failed, and the caller carries on.
    ASSERT_TRUE(bar) << "the bar does not open: " << bar.status();
    work(*bar);
  }

  // Copies the array out, because cutIds() gives a pointer into the open bar and the bar is closed
  // again on return. Empty also when the bar does not open.
  static AcDbObjectIdArray cutsOf(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead, /*openErased=*/true);
    return opened ? *opened->cutIds() : AcDbObjectIdArray();
  }

  // The links of an existing bar agree: its definition lists its owner, the owner lists the
  // bar, every listed cut is listed once and points back at the bar. An erased bar keeps its
  // cut list for its unerase.
  static void expectLinksAgree(AcDbObjectId barId) {
    AcDbObjectId definition;
    AcDbObjectId owner;
    AcDbObjectIdArray cuts;
    bool erased = false;
    // Copies everything out under one read open, so the bar is closed again before its definition,
    // owner and cuts are opened below.
    withBar(
        barId,
        [&](MoRcBarReference& bar) {
          definition = bar.definitionId();
          owner = bar.ownerCutId();
          cuts = *bar.cutIds();
          erased = bar.isErased();
        },
        AcDb::kForRead);
    // The two partner lists are checked just for a live bar; the cut list below is checked for an
    // erased one as well.
    if (!erased) {
      EXPECT_TRUE(OwnersListedBy(definition).contains(owner)) << "the definition lists the owner";
      EXPECT_TRUE(BarsListedBy(owner).contains(barId)) << "the owner lists the bar";
    }
    for (const AcDbObjectId& id : cuts) {
      // Catches a double entry: in a list a, b, a the count for a is 2 and the check fails for it.
      EXPECT_EQ(std::count(cuts.begin(), cuts.end(), id), 1) << "a cut is listed once";
      // Erased cuts are opened too, so that an entry kept for an unerase is still checked for its
      // way back.
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead, /*openErased=*/true);
      ASSERT_TRUE(cut) << "a listed cut opens as a bar cut";
      EXPECT_EQ(cut->barReferenceId(), barId) << "the cut points at the bar";
    }
  }

  // Placed bars in model space that are not among `known`.
  std::vector<AcDbObjectId> newBarsBesides(const std::vector<AcDbObjectId>& known) {
    std::vector<AcDbObjectId> made;
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* iterator = nullptr;
    EXPECT_EQ(space->newIterator(iterator), Acad::eOk);
    // newIterator hands the iterator over to the caller, so the unique_ptr deletes it on every way
    // out.
    const std::unique_ptr<AcDbBlockTableRecordIterator> owned(iterator);
    for (; !iterator->done(); iterator->step()) {
      AcDbObjectId id;
      iterator->getEntityId(id);
      if (std::find(known.begin(), known.end(), id) != known.end()) continue;
      // The typed open is the filter: lines, cuts and other entities do not open as a placed bar
      // and are passed over, as are erased bars.
      OpenedObject<MoRcBarReference> bar(id, AcDb::kForRead);
      if (bar) made.push_back(id);
    }
    return made;
  }

  // With nothing known, each placed bar in model space counts as new.
  std::vector<AcDbObjectId> barsNow() { return newBarsBesides({}); }

  // Puts the entity on a new layer and locks that layer; the layer's id.
  AcDbObjectId putOnLockedLayer(AcDbObjectId entity, const wchar_t* name) {
    AcDbObjectId layer;
    {
      OpenedObject<AcDbLayerTable> table(db_->layerTableId(), AcDb::kForWrite);
      // Once added, the record belongs to the layer table; it is closed here and must not be
      // deleted.
      auto* record = new AcDbLayerTableRecord();
      record->setName(name);
      EXPECT_EQ(table->add(layer, record), Acad::eOk);
      record->close();
    }
    {
      OpenedObject<AcDbEntity> opened(entity, AcDb::kForWrite);
      EXPECT_EQ(opened->setLayer(layer), Acad::eOk);
    }
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForWrite);
    record->setIsLocked(true);
    return layer;
  }

  // The point starts at the origin, so if the bar did not open the answer would still be the
  // origin; the assertion in withBar is what reports that case.
  static AcGePoint3d insertionOf(AcDbObjectId bar) {
    AcGePoint3d point;
    withBar(bar, [&](MoRcBarReference& opened) { opened.position(point, 0); }, AcDb::kForRead);
    return point;
  }
};

using Ids = std::vector<AcDbObjectId>;

// Each operation runs on a fresh scene; the links of the bar (and of a copy it made) agree
// afterwards, and the operation's own outcome holds.
TEST_F(PlacedBarLinks, LinksAgreeAfterEveryOperation) {
  struct Case {
    const char* label;
    std::function<void(PlacedBarLinks&, const LinkScene&)> operation;
    bool barErased;
    bool definitionChanged;  // the bar draws the other definition afterwards
    // Length of the original bar's list, not of a copy's. makeScene leaves 2, so a case that links
    // one more cut expects 3, and an erased bar still expects 2.
    int cutsListed;
    int copies;  // placed bars the operation added
  };
  // Serves both directions: erase(false) needs the object opened although it is erased, hence the
  // erased open.
  const auto erase = [](AcDbObjectId id, bool erasing) {
    OpenedObject<AcDbObject> object(id, AcDb::kForWrite, /*openErased=*/true);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->erase(erasing), Acad::eOk);
  };
  const auto eraseAndUnerase = [erase](AcDbObjectId id) {
    erase(id, true);
    erase(id, false);
  };
  // Makes an operation from its two settings. The inner lambda captures them by value, because it
  // runs in the loop below, long after this call has returned.
  const auto cloneIn = [](AcDb::DeepCloneType context, bool withCuts) {
    return [context, withCuts](PlacedBarLinks& t, const LinkScene& s) {
      AcDbObjectIdArray ids;
      ids.append(s.bar);
      if (withCuts) {
        ids.append(s.barCuts[0]);
        ids.append(s.barCuts[1]);
      }
      AcDbIdMapping map(context);
      // A deep clone by itself leaves the copy unplaced, so the steps after it stand in for the
      // command that would normally follow.
      ASSERT_EQ(t.db_->deepCloneObjects(ids, t.db_->modelSpaceId(), map), Acad::eOk);
      // The command that made the copies places them: the copy's first modified close
      // points the cuts copied with it at the copy.
      AcDbIdPair pair(s.bar, AcDbObjectId(), false);
      // Looks up the key s.bar and fills in the id of its copy; false would mean that the bar was
      // not cloned.
      ASSERT_TRUE(map.compute(pair));
      // assertWriteEnabled marks the copy as modified without changing a value, which is enough to
      // make its close a modified one.
      withBar(pair.value(), [](MoRcBarReference& copy) { copy.assertWriteEnabled(); });
    };
  };
  // Each row ends in barErased, definitionChanged, cutsListed and copies. `false, true, 2, 0`
  // reads: the bar lives, draws the other definition, lists two cuts, and no bar was added.
  const Case cases[] = {
      {"register with its own definition",
       [](PlacedBarLinks&, const LinkScene& s) {
         withBar(s.bar, [&](MoRcBarReference& bar) {
           // Repeats a registration that already stands; it must succeed and leave the links as
           // they were.
           EXPECT_EQ(bar.registerWithDefinition(s.definition, s.cut), Acad::eOk);
         });
       },
       false, false, 2, 0},
      {"setDefinitionId",
       [](PlacedBarLinks&, const LinkScene& s) {
         // expectLinksAgree asks the bar for its definition afterwards, so it is the other
         // definition that must list the owner cut here.
         withBar(s.bar, [&](MoRcBarReference& bar) { EXPECT_EQ(bar.setDefinitionId(s.otherDefinition, 0), Acad::eOk); });
       },
       false, true, 2, 0},
      {"setDefinitionId and restorePreviousDefinition",
       [](PlacedBarLinks&, const LinkScene& s) {
         withBar(s.bar, [&](MoRcBarReference& bar) {
           bar.setDefinitionId(s.otherDefinition, 0);
           EXPECT_EQ(bar.restorePreviousDefinition(), Acad::eOk);
           // Restoring uses up the remembered definition: the previous id is null again and the
           // bar is back on the first one.
           EXPECT_TRUE(bar.previousDefinitionId().isNull());
         });
       },
       false, false, 2, 0},
      {"linkCut of a listed cut, twice",
       [](PlacedBarLinks&, const LinkScene& s) {
         withBar(s.bar, [&](MoRcBarReference& bar) {
           // Both cuts are linked since makeScene, so neither call may lengthen the list; it stays
           // at 2.
           EXPECT_EQ(bar.linkCut(s.barCuts[0]), Acad::eOk);
           EXPECT_EQ(bar.linkCut(s.barCuts[0]), Acad::eOk);
         });
       },
       false, false, 2, 0},
      {"linkCut of a new cut, twice",
       [](PlacedBarLinks& t, const LinkScene& s) {
         // One new cut and two calls: the list goes from 2 to 3 with the first and stays there
         // with the second.
         const AcDbObjectId third = t.addBarCut(s.view, s.bar);
         withBar(s.bar, [&](MoRcBarReference& bar) {
           bar.linkCut(third);
           bar.linkCut(third);
         });
       },
       false, false, 3, 0},
      {"addCutId twice, read open upgraded for the time",
       [](PlacedBarLinks& t, const LinkScene& s) {
         const AcDbObjectId third = t.addBarCut(s.view, s.bar);
         withBar(
             s.bar,
             [&](MoRcBarReference& bar) {
               // The bar is open for read here. The call has to get write access for the change
               // and give it up again, which the last check of this lambda confirms.
               EXPECT_TRUE(bar.addCutId(third));
               EXPECT_FALSE(bar.addCutId(third)) << "listed already";
               EXPECT_FALSE(bar.addCutId(AcDbObjectId::kNull)) << "not valid";
               EXPECT_FALSE(bar.isWriteEnabled()) << "back to read";
             },
             AcDb::kForRead);
       },
       false, false, 3, 0},
      {"removeCut, then linkCutAt",
       [](PlacedBarLinks&, const LinkScene& s) {
         // The list goes c0, c1, then c0 after the removal. Index 5 lies beyond the one-element
         // array, so linkCutAt answers eOk and the length stays 1; index 0 picks c1 and brings it
         // back to 2.
         withBar(s.bar, [&](MoRcBarReference& bar) {
           EXPECT_EQ(bar.removeCut(s.barCuts[1]), Acad::eOk);
           EXPECT_EQ(bar.removeCut(s.barCuts[1]), Acad::eOk) << "0 whatever happened";
           AcDbObjectIdArray ids;
           ids.append(s.barCuts[1]);
           EXPECT_EQ(bar.linkCutAt(ids, 5), Acad::eOk);
           EXPECT_EQ(bar.cutIds()->length(), 1);
           EXPECT_EQ(bar.linkCutAt(ids, 0), Acad::eOk);
         });
       },
       false, false, 2, 0},
      {"erase of the definition", [erase](PlacedBarLinks&, const LinkScene& s) { erase(s.definition, true); }, true,
       false, 2, 0},
      {"erase and unerase of the definition",
       [eraseAndUnerase](PlacedBarLinks&, const LinkScene& s) { eraseAndUnerase(s.definition); }, false, false, 2, 0},
      {"erase of the owner", [erase](PlacedBarLinks&, const LinkScene& s) { erase(s.cut, true); }, true, false, 2, 0},
      {"erase and unerase of the owner",
       [eraseAndUnerase](PlacedBarLinks&, const LinkScene& s) { eraseAndUnerase(s.cut); }, false, false, 2, 0},
      {"erase of an unrelated definition",
       [erase](PlacedBarLinks&, const LinkScene& s) { erase(s.unrelatedDefinition, true); }, false, false, 2, 0},
      {"erase of an unrelated formwork cut",
       [erase](PlacedBarLinks&, const LinkScene& s) { erase(s.unrelatedCut, true); }, false, false, 2, 0},
      {"erase of a bar cut, then its unerase",
       [](PlacedBarLinks&, const LinkScene& s) {
         // Sends the notice by hand and leaves the cut itself alive. The list loses the cut on the
         // first pass and gets it back on the second, so it ends at 2 again.
         for (const bool erasing : {true, false}) {
           withBar(s.bar, [&](MoRcBarReference& bar) {
             OpenedObject<MoRcBarCut> cut(s.barCuts[0], AcDb::kForRead, /*openErased=*/true);
             bar.erasedNotify(cut.get(), erasing);
             EXPECT_EQ(bar.cutIds()->contains(s.barCuts[0]), !erasing);
           });
         }
       },
       false, false, 2, 0},
      {"ERASE of the bar", [](PlacedBarLinks& t, const LinkScene& s) { t.runScript({L"ERASE", L"#{0}", L""}, {s.bar}); },
       true, false, 2, 0},
      {"ERASE of the bar and U",
       [](PlacedBarLinks& t, const LinkScene& s) { t.runScript({L"ERASE", L"#{0}", L"", L"U"}, {s.bar}); }, false,
       false, 2, 0},
      {"COPY of the bar alone",
       [](PlacedBarLinks& t, const LinkScene& s) {
         t.runScript({L"COPY", L"#{0}", L"", L"0,0", L"10,0", L""}, {s.bar});
       },
       false, false, 2, 1},
      {"COPY of the bar with its owner cut",
       [](PlacedBarLinks& t, const LinkScene& s) {
         // The copy is checked against the owner it names itself, so the row holds whichever cut
         // that turns out to be.
         t.runScript({L"COPY", L"#{0}", L"#{1}", L"", L"0,0", L"10,0", L""}, {s.bar, s.cut});
       },
       false, false, 2, 1},
      {"deep clone, copy context", cloneIn(AcDb::kDcCopy, false), false, false, 2, 1},
      {"deep clone with the cuts, explode context", cloneIn(AcDb::kDcExplode, true), false, false, 2, 1},
      {"deep clone with the cuts, insert context", cloneIn(AcDb::kDcInsert, true), false, false, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const LinkScene scene = makeScene();
    // Taken after makeScene, so that the scene's own bars and those left by earlier cases do not
    // count as copies.
    const std::vector<AcDbObjectId> before = barsNow();
    c.operation(*this, scene);
    // Erased state, definition and list length are checked apart from expectLinksAgree, which
    // would also be content with links that agree on the wrong partners.
    EXPECT_EQ(IsErased(scene.bar), c.barErased);
    withBar(
        scene.bar,
        [&](MoRcBarReference& bar) {
          EXPECT_EQ(bar.definitionId(), c.definitionChanged ? scene.otherDefinition : scene.definition);
        },
        AcDb::kForRead);
    EXPECT_EQ(cutsOf(scene.bar).length(), c.cutsListed);
    expectLinksAgree(scene.bar);
    const std::vector<AcDbObjectId> copies = newBarsBesides(before);
    // Stops the test on a wrong number of copies, as the loop below would otherwise pass silently
    // with none.
    ASSERT_EQ(copies.size(), static_cast<size_t>(c.copies));
    for (const AcDbObjectId& copy : copies) {
      SCOPED_TRACE("the copy");
      // A copy with an empty cut list is checked for its definition and owner alone; the cut loop
      // has nothing to visit.
      expectLinksAgree(copy);
    }
  }
}

// Which copies keep the cut list: only those of an exploded or inserted block, where the
// cuts copied with the bar take the copy's place.
TEST_F(PlacedBarLinks, OnlyExplodeAndInsertKeepTheCutList) {
  for (const AcDb::DeepCloneType context : {AcDb::kDcCopy, AcDb::kDcExplode, AcDb::kDcInsert}) {
    SCOPED_TRACE(static_cast<int>(context));
    const LinkScene scene = makeScene();
    AcDbIdMapping map(context);
    AcDbObjectIdArray ids;
    ids.append(scene.bar);
    // Just the first of the two linked cuts goes along, so that one clone shows both outcomes: a
    // list c0, c1 becomes the copy of c0 followed by c1 itself.
    ids.append(scene.barCuts[0]);
    ASSERT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOk);
    AcDbIdPair barPair(scene.bar, AcDbObjectId(), false);
    AcDbIdPair cutPair(scene.barCuts[0], AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(barPair));
    ASSERT_TRUE(map.compute(cutPair));
    const AcDbObjectIdArray kept = cutsOf(barPair.value());
    if (context == AcDb::kDcCopy) {
      // A plain copy starts with no cuts, even though one was cloned in the same call.
      EXPECT_TRUE(kept.isEmpty());
    } else {
      ASSERT_EQ(kept.length(), 2);
      EXPECT_EQ(kept[0], cutPair.value()) << "the copied cut takes the place of its source";
      EXPECT_EQ(kept[1], scene.barCuts[1]) << "a cut not copied stays";
    }
    // Holds in all three contexts, whatever became of the cut list.
    EXPECT_TRUE(BarsListedBy(scene.cut).contains(barPair.value())) << "the owner lists the copy";
  }
}

TEST_F(PlacedBarLinks, LinkCutOnALockedLayerLinksAndLocksTheLayerAgain) {
  const LinkScene scene = makeScene();
  const AcDbObjectId third = addBarCut(scene.view, scene.bar);
  // The new cut is made first and locked away afterwards. A plain open for write would now be
  // refused, so linking it has to deal with the lock.
  const AcDbObjectId layer = putOnLockedLayer(third, L"LockedCuts");
  withBar(scene.bar, [&](MoRcBarReference& bar) { EXPECT_EQ(bar.linkCut(third), Acad::eOk); });
  EXPECT_TRUE(cutsOf(scene.bar).contains(third));
  expectLinksAgree(scene.bar);
  // Read from the layer record itself after the bar is closed, so a lock restored no later than
  // that close is what counts.
  OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
  EXPECT_TRUE(record->isLocked()) << "the lock is restored";
}

// The scene's bar stands at the origin, so the expected point equals the translation: (0,0,0)
// moved by (10,20,0) gives (10,20,0), and the identity leaves (0,0,0).
TEST_F(PlacedBarLinks, TheBarFollowsARigidMoveOfItsOwnerAndIgnoresAnIdentity) {
  struct Case {
    const char* label;
    AcGeMatrix3d move;
    AcGePoint3d expected;
  };
  const Case cases[] = {
      {"an identity is ignored", AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin},
      {"a translation moves the bar", AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0)), AcGePoint3d(10, 20, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const LinkScene scene = makeScene();
    {
      // The block closes the cut before the view and the bar are opened for the checks.
      OpenedObject<MoRcFormworkCut> cut(scene.cut, AcDb::kForWrite);
      ASSERT_EQ(cut->transformBy(c.move), Acad::eOk);
    }
    // The owner's notice reached the bar: it tells the cut views of its formwork about itself.
    OpenedObject<MoRcCutView> view(scene.view, AcDb::kForRead);
    // Required for the identity as well: the views are told although the bar stays put. It also
    // guards the back() below, which is undefined on an empty list.
    ASSERT_FALSE(concrete_test::CutViewNotices(view->objectId()).empty());
    EXPECT_EQ(concrete_test::CutViewNotices(view->objectId()).back().placedBar, scene.bar);
    view.close();
    EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(c.expected));
  }
}

TEST_F(PlacedBarLinks, PropertySettersReachTheListedCutsButVisibilityDoesNot) {
  struct Case {
    const char* label;
    // Both functions get the fixture, as some cases need ids of the drawing, such as its
    // continuous linetype or layer zero.
    std::function<Acad::ErrorStatus(MoRcBarReference&, PlacedBarLinks&)> set;
    std::function<bool(const AcDbEntity&, PlacedBarLinks&)> changed;
  };
  const Case cases[] = {
      {"setColorIndex", [](MoRcBarReference& bar, PlacedBarLinks&) { return bar.setColorIndex(3); },
       [](const AcDbEntity& e, PlacedBarLinks&) { return e.colorIndex() == 3; }},
      {"setColor",
       [](MoRcBarReference& bar, PlacedBarLinks&) {
         AcCmEntityColor color;
         color.setColorIndex(5);
         return bar.setColor(color);
       },
       [](const AcDbEntity& e, PlacedBarLinks&) { return e.colorIndex() == 5; }},
      {"setLinetype by id",
       [](MoRcBarReference& bar, PlacedBarLinks& t) { return bar.setLinetype(t.db_->continuousLinetype()); },
       [](const AcDbEntity& e, PlacedBarLinks& t) { return e.linetypeId() == t.db_->continuousLinetype(); }},
      {"setLinetype by name", [](MoRcBarReference& bar, PlacedBarLinks&) { return bar.setLinetype(L"CONTINUOUS"); },
       [](const AcDbEntity& e, PlacedBarLinks& t) { return e.linetypeId() == t.db_->continuousLinetype(); }},
      {"setLinetypeScale", [](MoRcBarReference& bar, PlacedBarLinks&) { return bar.setLinetypeScale(2.5); },
       [](const AcDbEntity& e, PlacedBarLinks&) { return e.linetypeScale() == 2.5; }},
      {"setPropertiesToCuts",
       [](MoRcBarReference& bar, PlacedBarLinks&) {
         // A line on the stack that belongs to no database; it merely carries the properties to be
         // passed on.
         AcDbLine source;
         source.setColorIndex(4);
         return bar.setPropertiesToCuts(&source, true);
       },
       [](const AcDbEntity& e, PlacedBarLinks&) { return e.colorIndex() == 4; }},
      {"setLayerToCuts",
       [](MoRcBarReference& bar, PlacedBarLinks& t) { return bar.setLayerToCuts(t.db_->layerZero(), true); },
       [](const AcDbEntity& e, PlacedBarLinks& t) { return e.layerId() == t.db_->layerZero(); }},
      {"setLayerNameToCuts", [](MoRcBarReference& bar, PlacedBarLinks&) { return bar.setLayerNameToCuts(L"0", true); },
       [](const AcDbEntity& e, PlacedBarLinks& t) { return e.layerId() == t.db_->layerZero(); }},
  };
  // Numbers the start layers Start1, Start2 and so on: all rounds share one drawing, and a layer
  // name may occur once in its table.
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const LinkScene scene = makeScene();
    // The cuts and the bar start on a layer of their own.
    const AcDbObjectId start = putOnLockedLayer(scene.bar, (L"Start" + std::to_wstring(++round)).c_str());
    {
      OpenedObject<AcDbLayerTableRecord> record(start, AcDb::kForWrite);
      record->setIsLocked(false);
    }
    // Moving the cuts off their first layer gives the layer cases something to change; without it
    // a cut already on layer zero would pass untouched.
    for (const AcDbObjectId& id : scene.barCuts) {
      OpenedObject<AcDbEntity> cut(id, AcDb::kForWrite);
      cut->setLayer(start);
    }
    withBar(scene.bar, [&](MoRcBarReference& bar) { EXPECT_EQ(c.set(bar, *this), Acad::eOk); });
    // The bar is checked together with its cuts, so a setter that reached the cuts but left the
    // bar behind would fail too.
    for (const AcDbObjectId& id : {scene.bar, scene.barCuts[0], scene.barCuts[1]}) {
      OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
      EXPECT_TRUE(c.changed(*entity, *this));
    }
  }
  // The counterpart needs a fresh scene: the setter succeeds, yet both cuts keep their own
  // visibility.
  const LinkScene scene = makeScene();
  withBar(scene.bar, [&](MoRcBarReference& bar) { EXPECT_EQ(bar.setVisibility(AcDb::kInvisible), Acad::eOk); });
  for (const AcDbObjectId& id : scene.barCuts) {
    OpenedObject<AcDbEntity> cut(id, AcDb::kForRead);
    EXPECT_EQ(cut->visibility(), AcDb::kVisible) << "visibility stays the bar's";
  }
}

TEST_F(PlacedBarLinks, CloneFailuresAnswerTheirStatusAndPrintTheFailedAppend) {
  const LinkScene scene = makeScene();
  {
    SCOPED_TRACE("no object of the class can be made: 6");
    // The refusal lasts as long as this object, so it ends with the block and the scenes further
    // down can make bars again.
    const cadhost::rx::ScopedCreateRefusal refusal(MoRcBarReference::desc());
    AcDbIdMapping map(AcDb::kDcCopy);
    AcDbObjectIdArray ids;
    ids.append(scene.bar);
    EXPECT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOutOfMemory);
  }
  {
    SCOPED_TRACE("a primary clone into an owner that is no block: 221");
    OpenedObject<MoRcBarReference> bar(scene.bar, AcDb::kForRead);
    // Open for write, so that the refusal is due to the kind of owner and not to its open mode.
    OpenedObject<AcDbObject> owner(scene.unrelatedCut, AcDb::kForWrite);
    AcDbIdMapping map(AcDb::kDcCopy);
    AcDbObject* clone = nullptr;
    EXPECT_EQ(bar->deepClone(owner.get(), clone, map), Acad::eInvalidOwnerObject);
    EXPECT_EQ(clone, nullptr);
  }
  // One failing append: how the scene is prepared, the status deepClone returns, and the exact
  // text it prints.
  struct Failure {
    const char* label;
    std::function<void(PlacedBarLinks&, const LinkScene&)> arrange;
    Acad::ErrorStatus status;
    std::wstring printed;
  };
  const Failure failures[] = {
      {"the block record does not take the clone", [](PlacedBarLinks&, const LinkScene&) {}, Acad::eNotOpenForWrite,
       std::wstring(L"-> Failed: AcDbBlockTableRecord::appendAcDbEntity(") + acadErrorStatusText(Acad::eNotOpenForWrite) +
           L").\n"},
      {"the owner cut does not open",
       [](PlacedBarLinks& t, const LinkScene& s) {
         // A cut made for this case and erased at once. The bar then names it as owner, so the
         // clone, which takes over that owner, cannot be entered in its list.
         const AcDbObjectId gone = t.addFormworkCut(s.formwork);
         OpenedObject<AcDbObject> cut(gone, AcDb::kForWrite);
         ASSERT_EQ(cut->erase(), Acad::eOk);
         cut.close();
         withBar(s.bar, [&](MoRcBarReference& bar) { bar.setOwnerCutId(gone); });
       },
       Acad::eWasErased,
       std::wstring(L"-> Failed: MoRcFormworkCut::appendBarReference(") + acadErrorStatusText(Acad::eWasErased) +
           L").\n"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.label);
    const LinkScene fresh = makeScene();
    f.arrange(*this, fresh);
    // Clears what building the scene may have printed, since the text is compared as a whole.
    cadhost::ed::clearPrintedText();
    OpenedObject<MoRcBarReference> bar(fresh.bar, AcDb::kForRead);
    // The block record open for read refuses the append; for the second case it is open for
    // write and the owner's open fails.
    const bool recordWritable = f.status != Acad::eNotOpenForWrite;
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), recordWritable ? AcDb::kForWrite : AcDb::kForRead);
    AcDbIdMapping map(AcDb::kDcCopy);
    AcDbObject* clone = nullptr;
    EXPECT_EQ(bar->deepClone(space.get(), clone, map), f.status);
    // Depending on how far the call got, a clone may have been handed out in spite of the failure;
    // it is open and has to be closed.
    if (clone != nullptr) clone->close();
    EXPECT_EQ(cadhost::ed::printedText(), f.printed);
  }
}

TEST_F(PlacedBarLinks, TellingTheOwnerOrTheViewsReopensTheBarInItsFormerMode) {
  const LinkScene scene = makeScene();
  struct Case {
    const char* label;
    std::function<Acad::ErrorStatus(MoRcBarReference&)> tell;
  };
  const Case cases[] = {
      {"notifyOwner", [](MoRcBarReference& bar) { return bar.notifyOwner(nullptr); }},
      {"notifyCutViews", [](MoRcBarReference& bar) { return bar.notifyCutViews(AcDbObjectId::kNull); }},
      {"ownerChanged", [](MoRcBarReference& bar) { return bar.ownerChanged(nullptr, false); }},
  };
  for (const Case& c : cases) {
    // Both modes are tried, because a reopen that settled on one fixed mode would pass for that
    // mode and fail for the other.
    for (const AcDb::OpenMode mode : {AcDb::kForRead, AcDb::kForWrite}) {
      SCOPED_TRACE(std::string(c.label) + (mode == AcDb::kForRead ? " for read" : " for write"));
      withBar(
          scene.bar,
          [&](MoRcBarReference& bar) {
            EXPECT_EQ(c.tell(bar), Acad::eOk);
            // The same reference is used after the call, so the bar must be open again by then.
            // Read access is expected in both modes, write access just where the bar came in with
            // it.
            EXPECT_TRUE(bar.isReadEnabled());
            EXPECT_EQ(bar.isWriteEnabled(), mode == AcDb::kForWrite);
          },
          mode);
    }
  }
  // This bar is not added to a database, so the unique_ptr owns and deletes it. With no id to
  // reopen it by, both calls answer a status instead.
  std::unique_ptr<MoRcBarReference> loose(NewPlacedBar(scene.definition, scene.cut));
  EXPECT_EQ(loose->notifyOwner(nullptr), Acad::eNotImplementedYet) << "a bar outside a database: 1";
  EXPECT_EQ(loose->ownerChanged(nullptr, false), Acad::eNotImplementedYet);
}


TEST_F(PlacedBarLinks, VisibilityWithTheFormworkChangesNothingWhenTheFormworkDoesNotOpen) {
  struct Case {
    const char* label;
    bool withOwner;
    AcDb::Visibility after;
  };
  const Case cases[] = {{"the formwork opens", true, AcDb::kInvisible},
                        {"no owner, so no formwork", false, AcDb::kVisible}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const LinkScene scene = makeScene();
    withBar(scene.bar, [&](MoRcBarReference& bar) {
      // The formwork is found through the owner cut; a null owner cuts that path. The call still
      // answers eOk, so the unchanged visibility is the sole sign that nothing was done.
      if (!c.withOwner) bar.setOwnerCutId(AcDbObjectId::kNull);
      EXPECT_EQ(bar.setVisibilityWithFormwork(AcDb::kInvisible), Acad::eOk);
      EXPECT_EQ(bar.visibility(), c.after);
    });
  }
}

TEST_F(PlacedBarLinks, PropertyTextsAreTheDefinitions) {
  constexpr int kDiameterCode = 7;  // the mask code "&D"
  const LinkScene scene = makeScene();
  wchar_t fromBar[MoRcBarDefinition::kPropertyTextCapacity] = {};
  wchar_t fromDefinition[MoRcBarDefinition::kPropertyTextCapacity] = {};
  // getPropertyText takes the address of a pointer. The address of the array itself has another
  // type, so each buffer gets a pointer variable of its own.
  wchar_t* barText = fromBar;
  wchar_t* definitionText = fromDefinition;
  withBar(
      scene.bar,
      [&](MoRcBarReference& bar) { EXPECT_EQ(bar.getPropertyText(kDiameterCode, &barText), 0); },
      AcDb::kForRead);
  withDefinition(scene.definition, [&](MoRcBarDefinition& definition) {
    return definition.getPropertyText(kDiameterCode, &definitionText);
  });
  // Without this the comparison below could pass on two empty buffers.
  EXPECT_STRNE(fromBar, L"");
  EXPECT_STREQ(fromBar, fromDefinition);
  {
    // The block closes the definition before the bar tries to open it.
    OpenedObject<AcDbObject> definition(scene.definition, AcDb::kForWrite);
    ASSERT_EQ(definition->erase(), Acad::eOk);
  }
  withBar(
      scene.bar,
      [&](MoRcBarReference& bar) {
        // Erasing the definition erases its bars as well; withBar opens this one all the same,
        // since it asks for erased objects.
        EXPECT_EQ(bar.getPropertyText(kDiameterCode, &barText), Acad::eWasErased)
            << "the definition's open status";
      },
      AcDb::kForRead);
}

// What a recording draw received, one line a primitive.
std::vector<std::string> Described(const cadhost::gi::RecordingDraw& draw) {
  std::vector<std::string> lines;
  for (const cadhost::gi::RecordedPrimitive& primitive : draw.primitives()) lines.push_back(describe(primitive));
  return lines;
}

TEST_F(PlacedBarLinks, ProxyGraphicsAreTheDefinitionDrawnAtTheBarWhileItHasAnOwner) {
  const LinkScene scene = makeScene();
  const AcGePoint3d at(10, 20, 0);
  withBar(scene.bar, [&](MoRcBarReference& bar) { bar.setPosition(at); });
  // The reference picture: the definition drawn directly, at the bar's point and along the world
  // axes, without the bar taking part.
  cadhost::gi::RecordingDraw expected;
  {
    OpenedObject<MoRcBarDefinition> definition(scene.definition, AcDb::kForRead);
    int markers = 1;
    ASSERT_EQ(definition->worldDrawAt(expected.worldDraw(), at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                      AcGeVector3d::kZAxis, &markers, -1, 1.0),
              Acad::eOk);
  }
  // An empty reference would make the comparison with the owner meaningless, as nothing would
  // equal nothing.
  ASSERT_FALSE(expected.primitives().empty());
  // The order matters: both rounds use the same bar, and the second one takes its owner away for
  // good.
  for (const bool withOwner : {true, false}) {
    SCOPED_TRACE(withOwner ? "with its owner" : "without an owner");
    cadhost::gi::RecordingDraw drawn;
    withBar(scene.bar, [&](MoRcBarReference& bar) {
      if (!withOwner) bar.setOwnerCutId(AcDbObjectId::kNull);
      bar.saveAs(drawn.worldDraw(), AcDb::kR13Save);
    });
    EXPECT_EQ(Described(drawn), withOwner ? Described(expected) : std::vector<std::string>());
  }
}

// ---- the notice to the cut views ----

// The placed-bar notices a view recorded, in order.
std::vector<concrete_test::CutViewNotice> BarNoticesOf(AcDbObjectId view) {
  std::vector<concrete_test::CutViewNotice> out;
  OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
  if (!opened) return out;
  for (const concrete_test::CutViewNotice& notice : concrete_test::CutViewNotices(opened->objectId())) {
    if (!notice.placedBar.isNull()) out.push_back(notice);
  }
  return out;
}

TEST_F(PlacedBarLinks, TheViewsOfTheFormworkHearFromTheDefinitionWhileTheBarIsClosed) {
  const LinkScene scene = makeScene();
  for (const AcDb::OpenMode mode : {AcDb::kForRead, AcDb::kForWrite}) {
    // A null view id means every view the bar's formwork lists, here the single one of the scene.
    // One call in each mode gives the two notices expected below.
    withBar(scene.bar, [](MoRcBarReference& bar) { bar.notifyCutViews(AcDbObjectId::kNull); }, mode);
  }
  const std::vector<concrete_test::CutViewNotice> notices = BarNoticesOf(scene.view);
  ASSERT_EQ(notices.size(), 2u);
  for (const concrete_test::CutViewNotice& notice : notices) {
    EXPECT_EQ(notice.sender, scene.definition) << "the definition sends";
    ASSERT_EQ(notice.contextIds.size(), 2u);
    EXPECT_EQ(notice.contextIds[0], scene.cut) << "the owner cut comes first";
    EXPECT_EQ(notice.placedBar, scene.bar) << "then the bar's id";
    EXPECT_TRUE(notice.placedBarReadable) << "the bar is closed meanwhile, so the view reads it";
  }
}

TEST_F(PlacedBarLinks, ADefinitionWithoutOwnersListsTheBarsOwnerFirst) {
  const LinkScene scene = makeScene();
  withDefinition(scene.definition, [](MoRcBarDefinition& definition) {
    // ownerIds_ is reached through the test class; the cast is unchecked and relies on the
    // fixture's definitions being of that class. Emptying the list directly leaves the bar and its
    // owner cut unaware of it.
    static_cast<TestBarDefinition&>(definition).ownerIds_->removeAll();
    return 0;
  });
  withBar(scene.bar, [](MoRcBarReference& bar) { bar.notifyCutViews(AcDbObjectId::kNull); }, AcDb::kForRead);
  // The bar was open for read, yet the call has put its owner back into the definition's list.
  EXPECT_TRUE(OwnersListedBy(scene.definition).contains(scene.cut));
  EXPECT_EQ(BarNoticesOf(scene.view).size(), 1u) << "then the views are told";
}

TEST_F(PlacedBarLinks, AViewOfAnotherFormworkIsNotTold) {
  struct Case {
    const char* label;
    bool given;  // the view is named in the call; otherwise the bar's formwork lists it
  };
  const Case cases[] = {{"given", true}, {"found in the formwork's list", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const LinkScene scene = makeScene();
    // Belongs to a second formwork, one the bar has no part in.
    const AcDbObjectId foreign = addCutView(addFormwork());
    if (!c.given) {
      OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
      // Puts the foreign view into the list of the bar's formwork, so the search there comes upon
      // it although the view names another formwork.
      formwork->addCutView(foreign);
    }
    withBar(scene.bar, [&](MoRcBarReference& bar) { bar.notifyCutViews(c.given ? foreign : AcDbObjectId::kNull); });
    EXPECT_TRUE(BarNoticesOf(foreign).empty());
    // Naming a view narrows the targets to that one, so the bar's own view hears nothing. With a
    // null id the list is walked: the foreign view is passed over and the own one gets its notice.
    EXPECT_EQ(BarNoticesOf(scene.view).size(), c.given ? 0u : 1u) << "the bar's own view, when it is a target";
  }
}

}  // namespace
}  // namespace concrete_test
