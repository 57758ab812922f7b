// OpenedForReading: an object a description reads while the running command may hold it open:
// opened for read, or for notify when it is open for write or for undo elsewhere; the holder
// closes its own open when it goes (or at close()).
#pragma once
#include "db/AcDbObject.h"

class OpenedForReading {
 public:
  explicit OpenedForReading(AcDbObjectId id) {
    status_ = acdbOpenObject(object_, id, AcDb::kForRead);
    if (status_ == Acad::eWasOpenForWrite || status_ == Acad::eWasOpenForUndo) {
      status_ = acdbOpenObject(object_, id, AcDb::kForNotify);
      notified_ = true;
    }
    if (status_ != Acad::eOk) object_ = nullptr;
  }
  ~OpenedForReading() { close(); }
  OpenedForReading(const OpenedForReading&) = delete;
  OpenedForReading& operator=(const OpenedForReading&) = delete;

  AcDbObject* get() const { return object_; }
  // The open's status (that of the notify open when the read open found it held elsewhere).
  Acad::ErrorStatus status() const { return status_; }
  // Whether the object was found open elsewhere and reached through a notify open.
  bool notified() const { return notified_; }
  void close() {
    if (object_ != nullptr) object_->close();
    object_ = nullptr;
  }

 private:
  AcDbObject* object_ = nullptr;
  Acad::ErrorStatus status_ = Acad::eNullObjectId;
  bool notified_ = false;
};
