// The open-object guard of the drawing, and the guards that
// downgrade a definition to read while others open it, or upgrade it to write while it
// changes, and undo that afterwards.
#pragma once
#include "common/database/OpenedObject.h"
#include "db/AcDbObject.h"

namespace bar_detail {

using ::OpenedObject;

// Downgrades an object that is open for write to read while it lives, and upgrades it again
// when it ends, also when an exception passes. An object that is not open for write, or not in
// a database, is left as it is.
class ReadOnlyWhile {
 public:
  explicit ReadOnlyWhile(AcDbObject* object)
      : object_(object),
        downgraded_(object != nullptr && !object->objectId().isNull() && object->isWriteEnabled() &&
                    object->downgradeOpen() == Acad::eOk) {}
  ~ReadOnlyWhile() {
    if (downgraded_) object_->upgradeOpen();
  }
  ReadOnlyWhile(const ReadOnlyWhile&) = delete;
  ReadOnlyWhile& operator=(const ReadOnlyWhile&) = delete;

 private:
  AcDbObject* object_;
  bool downgraded_;
};

// Upgrades an object that is open for read to write while it lives, and downgrades it again
// when it ends. writable() tells whether the object may be changed meanwhile (already open for
// write, or upgraded, or not in a database).
class WritableWhile {
 public:
  explicit WritableWhile(AcDbObject* object) : object_(object) {
    if (object == nullptr) return;
    if (object->objectId().isNull() || object->isWriteEnabled()) {
      writable_ = true;
      return;
    }
    upgraded_ = object->upgradeOpen() == Acad::eOk;
    writable_ = upgraded_;
  }
  ~WritableWhile() {
    if (upgraded_) object_->downgradeOpen();
  }
  WritableWhile(const WritableWhile&) = delete;
  WritableWhile& operator=(const WritableWhile&) = delete;

  bool writable() const { return writable_; }

 private:
  AcDbObject* object_;
  bool upgraded_ = false;
  bool writable_ = false;
};

}  // namespace bar_detail
