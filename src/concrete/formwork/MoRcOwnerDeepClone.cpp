// MoRcOwner: the deep clone. The copy is placed by the owner object it is cloned into and
// filled through the platform's deep-clone filer, private entities and all.
#include <memory>

#include "concrete/formwork/MoRcOwner.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "rx/AcRxClass.h"

namespace {

// A block table record takes the clone into its entities, a block table into its drawing;
// a primary clone into any other owner is refused (eInvalidOwnerObject); otherwise the clone
// joins the owner object's drawing with that object as its owner.
Acad::ErrorStatus placeClone(AcDbObject* owner, AcDbObject* clone, bool isPrimary) {
  if (auto* record = AcDbBlockTableRecord::cast(owner); record != nullptr) {
    return record->appendAcDbEntity(static_cast<AcDbEntity*>(clone));
  }
  if (owner != nullptr && owner->isKindOf(AcDbBlockTable::desc())) {
    if (owner->database() == nullptr) return Acad::eNoDatabase;
    return owner->database()->addAcDbObject(clone);
  }
  if (isPrimary) return Acad::eInvalidOwnerObject;
  if (owner == nullptr || owner->database() == nullptr) return Acad::eNoDatabase;
  if (const Acad::ErrorStatus status = owner->database()->addAcDbObject(clone); status != Acad::eOk) return status;
  clone->setOwnerId(owner->objectId());
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus MoRcOwner::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                          Adesk::Boolean isPrimary) const {
  clone = nullptr;
  AcDbIdPair pair(objectId(), AcDbObjectId(), false, isPrimary != Adesk::kFalse);
  if (idMap.compute(pair) && !pair.value().isNull()) return Acad::eOk;

  const AcRxClass* cls = isA();
  std::unique_ptr<AcRxObject> made(cls != nullptr ? cls->create() : nullptr);
  auto* copy = MoRcOwner::cast(made.get());
  if (copy == nullptr) return Acad::eOutOfMemory;
  // A clone that cannot be placed is deleted here, so that no object outside the drawing is
  // handed back.
  if (const Acad::ErrorStatus status = placeClone(owner, copy, isPrimary != Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  made.release();  // the drawing owns it now

  AcDbDeepCloneFiler filer;
  dwgOut(&filer);
  filer.seek(0, 0);
  copy->dwgIn(&filer);
  copy->setAcDbObjectIdsInFlux();
  idMap.assign(AcDbIdPair(objectId(), copy->objectId(), true, isPrimary != Adesk::kFalse));
  clone = copy;
  return Acad::eOk;
}
