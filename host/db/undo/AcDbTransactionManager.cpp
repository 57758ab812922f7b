// Transactions over the open protocol and the undo journal's transaction records.
#include "db/undo/AcDbTransactionManager.h"

#include <algorithm>

#include "db/AcDbDatabase.h"
#include "db/undo/UndoController.h"
#include "rx/detail/PlatformClasses.h"

// Keeps a stack of transactions that hold objects open, and pairs each with a record on the undo
// journal of the databases it meets. Objects are got through, or handed to, the top transaction.
// Ending or aborting pops it, closes or cancels what it holds, and only then commits or rolls back
// its journal records. The journals stack their records too, so transactions have to finish
// innermost first.
ACRX_DEFINE_MEMBERS(AcTransaction);
ACRX_DEFINE_MEMBERS(AcDbTransactionManager);

namespace {
const cadhost::rx::PlatformClassRegistrar kTransactionClass({L"AcTransaction", L"AcRxObject", nullptr, nullptr});
const cadhost::rx::PlatformClassRegistrar kManagerClass({L"AcDbTransactionManager", L"AcRxObject", nullptr, nullptr});
}  // namespace

// ---- transaction --------------------------------------------------------------------------

AcTransaction::~AcTransaction() = default;

// One record per transaction and database: databases_ is the list that end and abort walk, so each
// record begun here is settled once. A null database, as a manager without a drawing passes, is
// ignored.
void AcTransaction::touch(AcDbDatabase* database) {
  if (database == nullptr || std::find(databases_.begin(), databases_.end(), database) != databases_.end()) return;
  database->undoController().beginTransactionRecord();
  databases_.push_back(database);
}

Acad::ErrorStatus AcTransaction::getObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                           bool openErased) {
  object = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  // An object found in an enclosing transaction is not added to held_ here, so it stays open when
  // this transaction ends and is closed by the one that first got it.
  for (const AcTransaction* transaction = this; transaction != nullptr; transaction = transaction->outer_) {
    for (const Held& held : transaction->held_) {
      if (held.id != id) continue;
      if (mode == AcDb::kForWrite && !held.object->isWriteEnabled()) {
        // eWasOpenForWrite means the wanted access is already there; any other failure leaves
        // `object` null and the hold as it was.
        const Acad::ErrorStatus es = held.object->upgradeOpen();
        if (es != Acad::eOk && es != Acad::eWasOpenForWrite) return es;
      }
      object = held.object;
      return Acad::eOk;
    }
  }
  // Begun before the open, so that whatever the journal notes from then on lands in this
  // transaction's record. If the open fails the record stays and is settled at the end.
  touch(id.database());
  AcDbObject* opened = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenObject(opened, id, mode, openErased); es != Acad::eOk) return es;
  held_.push_back({opened, id});
  object = opened;
  return Acad::eOk;
}

AcDbObjectIdArray AcTransaction::objectIds() const {
  AcDbObjectIdArray ids;
  for (const Held& held : held_) ids.append(held.id);
  return ids;
}

void AcTransaction::release(bool cancel) {
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    if (cancel) {
      it->object->cancel();
    } else {
      it->object->close();
    }
  }
  held_.clear();
}

// ---- manager ------------------------------------------------------------------------------

AcDbTransactionManager::AcDbTransactionManager(AcDbDatabase* database) : database_(database) {}

// Transactions still active are ended, not aborted, so their changes stay. Called from a
// destructor, endTransaction is this class's own, not an override's.
AcDbTransactionManager::~AcDbTransactionManager() {
  while (!transactions_.empty()) endTransaction();
}

AcTransaction* AcDbTransactionManager::startTransaction() {
  // The top is read before the push, which makes it the enclosing transaction of the new one.
  auto* transaction = new AcTransaction(topTransaction());
  transaction->touch(database_);
  transactions_.push_back(transaction);
  return transaction;
}

Acad::ErrorStatus AcDbTransactionManager::endTransaction() {
  if (transactions_.empty()) return Acad::eNoActiveTransactions;
  AcTransaction* transaction = transactions_.back();
  transactions_.pop_back();
  // Objects close while the record is still open, so changes noted during a close are committed
  // with the rest.
  transaction->release(/*cancel=*/false);
  for (auto it = transaction->databases_.rbegin(); it != transaction->databases_.rend(); ++it) {
    (*it)->undoController().commitTransactionRecord();
  }
  // The pointer startTransaction gave out is dead from here on.
  delete transaction;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTransactionManager::abortTransaction() {
  if (transactions_.empty()) return Acad::eNoActiveTransactions;
  AcTransaction* transaction = transactions_.back();
  transactions_.pop_back();
  transaction->release(/*cancel=*/true);
  for (auto it = transaction->databases_.rbegin(); it != transaction->databases_.rend(); ++it) {
    (*it)->undoController().rollbackTransactionRecord();
  }
  delete transaction;
  return Acad::eOk;
}

int AcDbTransactionManager::numActiveTransactions() const { return static_cast<int>(transactions_.size()); }

AcTransaction* AcDbTransactionManager::topTransaction() const {
  return transactions_.empty() ? nullptr : transactions_.back();
}

Acad::ErrorStatus AcDbTransactionManager::getObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                                    bool openErased) {
  object = nullptr;
  if (transactions_.empty()) return Acad::eNoActiveTransactions;
  return transactions_.back()->getObject(object, id, mode, openErased);
}

Acad::ErrorStatus AcDbTransactionManager::addNewlyCreatedDBRObject(AcDbObject* object, bool add) {
  if (transactions_.empty()) return Acad::eNoActiveTransactions;
  if (object == nullptr) return Acad::eNullObjectPointer;
  if (object->objectId().isNull()) return Acad::eNotInDatabase;
  AcTransaction* top = transactions_.back();
  auto& held = top->held_;
  // Only the top transaction is searched. Adding an object it already holds changes nothing, so it
  // is not closed twice; one taken out stays open, and closing it falls to the caller.
  const auto found = std::find_if(held.begin(), held.end(),
                                  [object](const AcTransaction::Held& h) { return h.object == object; });
  if (add && found == held.end()) {
    top->touch(object->database());
    held.push_back({object, object->objectId()});
  } else if (!add && found != held.end()) {
    held.erase(found);
  }
  return Acad::eOk;
}
