// MoRcFormwork carried along by the commands: its cuts follow a transform that does not move
// them itself, hide and show with it, and are copied with it; the copy gets a free name.
//
// SubTransformBy (the cuts outside the command's selection follow, marked as moved with their formwork; under SCALE
// and AECDWGUNITSSETUP only the hidden ones; outside a drawing the corners), setVisibility (each visible cut's own
// visibility saved by position and given back; a cut on a locked layer is unlocked for the change and the layer
// locked again) and subDeepClone (the platform's copy, then related entities and cut views of the selection only,
// all cut views under MORCCOPYALL, the copy named by UniqueFormworkName, and every cut copied with it).
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/LayerLocks.h"
#include "concrete/formwork/FormworkNames.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/clone/AcDbIdMapping.h"

namespace {

// Moves the cuts that the operation does not move itself, each marked as moved with its
// formwork so that it does not take the movement for its own.
void TransformCuts(const AcDbObjectIdArray* cuts, const AcDbObjectIdArray& selection, const AcGeMatrix3d& transform) {
  if (cuts == nullptr) return;
  const AcDbObjectIdArray ids = *cuts;
  for (const AcDbObjectId& id : ids) {
    if (selection.contains(id)) continue;
    OpenedObject<MoRcFormworkCut> cut(id, AcDb::kForWrite);
    if (!cut) continue;
    cut->setMovedWithFormwork(true);
    cut->transformBy(transform);
  }
}

// Keeps only the ids of the operation's selection.
void KeepSelected(std::unique_ptr<AcDbObjectIdArray>& ids, const AcDbObjectIdArray& selection) {
  if (ids == nullptr) return;
  AcDbObjectIdArray kept;
  for (const AcDbObjectId& id : *ids) {
    if (selection.contains(id)) kept.append(id);
  }
  *ids = kept;
}

}  // namespace

Acad::ErrorStatus MoRcFormwork::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  if (objectId().isNull()) {
    for (AcGePoint3d& corner : corners_) corner.transformBy(transform);
    return Acad::eOk;
  }
  const AcDbObjectIdArray selection = SelectionOfCommand();
  // A change of the drawing's units or a scale moves the visible cuts by itself.
  if (const CommandContext command = CommandContext::Running();
      !command.is(Command::kUnitsSetup) && !command.is(Command::kScale)) {
    TransformCuts(cutIds_.get(), selection, transform);
  }
  TransformCuts(hiddenCutIds_.get(), selection, transform);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  if (doSubents && visibility != this->visibility()) {
    const bool hiding = visibility == AcDb::kInvisible;
    if (hiding) {
      assertWriteEnabled();
      savedCutVisibility_.clear();
    }
    AcDbObjectIdArray unlocked;
    const AcDbObjectIdArray cuts = cutIds_ != nullptr ? *cutIds_ : AcDbObjectIdArray();
    for (int i = 0; i < cuts.length(); ++i) {
      OpenedObject<MoRcFormworkCut> cut(cuts[i], AcDb::kForRead);
      // The saved list goes by position: a cut that does not open counts as visible.
      if (!cut) {
        if (hiding) savedCutVisibility_.push_back(AcDb::kVisible);
        continue;
      }
      Acad::ErrorStatus raised = cut->upgradeOpen();
      if (raised == Acad::eOnLockedLayer) {
        UnlockLayers(cut->layerId(), &unlocked);
        raised = cut->upgradeOpen();
      }
      const bool writable = cut->isWriteEnabled();
      if (hiding) {
        savedCutVisibility_.push_back(cut->visibility());
        if (writable) cut->setVisibility(AcDb::kInvisible, /*doSubents=*/true);
      } else if (writable) {
        const std::size_t position = static_cast<std::size_t>(i);
        const AcDb::Visibility saved = position < savedCutVisibility_.size()
                                           ? static_cast<AcDb::Visibility>(savedCutVisibility_[position])
                                           : AcDb::kVisible;
        cut->setVisibility(saved, /*doSubents=*/true);
      }
    }
    RelockLayers(&unlocked);
  }
  return AcDbEntity::setVisibility(visibility, doSubents);
}

Acad::ErrorStatus MoRcFormwork::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  AcDbIdPair known(objectId(), AcDbObjectId(), false);
  if (idMap.compute(known) && !known.value().isNull()) return Acad::eOk;
  // The platform's copy: placed by its owner, filled from this record through the clone filer,
  // its ids in flux and entered in the map. The formwork owns no objects of its own.
  clone = nullptr;
  if (const Acad::ErrorStatus status = AcDbObject::subDeepClone(owner, clone, idMap, isPrimary); status != Acad::eOk) {
    return status;
  }
  auto* copy = MoRcFormwork::cast(clone);
  if (copy == nullptr) return Acad::eOk;
  const AcDbObjectIdArray selection = SelectionOfCommand();
  KeepSelected(copy->relatedIds_, selection);
  if (!CommandContext::Running().is(Command::kCopyAll)) KeepSelected(copy->cutViewIds_, selection);
  const std::optional<std::wstring> name = UniqueFormworkName(name_ ? name_->c_str() : nullptr);
  try {
    copy->setName(name ? name->c_str() : nullptr);
  } catch (...) {
    // A copy that can take no name leaves the drawing before the exception goes on: no
    // formwork without a name, listing the original's cuts, stays behind.
    copy->erase();
    throw;
  }

  for (const auto* list : {cutIds_.get(), hiddenCutIds_.get()}) {
    if (list == nullptr) continue;
    for (const AcDbObjectId& id : *list) {
      const OpenedObject<MoRcFormworkCut> cut(id, AcDb::kForRead);
      if (!cut) continue;
      AcDbObject* cutCopy = nullptr;
      cut->deepClone(owner, cutCopy, idMap, isPrimary);
      if (cutCopy != nullptr) cutCopy->close();
    }
  }
  return Acad::eOk;
}
