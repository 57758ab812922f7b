// Unlocking and relocking layers through the working database's layer table.
#include "common/geometry/LayerLocks.h"

#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLayerTable.h"

namespace {

// Unlocks layers of the working database and locks them again later. With a null id, UnlockLayers
// walks the layer table and calls itself once per record id, so the table stays open for read
// while each record is opened for write and closed in turn. The ids it appends are exactly the
// input RelockLayers needs, so the caller has to keep that list between the two calls. The
// single-layer functions work without a list and hand back a flag or an id instead.
Acad::ErrorStatus openLayerTable(AcDbLayerTable*& table) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  return database->getLayerTable(table, AcDb::kForRead);
}

}  // namespace

Acad::ErrorStatus UnlockLayers(AcDbObjectId layerId, AcDbObjectIdArray* unlockedLayers) {
  if (layerId.isNull()) {
    AcDbLayerTable* table = nullptr;
    const Acad::ErrorStatus opened = openLayerTable(table);
    if (opened != Acad::eOk) return opened;
    AcDbLayerTableIterator* rawIterator = nullptr;
    if (table->newIterator(rawIterator, /*atBeginning=*/true, /*skipDeleted=*/true) == Acad::eOk) {
      // newIterator hands over ownership; this scope ends before the table is closed, so the
      // iterator is gone by then.
      const std::unique_ptr<AcDbLayerTableIterator> iterator(rawIterator);
      for (; !iterator->done(); iterator->step(/*forward=*/true, /*skipDeleted=*/true)) {
        AcDbObjectId recordId;
        // The null check also guards the recursion: a null id passed on would start the whole walk
        // again, without end.
        if (iterator->getRecordId(recordId) == Acad::eOk && !recordId.isNull()) {
          UnlockLayers(recordId, unlockedLayers);
        }
      }
    }
    return table->close();
  }

  AcDbLayerTableRecord* layer = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(layer, layerId, AcDb::kForWrite, /*openErased=*/false);
  if (opened != Acad::eOk) return opened;
  if (layer->isLocked()) {
    layer->setIsLocked(false);
    // Layers found unlocked are not listed, so RelockLayers cannot lock a layer that was open to
    // begin with.
    if (unlockedLayers != nullptr) unlockedLayers->append(layerId);
  }
  return layer->close();
}

void RelockLayers(const AcDbObjectIdArray* unlockedLayers) {
  if (unlockedLayers == nullptr || unlockedLayers->isEmpty()) return;
  AcDbLayerTable* table = nullptr;
  if (openLayerTable(table) != Acad::eOk) return;
  AcDbLayerTableIterator* rawIterator = nullptr;
  if (table->newIterator(rawIterator) == Acad::eOk) {
    const std::unique_ptr<AcDbLayerTableIterator> iterator(rawIterator);
    for (const AcDbObjectId& layerId : *unlockedLayers) {
      AcDbLayerTableRecord* layer = nullptr;
      // The seek has to come first because getRecord opens whatever record the iterator stands on.
      if (iterator->seek(layerId) != Acad::eOk || iterator->getRecord(layer, AcDb::kForWrite) != Acad::eOk) continue;
      layer->setIsLocked(true);
      layer->close();
    }
  }
  table->close();
}

bool UnlockLayer(AcDbObjectId layerId) {
  // A null id would mean every layer to UnlockLayers.
  if (layerId.isNull()) return false;
  AcDbObjectIdArray unlocked;
  // The status can be dropped: the list receives the id only when the layer was opened and found
  // locked.
  UnlockLayers(layerId, &unlocked);
  return !unlocked.isEmpty();
}

Acad::ErrorStatus LockLayer(AcDbObjectId layerId) {
  AcDbLayerTableRecord* layer = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(layer, layerId, AcDb::kForWrite);
  if (opened != Acad::eOk) return opened;
  layer->setIsLocked(true);
  layer->close();
  return opened;
}

Acad::ErrorStatus UnlockEntityLayer(AcDbObjectId entityId, AcDbObjectId& unlockedLayer) {
  unlockedLayer = AcDbObjectId::kNull;
  AcDbEntity* entity = nullptr;
  if (const Acad::ErrorStatus opened = acdbOpenAcDbEntity(entity, entityId, AcDb::kForRead); opened != Acad::eOk) {
    return opened;
  }
  const AcDbObjectId layerId = entity->layerId();
  // The layer id is already copied, so the entity need not stay open while its layer is changed.
  entity->close();
  AcDbLayerTableRecord* layer = nullptr;
  if (const Acad::ErrorStatus opened = acdbOpenObject(layer, layerId, AcDb::kForWrite); opened != Acad::eOk) {
    return opened;
  }
  if (layer->isLocked()) {
    layer->setIsLocked(false);
    unlockedLayer = layerId;
  }
  layer->close();
  return Acad::eOk;
}
