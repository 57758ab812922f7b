// The records the database keeps from erasing: without them a drawing does not read back, or
// its entities name a layer that is gone.
#include "db/detail/EraseRefusal.h"

#include "base/detail/AcDbStub.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"

namespace cadhost::db::detail {

namespace {

bool layerInUse(const AcDbDatabase& db, AcDbObjectId layer) {
  for (const AcDbObjectId& id : db.objectIds()) {
    const AcDbObject* object = id.stub()->object();
    const AcDbEntity* entity = object != nullptr ? AcDbEntity::cast(object) : nullptr;
    if (entity != nullptr && entity->layerId() == layer) return true;
  }
  return false;
}

}  // namespace

Acad::ErrorStatus eraseRefusal(const AcDbObject& object) {
  const AcDbDatabase* db = object.database();
  if (db == nullptr) return Acad::eOk;
  const AcDbObjectId id = object.objectId();
  if (object.isKindOf(AcDbSymbolTable::desc()) || id == db->namedObjectsDictionaryId()) return Acad::eNotApplicable;
  if (object.isKindOf(AcDbBlockTableRecord::desc()) && (id == db->modelSpaceId() || id == db->paperSpaceId())) {
    return Acad::eNotApplicable;
  }
  if (object.isKindOf(AcDbLayerTableRecord::desc()) &&
      (id == db->clayer() || id == db->layerZero() || layerInUse(*db, id))) {
    return Acad::eNotApplicable;
  }
  return Acad::eOk;
}

}  // namespace cadhost::db::detail
