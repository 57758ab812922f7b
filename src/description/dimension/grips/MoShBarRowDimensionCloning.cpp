// MoShBarRowDimension: copies. A dimension is copied only with the cuts it measures (or its
// folded schemes): selected alone it is left out, pulled in by a cut it is copied once per clone
// operation, into the owner the caller gives, and brings along its linked descriptions and,
// except under MORCCOPYALL, its folded schemes. After a clone remapIds points its lists at the
// copies.
//
// A primary copy into an owner that is no block is refused (eInvalidOwnerObject) before the copy is made, so no
// copy is left without an owner.
#include <memory>

#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "db/AcDbBlockTable.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "rx/AcRxClass.h"

namespace {

// Deep-clones the object into the owner; the object and its clone are closed again. An object
// that does not open is passed over.
void CloneAlong(AcDbObjectId id, AcDbObject* owner, AcDbIdMapping& idMap, Adesk::Boolean isPrimary) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return;
  AcDbObject* clone = nullptr;
  object->deepClone(owner, clone, idMap, isPrimary);
  if (clone != nullptr && clone != object) clone->close();
  object->close();
}

bool HoldsAnyOf(const CommandSelection& selection, const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : ids) {
    if (selection.contains(id)) return true;
  }
  return false;
}

// Replaces each id that the map reports as cloned by its clone.
void Remap(AcDbObjectIdArray& ids, const AcDbIdMapping& idMap) {
  for (AcDbObjectId& id : ids) {
    AcDbIdPair pair(id, AcDbObjectId(), false);
    if (idMap.compute(pair) && pair.isCloned()) id = pair.value();
  }
}

}  // namespace

Acad::ErrorStatus MoShBarRowDimension::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                    Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  clone = nullptr;
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  const bool linkedSelected = HoldsAnyOf(*selection, runs_.cutIds) || HoldsAnyOf(*selection, links_.schemeIds);
  // Selected without its cuts or schemes, the dimension would measure nothing in the copy.
  if (!objectId().isNull() && selection->contains(objectId()) && !linkedSelected) return Acad::eOk;

  AcDbIdPair pair(objectId(), AcDbObjectId(), false, isPrimary != Adesk::kFalse, true);
  if (idMap.compute(pair) && !pair.value().isNull()) return Acad::eOk;

  // The owner is checked before anything is made: a primary copy goes only into a block.
  if (AcDbBlockTableRecord::cast(owner) == nullptr && isPrimary != Adesk::kFalse) return Acad::eInvalidOwnerObject;
  const AcRxClass* cls = isA();
  std::unique_ptr<AcRxObject> made(cls != nullptr ? cls->create() : nullptr);
  auto* copy = MoShBarRowDimension::cast(made.get());
  if (copy == nullptr) return Acad::eOutOfMemory;
  if (const Acad::ErrorStatus status = PlaceDeepClone(owner, copy, isPrimary != Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  made.release();  // the drawing owns it now
  clone = copy;

  AcDbDeepCloneFiler filer;
  dwgOut(&filer);
  filer.seek(0, 0);  // from the start
  copy->dwgIn(&filer);
  copy->setAcDbObjectIdsInFlux();
  pair.setValue(copy->objectId());
  pair.setIsCloned(true);
  idMap.assign(pair);

  AcDbObjectId ownedId;
  while (filer.getNextOwnedObject(ownedId)) {
    if (!ownedId.isNull()) CloneAlong(ownedId, copy, idMap, Adesk::kFalse);
  }
  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
    if (!selection->contains(id)) CloneAlong(id, owner, idMap, isPrimary);
  }
  if (!CommandContext::Running().is(Command::kCopyAll)) {
    for (const AcDbObjectId& id : AcDbObjectIdArray(links_.schemeIds)) {
      if (!selection->contains(id)) CloneAlong(id, owner, idMap, isPrimary);
    }
  }
  return Acad::eOk;
}

void MoShBarRowDimension::remapIds(AcDbIdMapping& idMap) {
  assertWriteEnabled();
  Remap(runs_.cutIds, idMap);
  Remap(links_.descriptionIds, idMap);
  Remap(links_.schemeIds, idMap);
}
