// OpenObjectCache: opening through the cache (reuse, upgrades, the unlock of a locked layer),
// the paired closes and the typed opens.
//
// Every open and close of one piece of work goes through the cache. The first open of an id opens
// it (1; a write refused for a locked layer: opened for read, the layer unlocked through CheckLockLayer, upgraded;
// an object that stays unwritable closed, its layer relocked, 87); later opens hand out the held object (2),
// upgrading a read hold (3; 4 when the object is written elsewhere, which counts as success) or a notify hold (5,
// its "was writable" word kept). A close given an open's answer undoes just that open; only the outermost closes the
// object and relocks its layer. closeAndForget and closeAll (first-open order, also when the cache goes) give a
// notify upgrade back first. 3 for an id that is not valid, 46 for another class, 22 for a close of an id not held.
// Typed opens for each class the cuts, views and batch open; a cut view by the class the cut views registered, a bar
// description or bar-row dimension by its annotation kind (CutAnnotation), so a kind derived from those, which
// answers another kind, is refused.
#include "concrete/cuts/changes/OpenObjectCache.h"

#include <algorithm>

#include "common/base/CutAnnotation.h"
#include "common/base/MoFqEntity.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"

namespace {

AcDbDatabase* WorkingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// The platform's open, with the class check when a class is given.
Acad::ErrorStatus OpenOfClass(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                              const AcRxClass* objectClass) {
  if (objectClass == nullptr) return acdbOpenObject(object, id, mode, openErased);
  return cadhost::db::openObjectOfClass(object, id, mode, openErased, objectClass);
}

// The label classes live above the cuts: the object is opened as an entity of the product line
// and taken for a label only by the kind it answers through the annotation interface; another
// object's open is undone.
Acad::ErrorStatus OpenLabel(OpenObjectCache& cache, MoFqEntity*& label, CutAnnotation::Kind kind, AcDbObjectId id,
                            AcDb::OpenMode mode, int& howOpened, bool openErased) {
  MoFqEntity* entity = nullptr;
  const Acad::ErrorStatus es = cache.openEntity(entity, id, mode, howOpened, openErased);
  label = nullptr;
  if (es != Acad::eOk) return es;
  if (LabelFamilyOf(entity) != kind) {
    cache.close(id, howOpened);
    howOpened = cache.entry(id) != nullptr ? OpenObjectCache::kReused : 0;
    return Acad::eNotThatKindOfClass;
  }
  label = entity;
  return Acad::eOk;
}

// Gives the layer unlocked for the entry its lock back.
void RelockLayer(OpenObjectEntry& entry) {
  if (entry.layerId.isNull()) return;
  CheckLockLayer(WorkingDatabase(), &entry.layerId, 0, &entry.lockState);
}

}  // namespace

OpenObjectEntry* OpenObjectCache::find(AcDbObjectId id) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const OpenObjectEntry& e) { return e.id == id; });
  return it != entries_.end() ? &*it : nullptr;
}

const OpenObjectEntry* OpenObjectCache::entry(AcDbObjectId id) const {
  return const_cast<OpenObjectCache*>(this)->find(id);
}

Acad::ErrorStatus OpenObjectCache::open(AcDbObject*& object, const AcRxClass* objectClass, AcDbObjectId id,
                                        AcDb::OpenMode mode, int& howOpened, bool openErased) {
  object = nullptr;
  howOpened = 0;
  if (!id.isValid()) return Acad::eInvalidInput;

  if (OpenObjectEntry* held = find(id)) {
    howOpened = kReused;
    if (objectClass != nullptr && !held->object->isKindOf(objectClass)) return Acad::eNotThatKindOfClass;
    if (const Acad::ErrorStatus es = reuse(*held, mode, howOpened); es != Acad::eOk) return es;
    object = held->object;
    return Acad::eOk;
  }

  OpenObjectEntry entry;
  entry.id = id;
  entry.mode = mode;
  entry.openErased = openErased;
  entry.howOpened = kFirstOpen;
  Acad::ErrorStatus es = OpenOfClass(entry.object, id, mode, openErased, objectClass);
  if (es == Acad::eOnLockedLayer && mode == AcDb::kForWrite) es = openUnlocked(entry, objectClass);
  if (es != Acad::eOk) return es;
  entries_.push_back(entry);
  object = entry.object;
  howOpened = kFirstOpen;
  return Acad::eOk;
}

// Write asked of an object held already: a read hold is upgraded (3; 4 when the object turns out
// written elsewhere, which leaves it writable all the same), a notify hold upgraded from notify
// (5); anything else is handed out as it is held (2).
Acad::ErrorStatus OpenObjectCache::reuse(OpenObjectEntry& held, AcDb::OpenMode mode, int& howOpened) {
  if (mode != AcDb::kForWrite || held.mode == AcDb::kForWrite) return Acad::eOk;
  if (held.mode == AcDb::kForNotify) {
    Adesk::Boolean wasWritable = Adesk::kFalse;
    if (const Acad::ErrorStatus es = held.object->upgradeFromNotify(wasWritable); es != Acad::eOk) return es;
    held.wasWritable = wasWritable ? 1 : 0;
    held.mode = AcDb::kForWrite;
    held.howOpened = howOpened = kUpgradedFromNotify;
    return Acad::eOk;
  }
  const Acad::ErrorStatus es = held.object->upgradeOpen();
  if (es != Acad::eOk && es != Acad::eWasOpenForWrite) return es;
  held.mode = AcDb::kForWrite;
  held.howOpened = howOpened = es == Acad::eOk ? kUpgraded : kUpgradedWhileWritten;
  return Acad::eOk;
}

// A write open refused for the entity's locked layer: opened for read, the layer unlocked and the
// open upgraded. When the object is no entity or stays unwritable, it is closed again, the layer
// gets its lock back and the answer is eOnLockedLayer.
Acad::ErrorStatus OpenObjectCache::openUnlocked(OpenObjectEntry& entry, const AcRxClass* objectClass) {
  entry.object = nullptr;
  if (OpenOfClass(entry.object, entry.id, AcDb::kForRead, entry.openErased, objectClass) != Acad::eOk) {
    entry.object = nullptr;
    return Acad::eOnLockedLayer;
  }
  bool writable = false;
  if (const AcDbEntity* entity = AcDbEntity::cast(entry.object); entity != nullptr) {
    entry.layerId = entity->layerId();
    CheckLockLayer(WorkingDatabase(), &entry.layerId, 1, &entry.lockState);
    const Acad::ErrorStatus upgraded = entry.object->upgradeOpen();
    writable = upgraded == Acad::eOk || upgraded == Acad::eWasOpenForWrite;
  }
  if (!writable) {
    entry.object->close();
    RelockLayer(entry);
    entry.object = nullptr;
    return Acad::eOnLockedLayer;
  }
  entry.mode = AcDb::kForWrite;
  return Acad::eOk;
}

Acad::ErrorStatus OpenObjectCache::closeEntry(OpenObjectEntry& entry) {
  if (entry.howOpened == kUpgradedFromNotify && entry.mode == AcDb::kForWrite) {
    entry.object->downgradeToNotify(entry.wasWritable != 0 ? Adesk::kTrue : Adesk::kFalse);
    entry.mode = AcDb::kForNotify;
  }
  const Acad::ErrorStatus es = entry.object->close();
  RelockLayer(entry);
  return es;
}

Acad::ErrorStatus OpenObjectCache::close(AcDbObjectId id, int howOpened) {
  OpenObjectEntry* held = find(id);
  if (held == nullptr) return Acad::eKeyNotFound;
  switch (howOpened) {
    case kFirstOpen: {
      OpenObjectEntry entry = *held;
      entries_.erase(entries_.begin() + (held - entries_.data()));
      const Acad::ErrorStatus es = entry.object->close();
      RelockLayer(entry);
      return es;
    }
    case kUpgraded:
      if (held->mode != AcDb::kForWrite) return Acad::eOk;
      held->mode = AcDb::kForRead;
      return held->object->downgradeOpen();
    case kUpgradedWhileWritten:
      if (held->mode == AcDb::kForWrite) held->mode = AcDb::kForRead;
      return Acad::eOk;
    case kUpgradedFromNotify:
      if (held->mode != AcDb::kForWrite) return Acad::eOk;
      held->mode = AcDb::kForNotify;
      return held->object->downgradeToNotify(held->wasWritable != 0 ? Adesk::kTrue : Adesk::kFalse);
    default:
      return Acad::eOk;
  }
}

Acad::ErrorStatus OpenObjectCache::closeAndForget(AcDbObjectId id) {
  OpenObjectEntry* held = find(id);
  if (held == nullptr) return Acad::eKeyNotFound;
  OpenObjectEntry entry = *held;
  entries_.erase(entries_.begin() + (held - entries_.data()));
  return closeEntry(entry);
}

void OpenObjectCache::closeAll() {
  // Taken out first: a close may reach the cache again (an object's close telling others).
  std::vector<OpenObjectEntry> entries;
  entries.swap(entries_);
  for (OpenObjectEntry& entry : entries) closeEntry(entry);
}

// ---- typed opens ----

template <class T>
Acad::ErrorStatus OpenObjectCache::openAs(T*& typed, const AcRxClass* objectClass, AcDbObjectId id,
                                          AcDb::OpenMode mode, int& howOpened, bool openErased) {
  typed = nullptr;
  if (objectClass == nullptr) {
    howOpened = 0;
    return Acad::eNotThatKindOfClass;
  }
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = open(object, objectClass, id, mode, howOpened, openErased);
  if (es == Acad::eOk) typed = static_cast<T*>(object);
  return es;
}

Acad::ErrorStatus OpenObjectCache::openBarReference(MoRcBarReference*& bar, AcDbObjectId id, AcDb::OpenMode mode,
                                                    int& howOpened, bool openErased) {
  return openAs(bar, MoRcBarReference::desc(), id, mode, howOpened, openErased);
}

Acad::ErrorStatus OpenObjectCache::openBarCut(MoRcBarCut*& cut, AcDbObjectId id, AcDb::OpenMode mode, int& howOpened,
                                              bool openErased) {
  return openAs(cut, MoRcBarCut::desc(), id, mode, howOpened, openErased);
}

Acad::ErrorStatus OpenObjectCache::openFormworkCut(MoRcFormworkCut*& cut, AcDbObjectId id, AcDb::OpenMode mode,
                                                   int& howOpened, bool openErased) {
  return openAs(cut, MoRcFormworkCut::desc(), id, mode, howOpened, openErased);
}

Acad::ErrorStatus OpenObjectCache::openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                              int& howOpened, bool openErased) {
  return open(object, nullptr, id, mode, howOpened, openErased);
}

Acad::ErrorStatus OpenObjectCache::openEntity(MoFqEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                              int& howOpened, bool openErased) {
  return openAs(entity, MoFqEntity::desc(), id, mode, howOpened, openErased);
}

Acad::ErrorStatus OpenObjectCache::openBarDefinition(MoRcBarDefinition*& definition, AcDbObjectId id,
                                                     AcDb::OpenMode mode, int& howOpened, bool openErased) {
  return openAs(definition, MoRcBarDefinition::desc(), id, mode, howOpened, openErased);
}

Acad::ErrorStatus OpenObjectCache::openCutView(MoRcEntity*& view, AcDbObjectId id, AcDb::OpenMode mode, int& howOpened,
                                               bool openErased) {
  return openAs(view, BarCutViewsOf().cutViewClass(), id, mode, howOpened, openErased);
}

Acad::ErrorStatus OpenObjectCache::openBarDescription(MoFqEntity*& description, AcDbObjectId id, AcDb::OpenMode mode,
                                                      int& howOpened, bool openErased) {
  return OpenLabel(*this, description, CutAnnotation::Kind::kBarDescription, id, mode, howOpened, openErased);
}

Acad::ErrorStatus OpenObjectCache::openBarRowDimension(MoFqEntity*& dimension, AcDbObjectId id, AcDb::OpenMode mode,
                                                       int& howOpened, bool openErased) {
  return OpenLabel(*this, dimension, CutAnnotation::Kind::kBarRowDimension, id, mode, howOpened, openErased);
}
