// Transactions: objects got through a transaction stay open until it ends, when they are
// closed; aborting it also rolls back what changed in the meantime (the undo journal's
// transaction record of each database touched). Transactions nest; the innermost is on top.
#pragma once
#include <vector>

#include "db/AcDbObject.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;

class AcTransaction : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcTransaction);
  ~AcTransaction() override;
  AcTransaction(const AcTransaction&) = delete;
  AcTransaction& operator=(const AcTransaction&) = delete;

  // Opens the object for the transaction. An object this transaction or an enclosing one
  // already holds is handed out again (upgraded when asked for write after read); else
  // the statuses of acdbOpenObject.
  Acad::ErrorStatus getObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                              bool openErased = false);
  // Ids of the objects the transaction holds, in the order they were got.
  AcDbObjectIdArray objectIds() const;

 private:
  friend class AcDbTransactionManager;
  explicit AcTransaction(AcTransaction* outer) : outer_(outer) {}
  struct Held {
    AcDbObject* object;
    AcDbObjectId id;
  };
  // The record is begun on the database's journal the first time the transaction meets it.
  void touch(AcDbDatabase* database);
  // Closes (or cancels) every object held, latest first.
  void release(bool cancel);

  AcTransaction* outer_;  // the enclosing transaction, null for the outermost
  std::vector<Held> held_;
  std::vector<AcDbDatabase*> databases_;  // journals holding a record of this transaction
};

class AcDbTransactionManager : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTransactionManager);
  // `database` is the drawing the transactions mainly work on: its journal gets a record at
  // every start (other databases when an object of theirs is got). May be null.
  explicit AcDbTransactionManager(AcDbDatabase* database = nullptr);
  ~AcDbTransactionManager() override;
  AcDbTransactionManager(const AcDbTransactionManager&) = delete;
  AcDbTransactionManager& operator=(const AcDbTransactionManager&) = delete;

  // Starts a transaction on top of the active ones; the manager owns it.
  virtual AcTransaction* startTransaction();
  // Ends the top transaction: its objects are closed and its changes stay (they join the
  // enclosing undo group). eNoActiveTransactions when none is active.
  virtual Acad::ErrorStatus endTransaction();
  // Ends the top transaction undoing its changes: objects are cancelled, then the journal
  // record is rolled back (snapshots restored, appended objects erased, erases undone).
  virtual Acad::ErrorStatus abortTransaction();
  virtual int numActiveTransactions() const;
  virtual AcTransaction* topTransaction() const;
  // getObject of the top transaction; eNoActiveTransactions when none is active.
  virtual Acad::ErrorStatus getObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                      bool openErased = false);
  // A new object made during the transaction (already added to its database): the top
  // transaction closes it at its end. add false takes it back out of the transaction.
  virtual Acad::ErrorStatus addNewlyCreatedDBRObject(AcDbObject* object, bool add = true);

  AcDbDatabase* database() const { return database_; }
  void setDatabase(AcDbDatabase* database) { database_ = database; }

 private:
  AcDbDatabase* database_;
  std::vector<AcTransaction*> transactions_;  // innermost last
};
