// Replaying a record of the undo journal. Each object is opened in the journal's own mode
// for the step (other read or write opens answer eWasOpenForUndo meanwhile): a modified
// object gets its snapshot back through dwgInFields with the undo filer, an erase is undone
// by calling subErase(false) and unerasing, an append by erasing the new object.
#include <exception>
#include <utility>

#include "base/detail/AcDbStub.h"
#include "db/AcDbObject.h"
#include "db/DbChangeListener.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/undo/UndoController.h"
#include "db/undo/detail/UndoRecord.h"
#include "db/undo/detail/UndoState.h"

namespace cadhost::db {

using detail::UndoEntry;
using detail::UndoRecord;

namespace {

// The object behind the id while its database lives; null when it is gone.
AcDbObject* residentObject(AcDbObjectId id) {
  AcDbStub* stub = id.stub();
  return stub != nullptr && stub->isAlive() ? stub->object() : nullptr;
}

// The undo open for the length of one step. Its end is not left out when the step throws;
// an exception of the object's close is thrown from here unless another one is on its way.
class UndoOpen {
 public:
  explicit UndoOpen(AcDbObject* object) : object_(object), exceptions_(std::uncaught_exceptions()) {
    AcDbHostAccess::beginUndoOpen(object_);
  }
  ~UndoOpen() noexcept(false) {
    try {
      AcDbHostAccess::endUndoOpen(object_);
    } catch (...) {
      if (std::uncaught_exceptions() == exceptions_) throw;
    }
  }
  UndoOpen(const UndoOpen&) = delete;
  UndoOpen& operator=(const UndoOpen&) = delete;

 private:
  AcDbObject* object_;
  int exceptions_;
};

// Sets the erased state as erase(erasing) would, asking subErase first; the replay goes on
// whatever subErase answers or throws: the state is the journal's in every case.
void setErasedState(AcDbObject* object, bool erasing) {
  AcDbStub* stub = AcDbHostAccess::stub(object);
  if (stub->isErased() == erasing) return;
  struct ErasedState {
    AcDbStub* stub;
    bool erasing;
    ~ErasedState() { stub->setErased(erasing); }
  } state{stub, erasing};
  UndoOpen open(object);
  AcDbHostAccess::subErase(object, erasing);
}

// Undoes one entry; `after` of a snapshot keeps the state met, for redo.
void undoEntry(UndoEntry& entry) {
  AcDbObject* object = residentObject(entry.id);
  if (object == nullptr) return;
  cadhost::db::detail::notifyChanged(object->database(), entry.id);
  switch (entry.kind) {
    case UndoEntry::Kind::kModified: {
      UndoOpen open(object);
      entry.after = detail::captureUndoState(*object);
      detail::restoreUndoState(*object, entry.before);
      break;
    }
    case UndoEntry::Kind::kAppended:
      // The new object leaves the drawing; its own erase handling is not asked.
      AcDbHostAccess::stub(object)->setErased(true);
      break;
    case UndoEntry::Kind::kErased:
      setErasedState(object, !entry.erasing);
      break;
  }
}

void redoEntry(const UndoEntry& entry) {
  AcDbObject* object = residentObject(entry.id);
  if (object == nullptr) return;
  cadhost::db::detail::notifyChanged(object->database(), entry.id);
  switch (entry.kind) {
    case UndoEntry::Kind::kModified:
      if (!entry.after.empty()) {
        UndoOpen open(object);
        detail::restoreUndoState(*object, entry.after);
      }
      break;
    case UndoEntry::Kind::kAppended:
      AcDbHostAccess::stub(object)->setErased(false);
      break;
    case UndoEntry::Kind::kErased:
      setErasedState(object, entry.erasing);
      break;
  }
}

}  // namespace

void UndoController::undoRecord(UndoRecord& record) {
  for (auto it = record.entries.rbegin(); it != record.entries.rend(); ++it) {
    try {
      undoEntry(*it);
    } catch (...) {
      if (replayFailure_ == nullptr) replayFailure_ = std::current_exception();
    }
  }
}

void UndoController::redoRecord(UndoRecord& record) {
  for (const UndoEntry& entry : record.entries) {
    try {
      redoEntry(entry);
    } catch (...) {
      if (replayFailure_ == nullptr) replayFailure_ = std::current_exception();
    }
  }
}

}  // namespace cadhost::db
