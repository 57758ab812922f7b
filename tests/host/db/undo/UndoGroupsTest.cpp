// Undo groups: edits, appends, erases and unerases undone and redone across groups, the
// snapshot taken once per group through the undo filer, nesting, marks, and the undo open
// that other openers see as 84 while CMDNAMES names the replaying command.
#include "UndoTestSupport.h"
#include "ed/EdHost.h"

namespace {

// Runs the database's undo controller through edit cycles and checks the objects after each
// replay. The tests make their changes through the fixture's helpers or an open probe, mostly
// between beginGroup and endGroup. Then undoGroups, redo or undoToMark replays whole groups and
// returns how many it replayed. A probe added before the first beginGroup lies outside the
// history, so its starting value is the baseline that undo comes back to.
class UndoGroupsTest : public UndoTest {};

TEST_F(UndoGroupsTest, EditsAreUndoneAndRedoneGroupByGroup) {
  const AcDbObjectId id = addProbe(1);
  undo().beginGroup();
  setValueOf(id, 5);
  undo().endGroup();
  undo().beginGroup();
  setValueOf(id, 9);
  setValueOf(id, 10);
  undo().endGroup();
  ASSERT_EQ(undo().undoableGroups(), 2);

  struct Step {
    bool isUndo;
    int expectedValue;
  };
  // The value went 1, 5, 10, with 9 only passing through the second group, so no step expects 9.
  // The last step undoes a group that had been redone.
  const Step steps[] = {{true, 5}, {true, 1}, {false, 5}, {false, 10}, {true, 5}};
  for (const Step& step : steps) {
    if (step.isUndo) {
      EXPECT_EQ(undo().undoGroups(1), 1);
    } else {
      EXPECT_EQ(undo().redo(1), 1);
    }
    EXPECT_EQ(valueOf(id), step.expectedValue);
  }
}

TEST_F(UndoGroupsTest, TheFirstWriteInAGroupSnapshotsThroughTheUndoFiler) {
  const AcDbObjectId id = addProbe(1);
  UndoProbe* probe = nullptr;
  ASSERT_EQ(acdbOpenObject(probe, id, AcDb::kForWrite), Acad::eOk);
  probe->setValue(2);
  EXPECT_EQ(probe->undoSnapshots, 0) << "nothing is recorded outside a group";
  undo().beginGroup();
  // The probe stays open for write across both groups, so it is the first write in a group, not
  // the open, that triggers the snapshot. The second write finds it already taken.
  probe->setValue(3);
  probe->setValue(4);
  EXPECT_EQ(probe->undoSnapshots, 1);
  undo().endGroup();
  undo().beginGroup();
  probe->setValue(5);
  undo().endGroup();
  EXPECT_EQ(probe->undoSnapshots, 2) << "a new group snapshots again";
  probe->close();

  // Undoing both groups ends at 2, not 1, because the write of 2 was made before any group and
  // cannot be taken back.
  EXPECT_EQ(undo().undoGroups(2), 2);
  EXPECT_EQ(valueOf(id), 2);
}

TEST_F(UndoGroupsTest, ObjectsWithIdsInFluxAreNotSnapshotted) {
  const AcDbObjectId id = addProbe(1);
  UndoProbe* probe = nullptr;
  ASSERT_EQ(acdbOpenObject(probe, id, AcDb::kForWrite), Acad::eOk);
  probe->setAcDbObjectIdsInFlux();
  undo().beginGroup();
  probe->setValue(7);
  undo().endGroup();
  EXPECT_EQ(probe->undoSnapshots, 0);
  probe->close();
  EXPECT_EQ(undo().undoableGroups(), 0) << "a group that recorded nothing is dropped";
}

TEST_F(UndoGroupsTest, AnAppendIsUndoneByErasingTheNewObject) {
  const AcDbObjectId first = addProbe(1);
  undo().beginGroup();
  const AcDbObjectId added = addProbe(2);
  undo().endGroup();
  ASSERT_EQ(modelSpaceIds().length(), 2);

  EXPECT_EQ(undo().undoGroups(1), 1);
  EXPECT_TRUE(added.isErased());
  ASSERT_EQ(modelSpaceIds().length(), 1);
  EXPECT_EQ(modelSpaceIds()[0], first);
  AcDbObject* object = nullptr;
  // The id outlives the undone append: it answers as erased, and redo brings the object back under
  // the same id.
  EXPECT_EQ(acdbOpenObject(object, added, AcDb::kForRead), Acad::eWasErased);

  EXPECT_EQ(undo().redo(), 1);
  EXPECT_FALSE(added.isErased());
  EXPECT_EQ(modelSpaceIds().length(), 2);
  EXPECT_EQ(valueOf(added), 2);
}

TEST_F(UndoGroupsTest, UndoingAnEraseCallsSubEraseFalseUnderTheUndoOpen) {
  const AcDbObjectId id = addProbe(1);
  undo().beginGroup();
  eraseObject(id);
  undo().endGroup();
  UndoProbe* probe = nullptr;
  // The pointer is kept after close() to read the public eraseCalls, which asserts no open state.
  // This relies on the same object staying in memory through undo and redo.
  ASSERT_EQ(acdbOpenObject(probe, id, AcDb::kForRead, /*openErased=*/true), Acad::eOk);
  probe->close();
  ASSERT_EQ(probe->eraseCalls.size(), 1u);
  EXPECT_TRUE(probe->eraseCalls[0].erasing);

  EXPECT_EQ(undo().undoGroups(1), 1);
  EXPECT_FALSE(id.isErased());
  ASSERT_EQ(probe->eraseCalls.size(), 2u);
  // This reference points into the vector, and the redo below makes subErase append another entry,
  // which may move the storage. Use it only before that redo.
  const UndoProbe::EraseCall& undone = probe->eraseCalls[1];
  EXPECT_FALSE(undone.erasing);
  EXPECT_EQ(undone.commandNames, L"U");
  EXPECT_EQ(undone.readOpen, Acad::eWasOpenForUndo);
  EXPECT_EQ(undone.notifyOpen, Acad::eOk);
  EXPECT_EQ(cadhost::ed::commandNames(), L"") << "CMDNAMES is restored after the replay";

  EXPECT_EQ(undo().redo(1, L"REDO"), 1);
  EXPECT_TRUE(id.isErased());
  ASSERT_EQ(probe->eraseCalls.size(), 3u);
  EXPECT_TRUE(probe->eraseCalls[2].erasing);
  EXPECT_EQ(probe->eraseCalls[2].commandNames, L"REDO");
}

TEST_F(UndoGroupsTest, UndoingAnUneraseErasesAgain) {
  const AcDbObjectId id = addProbe(1);
  // This erase is outside any group, so the history holds only the unerase and undoing it leaves
  // the object erased.
  eraseObject(id);
  undo().beginGroup();
  eraseObject(id, /*erasing=*/false);
  undo().endGroup();
  EXPECT_EQ(undo().undoGroups(1, L"UNDO"), 1);
  EXPECT_TRUE(id.isErased());
}

TEST_F(UndoGroupsTest, EditThenEraseInOneGroupComesBackWhole) {
  const AcDbObjectId id = addProbe(1);
  undo().beginGroup();
  setValueOf(id, 8);
  eraseObject(id);
  undo().endGroup();
  undo().undoGroups(1);
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(valueOf(id), 1);
  undo().redo();
  EXPECT_TRUE(id.isErased());
  // The object is erased here; valueOf can still read it because it opens erased objects too.
  EXPECT_EQ(valueOf(id), 8);
}

TEST_F(UndoGroupsTest, NestedBeginsMakeOneGroup) {
  const AcDbObjectId id = addProbe(1);
  undo().beginGroup();
  setValueOf(id, 2);
  undo().beginGroup();
  EXPECT_EQ(undo().groupDepth(), 2);
  setValueOf(id, 3);
  EXPECT_TRUE(undo().endGroup());
  // The inner endGroup only lowered the depth, so this append joins the same group and is undone
  // together with both edits.
  addProbe(4);
  EXPECT_TRUE(undo().endGroup());
  EXPECT_FALSE(undo().endGroup()) << "an end without a begin";
  EXPECT_EQ(undo().undoableGroups(), 1);
  // Five groups are asked for but one exists; the result counts what was really undone.
  EXPECT_EQ(undo().undoGroups(5), 1);
  EXPECT_EQ(valueOf(id), 1);
  EXPECT_EQ(modelSpaceIds().length(), 1);
}

TEST_F(UndoGroupsTest, UndoInsideAnOpenGroupTakesBackWhatItRecordedSoFar) {
  const AcDbObjectId id = addProbe(1);
  undo().beginGroup();
  setValueOf(id, 2);
  undo().endGroup();
  undo().beginGroup();
  setValueOf(id, 3);
  // The open group counts as one: its write of 3 is taken back to 2. It goes on recording, so the
  // later write of 4 belongs to it.
  EXPECT_EQ(undo().undoGroups(1), 1);
  EXPECT_EQ(valueOf(id), 2);
  setValueOf(id, 4);
  undo().endGroup();
  EXPECT_EQ(undo().redoableGroups(), 0) << "a new change ends the chance to redo";
  undo().undoGroups(1);
  EXPECT_EQ(valueOf(id), 2);
}

TEST_F(UndoGroupsTest, UndoBackStopsAtTheMark) {
  const AcDbObjectId id = addProbe(0);
  for (int value : {1, 2}) {
    undo().beginGroup();
    setValueOf(id, value);
    undo().endGroup();
  }
  undo().mark();
  for (int value : {3, 4}) {
    undo().beginGroup();
    setValueOf(id, value);
    undo().endGroup();
  }
  EXPECT_EQ(undo().undoToMark(), 2);
  EXPECT_EQ(valueOf(id), 2);
  // The first call used up the mark, so this one undoes the two groups before it, taking 2 back to
  // 0.
  EXPECT_EQ(undo().undoToMark(), 2) << "without a mark everything is undone";
  EXPECT_EQ(valueOf(id), 0);
  EXPECT_EQ(undo().undoGroups(1), 0);
}

TEST_F(UndoGroupsTest, ChangesMadeByTheReplayAreNotRecorded) {
  const AcDbObjectId id = addProbe(1);
  undo().beginGroup();
  eraseObject(id);
  undo().endGroup();
  undo().beginGroup();
  undo().undoGroups(1);  // the subErase(false) it calls records nothing in the open group
  undo().endGroup();
  // The erase group has moved to the redo side and the empty second group was dropped. A recorded
  // replay would have left something to undo.
  EXPECT_EQ(undo().undoableGroups(), 0);
  EXPECT_EQ(undo().redoableGroups(), 1);
}

}  // namespace
