// MoRcBarReference: deep and wblock clone, and the proxy graphics written at save time.
//
// - deep clone: the platform's steps (6 without an object, 221 for a primary clone into an owner that is no block, a
//   failed append printed), the cut list kept only when exploding or inserting, and the copy listed with the owner
//   cut unless that is selected too (a failure is printed and answered); saveAs draws the definition at the bar's
//   placement as proxy graphics when the bar has an owner;
#include <memory>

#include "base/AcadErrorStatus.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/DbChangeListener.h"
#include "db/clone/AcDbIdMapping.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdSelection.h"
#include "rx/AcRxClass.h"

namespace {

bool InCurrentSelection(AcDbObjectId id) {
  AcDbObjectIdArray selected;
  acedGetCurrentSelectionSet(selected);
  return selected.contains(id);
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                 Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  clone = nullptr;
  const bool primary = isPrimary != Adesk::kFalse;
  AcDbIdPair known(objectId(), AcDbObjectId(), false, primary);
  if (idMap.compute(known) && !known.value().isNull()) return Acad::eOk;  // cloned already

  const AcRxClass* cls = isA();
  std::unique_ptr<AcRxObject> made(cls != nullptr ? cls->create() : nullptr);
  auto* copy = MoRcBarReference::cast(made.get());
  if (copy == nullptr) return Acad::eOutOfMemory;
  // A clone that cannot be placed is deleted here, so that no object outside the drawing is
  // handed back.
  bool appendFailed = false;
  if (const Acad::ErrorStatus status = PlaceDeepClone(owner, copy, primary, &appendFailed); status != Acad::eOk) {
    if (appendFailed) {
      acutPrintf(L"-> Failed: AcDbBlockTableRecord::appendAcDbEntity(%s).\n", acadErrorStatusText(status));
    }
    return status;
  }
  made.release();  // the drawing owns it now

  AcDbDeepCloneFiler filer;
  dwgOut(&filer);
  filer.seek(0, 0);
  copy->dwgIn(&filer);
  // Only an exploded or inserted block keeps the cuts: the id translation maps them to their
  // copies. Any other copy starts without cuts.
  const AcDb::DeepCloneType context = idMap.deepCloneContext();
  if (context != AcDb::kDcExplode && context != AcDb::kDcInsert) copy->linkedCutIds_->removeAll();
  copy->setAcDbObjectIdsInFlux();
  idMap.assign(AcDbIdPair(objectId(), copy->objectId(), true, primary, true));

  AcDbObjectId ownedId;
  while (filer.getNextOwnedObject(ownedId)) {
    AcDbObject* owned = nullptr;
    if (acdbOpenObject(owned, ownedId, AcDb::kForRead) != Acad::eOk) continue;
    AcDbObject* ownedClone = nullptr;
    owned->deepClone(copy, ownedClone, idMap, Adesk::kFalse);
    if (ownedClone != nullptr) ownedClone->close();
    owned->close();
  }

  // The owner cut copied in the same operation lists the copies itself; otherwise the copy
  // joins its owner now.
  AcDbEntity* listed = copy;
  Acad::ErrorStatus status = Acad::eOk;
  if (!InCurrentSelection(ownerCutId_)) {
    status = copy->appendToOwner(listed);
    if (status != Acad::eOk) {
      acutPrintf(L"-> Failed: MoRcFormworkCut::appendBarReference(%s).\n", acadErrorStatusText(status));
    }
  }
  clone = listed;
  return status;
}

Acad::ErrorStatus MoRcBarReference::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                   Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  return EntityProtocolDefaults<MoRcEntity>::subWblockClone(owner, clone, idMap, isPrimary);
}

bool MoRcBarReference::savesOwnerCut() const {
  const AcDbObjectId owner = ownerCutId();
  if (owner.isNull()) return false;
  cadhost::db::noteRead(owner);
  return owner.isValid() && !owner.isErased();
}

void MoRcBarReference::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  if (!savesOwnerCut()) return;
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (!definition) return;
  AcGeVector3d x = xAxis_;
  AcGeVector3d y = yAxis_;
  const AcGeVector3d z = zAxis_;
  // A bar still being placed shows its pending rotation.
  if (objectId().isNull()) {
    x.rotateBy(rotationAngle_, z);
    y.rotateBy(rotationAngle_, z);
  }
  int option = 1;
  definition->worldDrawAt(draw, insertionPoint_, x, y, z, &option, -1, 1.0);
}
