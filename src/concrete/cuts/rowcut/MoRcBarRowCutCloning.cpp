// MoRcBarRowCut: the deep clone. Unlike the single cut, the row cut takes its bar-row
// dimensions and descriptions with it whether or not they are selected, always as primary
// objects, and points each copied dimension at the copied row cut.
//
// The deep clone through a deep-clone filer (cloned; rigid for an explode or an insert) takes the attached bar-row
// dimensions and descriptions along as primary objects, selected or not, and points each copied dimension at the
// copied row cut (through BarRowDimensionLinks::setCutIds). cloneLinkedObjects runs the single cut's and answers 0.
#include <memory>

#include "common/base/BarRowDimensionLinks.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "rx/AcRxClass.h"

namespace {

bool AlreadyCloned(const AcDbIdMapping& idMap, AcDbObjectId id) {
  AcDbIdPair pair(id, AcDbObjectId(), false);
  return idMap.compute(pair) && !pair.value().isNull();
}

// Deep-clones an attached object as a primary object into `owner`; the copy (open for write,
// the caller closes it) or null.
AcDbObject* ClonePrimary(AcDbObjectId id, AcDbObject* owner, AcDbIdMapping& idMap) {
  OpenedObject<AcDbObject> attached(id, AcDb::kForRead);
  if (!attached) return nullptr;
  AcDbObject* copy = nullptr;
  attached->deepClone(owner, copy, idMap, Adesk::kTrue);
  return copy == attached.get() ? nullptr : copy;
}

}  // namespace

Acad::ErrorStatus MoRcBarRowCut::cloneLinkedObjects(AcDbObject* owner, AcDbIdMapping& idMap, bool primary) {
  MoRcBarCut::cloneLinkedObjects(owner, idMap, primary);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowCut::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                              Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  clone = nullptr;
  const bool primary = isPrimary != Adesk::kFalse;
  if (AlreadyCloned(idMap, objectId())) return Acad::eOk;

  const AcRxClass* cls = isA();
  std::unique_ptr<AcRxObject> made(cls != nullptr ? cls->create() : nullptr);
  auto* copy = MoRcBarRowCut::cast(made.get());
  if (copy == nullptr) return Acad::eOutOfMemory;
  if (const Acad::ErrorStatus status = PlaceDeepClone(owner, copy, primary); status != Acad::eOk) return status;
  made.release();  // the drawing owns it now

  AcDbDeepCloneFiler filer;
  dwgOut(&filer);
  filer.seek(0, 0);
  copy->dwgIn(&filer);
  // A fresh clone ignores updates and tells nobody until its first transform; one made by an
  // explode or an insert moves rigidly with that transform.
  copy->cloned_ = 1;
  const AcDb::DeepCloneType context = idMap.deepCloneContext();
  if (context == AcDb::kDcExplode || context == AcDb::kDcInsert) copy->rigidClone_ = 1;
  copy->setAcDbObjectIdsInFlux();
  idMap.assign(AcDbIdPair(objectId(), copy->objectId(), true, primary, true));

  AcDbObjectId ownedId;
  while (filer.getNextOwnedObject(ownedId)) {
    OpenedObject<AcDbObject> owned(ownedId, AcDb::kForRead);
    if (!owned) continue;
    AcDbObject* ownedClone = nullptr;
    owned->deepClone(copy, ownedClone, idMap, Adesk::kFalse);
    if (ownedClone != nullptr && ownedClone != owned.get()) ownedClone->close();
  }

  const AcDbObjectIdArray dimensions = dimensionIds_ != nullptr ? *dimensionIds_ : AcDbObjectIdArray();
  for (const AcDbObjectId& id : dimensions) {
    if (AlreadyCloned(idMap, id)) continue;
    AcDbObject* dimensionCopy = ClonePrimary(id, owner, idMap);
    if (dimensionCopy == nullptr) continue;
    if (auto* links = dynamic_cast<BarRowDimensionLinks*>(dimensionCopy); links != nullptr) {
      AcDbObjectIdArray cuts;
      links->cutIds(cuts);
      if (const int at = cuts.findFrom(objectId(), 0); at >= 0) {
        cuts[at] = copy->objectId();
        links->setCutIds(cuts);
      }
    }
    dimensionCopy->close();
  }

  const AcDbObjectIdArray descriptions = descriptionIds_ != nullptr ? *descriptionIds_ : AcDbObjectIdArray();
  for (const AcDbObjectId& id : descriptions) {
    if (AlreadyCloned(idMap, id)) continue;
    if (AcDbObject* descriptionCopy = ClonePrimary(id, owner, idMap)) descriptionCopy->close();
  }

  clone = copy;
  return Acad::eOk;
}
