// MoRcOwner: the deep clone. The copy is placed by the owner object it is cloned into and
// filled through the platform's deep-clone filer, private entities and all.
//
// Deep clone: 0 without a clone when the map holds a value; placed by a block table record or table, 221 for a
// primary clone into anything else (the clone is deleted); filled through the platform's deep-clone filer.
#include <memory>

#include "common/database/DatabaseUtilities.h"
#include "concrete/formwork/owner/MoRcOwner.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "rx/AcRxClass.h"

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
  if (const Acad::ErrorStatus status = PlaceDeepClone(owner, copy, isPrimary != Adesk::kFalse); status != Acad::eOk) {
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
