// BlockEntityWalker: walks the entities of one block table record of the working database,
// skipping erased ones. The record stays open for read while the walker is valid; close() or
// the destructor closes it.
#pragma once
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbBlockTableRecord;
class AcDbBlockTableRecordIterator;

class BlockEntityWalker {
 public:
  // Opens the named record (null: "*Model_Space") for read through the block table (closed
  // again at once) and starts an iterator at its beginning. Invalid when any step fails.
  explicit BlockEntityWalker(const ACHAR* recordName = nullptr);
  ~BlockEntityWalker();
  BlockEntityWalker(const BlockEntityWalker&) = delete;
  BlockEntityWalker& operator=(const BlockEntityWalker&) = delete;

  bool isValid() const { return iterator_ != nullptr; }
  // True when the walker is invalid or at its end.
  bool done() const;
  // Moves to the next entity when valid and not at the end.
  void step();
  // 11 when invalid or at the end; otherwise the current entity's id and the host's status,
  // then a step when `stepAfter` is set.
  Acad::ErrorStatus entityId(AcDbObjectId& id, bool stepAfter);
  // Deletes the iterator and closes the record; the walker becomes invalid.
  void close();

 private:
  AcDbBlockTableRecord* record_ = nullptr;
  AcDbBlockTableRecordIterator* iterator_ = nullptr;
};
