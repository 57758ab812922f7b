// MoRcCutView: copies. A deep clone copies the view with its bar cuts and images (the copy's
// first transform then moves only the copy itself, as the command moves the cloned parts);
// under MORCCOPYALL the command copies the cuts itself and the copy keeps the cut ids for the
// host to translate. A block write never carries a view. Also the ids of a copied view
// translated, and the view registered with its parts.
#include <memory>
#include <utility>

#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "rx/AcRxClass.h"

namespace {

// The id of the clone the map holds for `id`, null when it holds none.
AcDbObjectId CloneOf(const AcDbIdMapping& idMap, AcDbObjectId id) {
  AcDbIdPair pair(id, AcDbObjectId(), false);
  if (!idMap.compute(pair) || !pair.isCloned()) return AcDbObjectId();
  return pair.value();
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

// Replaces the id by its clone when the map holds one.
void Translate(const AcDbIdMapping& idMap, AcDbObjectId& id) {
  if (const AcDbObjectId clone = CloneOf(idMap, id); !clone.isNull()) id = clone;
}

void Translate(const AcDbIdMapping& idMap, AcDbObjectIdArray& ids) {
  for (AcDbObjectId& id : ids) Translate(idMap, id);
}

}  // namespace

Acad::ErrorStatus MoRcCutView::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                            Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  clone = nullptr;
  const bool primary = isPrimary != Adesk::kFalse;
  const AcDbObjectIdArray selection = SelectionOfCommand();
  const bool copyAll = CommandContext::Running().is(Command::kCopyAll);
  {
    AcDbIdPair pair(objectId(), AcDbObjectId(), false);
    if (idMap.compute(pair) && pair.isCloned()) return Acad::eOk;
  }

  const AcRxClass* cls = isA();
  std::unique_ptr<AcRxObject> made(cls != nullptr ? cls->create() : nullptr);
  auto* copy = MoRcCutView::cast(made.get());
  if (copy == nullptr) return Acad::eOutOfMemory;
  copy->skipContentTransform_ = true;
  if (const Acad::ErrorStatus status = PlaceDeepClone(owner, copy, primary); status != Acad::eOk) return status;
  made.release();  // the drawing owns it now
  clone = copy;

  AcDbDeepCloneFiler filer;
  dwgOut(&filer);
  filer.seek(0, 0);
  copy->dwgIn(&filer);
  copy->setAcDbObjectIdsInFlux();
  idMap.assign(AcDbIdPair(objectId(), copy->objectId(), true, primary, true));
  AcDbObjectId ownedId;
  while (filer.getNextOwnedObject(ownedId)) CloneAlong(ownedId, copy, idMap, /*primary=*/false);

  // The parts go where the view goes, cloned as the view is.
  if (!copyAll) {
    copy->barCutIds_->removeAll();
    copy->cutsByBar_.clear();
    const AcDbObjectIdArray cuts = *barCutIds_;
    for (const AcDbObjectId& id : cuts) {
      CloneAlong(id, owner, idMap, primary);
      const AcDbObjectId cloned = CloneOf(idMap, id);
      if (cloned.isNull()) continue;
      copy->listBarCut(cloned, AcDbObjectId::kNull);
      OpenedObject<MoRcBarCut> cut(cloned, AcDb::kForWrite);
      if (cut) cut->setRowTransformSkip(1);
    }
  }
  copy->imageIds_->removeAll();
  const AcDbObjectIdArray images = *imageIds_;
  for (const AcDbObjectId& id : images) {
    CloneAlong(id, owner, idMap, primary);
    if (const AcDbObjectId cloned = CloneOf(idMap, id); !cloned.isNull()) copy->imageIds_->append(cloned);
  }

  if (!copyAll && !selection.contains(formworkId_)) {
    OpenedObject<MoRcFormwork> formwork(formworkId_, AcDb::kForWrite);
    if (formwork) formwork->addCutView(copy->objectId());
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::subWblockClone(AcRxObject*, AcDbObject*& clone, AcDbIdMapping&, Adesk::Boolean) const {
  clone = nullptr;
  return Acad::eOk;
}

void MoRcCutView::translateIds(const AcDbIdMapping& idMap) {
  assertWriteEnabled();
  for (AcDbObjectId* id :
       {&formworkId_, &titleTextId_, &scaleTextId_, &formworkCutId_, &sectionCutId_, &templateCutId_, &markId_}) {
    Translate(idMap, *id);
  }
  Translate(idMap, *markIds_);
  Translate(idMap, *barCutIds_);
  Translate(idMap, *formworkCutIds_);
  Translate(idMap, *imageIds_);
  indexBarCuts();
}

MoRcCutView::PartsBeforeTranslation MoRcCutView::partsBeforeTranslation() const {
  PartsBeforeTranslation parts{titleTextId_, scaleTextId_, markId_, AcDbObjectIdArray()};
  if (markIds_ != nullptr) parts.marks = *markIds_;
  return parts;
}

// Only the copy of a view goes through the translation. A label or mark id the translation left
// as it was names the source's own object: the copy lets go of it, so that erasing the copy
// leaves the source's labels and marks, and drawing the copy does not rename the source's mark.
void MoRcCutView::keepCopiedParts(const PartsBeforeTranslation& before) {
  for (auto [id, was] : {std::pair{&titleTextId_, before.title}, std::pair{&scaleTextId_, before.scale},
                         std::pair{&markId_, before.mark}}) {
    if (!was.isNull() && *id == was) *id = AcDbObjectId::kNull;
  }
  AcDbObjectIdArray copied;
  for (const AcDbObjectId& id : *markIds_) {
    if (!before.marks.contains(id)) copied.append(id);
  }
  *markIds_ = copied;
}

void MoRcCutView::registerWithBarCuts() {
  const AcDbObjectIdArray cuts = *barCutIds_;
  for (const AcDbObjectId& id : cuts) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    if (cut) cut->setCutViewId(objectId());
  }
}

void MoRcCutView::registerWithImages() {
  const AcDbObjectIdArray images = *imageIds_;
  for (const AcDbObjectId& id : images) {
    MoRcFormworkCut2d* image = nullptr;
    if (OpenFormworkCutImage(image, id, AcDb::kForWrite) != Acad::eOk) continue;
    image->setCutViewId(objectId());
    image->close();
  }
}
