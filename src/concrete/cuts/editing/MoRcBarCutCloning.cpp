// MoRcBarCut: copies. A deep clone takes the cut's record through a deep-clone filer and
// brings along the attached descriptions and bar-row dimensions that the command did not
// select; the placed bar is not cloned with the cut, but cloneLinkedObjects clones and links it
// for an application that copies cuts alone. A block write never carries a cut.
//
// The deep clone (a filer copy marked cloned, rigidClone under explode or insert; an id already in the map answers 0
// and makes nothing; 6 and 221 as the platform's; the bar-row dimensions and the descriptions not selected, a
// description not cloned yet, cloned along), no wblock clone, and cloneLinkedObjects (owner, id map, primary): with
// none of bar, view and formwork cut in the map the bar is cloned and linked (referenceMatrix := its placement) and
// the view lists the cut; with only the view in the map the bar lists the cut (MoRcCutView.arx calls it for each cut
// a copy clones).
#include <memory>

#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "rx/AcRxClass.h"

namespace {

// Whether the id map holds a clone of the object already.
bool ClonedInMap(const AcDbIdMapping& idMap, AcDbObjectId id) {
  AcDbIdPair pair(id, AcDbObjectId(), false);
  return idMap.compute(pair) && !pair.value().isNull();
}

// Whether the id map lists the object at all (being cloned in this operation).
bool ListedInMap(const AcDbIdMapping& idMap, AcDbObjectId id) {
  AcDbIdPair pair(id, AcDbObjectId(), false);
  return idMap.compute(pair);
}

// Deep-clones the object into the owner; the object and its clone are closed again.
void CloneAlong(AcDbObjectId id, AcDbObject* owner, AcDbIdMapping& idMap, bool primary) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return;
  AcDbObject* clone = nullptr;
  object->deepClone(owner, clone, idMap, primary ? Adesk::kTrue : Adesk::kFalse);
  if (clone != nullptr && clone != object) clone->close();
  object->close();
}

}  // namespace

Acad::ErrorStatus MoRcBarCut::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  const bool primary = isPrimary != Adesk::kFalse;
  const AcDb::DeepCloneType context = idMap.deepCloneContext();
  // Asked without a copy: a COPY of everything clones every cut.
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  clone = nullptr;
  if (ClonedInMap(idMap, objectId())) return Acad::eOk;

  const AcRxClass* cls = isA();
  std::unique_ptr<AcRxObject> made(cls != nullptr ? cls->create() : nullptr);
  auto* copy = MoRcBarCut::cast(made.get());
  if (copy == nullptr) return Acad::eOutOfMemory;
  if (const Acad::ErrorStatus status = PlaceDeepClone(owner, copy, primary); status != Acad::eOk) return status;
  made.release();  // the drawing owns it now
  clone = copy;

  AcDbDeepCloneFiler filer;
  dwgOut(&filer);
  filer.seek(0, 0);
  copy->dwgIn(&filer);
  // Read from the record, the marks of a fresh copy are set afterwards.
  copy->cloned_ = 1;
  if (context == AcDb::kDcExplode || context == AcDb::kDcInsert) copy->rigidClone_ = 1;
  copy->setAcDbObjectIdsInFlux();
  idMap.assign(AcDbIdPair(objectId(), copy->objectId(), true, primary, true));

  AcDbObjectId ownedId;
  while (filer.getNextOwnedObject(ownedId)) CloneAlong(ownedId, copy, idMap, /*primary=*/false);

  // Attached objects that the command copies itself are left to it.
  if (dimensionIds_ != nullptr) {
    const AcDbObjectIdArray dimensions = *dimensionIds_;
    for (const AcDbObjectId& id : dimensions) {
      if (!selection->contains(id)) CloneAlong(id, owner, idMap, primary);
    }
  }
  if (descriptionIds_ != nullptr) {
    const AcDbObjectIdArray descriptions = *descriptionIds_;
    for (const AcDbObjectId& id : descriptions) {
      if (!selection->contains(id) && !ClonedInMap(idMap, id)) CloneAlong(id, owner, idMap, primary);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::subWblockClone(AcRxObject*, AcDbObject*& clone, AcDbIdMapping&, Adesk::Boolean) const {
  clone = nullptr;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::cloneLinkedObjects(AcDbObject* owner, AcDbIdMapping& idMap, bool primary) {
  const bool barListed = ListedInMap(idMap, placedBarId_);
  const bool viewListed = ListedInMap(idMap, viewId_);
  const bool formworkCutListed = ListedInMap(idMap, ownerCutId_);
  const AcDbObjectId self = objectId();

  if (!barListed && !viewListed && !formworkCutListed) {
    AcDbObject* bar = nullptr;
    if (acdbOpenObject(bar, placedBarId_, AcDb::kForRead) == Acad::eOk) {
      AcDbObject* barClone = nullptr;
      bar->deepClone(owner, barClone, idMap, primary ? Adesk::kTrue : Adesk::kFalse);
      if (barClone != bar) bar->close();
      if (MoRcBarReference* clonedBar = MoRcBarReference::cast(barClone)) {
        referenceMatrix_ = clonedBar->placementMatrix(0);
        clonedBar->addCutId(self);
      }
      if (barClone != nullptr) barClone->close();
    }
    OpenedCutView view(viewId_, AcDb::kForWrite);
    if (view) BarCutViewsOf().addBarCut(*view, self);
    return Acad::eOk;
  }
  if (viewListed && !barListed && !formworkCutListed) {
    OpenedObject<MoRcBarReference> bar(placedBarId_, AcDb::kForWrite);
    if (bar) bar->addCutId(self);
  }
  return Acad::eOk;
}
