// OpenObjectCache: opening through the cache, the unlock of a locked layer and the close.
#include "concrete/cuts/OpenObjectCache.h"

#include <algorithm>

#include "common/wrappers/FQConcreteLayer.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"

namespace {

AcDbDatabase* WorkingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

OpenObjectCache::~OpenObjectCache() {
  // Newest first: an entry opened while an earlier one held its layer unlocked is closed before
  // that earlier entry relocks the layer.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) closeEntry(*it);
}

// The pointer aims into the vector, so it holds only until entries_ next grows or shrinks.
OpenObjectCache::Entry* OpenObjectCache::find(AcDbObjectId id) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  return it != entries_.end() ? &*it : nullptr;
}

// The object is closed before its layer is relocked. The state goes through a local copy because
// the entry is const and CheckLockLayer takes a pointer to it.
void OpenObjectCache::closeEntry(const Entry& entry) {
  entry.object->close();
  if (!entry.unlockedLayer.isNull()) {
    Adesk::Int32 state = entry.lockState;
    CheckLockLayer(WorkingDatabase(), &entry.unlockedLayer, 0, &state);
  }
}

Acad::ErrorStatus OpenObjectCache::open(AcDbObject*& object, const AcRxClass* objectClass, AcDbObjectId id,
                                        AcDb::OpenMode mode, int& howOpened, bool openErased) {
  object = nullptr;
  howOpened = kReused;
  // For an object already held, openErased is not consulted, and a read request on a write-open
  // object is a plain reuse.
  if (Entry* held = find(id)) {
    if (objectClass != nullptr && !held->object->isKindOf(objectClass)) return Acad::eNotThatKindOfClass;
    if (mode == AcDb::kForWrite && !held->object->isWriteEnabled()) {
      if (const Acad::ErrorStatus es = held->object->upgradeOpen(); es != Acad::eOk) return es;
      howOpened = kUpgraded;
    }
    object = held->object;
    return Acad::eOk;
  }
  Entry entry;
  entry.id = id;
  Acad::ErrorStatus es = acdbOpenObject(entry.object, id, mode, openErased);
  // A locked layer refuses only the write open, so the object is opened for read to learn its
  // layer, which is then unlocked for the upgrade.
  if (es == Acad::eOnLockedLayer && mode == AcDb::kForWrite) {
    es = acdbOpenObject(entry.object, id, AcDb::kForRead, openErased);
    if (es != Acad::eOk) return es;
    const AcDbEntity* entity = AcDbEntity::cast(entry.object);
    if (entity == nullptr) {
      entry.object->close();
      return Acad::eOnLockedLayer;
    }
    entry.unlockedLayer = entity->layerId();
    entry.lockState = -1;
    CheckLockLayer(WorkingDatabase(), &entry.unlockedLayer, 1, &entry.lockState);
    es = entry.object->upgradeOpen();
    if (es != Acad::eOk) {
      // Relocks the layer as well as closing; the entry is not in the list yet, so the destructor
      // would not do it.
      closeEntry(entry);
      return es;
    }
    howOpened = kOpenedUnlocked;
  } else if (es != Acad::eOk) {
    return es;
  } else {
    howOpened = kOpened;
  }
  if (objectClass != nullptr && !entry.object->isKindOf(objectClass)) {
    closeEntry(entry);
    // Back to kReused, so that a close with this answer does nothing.
    howOpened = kReused;
    return Acad::eNotThatKindOfClass;
  }
  object = entry.object;
  entries_.push_back(entry);
  return Acad::eOk;
}

Acad::ErrorStatus OpenObjectCache::openBarReference(MoRcBarReference*& bar, AcDbObjectId id, AcDb::OpenMode mode,
                                                    int& howOpened, bool openErased) {
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = open(object, MoRcBarReference::desc(), id, mode, howOpened, openErased);
  // The cast holds because open has checked the class against desc().
  bar = es == Acad::eOk ? static_cast<MoRcBarReference*>(object) : nullptr;
  return es;
}

Acad::ErrorStatus OpenObjectCache::close(AcDbObjectId id, int howOpened) {
  Entry* held = find(id);
  if (held == nullptr) return Acad::eOk;
  switch (howOpened) {
    case kUpgraded:
      // The entry stays listed: whoever opened it for read still has it, and closes it with their
      // own kOpened.
      return held->object->downgradeOpen();
    case kOpened:
    case kOpenedUnlocked: {
      // Copied first, since erasing invalidates what held points to.
      const Entry entry = *held;
      entries_.erase(entries_.begin() + (held - entries_.data()));
      closeEntry(entry);
      return Acad::eOk;
    }
    default:
      return Acad::eOk;
  }
}
