// Transactions of the document's transaction manager: objects got through a transaction
// are released at its end; ending keeps the changes (and they undo with the group), aborting
// rolls them back; the graphics flush is recorded.
#include "UndoTestSupport.h"
#include "ap/AcApDocument.h"
#include "ap/AcTransactionManager.h"
#include "ap/ApHost.h"

namespace {

// Runs the transaction manager against a document placed over the fixture's database. The probe
// objects come from UndoTest; a test edits them through pointers got from the manager, ends or
// aborts the transaction, then reads the values back. Transactions and undo groups work on the
// same changes, so some tests also check the undo recorder. The document has to exist while the
// manager is used, because the manager is reached through the current document.
class TransactionTest : public UndoTest {
 protected:
  void SetUp() override {
    // The base class comes first because the document is built on the db_ it creates.
    UndoTest::SetUp();
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
  }
  void TearDown() override {
    // The document goes before the base class tears down the database it refers to.
    document_.reset();
    UndoTest::TearDown();
  }
  AcTransactionManager* manager() { return acTransactionManagerPtr(); }

  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

TEST_F(TransactionTest, TheCurrentDocumentHasOne) {
  ASSERT_NE(manager(), nullptr);
  EXPECT_EQ(manager(), acDocManager->curDocument()->transactionManager());
  EXPECT_EQ(manager()->database(), db_.get());
}

TEST_F(TransactionTest, CallsWithoutATransactionAnswerNoActiveTransactions) {
  AcDbObject* object = nullptr;
  EXPECT_EQ(manager()->getObject(object, db_->modelSpaceId(), AcDb::kForRead), Acad::eNoActiveTransactions);
  EXPECT_EQ(manager()->endTransaction(), Acad::eNoActiveTransactions);
  EXPECT_EQ(manager()->abortTransaction(), Acad::eNoActiveTransactions);
  EXPECT_EQ(manager()->topTransaction(), nullptr);
}

TEST_F(TransactionTest, ObjectsAreHeldUntilTheEnd) {
  const AcDbObjectId id = addProbe(1);
  AcTransaction* transaction = manager()->startTransaction();
  ASSERT_NE(transaction, nullptr);
  EXPECT_EQ(manager()->numActiveTransactions(), 1);
  AcDbObject* read = nullptr;
  ASSERT_EQ(manager()->getObject(read, id, AcDb::kForRead), Acad::eOk);
  AcDbObject* write = nullptr;
  ASSERT_EQ(transaction->getObject(write, id, AcDb::kForWrite), Acad::eOk);
  // A second get for writing upgrades the object already held, so both pointers see the later
  // edit.
  EXPECT_EQ(write, read) << "the same object, upgraded";
  EXPECT_TRUE(write->isWriteEnabled());
  static_cast<UndoProbe*>(write)->setValue(2);
  // Two gets count as one open object, and it stays open until the transaction ends; no close call
  // is needed.
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 1);
  EXPECT_EQ(manager()->endTransaction(), Acad::eOk);
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  EXPECT_EQ(valueOf(id), 2);
}

TEST_F(TransactionTest, AbortRollsBackEditsAppendsAndErases) {
  const AcDbObjectId edited = addProbe(1);
  const AcDbObjectId erased = addProbe(2);
  manager()->startTransaction();
  AcDbObject* object = nullptr;
  ASSERT_EQ(manager()->getObject(object, edited, AcDb::kForWrite), Acad::eOk);
  static_cast<UndoProbe*>(object)->setValue(10);
  ASSERT_EQ(manager()->getObject(object, erased, AcDb::kForWrite), Acad::eOk);
  object->erase();
  // Added without going through getObject, yet still within the transaction, so the abort covers
  // it too.
  const AcDbObjectId added = addProbe(3);
  EXPECT_EQ(manager()->abortTransaction(), Acad::eOk);

  EXPECT_EQ(valueOf(edited), 1);
  EXPECT_FALSE(erased.isErased());
  // The rolled-back append leaves an id that still answers, marked as erased.
  EXPECT_TRUE(added.isErased());
  // The two probes from before the transaction remain; the third no longer counts.
  EXPECT_EQ(modelSpaceIds().length(), 2);
  EXPECT_EQ(undo().transactionDepth(), 0);
}

TEST_F(TransactionTest, AnEndedTransactionUndoesWithItsGroup) {
  const AcDbObjectId id = addProbe(1);
  undo().beginGroup();
  // Sets 2 before the transaction starts, so the group already holds the value 1 when the
  // transaction records its own state. Undoing must go back to 1, not to 2.
  setValueOf(id, 2);
  manager()->startTransaction();
  AcDbObject* object = nullptr;
  ASSERT_EQ(manager()->getObject(object, id, AcDb::kForWrite), Acad::eOk);
  static_cast<UndoProbe*>(object)->setValue(3);
  manager()->endTransaction();
  undo().endGroup();
  EXPECT_EQ(undo().undoGroups(1), 1);
  EXPECT_EQ(valueOf(id), 1) << "the group's own snapshot is the older one";
}

TEST_F(TransactionTest, AnAbortedInnerTransactionLeavesTheOuterOnesChanges) {
  const AcDbObjectId id = addProbe(1);
  manager()->startTransaction();
  AcDbObject* object = nullptr;
  ASSERT_EQ(manager()->getObject(object, id, AcDb::kForWrite), Acad::eOk);
  static_cast<UndoProbe*>(object)->setValue(2);
  manager()->startTransaction();
  AcDbObject* inner = nullptr;
  ASSERT_EQ(manager()->getObject(inner, id, AcDb::kForWrite), Acad::eOk);
  static_cast<UndoProbe*>(inner)->setValue(3);
  manager()->abortTransaction();
  // The outer transaction still holds the object, so its pointer stays usable after the inner
  // abort and shows 2 again instead of 3.
  EXPECT_EQ(static_cast<UndoProbe*>(object)->value(), 2);
  manager()->endTransaction();
  EXPECT_EQ(valueOf(id), 2);
}

TEST_F(TransactionTest, GraphicsFlushIsRecorded) {
  manager()->queueForGraphicsFlush();
  manager()->flushGraphics();
  manager()->enableGraphicsFlush(false);
  manager()->flushGraphics();
  // Both counts are 1: the second flush came while flushing was disabled and was not counted.
  EXPECT_EQ(manager()->graphicsQueueCount(), 1);
  EXPECT_EQ(manager()->graphicsFlushCount(), 1);
}

}  // namespace
