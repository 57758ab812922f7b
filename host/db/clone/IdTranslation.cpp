// The id translation after a deep clone or wblock clone: every copy, open for write (its
// fields are read again, as any reader reads them; a copy another opener holds is borrowed and
// upgraded to write), files its fields and its extended data out and reads them back through a
// filer of kind kIdXlateFiler that turns each id the map holds into its copy. Across databases, hard references to source objects outside the map
// are carried along first: symbol table records by name (the destination's record of the
// same name, or a copy added to the destination's table), the root objects to the
// destination's roots, any other object cloned under its carried owner.
#include <cstring>
#include <set>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTable.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/clone/detail/ClonePlacement.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/filer/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::detail {

namespace {

AcDbObject* residentObject(AcDbObjectId id) {
  AcDbStub* stub = id.stub();
  return stub != nullptr && stub->isAlive() ? stub->object() : nullptr;
}

AcDbObjectId mappedValue(const AcDbIdMapping& map, AcDbObjectId id) {
  AcDbIdPair pair(id, AcDbObjectId(), false);
  return map.compute(pair) ? pair.value() : AcDbObjectId();
}

// An open for the length of a step: read (or write) when the matrix allows, else a notify
// open that borrows the object from whoever holds it. A borrowed write upgrades that notify
// open (the borrower's right): the step writes the object whoever else reads it, and its
// close ends the write session as any writer's does.
class BorrowedOpen {
 public:
  BorrowedOpen(AcDbObjectId id, AcDb::OpenMode mode) {
    if (acdbOpenObject(object_, id, mode) == Acad::eOk) return;
    if (acdbOpenObject(object_, id, AcDb::kForNotify) != Acad::eOk) return;
    Adesk::Boolean wasWritable = Adesk::kFalse;
    if (mode == AcDb::kForWrite) object_->upgradeFromNotify(wasWritable);
  }
  ~BorrowedOpen() {
    if (object_ != nullptr) object_->close();
  }
  BorrowedOpen(const BorrowedOpen&) = delete;
  BorrowedOpen& operator=(const BorrowedOpen&) = delete;
  AcDbObject* get() const { return object_; }

 private:
  AcDbObject* object_ = nullptr;
};

// Reads ids through the map. Within one database an id outside the map stays; across
// databases an id of the source database outside the map becomes null.
class IdXlateFiler : public DwgMemoryFiler {
 public:
  IdXlateFiler(const AcDbIdMapping& map, AcDbDatabase* orig, bool crossDatabase)
      : DwgMemoryFiler(AcDb::kIdXlateFiler), map_(map), orig_(orig), crossDatabase_(crossDatabase) {}

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override { return readTranslated(id); }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override { return readTranslated(id); }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override { return readTranslated(id); }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override { return readTranslated(id); }

  AcDbObjectId translate(AcDbObjectId id) const {
    if (id.isNull()) return id;
    if (const AcDbObjectId value = mappedValue(map_, id); !value.isNull()) return value;
    if (crossDatabase_ && id.database() == orig_) return AcDbObjectId();
    return id;
  }

 private:
  template <typename Id>
  Acad::ErrorStatus readTranslated(Id* id) {
    AcDbHardPointerId raw;  // every id kind has the same byte form
    DwgMemoryFiler::readHardPointerId(&raw);
    *id = Id(translate(raw));
    return filerStatus();
  }

  const AcDbIdMapping& map_;
  AcDbDatabase* orig_;
  bool crossDatabase_;
};

class Translator {
 public:
  explicit Translator(AcDbIdMapping& map) : map_(map) {
    map_.origDb(orig_);
    map_.destDb(dest_);
    crossDatabase_ = orig_ != nullptr && dest_ != nullptr && orig_ != dest_;
  }

  void run() {
    std::set<AcDbObjectId> done;
    for (bool more = true; more;) {
      more = false;
      // Carrying adds pairs: walk a copy, then look again.
      const auto pairs = map_.pairs();
      for (const auto& [key, pair] : pairs) {
        if (!pair.isCloned() || pair.value().isNull() || !done.insert(pair.value()).second) continue;
        translateOne(pair);
        more = true;
      }
    }
  }

 private:
  void translateOne(const AcDbIdPair& pair) {
    // A copy on a locked layer is still the copy being made, not an edit the lock guards.
    const AcDbHostAccess::LayerLockSuspended unlocked(pair.value().database());
    BorrowedOpen open(pair.value(), AcDb::kForWrite);
    AcDbObject* copy = open.get();
    if (copy == nullptr) return;
    const AcDbObjectId ownerBefore = copy->ownerId();
    IdXlateFiler filer(map_, orig_, crossDatabase_);
    copy->dwgOutFields(&filer);
    AcDbHostAccess::dwgOutXData(copy, &filer);
    if (crossDatabase_) carryHardReferences(filer);
    filer.rewind();
    if (copy->dwgInFields(&filer) == Acad::eOk) AcDbHostAccess::dwgInXData(copy, &filer);
    if (pair.isOwnerXlated()) {
      AcDbHostAccess::setOwner(copy, ownerBefore);
    } else if (const AcDbObject* source = residentObject(pair.key()); source != nullptr) {
      AcDbHostAccess::setOwner(copy, filer.translate(source->ownerId()));
    }
    AcDbHostAccess::clearIdsInFlux(copy);
  }

  // Every hard pointer or hard ownership id the copy filed that names a source object
  // outside the map.
  void carryHardReferences(const DwgMemoryFiler& filer) {
    for (const DwgItem& item : filer.items()) {
      if (item.kind != DwgItemKind::HardPointerId && item.kind != DwgItemKind::HardOwnershipId) continue;
      AcDbStub* stub = nullptr;
      std::memcpy(&stub, filer.bytes().data() + item.offset, sizeof stub);
      const AcDbObjectId id(stub);
      if (!id.isNull() && id.database() == orig_ && mappedValue(map_, id).isNull()) carry(id);
    }
  }

  AcDbObjectId carry(AcDbObjectId id) {
    if (id.isNull() || id.database() != orig_) return id;
    if (const AcDbObjectId value = mappedValue(map_, id); !value.isNull()) return value;
    if (const AcDbObjectId root = destinationRoot(id); !root.isNull()) {
      map_.assign(AcDbIdPair(id, root, /*isCloned=*/false));
      return root;
    }
    const AcDbObject* source = residentObject(id);
    if (source == nullptr) return AcDbObjectId();
    if (dynamic_cast<const AcDbSymbolTableRecord*>(source) != nullptr) return carryRecord(id, source);
    return carryObject(id, source);
  }

  AcDbObjectId destinationRoot(AcDbObjectId id) const {
    const std::pair<AcDbObjectId, AcDbObjectId> roots[] = {
        {orig_->namedObjectsDictionaryId(), dest_->namedObjectsDictionaryId()},
        {orig_->blockTableId(), dest_->blockTableId()},
        {orig_->layerTableId(), dest_->layerTableId()},
        {orig_->textStyleTableId(), dest_->textStyleTableId()},
        {orig_->linetypeTableId(), dest_->linetypeTableId()},
        {orig_->viewportTableId(), dest_->viewportTableId()},
    };
    for (const auto& [from, to] : roots) {
      if (!from.isNull() && from == id) return to;
    }
    return AcDbObjectId();
  }

  // A record: the destination's record of the same name, or a copy added to its table.
  AcDbObjectId carryRecord(AcDbObjectId id, const AcDbObject* source) {
    const AcDbObjectId tableId = carry(source->ownerId());
    if (tableId.isNull()) return AcDbObjectId();
    const std::wstring name = symbolRecordName(id);
    if (const AcDbObjectId existing = findSymbolRecord(tableId, name.c_str()); !existing.isNull()) {
      map_.assign(AcDbIdPair(id, existing, /*isCloned=*/false));
      return existing;
    }
    const AcRxClass* cls = source->isA();
    auto* copy = dynamic_cast<AcDbSymbolTableRecord*>(cls != nullptr ? cls->create() : nullptr);
    if (copy == nullptr) return AcDbObjectId();
    BorrowedOpen sourceOpen(id, AcDb::kForRead);
    AcDbWblockCloneFiler filer;
    source->dwgOut(&filer);
    filer.seek(0, 0);
    copy->dwgIn(&filer);
    BorrowedOpen tableOpen(tableId, AcDb::kForWrite);
    auto* table = dynamic_cast<AcDbSymbolTable*>(tableOpen.get());
    AcDbObjectId copyId;
    if (table == nullptr || table->add(copyId, copy) != Acad::eOk) {
      delete copy;
      return AcDbObjectId();
    }
    copy->setAcDbObjectIdsInFlux();
    map_.assign(AcDbIdPair(id, copyId, /*isCloned=*/true));
    cloneOwned(filer, copy);
    copy->close();
    return copyId;
  }

  // Any other object: cloned under its carried owner. A copy whose owner is a dictionary of
  // the destination that was not cloned (the named-object dictionary) is entered in it
  // under the source's key.
  AcDbObjectId carryObject(AcDbObjectId id, const AcDbObject* source) {
    const AcDbObjectId sourceOwner = source->ownerId();
    const AcDbObjectId ownerId = carry(sourceOwner);
    BorrowedOpen ownerOpen(ownerId, AcDb::kForWrite);
    BorrowedOpen sourceOpen(id, AcDb::kForRead);
    if (sourceOpen.get() == nullptr) return AcDbObjectId();
    AcRxObject* owner = ownerOpen.get() != nullptr ? static_cast<AcRxObject*>(ownerOpen.get()) : dest_;
    AcDbObject* copy = nullptr;
    sourceOpen.get()->wblockClone(owner, copy, map_, Adesk::kFalse);
    if (copy == nullptr) return mappedValue(map_, id);
    AcDbIdPair ownerPair(sourceOwner, AcDbObjectId(), false);
    const bool ownerIsExisting = map_.compute(ownerPair) && !ownerPair.isCloned();
    auto* dictionary = dynamic_cast<AcDbDictionary*>(ownerOpen.get());
    BorrowedOpen sourceOwnerOpen(sourceOwner, AcDb::kForRead);
    const auto* sourceDictionary = dynamic_cast<const AcDbDictionary*>(sourceOwnerOpen.get());
    std::wstring key;
    if (ownerIsExisting && dictionary != nullptr && sourceDictionary != nullptr &&
        sourceDictionary->nameAt(id, key) == Acad::eOk && !dictionary->has(key.c_str())) {
      AcDbObjectId entered;
      dictionary->setAt(key.c_str(), copy, entered);
    }
    const AcDbObjectId copyId = copy->objectId();
    if (copy != sourceOpen.get()) copy->close();
    return copyId;
  }

  void cloneOwned(AcDbWblockCloneFiler& filer, AcDbObject* copy) {
    AcDbObjectId ownedId;
    while (filer.getNextOwnedObject(ownedId)) {
      BorrowedOpen owned(ownedId, AcDb::kForRead);
      if (owned.get() == nullptr) continue;
      AcDbObject* ownedCopy = nullptr;
      owned.get()->wblockClone(copy, ownedCopy, map_, Adesk::kFalse);
      if (ownedCopy != nullptr && ownedCopy != owned.get()) ownedCopy->close();
    }
  }

  AcDbIdMapping& map_;
  AcDbDatabase* orig_ = nullptr;
  AcDbDatabase* dest_ = nullptr;
  bool crossDatabase_ = false;
};

}  // namespace

void translateIds(AcDbIdMapping& idMap) { Translator(idMap).run(); }

}  // namespace cadhost::db::detail
