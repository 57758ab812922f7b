// Database objects: identity, the open state with its hooks, assertions and erase.
//
// Order of a close: subClose runs while the object is still open in its mode (so it can
// ask isWriteEnabled and isModified), then the latest open entry ends. A non-zero subClose
// answer is returned, but the open ends all the same: a close never leaves an object open.
//
// - Erase. Needs a write open (37), an object outside a database answers 28. subErase is asked first and a non-zero
//   answer is returned unchanged. Erasing an erased object answers eWasErased (80) and unerasing a live one eOk; in
//   both cases subErase is not asked. What a drawing cannot be without answers eNotApplicable (2) before subErase
//   and stays: a symbol table, the named-object dictionary, a space's block record, and a layer that is current, is
//   layer "0" or is the layer of an entity, erased ones included (detail/EraseRefusal.h).
#include "db/AcDbObject.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/DbChangeListener.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/CachedCast.h"
#include "db/detail/EraseRefusal.h"
#include "db/detail/HostCheckLog.h"
#include "db/detail/ObjectSideData.h"
#include "db/undo/UndoController.h"
#include "rx/AcRxClass.h"

ACRX_DEFINE_MEMBERS(AcDbObject);

static_assert(sizeof(void*) != 8 || sizeof(AcDbObject) == 48, "the part every object carries: keep it at 48 bytes");

using cadhost::db::Violation;

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() {
  if (!opens_.empty()) cadhost::db::detail::objectsOpenNow().erase(this);
  // Deleted by its owner outside the database's destruction: the entry loses its object.
  if (stub_ != nullptr && stub_->object() == this) stub_->detach();
}

AcDbObjectId AcDbObject::objectId() const { return stub_ != nullptr ? AcDbObjectId(stub_) : AcDbObjectId(); }
AcDbObjectId AcDbObject::ownerId() const { return owner_; }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId) {
  assertWriteEnabled();
  owner_ = ownerId;
  return Acad::eOk;
}

AcDbDatabase* AcDbObject::database() const { return stub_ != nullptr ? stub_->database() : nullptr; }
AcDbHandle AcDbObject::handle() const { return stub_ != nullptr ? stub_->handle() : AcDbHandle(); }
bool AcDbObject::isNewObject() const { return newObject_; }

int AcDbObject::countOpens(AcDb::OpenMode mode) const {
  return static_cast<int>(std::count_if(opens_.begin(), opens_.end(),
                                        [mode](const OpenEntry& e) { return e.mode() == mode; }));
}

// ---- open state -------------------------------------------------------------------------

// The object stays open, for read only, while the reactors hear of the change. A write session
// that ends with the graphics marked modified is the moment the platform redraws the entity:
// the host records it for tests and clears the mark.
void AcDbObject::endWriteSession() {
  const AcDbObjectId id = objectId();
  // What was read while the object could not be (a read open refused) may read otherwise now.
  cadhost::db::detail::noteWritable(id);
  const bool wasModified = modified_;
  modified_ = false;
  if (modifiedGraphics_) cadhost::db::detail::recordGraphicsUpdate(id);
  modifiedGraphics_ = false;
  if (wasModified) {
    cadhost::db::detail::notifyChanged(id);
    cadhost::db::detail::reportModified(this);
  }
}

void AcDbObject::endLatestOpen() {
  const bool wasWrite = opens_.back().mode() == AcDb::kForWrite;
  const bool writeLeft = std::any_of(opens_.begin(), std::prev(opens_.end()),
                                     [](const OpenEntry& e) { return e.mode() == AcDb::kForWrite; });
  if (wasWrite && !writeLeft) {
    opens_.back().setMode(AcDb::kForRead);
    endWriteSession();
  }
  opens_.pop_back();
  if (opens_.empty()) cadhost::db::detail::objectsOpenNow().erase(this);
  if (opens_.empty()) newObject_ = false;
}

Acad::ErrorStatus AcDbObject::close() {
  if (stub_ == nullptr) return Acad::eOk;  // an object outside a database is not tracked
  if (opens_.empty()) {
    AcDbHostAccess::recordViolation(this, Violation::Kind::kCloseWhenNotOpen);
    return Acad::eNotOpenForRead;
  }
  const Acad::ErrorStatus es = subClose();
  if (!opens_.empty()) endLatestOpen();
  return es;
}

// Ends the latest open like close, calling subCancel instead of subClose. Changes made
// since the open stay (the undo journal that would roll them back comes later).
Acad::ErrorStatus AcDbObject::cancel() {
  if (stub_ == nullptr) return Acad::eOk;
  if (opens_.empty()) {
    AcDbHostAccess::recordViolation(this, Violation::Kind::kCloseWhenNotOpen);
    return Acad::eNotOpenForRead;
  }
  const Acad::ErrorStatus es = subCancel();
  if (!opens_.empty()) endLatestOpen();
  return es;
}

// The caller's own read open becomes a write open. eWasOpenForWrite when a write open
// exists (callers count it as success: the object is writable), eNotOpenForRead without a
// read open, eWasOpenForRead when others read it too, eOnLockedLayer for an entity on a
// locked layer; subOpen(kForWrite) is asked last.
Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (stub_ == nullptr) return Acad::eOk;
  if (countOpens(AcDb::kForWrite) > 0 || undoOpens_ > 0) return Acad::eWasOpenForWrite;
  const int readers = countOpens(AcDb::kForRead);
  if (readers == 0) return Acad::eNotOpenForRead;
  if (readers > 1) return Acad::eWasOpenForRead;
  if (AcDbHostAccess::isOnLockedLayer(this)) return Acad::eOnLockedLayer;
  if (const Acad::ErrorStatus es = subOpen(AcDb::kForWrite); es != Acad::eOk) return es;
  for (auto it = opens_.rbegin(); it != opens_.rend(); ++it) {
    if (it->mode() == AcDb::kForRead) {
      it->setMode(AcDb::kForWrite);
      break;
    }
  }
  cadhost::db::detail::noteWritable(objectId());
  return Acad::eOk;
}

// The latest write open becomes a read open. When no other write open is left, the write
// session ends here as at a close: the reactors hear of a change and the modified mark is
// cleared (a mark kept past the session would read as a change at every later read open).
Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (stub_ == nullptr) return Acad::eOk;
  for (auto it = opens_.rbegin(); it != opens_.rend(); ++it) {
    if (it->mode() == AcDb::kForWrite) {
      it->setMode(AcDb::kForRead);
      if (countOpens(AcDb::kForWrite) == 0 && undoOpens_ == 0) {
        endWriteSession();
      }
      return Acad::eOk;
    }
  }
  return Acad::eNotOpenForWrite;
}

// A notify open becomes writable. When the object already is (another opener holds it
// for write), nothing changes and wasWritable says so. Readers elsewhere do not stop it:
// a notify opener borrows the object. eInvalidInput without a notify open.
Acad::ErrorStatus AcDbObject::upgradeFromNotify(Adesk::Boolean& wasWritable) {
  wasWritable = Adesk::kFalse;
  if (stub_ == nullptr) {
    wasWritable = Adesk::kTrue;
    return Acad::eOk;
  }
  if (countOpens(AcDb::kForWrite) > 0) {
    wasWritable = Adesk::kTrue;
    return Acad::eOk;
  }
  for (auto it = opens_.rbegin(); it != opens_.rend(); ++it) {
    if (it->mode() == AcDb::kForNotify) {
      it->setMode(AcDb::kForWrite);
      it->upgradedFromNotify = true;
      cadhost::db::detail::noteWritable(objectId());
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

// Undoes upgradeFromNotify: with wasWritable false the upgraded entry is a notify open
// again; with true nothing changes.
Acad::ErrorStatus AcDbObject::downgradeToNotify(Adesk::Boolean wasWritable) {
  if (stub_ == nullptr || wasWritable) return Acad::eOk;
  for (auto it = opens_.rbegin(); it != opens_.rend(); ++it) {
    if (it->mode() == AcDb::kForWrite && it->upgradedFromNotify) {
      it->setMode(AcDb::kForNotify);
      it->upgradedFromNotify = false;
      return Acad::eOk;
    }
  }
  return Acad::eNotOpenForWrite;
}

bool AcDbObject::isReadEnabled() const { return stub_ == nullptr || !opens_.empty() || undoOpens_ > 0; }
bool AcDbObject::isWriteEnabled() const {
  return stub_ == nullptr || countOpens(AcDb::kForWrite) > 0 || undoOpens_ > 0;
}
bool AcDbObject::isNotifyEnabled() const { return stub_ == nullptr || countOpens(AcDb::kForNotify) > 0; }
bool AcDbObject::isModified() const { return modified_; }
bool AcDbObject::isModifiedGraphics() const { return modifiedGraphics_; }
bool AcDbObject::isErased() const { return stub_ != nullptr && stub_->isErased(); }
bool AcDbObject::isObjectIdsInFlux() const { return idsInFlux_; }
void AcDbObject::setAcDbObjectIdsInFlux() { idsInFlux_ = true; }

// ---- assertions -------------------------------------------------------------------------

void AcDbObject::assertReadEnabled() const {
  if (!isReadEnabled()) AcDbHostAccess::recordViolation(this, Violation::Kind::kReadNotEnabled);
}

void AcDbObject::assertWriteEnabled(bool autoUndo, bool recordModified) {
  if (!isWriteEnabled()) {
    AcDbHostAccess::recordViolation(this, Violation::Kind::kWriteNotEnabled);
    return;
  }
  if (autoUndo && !idsInFlux_) recordUndoSnapshot();
  if (recordModified) modified_ = true;
  if (stub_ != nullptr) cadhost::db::detail::notifyChanged(stub_->database(), AcDbObjectId(stub_));
}

void AcDbObject::assertNotifyEnabled() const {
  if (!isNotifyEnabled()) AcDbHostAccess::recordViolation(this, Violation::Kind::kNotifyNotEnabled);
}

void AcDbObject::recordUndoSnapshot() {
  if (AcDbDatabase* db = database(); db != nullptr) db->undoController().recordModified(this);
}

// ---- erase ------------------------------------------------------------------------------

// Erasing an erased object answers eWasErased and unerasing a live one answers eOk; in
// both cases subErase is not asked and nothing changes. An object outside a database
// answers eNotInDatabase. What a drawing cannot be without is not erased (eNotApplicable,
// EraseRefusal.h).
Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (stub_ == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (erasing && stub_->isErased()) return Acad::eWasErased;
  if (!erasing && !stub_->isErased()) return Acad::eOk;
  if (erasing) {
    if (const Acad::ErrorStatus es = cadhost::db::detail::eraseRefusal(*this); es != Acad::eOk) return es;
  }
  if (const Acad::ErrorStatus es = subErase(erasing ? Adesk::kTrue : Adesk::kFalse); es != Acad::eOk) return es;
  assertWriteEnabled();
  stub_->setErased(erasing);
  if (AcDbDatabase* db = database(); db != nullptr) db->undoController().recordErased(objectId(), erasing);
  cadhost::db::detail::reportErased(this, erasing);
  return Acad::eOk;
}

// ---- hooks and defaults -----------------------------------------------------------------

Acad::ErrorStatus AcDbObject::subOpen(AcDb::OpenMode) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subClose() { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subCancel() { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::audit(AcDbAuditInfo*) { return Acad::eOk; }

// ---- host access ------------------------------------------------------------------------

void AcDbHostAccess::makeResident(AcDbObject* object, AcDbStub* stub) {
  object->stub_ = stub;
  stub->attach(object);
  if (object->opens_.empty()) cadhost::db::detail::objectsOpenNow().insert(object);
  object->opens_.push_back(AcDbObject::OpenEntry::of(AcDb::kForWrite));
  object->newObject_ = true;
  cadhost::db::detail::notifyChanged(stub->database(), AcDbObjectId(stub));
}

Acad::ErrorStatus AcDbHostAccess::open(AcDbObject* object, AcDb::OpenMode mode) {
  // While the undo journal replays the object only a notify open borrows it.
  if (object->undoOpens_ > 0 && mode != AcDb::kForNotify) return Acad::eWasOpenForUndo;
  const int writers = object->countOpens(AcDb::kForWrite);
  const int readers = object->countOpens(AcDb::kForRead);
  switch (mode) {
    case AcDb::kForRead:
      if (writers > 0) return Acad::eWasOpenForWrite;
      break;
    case AcDb::kForWrite:
      if (writers > 0) return Acad::eWasOpenForWrite;
      if (readers > 0) return Acad::eWasOpenForRead;
      if (isOnLockedLayer(object)) return Acad::eOnLockedLayer;
      break;
    case AcDb::kForNotify:
      break;  // compatible with every open: the notify opener borrows the object
  }
  if (const Acad::ErrorStatus es = object->subOpen(mode); es != Acad::eOk) return es;
  if (object->opens_.empty()) cadhost::db::detail::objectsOpenNow().insert(object);
  object->opens_.push_back(AcDbObject::OpenEntry::of(mode));
  if (mode == AcDb::kForWrite) cadhost::db::detail::noteWritable(object->objectId());
  return Acad::eOk;
}

void AcDbHostAccess::beginUndoOpen(AcDbObject* object) {
  ++object->undoOpens_;
  object->subOpen(AcDb::kForWrite);  // a replay cannot be refused: the answer is not used
}

void AcDbHostAccess::endLatestOpenWithoutHooks(AcDbObject* object) {
  if (object->opens_.empty()) return;
  object->endLatestOpen();
}

void AcDbHostAccess::endUndoOpen(AcDbObject* object) {
  // The undo open ends even when the object's close throws.
  struct End {
    AcDbObject* object;
    ~End() {
      --object->undoOpens_;
      if (object->countOpens(AcDb::kForWrite) == 0) object->modified_ = false;
      object->modifiedGraphics_ = false;
    }
  } end{object};
  object->subClose();
}

Acad::ErrorStatus AcDbHostAccess::subErase(AcDbObject* object, bool erasing) {
  return object->subErase(erasing ? Adesk::kTrue : Adesk::kFalse);
}

namespace {
// The databases whose layer lock is suspended on this thread (a reader completing its read).
std::vector<const AcDbDatabase*>& layerLockSuspended() {
  thread_local std::vector<const AcDbDatabase*> databases;
  return databases;
}
}  // namespace

AcDbHostAccess::LayerLockSuspended::LayerLockSuspended(const AcDbDatabase* database) : database_(database) {
  layerLockSuspended().push_back(database_);
}

AcDbHostAccess::LayerLockSuspended::~LayerLockSuspended() {
  auto& databases = layerLockSuspended();
  const auto it = std::find(databases.rbegin(), databases.rend(), database_);
  if (it != databases.rend()) databases.erase(std::next(it).base());
}

bool AcDbHostAccess::isOnLockedLayer(const AcDbObject* object) {
  const auto* entity = cadhost::db::detail::cachedCast<const AcDbEntity>(object);
  if (entity == nullptr || entity->layerId().isNull()) return false;
  if (const auto& suspended = layerLockSuspended();
      !suspended.empty() && std::find(suspended.begin(), suspended.end(), object->database()) != suspended.end()) {
    return false;
  }
  const auto* layer = cadhost::db::detail::cachedCast<const AcDbLayerTableRecord>(entity->layerId().stub()->object());
  return layer != nullptr && layer->isLocked();
}

void AcDbHostAccess::recordViolation(const AcDbObject* object, Violation::Kind kind) {
  const AcRxClass* cls = object->isA();
  cadhost::db::detail::recordViolation({kind, cls != nullptr ? cls->name() : L"", object->handle()});
}
