// Dictionaries and their iterators.
//
// - Dictionaries keep the keys' case and compare without it (ASCII, Latin-1, Latin Extended-A); insertion order; an
//   entry whose object is erased is hidden until unerased; setAt over a live key erases the replaced object; remove
//   clears the owner and does not erase; setName returns false when the old key is missing or the new one names
//   another entry.
#include "db/AcDbDictionary.h"

#include <cstring>

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbHostChecks.h"
#include "db/detail/AcDbHostAccess.h"
#include "rx/TextNoCase.h"

// Implements a dictionary as a vector of key and id pairs searched from front to back, so
// insertion order is also iteration order. Lookups go through findKey or findId, which pass over
// entries whose object is erased; those entries stay in the vector and show again once the object
// is unerased. Changes look the entry up first, ask for write access, then edit the vector, while
// setAt and remove also keep the object's owner in step. Iterators work on their own copy of the
// live entries.
ACRX_DEFINE_MEMBERS(AcDbDictionary);

namespace {

bool isLive(AcDbObjectId id) { return !id.isNull() && !id.isErased(); }

// Allocates one character more than the text for the terminator: "ABC" takes 4. The caller frees
// it with delete[].
ACHAR* newCopy(const std::wstring& text) {
  auto* copy = new ACHAR[text.size() + 1];
  std::wmemcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

// The index is good only until entries_ changes. A null key finds nothing, so callers may pass one
// on unchecked.
int AcDbDictionary::findKey(const ACHAR* key) const {
  if (key == nullptr) return -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (isLive(entries_[i].id) && cadhost::rx::equalsNoCase(entries_[i].key, key)) return static_cast<int>(i);
  }
  return -1;
}

int AcDbDictionary::findId(AcDbObjectId id) const {
  if (id.isNull()) return -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id == id && isLive(id)) return static_cast<int>(i);
  }
  return -1;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& object, AcDb::OpenMode mode) const {
  object = nullptr;
  assertReadEnabled();
  const int index = findKey(key);
  if (index < 0) return Acad::eKeyNotFound;
  return acdbOpenObject(object, entries_[static_cast<std::size_t>(index)].id, mode);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const {
  assertReadEnabled();
  const int index = findKey(key);
  // A miss sets the id to null, so the caller never keeps a stale one.
  id = index < 0 ? AcDbObjectId() : entries_[static_cast<std::size_t>(index)].id;
  return index < 0 ? Acad::eKeyNotFound : Acad::eOk;
}

bool AcDbDictionary::has(const ACHAR* key) const {
  assertReadEnabled();
  return findKey(key) >= 0;
}

bool AcDbDictionary::has(AcDbObjectId id) const {
  assertReadEnabled();
  return findId(id) >= 0;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, std::wstring& key) const {
  assertReadEnabled();
  const int index = findId(id);
  if (index < 0) return Acad::eKeyNotFound;
  key = entries_[static_cast<std::size_t>(index)].key;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& key) const {
  key = nullptr;
  std::wstring text;
  const Acad::ErrorStatus es = nameAt(id, text);
  // Allocated only on success; after a failure the pointer is null and there is nothing to free.
  if (es == Acad::eOk) key = newCopy(text);
  return es;
}

Adesk::UInt32 AcDbDictionary::numEntries() const {
  assertReadEnabled();
  Adesk::UInt32 count = 0;
  // Can be less than entries_.size(): three entries, one of them erased, count as 2.
  for (const Entry& e : entries_) count += isLive(e.id) ? 1 : 0;
  return count;
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* object, AcDbObjectId& newId) {
  newId.setNull();
  if (key == nullptr || key[0] == L'\0') return Acad::eInvalidKey;
  if (object == nullptr) return Acad::eNullObjectPointer;
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  // An object of another database is refused, while one that is not resident has no database yet
  // and passes.
  if (object->database() != nullptr && object->database() != db) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Made resident before the entries are touched, because an entry needs the id; if adding fails,
  // the dictionary is unchanged.
  if (object->objectId().isNull()) {
    if (const Acad::ErrorStatus es = db->addAcDbObject(newId, object); es != Acad::eOk) return es;
  }
  newId = object->objectId();
  const int existing = findKey(key);
  // The same object entered again under its own key must not be erased as if replaced. Only the
  // spelling changes, for example from "Abc" to "ABC".
  if (existing >= 0 && entries_[static_cast<std::size_t>(existing)].id == newId) {
    entries_[static_cast<std::size_t>(existing)].key = key;
  } else if (existing >= 0) {
    // The platform erases the object that the new one replaces.
    Entry& entry = entries_[static_cast<std::size_t>(existing)];
    AcDbObject* replaced = nullptr;
    if (acdbOpenObject(replaced, entry.id, AcDb::kForWrite) == Acad::eOk) {
      replaced->erase();
      replaced->close();
    }
    // Overwritten in place, so the new object takes the old one's position in the iteration order.
    entry = {key, newId};
  } else {
    // Entries of erased objects under the same key give way to the new one.
    std::erase_if(entries_, [key](const Entry& e) { return cadhost::rx::equalsNoCase(e.key, key); });
    entries_.push_back({key, newId});
  }
  // Reached from all three branches, so an object that was already resident also gets this
  // dictionary as its owner.
  AcDbHostAccess::setOwner(object, objectId());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& removedId) {
  removedId.setNull();
  const int index = findKey(key);
  if (index < 0) return Acad::eKeyNotFound;
  // Asked for only once the key is found, so a miss returns without needing the dictionary open
  // for write.
  assertWriteEnabled();
  // Read before the erase below, which destroys the entry.
  removedId = entries_[static_cast<std::size_t>(index)].id;
  entries_.erase(entries_.begin() + index);
  // The owner is cleared only if it is this dictionary; an object that has since been given
  // another owner keeps it. An id may also have no object behind it.
  if (AcDbObject* object = removedId.stub()->object(); object != nullptr && object->ownerId() == objectId()) {
    AcDbHostAccess::setOwner(object, AcDbObjectId());
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
  AcDbObjectId ignored;
  return remove(key, ignored);
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id) {
  const int index = findId(id);
  if (index < 0) return Acad::eKeyNotFound;
  // A copy, because the call below erases the entry that holds the original string.
  const std::wstring key = entries_[static_cast<std::size_t>(index)].key;
  return remove(key.c_str());
}

bool AcDbDictionary::setName(const ACHAR* oldKey, const ACHAR* newKey) {
  if (newKey == nullptr || newKey[0] == L'\0') return false;
  const int index = findKey(oldKey);
  if (index < 0) return false;
  const int taken = findKey(newKey);
  // Finding the entry itself is allowed, so a key can be renamed to another case of itself, such
  // as "abc" to "ABC".
  if (taken >= 0 && taken != index) return false;
  assertWriteEnabled();
  entries_[static_cast<std::size_t>(index)].key = newKey;
  return true;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
  assertReadEnabled();
  // Callers must test the result for null before using it.
  if (cadhost::db::dictionaryIteratorFailure()) return nullptr;
  std::vector<std::pair<std::wstring, AcDbObjectId>> live;
  for (const Entry& e : entries_) {
    // Keys and ids are copied, so later additions, removals or renames in the dictionary do not
    // disturb a running iterator. An object erased after this point is still listed by it.
    if (isLive(e.id)) live.emplace_back(e.key, e.id);
  }
  return new AcDbDictionaryIterator(std::move(live));
}

// ---- iterator ---------------------------------------------------------------------------

AcDbDictionaryIterator::AcDbDictionaryIterator(std::vector<std::pair<std::wstring, AcDbObjectId>> entries)
    : entries_(std::move(entries)) {}

AcDbDictionaryIterator::~AcDbDictionaryIterator() = default;

// The iterator starts on the first entry, so a loop tests done() before its first step. With two
// entries, the first call returns true at position 1, the second returns false at position 2, and
// further calls stay there.
bool AcDbDictionaryIterator::next() {
  if (!done()) ++position_;
  return !done();
}

// Points into the iterator's own copy, so it must not be used after the iterator is deleted.
const ACHAR* AcDbDictionaryIterator::name() const { return done() ? nullptr : entries_[position_].first.c_str(); }

AcDbObjectId AcDbDictionaryIterator::objectId() const { return done() ? AcDbObjectId() : entries_[position_].second; }

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& object, AcDb::OpenMode mode) const {
  // Past the end, objectId() is null and the caller gets whatever status the open returns for a
  // null id.
  return acdbOpenObject(object, objectId(), mode);
}

// Searches from the start whatever the current position, so it can go back or restart a finished
// iterator. When the id is not found, the position stays as it was.
bool AcDbDictionaryIterator::setPosition(AcDbObjectId id) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].second == id) {
      position_ = i;
      return true;
    }
  }
  return false;
}
