// Opening an object that the running command may already hold open: for read, or for notify
// when it is open for write or by the undo replay elsewhere (statuses 83 and 84), so that the
// earlier opener keeps it and the caller reads it through the pointer.
#pragma once
#include "common/database/OpenedObject.h"

// Whether a read open that answered `status` found the object held elsewhere and may reach it
// for notify instead; with `alsoWhileUndoHolds` false the undo replay's hold does not count.
inline bool HeldElsewhere(Acad::ErrorStatus status, bool alsoWhileUndoHolds = true) {
  return status == Acad::eWasOpenForWrite || (alsoWhileUndoHolds && status == Acad::eWasOpenForUndo);
}

// Opens the id for read, or for notify when it is held open elsewhere; answers the status of
// the last open (the guard is empty on failure).
template <class T>
Acad::ErrorStatus OpenForReadOrNotify(OpenedObject<T>& opened, AcDbObjectId id, bool alsoWhileUndoHolds = true) {
  const Acad::ErrorStatus status = opened.open(id, AcDb::kForRead);
  if (!HeldElsewhere(status, alsoWhileUndoHolds)) return status;
  return opened.open(id, AcDb::kForNotify);
}

// The same open made by a guard at its construction, closed with it on every path; notified()
// tells whether the object was found held elsewhere and reached for notify.
template <class T>
class ReadOrNotifyOpened : public OpenedObject<T> {
 public:
  explicit ReadOrNotifyOpened(AcDbObjectId id, bool alsoWhileUndoHolds = true) {
    notified_ = HeldElsewhere(this->open(id, AcDb::kForRead), alsoWhileUndoHolds);
    if (notified_) this->open(id, AcDb::kForNotify);
  }
  bool notified() const { return notified_; }

 private:
  bool notified_ = false;
};
