// BlockEntityWalker: the walk over a block's entities.
#include "concrete/bar/BlockEntityWalker.h"

#include "common/status/Status.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"

namespace {
}  // namespace

// The members are set only after the last step has succeeded, so each early return leaves an
// invalid walker with nothing for close() to release.
BlockEntityWalker::BlockEntityWalker(const ACHAR* recordName) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return;
  AcDbBlockTable* table = nullptr;
  if (database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecord* record = nullptr;
  const Acad::ErrorStatus found =
      table->getAt(recordName != nullptr ? recordName : L"*Model_Space", record, AcDb::kForRead);
  // Closed before the result of getAt is examined, so the table is released whether or not the
  // record was found.
  table->close();
  if (found != Acad::eOk || record == nullptr) return;
  AcDbBlockTableRecordIterator* iterator = nullptr;
  if (record->newIterator(iterator, /*atBeginning=*/true, /*skipDeleted=*/true) != Acad::eOk || iterator == nullptr) {
    // The record is already open but not yet held by the walker, so the destructor would not close
    // it.
    record->close();
    return;
  }
  record_ = record;
  iterator_ = iterator;
}

BlockEntityWalker::~BlockEntityWalker() { close(); }

bool BlockEntityWalker::done() const { return !isValid() || iterator_->done(); }

void BlockEntityWalker::step() {
  if (!done()) iterator_->step();
}

// The id is read before the step, so it belongs to the entity the walker stood on; at the end, id
// keeps the caller's value.
Acad::ErrorStatus BlockEntityWalker::entityId(AcDbObjectId& id, bool stepAfter) {
  if (done()) return status::kNoMoreEntities;
  const Acad::ErrorStatus status = iterator_->getEntityId(id);
  if (stepAfter) step();
  return status;
}

// Clearing both pointers makes a second call, such as the destructor's after an explicit close, do
// nothing. The iterator goes before the record it walks.
void BlockEntityWalker::close() {
  if (!isValid()) return;
  delete iterator_;
  iterator_ = nullptr;
  record_->close();
  record_ = nullptr;
}
