// The database utilities over a drawing shown in a document: the current space by TILEMODE
// and CVPORT, appends (owned and borrowed entities, records already open for write), the
// undo commands through the command stack, the active viewport's copy, and opening an entity
// that is open for write elsewhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ap/ApHost.h"
#include "base/AcDbResbuf.h"
#include "common/database/DatabaseUtilities.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbViewportTable.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbLine.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/EdHost.h"
#include "rx/AcEdCommandStack.h"

namespace {

// A line that tells when it is deleted.
class WatchedLine : public AcDbLine {
 public:
  // The flag belongs to the test and must outlive the line, since the destructor writes to it.
  explicit WatchedLine(bool* deleted) : deleted_(deleted) {}
  // Only ever sets the flag to true, so a test that watches a second line has to clear it first.
  ~WatchedLine() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

// Gives each test a fresh database shown in a document, and on the way out checks that the test
// closed every object it opened and broke none of the host's rules.
class DatabaseUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::db::resetHostChecks();
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ap::resetScriptsAndRecords();
    database_ = std::make_unique<AcDbDatabase>();
    // The document is given a plain pointer to the database, so the database is created first and,
    // in TearDown, destroyed last.
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(database_.get());
  }
  void TearDown() override {
    // Must run while the database still exists. This makes every test a check on leaked opens,
    // even one that never mentions closing.
    EXPECT_EQ(cadhost::db::openObjectCount(database_.get()), 0);
    EXPECT_TRUE(cadhost::db::violations().empty());
    document_.reset();
    database_.reset();
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ap::resetScriptsAndRecords();
  }

  static void setShort(const wchar_t* name, short value) {
    // The restype tells the host which member of the union to read, so it has to match
    // resval.rint.
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    // A failed assertion here returns from this helper only; the calling test goes on.
    ASSERT_EQ(acedSetVar(name, &buffer), RTNORM) << name;
  }
  // The id of the block record that owns the entity.
  static AcDbObjectId ownerOf(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    // The entity must not be open for write at this point, or opening it for read fails. A
    // successful call therefore also shows that the append closed it.
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    const AcDbObjectId owner = entity->ownerId();
    entity->close();
    return owner;
  }

  std::unique_ptr<AcDbDatabase> database_;
  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

TEST_F(DatabaseUtilitiesTest, CurrentDocumentDatabase) {
  EXPECT_EQ(GetCurDocDatabase(), database_.get());
  // TearDown resets the pointer again, which does nothing on an empty one.
  document_.reset();
  EXPECT_EQ(GetCurDocDatabase(), nullptr);
}

TEST_F(DatabaseUtilitiesTest, CurrentSpaceFollowsTilemodeAndTheActiveViewport) {
  // The rows run on one document in this order, so each starts from the variables the previous row
  // left behind.
  const struct {
    short tilemode;
    short cvport;  // 0: as TILEMODE leaves it
    const wchar_t* expected;
  } cases[] = {
      {1, 0, L"*Model_Space"},
      {1, 1, L"*Model_Space"},  // TILEMODE on wins over CVPORT
      {0, 0, L"*Paper_Space"},  // switching to paper space makes CVPORT 1
      {0, 2, L"*Model_Space"},  // a floating viewport is active
      {0, 1, L"*Paper_Space"},
  };
  for (const auto& c : cases) {
    // TILEMODE goes first because switching it changes CVPORT; the other way round, the row's
    // CVPORT could be overwritten.
    setShort(L"TILEMODE", c.tilemode);
    if (c.cvport != 0) setShort(L"CVPORT", c.cvport);
    EXPECT_STREQ(CurrentSpaceName(), c.expected) << "TILEMODE " << c.tilemode << " CVPORT " << c.cvport;
  }
}

TEST_F(DatabaseUtilitiesTest, AppendToBlockOwningTheEntityClosesItOnSuccess) {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId id;
  // After this call the line belongs to the function and is closed, so the test goes on with the
  // id and no longer uses the pointer.
  ASSERT_EQ(AppendToBlock(database_.get(), L"*Paper_Space", line, id, /*ownEntity=*/true), Acad::eOk);
  EXPECT_FALSE(id.isNull());
  EXPECT_EQ(ownerOf(id), database_->paperSpaceId());
  // TearDown checks that nothing is left open.
}

TEST_F(DatabaseUtilitiesTest, AppendToBlockWithAnUnknownNameDeletesOnlyAnOwnedEntity) {
  bool deleted = false;
  AcDbObjectId id;
  // The test keeps no pointer to this line, so the flag is its only way to see the deletion.
  EXPECT_EQ(AppendToBlock(database_.get(), L"NoSuchBlock", new WatchedLine(&deleted), id, /*ownEntity=*/true),
            Acad::eKeyNotFound);
  EXPECT_TRUE(deleted);

  deleted = false;
  auto* kept = new WatchedLine(&deleted);
  EXPECT_EQ(AppendToBlock(database_.get(), L"NoSuchBlock", kept, id, /*ownEntity=*/false), Acad::eKeyNotFound);
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(kept->objectId().isNull());
  // The line never entered a database, so its caller frees it with delete; one that was appended
  // would be closed instead.
  delete kept;
}

TEST_F(DatabaseUtilitiesTest, AppendToBlockLeavesABorrowedEntityOpenForTheCaller) {
  auto* line = new AcDbLine();
  AcDbObjectId id;
  ASSERT_EQ(AppendToBlock(database_.get(), L"*Model_Space", line, id, /*ownEntity=*/false), Acad::eOk);
  // The append succeeded, yet the caller still holds the line open for write and has to close it,
  // or the open count in TearDown fails.
  EXPECT_TRUE(line->isWriteEnabled());
  line->close();
}

TEST_F(DatabaseUtilitiesTest, AppendToCurrentSpaceGoesToTheSpaceInUse) {
  auto* inModel = new AcDbLine();
  AcDbObjectId modelId;
  // A null block name means the current space, which is model space in the fresh drawing.
  ASSERT_EQ(AppendToCurrentSpace(inModel, &modelId, nullptr, /*closeEntity=*/true, /*useOpenRecord=*/false),
            Acad::eOk);
  EXPECT_EQ(ownerOf(modelId), database_->modelSpaceId());

  setShort(L"TILEMODE", 0);  // paper space, CVPORT 1
  auto* inPaper = new AcDbLine();
  AcDbObjectId paperId;
  ASSERT_EQ(AppendToCurrentSpace(inPaper, &paperId, nullptr, /*closeEntity=*/true, /*useOpenRecord=*/false),
            Acad::eOk);
  EXPECT_EQ(ownerOf(paperId), database_->paperSpaceId());
}

TEST_F(DatabaseUtilitiesTest, AppendToCurrentSpaceWithoutClosingLeavesTheEntityOpen) {
  auto* line = new AcDbLine();
  // The id argument may be null; the new id can then be read from the entity itself.
  ASSERT_EQ(AppendToCurrentSpace(line, nullptr, L"*Model_Space", /*closeEntity=*/false, /*useOpenRecord=*/false),
            Acad::eOk);
  EXPECT_FALSE(line->objectId().isNull());
  EXPECT_TRUE(line->isWriteEnabled());
  line->close();
}

TEST_F(DatabaseUtilitiesTest, RecordAlreadyOpenForWriteIsUsedOnlyWhenAllowed) {
  // The test plays the other opener and holds the model space record for write through both
  // appends.
  AcDbBlockTableRecord* modelSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(modelSpace, database_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);

  auto* refused = new AcDbLine();
  EXPECT_EQ(AppendToCurrentSpace(refused, nullptr, L"*Model_Space", /*closeEntity=*/true, /*useOpenRecord=*/false),
            Acad::eWasOpenForWrite);
  // A null id shows that nothing was appended. Despite closeEntity the line stays with the caller,
  // who deletes it.
  EXPECT_TRUE(refused->objectId().isNull());
  delete refused;

  auto* line = new AcDbLine();
  AcDbObjectId id;
  EXPECT_EQ(AppendToCurrentSpace(line, &id, L"*Model_Space", /*closeEntity=*/true, /*useOpenRecord=*/true),
            Acad::eOk);
  EXPECT_FALSE(id.isNull());
  // The record stays open for write by its opener, and still holds the new entity.
  EXPECT_TRUE(modelSpace->isWriteEnabled());
  // Closing with eOk shows that the append did not close the record under its opener.
  EXPECT_EQ(modelSpace->close(), Acad::eOk);
  EXPECT_EQ(ownerOf(id), database_->modelSpaceId());
}

TEST_F(DatabaseUtilitiesTest, UndoCommandsAreRecognisedThroughTheCommandStack) {
  // Gives UNDO the local name ZPET, so that one row can match only by way of the command stack.
  ASSERT_EQ(acedRegCmds->addCommand(L"DB_UTIL_TEST", L"UNDO", L"ZPET", 0, nullptr), Acad::eOk);
  const struct {
    const wchar_t* name;
    bool undo;
  } cases[] = {
      {L"U", true},     {L"UNDO", true},   {L"REDO", true},   {L"MREDO", true}, {L"mredo", true},
      {L"ZPET", true},  // a local name whose global name is UNDO
      {L"UNDOX", false}, {L"MOVE", false}, {L"", false},     {nullptr, false},
  };
  for (const auto& c : cases) {
    // The null row needs replacement text, because a null string must not be streamed into the
    // message.
    EXPECT_EQ(IsUndoCommand(c.name), c.undo) << (c.name != nullptr ? c.name : L"(null)");
  }
  acedRegCmds->removeGroup(L"DB_UTIL_TEST");
}

TEST_F(DatabaseUtilitiesTest, CopyActiveViewportTakesTheCurrentViewUnderALock) {
  // The three values are set apart from one another so that a mixed-up or skipped field shows in
  // the copy.
  cadhost::ed::ViewState view;
  view.direction = AcGeVector3d(1, 1, 1);
  view.target = AcGePoint3d(2, 3, 4);
  view.height = 20.0;
  cadhost::ed::setCurrentView(view);

  AcDbViewportTableRecord target;
  ASSERT_EQ(CopyActiveViewport(&target), Acad::eOk);
  EXPECT_EQ(target.viewDirection(), AcGeVector3d(1, 1, 1));
  EXPECT_EQ(target.target(), AcGePoint3d(2, 3, 4));
  EXPECT_EQ(target.height(), 20.0);
  std::wstring name;
  target.getName(name);
  EXPECT_EQ(name, L"*Active");
  // The view on screen has to be written back to the viewport record once before the copy; the
  // copy takes place under one write lock, which is released again.
  EXPECT_EQ(cadhost::ed::viewportWriteBacks(), 1);
  ASSERT_EQ(cadhost::ap::lockCalls().size(), 1u);
  EXPECT_EQ(cadhost::ap::lockCalls()[0].mode, AcAp::kWrite);
  EXPECT_TRUE(cadhost::ap::lockCalls()[0].prompt);
  EXPECT_EQ(cadhost::ap::unlockCalls().size(), 1u);
}

TEST_F(DatabaseUtilitiesTest, CopyActiveViewportWithoutAnActiveRecordLeavesTheTarget) {
  AcDbViewportTable* table = nullptr;
  ASSERT_EQ(database_->getViewportTable(table, AcDb::kForRead), Acad::eOk);
  AcDbViewportTableRecord* active = nullptr;
  ASSERT_EQ(table->getAt(L"*Active", active, AcDb::kForWrite), Acad::eOk);
  // The table can be closed here because the record was opened in its own right and stays open for
  // erasing.
  table->close();
  ASSERT_EQ(active->erase(), Acad::eOk);
  active->close();

  AcDbViewportTableRecord target;
  // A direction chosen by the test, so that its survival shows the target was left untouched even
  // though the call reports eOk.
  target.setViewDirection(AcGeVector3d(0, -1, 0));
  EXPECT_EQ(CopyActiveViewport(&target), Acad::eOk);
  EXPECT_EQ(target.viewDirection(), AcGeVector3d(0, -1, 0));
}

TEST_F(DatabaseUtilitiesTest, EntityOpenForWriteElsewhereIsOpenedForNotify) {
  auto* line = new AcDbLine();
  AcDbObjectId id;
  // Leaving the line open for write sets up the conflict that the first open below runs into.
  ASSERT_EQ(AppendToCurrentSpace(line, &id, nullptr, /*closeEntity=*/false, /*useOpenRecord=*/false), Acad::eOk);

  AcDbEntity* entity = nullptr;
  bool mustClose = false;
  // Read access is asked for but cannot be had while the writer holds the line, so it is opened
  // for notify instead and still reports eOk.
  EXPECT_EQ(OpenEntityOrNotify(entity, mustClose, id, AcDb::kForRead, /*openErased=*/false), Acad::eOk);
  EXPECT_EQ(entity, line);
  EXPECT_TRUE(mustClose);
  EXPECT_TRUE(entity->isNotifyEnabled());
  // Ends only the notify open, which the caller owes because mustClose came back true.
  entity->close();
  EXPECT_TRUE(line->isWriteEnabled());  // the writer's open is intact
  line->erase();
  line->close();

  // Starts as a valid pointer so that the null found afterwards must come from the call.
  entity = line;
  mustClose = false;
  EXPECT_EQ(OpenEntityOrNotify(entity, mustClose, id, AcDb::kForRead, /*openErased=*/false), Acad::eWasErased);
  EXPECT_EQ(entity, nullptr);
  // Set even though nothing was opened, so a caller has to check the status or the pointer before
  // closing.
  EXPECT_TRUE(mustClose);

  EXPECT_EQ(OpenEntityOrNotify(entity, mustClose, id, AcDb::kForRead, /*openErased=*/true), Acad::eOk);
  ASSERT_NE(entity, nullptr);
  // The writer has closed the line by now, so this is an ordinary read open and not one for
  // notify.
  EXPECT_TRUE(entity->isReadEnabled());
  entity->close();
}

}  // namespace
