// BorrowedOpen: an object a bar-row dimension reads while the running command may hold it
// open already. It is opened for read; when that fails because the object is open for write
// (or for undo, where borrowUndo allows) it is reached through a notify open instead, so the
// earlier opener keeps it and the dimension reads it through the pointer. Closed with the guard
// on every path. Opened with the class filter of T: another kind of object does not open.
#pragma once
#include "db/AcDbObject.h"

template <class T>
class BorrowedOpen {
 public:
  explicit BorrowedOpen(AcDbObjectId id, bool borrowUndo = true) {
    status_ = acdbOpenObject(object_, id, AcDb::kForRead);
    if (status_ == Acad::eWasOpenForWrite || (borrowUndo && status_ == Acad::eWasOpenForUndo)) {
      status_ = acdbOpenObject(object_, id, AcDb::kForNotify);
    }
    if (status_ != Acad::eOk) object_ = nullptr;
  }
  ~BorrowedOpen() {
    if (object_ != nullptr) object_->close();
  }
  BorrowedOpen(const BorrowedOpen&) = delete;
  BorrowedOpen& operator=(const BorrowedOpen&) = delete;

  explicit operator bool() const { return object_ != nullptr; }
  // The status of the open that decided (eOk when the object is reachable).
  Acad::ErrorStatus status() const { return status_; }
  T* get() const { return object_; }
  T* operator->() const { return object_; }

 private:
  T* object_ = nullptr;
  Acad::ErrorStatus status_ = Acad::eNullObjectId;
};
