// How a formwork cut keeps its formwork and its placed bars in step: what it records while
// open for write, whom it tells at close (flags, last move and which neighbours), erase,
// hiding, copies, and undo of a move.
#include <algorithm>
#include <array>
#include <functional>

#include "FormworkCutTestSupport.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/AcDbLayerTable.h"
#include "db/clone/AcDbIdMapping.h"
#include "ge/AcGeMatrix3d.h"
#include "support/CutViewNoticeProbe.h"

namespace formwork_cut_test {
namespace {

// One cut of a recording formwork with three placed bars: two of the first definition, one
// of the second.
struct Scene {
  AcDbObjectId formwork;
  AcDbObjectId cut;
  // Bars 0 and 1 share definitions[0] and bar 2 uses definitions[1]; the cases that tell bars by
  // definition rely on this split.
  AcDbObjectId definitions[2];
  // In the order they were added, which is also the order the cut lists them in.
  std::array<AcDbObjectId, 3> bars;
};

class FormworkCutLinks : public FormworkCutDrawing {
 public:
  // Builds bottom up, because each object is created with the id of the one it refers to:
  // definitions, formwork, cut, then bars. All scenes of one test share the same drawing, so
  // several can stand side by side.
  Scene makeScene(const wchar_t* name = L"Wall1") {
    Scene scene;
    // The number is raised before use, so the first scene gets definitions 1 and 2, the next 3 and
    // 4, and no number repeats within a test.
    scene.definitions[0] = addDefinition(++nextNumber_);
    scene.definitions[1] = addDefinition(++nextNumber_);
    scene.formwork = addRecordingFormwork();
    scene.cut = addOutlinedCut(scene.formwork, name);
    scene.bars = {addPlacedBar(scene.definitions[0], scene.cut), addPlacedBar(scene.definitions[0], scene.cut),
                  addPlacedBar(scene.definitions[1], scene.cut)};
    // Creating the bars may already have left records; dropping them lets the tests count exactly
    // what their own change causes.
    for (const AcDbObjectId& bar : scene.bars) clearOwnerChanges(bar);
    // The notice list is static and so shared by every recording formwork, including those of
    // earlier scenes and tests.
    RecordingFormwork::notices().clear();
    return scene;
  }

  // A layer of the drawing, locked.
  AcDbObjectId addLockedLayer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(acdbOpenObject(table, db_->layerTableId(), AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    layer->setIsLocked(true);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    table->close();
    return id;
  }

  // Also false when the layer cannot be opened, so a bad id fails an expectation of a locked layer
  // instead of passing it.
  static bool layerLocked(AcDbObjectId layer) {
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
    return record && record->isLocked();
  }

  // Puts the entity on the layer (the layer unlocked for the moment).
  static void putOnLayer(AcDbObjectId entity, AcDbObjectId layer) {
    {
      // The inner block closes the record before the entity is opened, so setLayer runs while the
      // layer is unlocked.
      OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForWrite);
      record->setIsLocked(false);
    }
    {
      OpenedObject<AcDbEntity> opened(entity, AcDb::kForWrite);
      opened->setLayer(layer);
    }
    // Opened a second time to restore the lock, which is the state the tests need when the cut
    // later reaches this entity.
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForWrite);
    record->setIsLocked(true);
  }

  // Runs `change` on the cut opened for write inside a command scope with that selection.
  template <class Change>
  static void underCommand(const wchar_t* command, const AcDbObjectIdArray& selection, AcDbObjectId cut,
                           Change change) {
    // Declared before the opened cut and therefore destroyed after it: the cut closes, and sends
    // its notices, while the command and its selection are still in force. Swapping the two lines
    // would make the close run outside the command.
    const cadhost::ed::CommandScope scope(command, selection);
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
    // A failed assertion here leaves this helper but not the calling test, which goes on with its
    // own checks.
    ASSERT_TRUE(opened);
    change(*opened);
  }

  // Starts at 0 for each test, since the framework builds a new fixture object every time.
  int nextNumber_ = 0;
};

AcGeMatrix3d Translation(double x, double y, double z) {
  AcGeMatrix3d m;
  return m.setToTranslation(AcGeVector3d(x, y, z));
}

// A turn by pi/2 about the Z axis through the origin, the same transform as ROTATE at base point
// 0,0 by 90: (1, 0, 0) goes to (0, 1, 0).
AcGeMatrix3d QuarterTurn() {
  AcGeMatrix3d m;
  return m.setToRotation(1.5707963267948966, AcGeVector3d::kZAxis);
}

// Each row runs one change on a new scene and then checks both ends: the single notice at the
// formwork, and the records at the three bars.
TEST_F(FormworkCutLinks, AChangedCutTellsItsFormworkAndTheBarsTheCommandDoesNotMove) {
  struct Case {
    const char* label;
    std::function<void(FormworkCutLinks&, const Scene&)> change;
    Adesk::UInt32 flags;           // as the formwork saw them
    AcGeMatrix3d lastMove;         // as the formwork saw it
    std::array<bool, 3> told;      // bars told with the outline snapshot
    bool follows;                  // the told bars got a movement to follow (lastMove)
    AcGePoint3d reference;         // the cut's reference point afterwards
  };
  // The section lies in the XY plane with its normal along Z. In the first row the cut itself
  // travels the whole (10, 0, 5), as its reference point shows, but the reported move is (10, 0,
  // 0): the part along the normal is left out when the formwork stays behind.
  const Case cases[] = {
      {"MOVE by (10, 0, 5)",
       [](FormworkCutLinks& t, const Scene& s) { t.runScript({L"MOVE", L"#{0}", L"", L"0,0,0", L"10,0,5"}, {s.cut}); },
       MoRcFormworkCut::kMovedByTranslation, Translation(10, 0, 0), {true, true, true}, true, {10, 0, 5}},
      {"MOVE with the formwork selected",
       [](FormworkCutLinks& t, const Scene& s) {
         // With the formwork in the selection too, the part along the normal is kept, so the
         // reported move is the full (10, 0, 5).
         t.runScript({L"MOVE", L"#{0}", L"#{1}", L"", L"0,0,0", L"10,0,5"}, {s.cut, s.formwork});
       },
       MoRcFormworkCut::kMovedByTranslation, Translation(10, 0, 5), {true, true, true}, true, {10, 0, 5}},
      {"MOVE with the first bar selected",
       [](FormworkCutLinks& t, const Scene& s) {
         // The command moves bar 0 itself, so telling it as well would shift it twice. Bar 1
         // shares its definition but is still told, since for a plain translation the choice is
         // made bar by bar.
         t.runScript({L"MOVE", L"#{0}", L"#{1}", L"", L"0,0,0", L"10,0,0"}, {s.cut, s.bars[0]});
       },
       MoRcFormworkCut::kMovedByTranslation, Translation(10, 0, 0), {false, true, true}, true, {10, 0, 0}},
      {"ROTATE by 90 degrees",
       [](FormworkCutLinks& t, const Scene& s) { t.runScript({L"ROTATE", L"#{0}", L"", L"0,0", L"90"}, {s.cut}); },
       MoRcFormworkCut::kOtherTransform, QuarterTurn(), {true, true, true}, false, {0, 0, 0}},
      {"ROTATE with the first bar selected: its definition's other bar is not told",
       [](FormworkCutLinks& t, const Scene& s) {
         // For a turn the choice goes by definition: bar 0 is selected, so bar 1 of the same
         // definition is skipped with it and bar 2 alone is told. It gets the outline but no
         // movement to follow.
         t.runScript({L"ROTATE", L"#{0}", L"#{1}", L"", L"0,0", L"90"}, {s.cut, s.bars[0]});
       },
       MoRcFormworkCut::kOtherTransform, QuarterTurn(), {false, false, true}, false, {0, 0, 0}},
      {"a stretch alone tells no bar",
       [](FormworkCutLinks&, const Scene& s) {
         // The formwork still hears of the stretch through kStretched, with an identity last move
         // because no transform took place.
         underCommand(L"STRETCH", Ids({s.cut}), s.cut, [](MoRcFormworkCut& cut) {
           AcGePoint3dArray points;
           cut.getStretchPoints(points);
           AcDbIntArray first;
           first.append(0);
           cut.moveStretchPointsAt(first, AcGeVector3d(0, 5, 7));
         });
       },
       MoRcFormworkCut::kStretched, AcGeMatrix3d::kIdentity, {false, false, false}, false, {0, 0, 0}},
      {"a grip move tells every bar",
       [](FormworkCutLinks&, const Scene& s) {
         // Edits one point much as the stretch does, but through the grip call, and here all three
         // bars are told. They get the new outline without a movement.
         underCommand(L"GRIP_STRETCH", Ids({s.cut}), s.cut, [](MoRcFormworkCut& cut) {
           AcGePoint3dArray points;
           AcDbIntArray modes, ids;
           cut.getGripPoints(points, modes, ids);
           AcDbIntArray first;
           first.append(0);
           cut.moveGripPointsAt(first, AcGeVector3d(0, 5, 0));
         });
       },
       MoRcFormworkCut::kGripMoved, AcGeMatrix3d::kIdentity, {true, true, true}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Scene scene = makeScene();
    // Added before the change so that it is there to receive what the told bars report.
    const AcDbObjectId view = addCutView(scene.formwork);
    c.change(*this, scene);
    std::vector<FormworkNotice> notices;
    for (const FormworkNotice& n : RecordingFormwork::notices()) {
      // Other objects can write to the same static list, so only the notices sent by this cut are
      // counted.
      if (n.sender == scene.cut) notices.push_back(n);
    }
    // The change is reported once at close, however many parts of the cut it touched. The
    // assertion also guards the indexing below.
    ASSERT_EQ(notices.size(), 1u) << "the formwork is told once";
    EXPECT_EQ(notices[0].kind, FormworkNotice::kModified);
    EXPECT_EQ(notices[0].changeFlags, c.flags);
    EXPECT_TRUE(notices[0].lastMove.isEqualTo(c.lastMove));
    for (size_t i = 0; i < scene.bars.size(); ++i) {
      SCOPED_TRACE(i);
      const auto changes = ownerChanges(scene.bars[i]);
      // A bar that is not told must have no record at all, not merely one without an outline.
      ASSERT_EQ(changes.size(), c.told[i] ? 1u : 0u);
      if (!c.told[i]) continue;
      EXPECT_TRUE(changes[0].withOutline);
      EXPECT_EQ(changes[0].outlineCurves, 2) << "the snapshot of the outline is the context";
      EXPECT_EQ(changes[0].changeFlags, c.flags);
      EXPECT_EQ(changes[0].follows, c.follows);
      // A movement is compared only where the bar is meant to follow one.
      if (c.follows) {
        EXPECT_TRUE(changes[0].movement.isEqualTo(c.lastMove));
      }
    }
    // A bar told of the change tells the cut views of its formwork about itself.
    std::vector<AcDbObjectId> toldViews;
    {
      OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
      for (const concrete_test::CutViewNotice& notice : concrete_test::CutViewNotices(opened->objectId())) {
        // Notices that name no placed bar are not about a bar and are left out.
        if (!notice.placedBar.isNull()) toldViews.push_back(notice.placedBar);
      }
    }
    // Checks one direction: every told bar must appear among the view's notices. Extra entries
    // would not fail the test.
    for (size_t i = 0; i < scene.bars.size(); ++i) {
      if (!c.told[i]) continue;
      EXPECT_NE(std::find(toldViews.begin(), toldViews.end(), scene.bars[i]), toldViews.end()) << i;
    }
    EXPECT_TRUE(referencePoint(scene.cut).isEqualTo(c.reference));
    OpenedObject<MoRcFormworkCut> cut(scene.cut, AcDb::kForRead);
    // Flags left over would be reported again at the next close, mixed with a later change.
    EXPECT_EQ(cut->changeFlags(), 0u) << "the close clears the flags";
  }
}

TEST_F(FormworkCutLinks, GripsAndStretchMoveTheOutlineOnlyWithinTheSection) {
  const Scene scene = makeScene();
  underCommand(L"STRETCH", Ids({scene.cut}), scene.cut, [](MoRcFormworkCut& cut) {
    AcGePoint3dArray points;
    cut.getStretchPoints(points);
    AcDbIntArray first;
    first.append(0);
    // The offset has 5 in the section plane and 7 along its normal.
    cut.moveStretchPointsAt(first, AcGeVector3d(0, 5, 7));
  });
  AcDbExtents extents;
  OpenedObject<MoRcFormworkCut> cut(scene.cut, AcDb::kForRead);
  AcDbExtents first;
  ASSERT_EQ(cut->entityAt(0)->getGeomExtents(first), Acad::eOk);
  EXPECT_TRUE(first.minPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  // The first curve ran from (0, 0, 0) to (100, 0, 0). One end is now at y 5 and the other still
  // at y 0, which gives a box up to (100, 5, 0); with the 7 kept, the box would also reach z 7.
  EXPECT_TRUE(first.maxPoint().isEqualTo(AcGePoint3d(100, 5, 0))) << "the Z part of the offset is dropped";
}

TEST_F(FormworkCutLinks, ABarSelectedThroughItsBarCutIsNotMovedTwice) {
  const Scene scene = makeScene();
  const AcDbObjectId view = addCutView(scene.formwork);
  // The selection will hold this bar cut and not bar 1 itself, so the cut has to trace it back to
  // the placed bar.
  const AcDbObjectId barCut = addBarCut(view, scene.bars[1]);
  runScript({L"MOVE", L"#{0}", L"#{1}", L"", L"0,0,0", L"10,0,0"}, {scene.cut, barCut});
  EXPECT_EQ(ownerChanges(scene.bars[0]).size(), 1u);
  // Bar 1 counts as selected and is not told, while bars 0 and 2 each get one record.
  EXPECT_TRUE(ownerChanges(scene.bars[1]).empty());
  EXPECT_EQ(ownerChanges(scene.bars[2]).size(), 1u);
}

// The object after a selected bar is no placed bar: it is told, not passed over for the
// selected bar's definition.
TEST_F(FormworkCutLinks, AListedObjectThatIsNoPlacedBarBringsNoDefinition) {
  const Scene scene = makeScene();
  const AcDbObjectId view = addCutView(scene.formwork);
  {
    OpenedObject<MoRcFormworkCut> cut(scene.cut, AcDb::kForWrite);
    // The view goes to the end of the list, directly after bar 2, which is the bar selected below.
    ASSERT_EQ(cut->addBarReferences(Ids({view})), Acad::eOk);
  }
  {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    // Drops what the setup sent, so that the count of one further down covers the turn alone.
    concrete_test::ClearCutViewNotices(opened->objectId());
  }
  // Bar 2 is the sole bar of its definition, so skipping that definition leaves bars 0 and 1 to be
  // told, and the view as a listed object.
  ASSERT_EQ(runScript({L"ROTATE", L"#{0}", L"#{1}", L"", L"0,0", L"90"}, {scene.cut, scene.bars[2]}).failed, 0);
  EXPECT_TRUE(ownerChanges(scene.bars[2]).empty());
  // The view hears from the cut once; the two bars that follow the turn tell the views of
  // their formwork about themselves as well.
  OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
  std::vector<concrete_test::CutViewNotice> fromCut;
  std::vector<AcDbObjectId> barsTold;
  for (const concrete_test::CutViewNotice& notice : concrete_test::CutViewNotices(opened->objectId())) {
    // The sender separates what the cut sends directly from what the bars pass on about
    // themselves.
    if (notice.sender == scene.cut) fromCut.push_back(notice);
    if (!notice.placedBar.isNull()) barsTold.push_back(notice.placedBar);
  }
  ASSERT_EQ(fromCut.size(), 1u);
  EXPECT_TRUE(fromCut[0].withContext);
  for (const AcDbObjectId& bar : {scene.bars[0], scene.bars[1]}) {
    EXPECT_NE(std::find(barsTold.begin(), barsTold.end(), bar), barsTold.end());
  }
}

TEST_F(FormworkCutLinks, ErasingTellsTheBarsUnlessTemporaryAndStopsAtALockedBar) {
  struct Case {
    const char* label;
    const wchar_t* name;
    bool lockSecondBar;
    bool cutErased;
    std::array<bool, 3> barsErased;
    bool formworkTold;
  };
  // The temporary cut is recognised by its name: its bars stay, yet the formwork is told as usual.
  // In the last row the bars are erased in list order, so bar 0 is gone, bar 1 refuses and bar 2
  // is not reached.
  const Case cases[] = {
      {"a named cut", L"Wall1", false, true, {true, true, true}, true},
      {"the temporary cut", L"MORCTMPCUT", false, true, {false, false, false}, true},
      {"a bar on a locked layer", L"Wall1", true, false, {true, false, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Scene scene = makeScene(c.name);
    if (c.lockSecondBar) putOnLayer(scene.bars[1], addLockedLayer(L"Locked"));
    Acad::ErrorStatus status = Acad::eOk;
    {
      OpenedObject<MoRcFormworkCut> cut(scene.cut, AcDb::kForWrite);
      status = cut->erase();
    }
    // The refusal of the bar becomes the result of the cut's own erase. The cut then stays and its
    // formwork hears nothing, although bar 0 remains erased.
    EXPECT_EQ(status, c.lockSecondBar ? Acad::eOnLockedLayer : Acad::eOk);
    EXPECT_EQ(scene.cut.isErased(), c.cutErased);
    for (size_t i = 0; i < scene.bars.size(); ++i) EXPECT_EQ(scene.bars[i].isErased(), c.barsErased[i]) << i;
    bool told = false;
    for (const FormworkNotice& n : RecordingFormwork::notices()) {
      told = told || (n.kind == FormworkNotice::kErased && n.sender == scene.cut && n.erasing);
    }
    EXPECT_EQ(told, c.formworkTold);
  }
}

TEST_F(FormworkCutLinks, AnErasedBarLeavesTheListAndComesBackAtTheEnd) {
  const Scene scene = makeScene();
  for (const bool erasing : {true, false}) {
    // The second pass brings back the bar erased in the first, and an erased object can be opened
    // only with openErased.
    OpenedObject<MoRcBarReference> bar(scene.bars[0], AcDb::kForWrite, /*openErased=*/true);
    ASSERT_EQ(bar->erase(erasing), Acad::eOk);
  }
  // The bar is appended again when it returns, so the order goes from 0, 1, 2 to 1, 2, 0.
  EXPECT_EQ(listedBars(scene.cut), Ids({scene.bars[1], scene.bars[2], scene.bars[0]}));
}

TEST_F(FormworkCutLinks, HidingTheCutHidesItsBarsAndLocksTheirLayersAgain) {
  const Scene scene = makeScene();
  const AcDbObjectId locked = addLockedLayer(L"Locked");
  putOnLayer(scene.bars[1], locked);
  for (const AcDb::Visibility visibility : {AcDb::kInvisible, AcDb::kVisible}) {
    {
      OpenedObject<MoRcFormworkCut> cut(scene.cut, AcDb::kForWrite);
      // Succeeds although bar 1 is on a locked layer, in both directions.
      EXPECT_EQ(cut->setVisibility(visibility, /*doSubents=*/true), Acad::eOk);
    }
    for (const AcDbObjectId& id : scene.bars) {
      OpenedObject<AcDbEntity> bar(id, AcDb::kForRead);
      EXPECT_EQ(bar->visibility(), visibility);
    }
    // Checked after each pass, so a lock lost while hiding is not masked by the pass that shows
    // the bars again.
    EXPECT_TRUE(layerLocked(locked));
  }
}

TEST_F(FormworkCutLinks, AFreshCopyReportsNothingOnItsFirstTransformAndKeepsOnlyItsFormworksBars) {
  const Scene scene = makeScene();
  // A bar of another formwork's cut, listed by this cut too.
  const AcDbObjectId otherCut = addOutlinedCut(addRecordingFormwork(), L"Other");
  const AcDbObjectId foreign = addPlacedBar(scene.definitions[1], otherCut);
  {
    OpenedObject<MoRcFormworkCut> cut(scene.cut, AcDb::kForWrite);
    // The list is now bars 0, 1, 2 and the foreign bar, which sets up the two filters checked
    // below.
    ASSERT_EQ(cut->appendBarReference(foreign), Acad::eOk);
  }
  RecordingFormwork::notices().clear();
  // Bars 1 and 2 are left out on purpose, so the clone has something to drop.
  const AcDbObjectIdArray operation = Ids({scene.cut, scene.bars[0], foreign});
  AcDbObjectId copy;
  {
    const cadhost::ed::CommandScope scope(L"COPY", operation);
    AcDbIdMapping map(AcDb::kDcCopy);
    ASSERT_EQ(db_->deepCloneObjects(Ids({scene.cut}), db_->modelSpaceId(), map), Acad::eOk);
    AcDbIdPair pair(scene.cut, AcDbObjectId(), false);
    // compute looks up the source id in the map and fills in the id of its clone.
    ASSERT_TRUE(map.compute(pair));
    copy = pair.value();
  }
  // First filter, by selection: bars 1 and 2 go. The foreign bar stays for now because it is part
  // of the operation.
  EXPECT_EQ(listedBars(copy), Ids({scene.bars[0], foreign})) << "bars outside the operation are dropped";
  {
    OpenedObject<MoRcFormworkCut> opened(copy, AcDb::kForRead);
    EXPECT_TRUE(opened->isJustCloned());
  }
  for (const AcDbObjectId& bar : scene.bars) clearOwnerChanges(bar);
  {
    // The same selection again, as the first transform of a copy belongs to the command that made
    // it.
    const cadhost::ed::CommandScope scope(L"COPY", operation);
    OpenedObject<MoRcFormworkCut> opened(copy, AcDb::kForWrite);
    ASSERT_EQ(opened->transformBy(Translation(0, 100, 0)), Acad::eOk);
    EXPECT_EQ(opened->changeFlags(), 0u) << "the first transform of a copy is not reported";
    // The mark is used up by this one transform, so later ones are treated as ordinary changes.
    EXPECT_FALSE(opened->isJustCloned());
  }
  // Second filter, by formwork, applied during that first transform: the foreign bar hangs on a
  // cut of another formwork.
  EXPECT_EQ(listedBars(copy), Ids({scene.bars[0]})) << "the other formwork's bar is dropped";
  OpenedObject<MoRcBarReference> kept(scene.bars[0], AcDb::kForRead);
  EXPECT_EQ(kept->previousDefinitionId(), scene.definitions[0]) << "registered again with its definition";
  kept.close();
  for (const AcDbObjectId& bar : scene.bars) EXPECT_TRUE(ownerChanges(bar).empty()) << "the copy's close tells no bar";
  AcDbObjectIdArray cuts;
  OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
  formwork->getCutIds(cuts);
  EXPECT_TRUE(cuts.contains(copy)) << "the copy joins the formwork";
}

TEST_F(FormworkCutLinks, CopyJoinsTheFormworkButExplodeInsertAndWblockDoNot) {
  struct Case {
    const char* label;
    AcDb::DeepCloneType context;
    bool wblock;
    bool joins;
  };
  const Case cases[] = {
      {"copy", AcDb::kDcCopy, false, true},
      {"explode", AcDb::kDcExplode, false, false},
      {"insert", AcDb::kDcInsert, false, false},
      {"wblock", AcDb::kDcWblock, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Scene scene = makeScene();
    AcDbDatabase other;
    {
      // The same command and selection for all rows, so that the clone context decides the
      // outcome.
      const cadhost::ed::CommandScope scope(L"TEST", Ids({scene.cut}));
      AcDbIdMapping map(c.context);
      const Acad::ErrorStatus status =
          c.wblock ? db_->wblockCloneObjects(Ids({scene.cut}), other.modelSpaceId(), map, AcDb::kDrcIgnore)
                   : db_->deepCloneObjects(Ids({scene.cut}), db_->modelSpaceId(), map);
      ASSERT_EQ(status, Acad::eOk);
    }
    AcDbObjectIdArray cuts;
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
    formwork->getCutIds(cuts);
    // The scene does not enter its own cut in the formwork's list, so a joined copy gives 1 and
    // not 2.
    EXPECT_EQ(cuts.length(), c.joins ? 1 : 0);
  }
}

TEST_F(FormworkCutLinks, CopyOfACutAloneJoinsTheFormworkWithoutTheBarsLeftBehind) {
  const Scene scene = makeScene();
  // The last empty answer ends the command after one copy.
  ASSERT_EQ(runScript({L"COPY", L"#{0}", L"", L"0,0,0", L"0,200,0", L""}, {scene.cut}).failed, 0);
  AcDbObjectIdArray cuts;
  {
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
    formwork->getCutIds(cuts);
  }
  ASSERT_EQ(cuts.length(), 1);
  EXPECT_NE(cuts[0], scene.cut);
  // No bar was selected, so none of the three passes into the copy's list.
  EXPECT_TRUE(listedBars(cuts[0]).isEmpty());
  EXPECT_TRUE(referencePoint(cuts[0]).isEqualTo(AcGePoint3d(0, 200, 0)));
  EXPECT_EQ(listedBars(scene.cut).length(), 3) << "the original keeps its bars";
}

TEST_F(FormworkCutLinks, UndoOfAMoveRestoresOutlineAxesAndReferencePoint) {
  const Scene scene = makeScene();
  ASSERT_EQ(runScript({L"ROTATE", L"#{0}", L"", L"0,0", L"90"}, {scene.cut}).failed, 0);
  ASSERT_EQ(runScript({L"MOVE", L"#{0}", L"", L"0,0,0", L"10,20,5"}, {scene.cut}).failed, 0);
  // Takes back the move alone; the rotation before it must survive.
  ASSERT_EQ(runScript({L"U"}).failed, 0);
  OpenedObject<MoRcFormworkCut> cut(scene.cut, AcDb::kForRead);
  AcGePoint3d reference;
  AcGeVector3d x, y, z;
  cut->getCoordinateSystem(reference, x, y, z);
  // The move had put the point at (10, 20, 5).
  EXPECT_TRUE(reference.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d(0, 1, 0))) << "the axes of the rotation stay";
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kZAxis));
  ASSERT_EQ(cut->entityCount(), 2);
  AcDbExtents first;
  ASSERT_EQ(cut->entityAt(0)->getGeomExtents(first), Acad::eOk);
  EXPECT_TRUE(first.minPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  // The first curve ended at (100, 0, 0) and the turn took that end to (0, 100, 0), so the outline
  // has lost the move and kept the rotation, in step with the axes.
  EXPECT_TRUE(first.maxPoint().isEqualTo(AcGePoint3d(0, 100, 0)));
}

}  // namespace
}  // namespace formwork_cut_test
