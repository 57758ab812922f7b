// The symbol-table base classes: lookup without case, adding records, names of records,
// and the iterator over a snapshot of record ids.
//
// - Symbol tables: lookup without case, erased records not counted (their names are free again),
//   eDuplicateRecordName (31) on clashes, iterators walk a snapshot of ids.
#include "db/AcDbSymbolTable.h"

#include <cstring>

#include "db/AcDbDatabase.h"
#include "db/AcDbDxfFiler.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/CachedCast.h"
#include "rx/TextNoCase.h"

// Keeps named records for a table as a list of object ids and answers lookups by scanning that
// list without regard to case. Both getAt overloads, the name form of has, add and setName go
// through findRecord, so they agree on what counts as a clash: a live record with an equal name.
// Adding makes the record resident in the table's database, sets its owner and then lists its id.
// Iterators work on a copy of the list, and the functions in the detail namespace read names
// straight from the objects without opening them.
ACRX_DEFINE_MEMBERS(AcDbSymbolTable);
ACRX_DEFINE_MEMBERS(AcDbSymbolTableRecord);

namespace {
// Reaches the object through the id's stub rather than by opening it, so no open mode matters. The
// result is null for a null id and for an object that is not a symbol table record, and callers
// test for that.
const AcDbSymbolTableRecord* recordOf(AcDbObjectId id) {
  return id.isNull() ? nullptr : cadhost::db::detail::cachedCast<const AcDbSymbolTableRecord>(id.stub()->object());
}
}  // namespace

// ---- table ------------------------------------------------------------------------------

AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;

// A live match ends the scan at once, while an erased one is only remembered, so a live record
// wins even when it stands later. With an erased "Walls" first and a live "WALLS" second, asking
// for "walls" gives the second; were both erased, includeErased would give the first.
AcDbObjectId AcDbSymbolTable::findRecord(const ACHAR* name, bool includeErased) const {
  if (name == nullptr) return AcDbObjectId();
  AcDbObjectId erasedMatch;
  for (const AcDbObjectId& id : records_) {
    const AcDbSymbolTableRecord* record = recordOf(id);
    if (record == nullptr || !cadhost::rx::equalsNoCase(record->name_, name)) continue;
    if (!id.isErased()) return id;
    if (includeErased && erasedMatch.isNull()) erasedMatch = id;
  }
  return erasedMatch;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord) const {
  assertReadEnabled();
  id = findRecord(name, getErasedRecord);
  return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                         bool openErasedRecord) const {
  AcDbObjectId id;
  const Acad::ErrorStatus es = getAt(name, id, openErasedRecord);
  // The lookup status goes along so that openRecord can null the pointer and hand eKeyNotFound
  // back without trying to open anything.
  return cadhost::db::detail::openRecord(record, id, mode, openErasedRecord, es);
}

bool AcDbSymbolTable::has(const ACHAR* name) const {
  assertReadEnabled();
  return !findRecord(name, false).isNull();
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  assertReadEnabled();
  // An erased record's id stays in the list, so it has to be turned away before the scan.
  if (id.isNull() || id.isErased()) return false;
  for (const AcDbObjectId& record : records_) {
    if (record == id) return true;
  }
  return false;
}

// Checks that can refuse the record come before it is made resident. After such a refusal it still
// has no id and belongs to the caller, as registerApplication relies on when it deletes the
// record.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record) {
  id.setNull();
  if (record == nullptr) return Acad::eNullObjectPointer;
  if (!record->objectId().isNull()) return Acad::eAlreadyInDb;
  if (record->name_.empty() || !acceptsRecord(record)) return Acad::eInvalidInput;
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  if (!findRecord(record->name_.c_str(), false).isNull()) return Acad::eDuplicateRecordName;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = db->addAcDbObject(id, record); es != Acad::eOk) return es;
  // The owner must be set for later renames: setName finds the table to check for clashes through
  // it.
  AcDbHostAccess::setOwner(record, objectId());
  records_.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
  AcDbObjectId id;
  return add(id, record);
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
  assertReadEnabled();
  // The list is copied, so records added later are not visited. Whether an id is erased is asked
  // during the walk, so later erasures are noticed.
  iterator = new AcDbSymbolTableIterator(records_, atBeginning, skipDeleted);
  return Acad::eOk;
}

// ---- record -----------------------------------------------------------------------------

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const {
  assertReadEnabled();
  // The extra element holds the terminating zero, which wmemcpy copies with the text. The caller
  // releases the array with delete[].
  name = new ACHAR[name_.size() + 1];
  std::wmemcpy(name, name_.c_str(), name_.size() + 1);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
  assertReadEnabled();
  // This points into name_ and holds only until the record is renamed or destroyed.
  name = name_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(std::wstring& name) const {
  assertReadEnabled();
  name = name_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
  if (name == nullptr || name[0] == L'\0') return Acad::eInvalidInput;
  // A record without an owner is in no table yet, so its name is checked for clashes by add
  // instead.
  if (const AcDbObjectId owner = ownerId(); !owner.isNull()) {
    if (const auto* table = cadhost::db::detail::cachedCast<const AcDbSymbolTable>(owner.stub()->object())) {
      const AcDbObjectId holder = table->findRecord(name, false);
      // Finding the record itself is no clash, which lets "walls" be renamed to "Walls".
      if (!holder.isNull() && holder != objectId()) return Acad::eDuplicateRecordName;
    }
  }
  assertWriteEnabled();
  name_ = name;
  return Acad::eOk;
}

// ---- iterator ---------------------------------------------------------------------------

AcDbSymbolTableIterator::AcDbSymbolTableIterator(std::vector<AcDbObjectId> ids, bool atBeginning,
                                                 bool skipDeleted)
    : ids_(std::move(ids)) {
  start(atBeginning, skipDeleted);
}

AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  // For an empty list the backward start is 0 - 1 = -1, which done() already treats as the end.
  position_ = atBeginning ? 0 : static_cast<long>(ids_.size()) - 1;
  if (skipDeleted) skipErased(atBeginning);
}

bool AcDbSymbolTableIterator::done() const { return position_ < 0 || position_ >= static_cast<long>(ids_.size()); }

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  // A finished iterator stays where it is, even when stepped the other way; start or seek puts it
  // back on a record.
  if (done()) return;
  position_ += forward ? 1 : -1;
  if (skipDeleted) skipErased(forward);
}

void AcDbSymbolTableIterator::skipErased(bool forward) {
  while (!done() && ids_[static_cast<std::size_t>(position_)].isErased()) position_ += forward ? 1 : -1;
}

AcDbObjectId AcDbSymbolTableIterator::currentId() const {
  return done() ? AcDbObjectId() : ids_[static_cast<std::size_t>(position_)];
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  id = currentId();
  return done() ? Acad::eInvalidInput : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErasedRecord) const {
  return acdbOpenObject(record, currentId(), mode, openErasedRecord);
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) {
  // Erased records are found too, and a failed search leaves the position as it was.
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) {
      position_ = static_cast<long>(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(const AcDbSymbolTableRecord* record) {
  return record == nullptr ? Acad::eNullObjectPointer : seek(record->objectId());
}

// ---- lookups without opening --------------------------------------------------------------

namespace cadhost::db::detail {

AcDbObjectId findSymbolRecord(AcDbObjectId tableId, const ACHAR* name) {
  if (tableId.isNull()) return AcDbObjectId();
  const auto* table = cadhost::db::detail::cachedCast<const AcDbSymbolTable>(tableId.stub()->object());
  return table != nullptr ? table->findRecord(name, false) : AcDbObjectId();
}

AcDbObjectId SymbolLookupMemo::find(AcDbObjectId tableId, const ACHAR* name) {
  // A null name must not reach the comparison with a std::wstring below.
  if (name == nullptr) return findSymbolRecord(tableId, name);
  for (const Entry& entry : entries_) {
    // The match here is exact, so "Walls" and "WALLS" take an entry each. Failed lookups are
    // remembered as null ids too, and stay so until forgetLookups is called.
    if (entry.table == tableId && entry.name == name) return entry.record;
  }
  constexpr std::size_t kMostEntries = 32;  // a file with many names keeps the latest ones
  // The entry stored first goes first, however often it was used: the 33rd distinct lookup drops
  // the first.
  if (entries_.size() == kMostEntries) entries_.erase(entries_.begin());
  const AcDbObjectId record = findSymbolRecord(tableId, name);
  entries_.push_back({tableId, name, record});
  return record;
}

AcDbObjectId findSymbolRecord(AcDbDxfFiler* filer, AcDbObjectId tableId, const ACHAR* name) {
  if (auto* memo = cachedCast<SymbolLookupMemo>(filer)) return memo->find(tableId, name);
  return findSymbolRecord(tableId, name);
}

std::wstring symbolRecordName(AcDbObjectId recordId) {
  const AcDbSymbolTableRecord* record = recordOf(recordId);
  return record != nullptr ? record->name_ : std::wstring();
}

const ACHAR* symbolRecordNameInPlace(AcDbObjectId recordId) {
  const AcDbSymbolTableRecord* record = recordOf(recordId);
  return record != nullptr ? record->name_.c_str() : nullptr;
}

}  // namespace cadhost::db::detail
