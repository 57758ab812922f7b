// An object reached for one change while the running command may hold it open: opened here
// for write, or, when a caller holds it (for write, for read, and with `alsoWhileUndoHolds` by
// the undo replay), taken through an open for notify closed again at once; one the caller holds
// for read is upgraded for the change and put back to read afterwards. What this guard opened
// it closes; what it found open it leaves as it found it.
#pragma once
#include "common/database/OpenForReadOrNotify.h"

template <class T>
class BorrowedForWrite {
 public:
  explicit BorrowedForWrite(AcDbObjectId id, bool alsoWhileUndoHolds = false) {
    const Acad::ErrorStatus status = acdbOpenObject(object_, id, AcDb::kForWrite);
    if (status == Acad::eOk) {
      own_ = true;
      return;
    }
    object_ = nullptr;
    if (status != Acad::eWasOpenForRead && !HeldElsewhere(status, alsoWhileUndoHolds)) return;
    T* found = nullptr;
    if (acdbOpenObject(found, id, AcDb::kForNotify) != Acad::eOk) return;
    found->close();
    if (status == Acad::eWasOpenForRead) {
      if (found->upgradeOpen() != Acad::eOk) return;
      upgraded_ = true;
    }
    object_ = found;
  }
  ~BorrowedForWrite() {
    if (object_ == nullptr) return;
    if (own_) {
      object_->close();
    } else if (upgraded_) {
      object_->downgradeOpen();
    }
  }
  BorrowedForWrite(const BorrowedForWrite&) = delete;
  BorrowedForWrite& operator=(const BorrowedForWrite&) = delete;

  T* get() const { return object_; }

 private:
  T* object_ = nullptr;
  bool own_ = false;
  bool upgraded_ = false;
};
