// MoRcFormworkCut change propagation: what the cut records while it is open for write
// (snapshot of the outline, change flags, the movement its placed bars are to follow) and
// whom it tells at close, erase, visibility changes and copies: its formwork and its placed
// bars, through the link protocol. No persistent reactors are involved.
//
// Change propagation: an open for write takes a snapshot of the outline; transforms gather flag 1 (diagonal all 1.0)
// or 8 and the last move (the in-plane part of a translation unless the formwork moves too: selected, or
// setMovedWithFormwork); grips add 2, stretch 4, both with the offset kept within the section plane. The close tells
// the formwork (modifiedNotify, no context), then the placed bars the command does not move itself (the selection
// and the bars of selected bar cuts; under other commands than MOVE a bar is not told when a selected bar of its
// definition came before) with the snapshot as context, unless the flags are 0 or exactly 4; a listed id that is not
// a placed bar brings no definition. Re-entry answers 0. Erase tells the bars (not for the temporary cut
// "MORCTMPCUT"; 87 at a bar on a locked layer, the formwork then not told; an unerase reaches the bars erased with
// the cut) and the formwork. Hiding with sub-entities hides the bars, unlocking their locked layers for the moment.
// A deep-clone copy whose formwork is not copied with it joins the formwork (MoRcFormwork::addCut) and keeps only
// the bars of the operation, except in explode, insert and wblock; its first transform reports nothing, drops bars
// of other formworks and registers the others again with their definitions (setDefinitionId).
#include <memory>
#include <set>
#include <unordered_set>

#include "common/base/MoFqEntity.h"
#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/FirstPlaceIndex.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/LayerLocks.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedBarCuts.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/AcDbDatabase.h"
#include "db/clone/AcDbIdMapping.h"

namespace {

// A transform whose four diagonal entries are exactly 1.0 (a pure translation, for one).
bool KeepsDiagonal(const AcGeMatrix3d& m) {
  return m(0, 0) == 1.0 && m(1, 1) == 1.0 && m(2, 2) == 1.0 && m(3, 3) == 1.0;
}

// The placed bars moved by the running command itself: the selected objects and the placed
// bars of the selected bar cuts (each once, found through a hash: a MOVE of everything selects
// every cut).
AcDbObjectIdArray MovedByCommand() {
  AcDbObjectIdArray selected = SelectionOfCommand();
  std::unordered_set<AcDbObjectId, ObjectIdHash> listed(selected.begin(), selected.end());
  const int count = selected.length();
  for (int i = 0; i < count; ++i) {
    AcDbObjectId bar;
    if (PlacedBarCutsOf().barOfBarCutId(selected[i], bar) && listed.insert(bar).second) selected.append(bar);
  }
  return selected;
}

// Raises an object to write, unlocking its locked layer into `unlocked` for a second try.
Acad::ErrorStatus RaiseToWrite(AcDbEntity* entity, AcDbObjectIdArray& unlocked) {
  Acad::ErrorStatus status = entity->upgradeOpen();
  if (status == Acad::eOnLockedLayer) {
    UnlockLayers(entity->layerId(), &unlocked);
    status = entity->upgradeOpen();
  }
  // A write open that exists already counts as raised.
  return status == Acad::eWasOpenForWrite ? Acad::eOk : status;
}

}  // namespace

void MoRcFormworkCut::freeSnapshot() {
  if (snapshot_ == nullptr) return;
  for (void* entity : *snapshot_) delete static_cast<AcDbEntity*>(entity);
  snapshot_.reset();
}

AcGeMatrix3d MoRcFormworkCut::sectionToWorld() const {
  AcGeMatrix3d matrix;
  matrix.setCoordSystem(reference_, xAxis_, yAxis_, zAxis_);
  return matrix;
}

// ---- open, cancel ----

Acad::ErrorStatus MoRcFormworkCut::subOpen(AcDb::OpenMode mode) {
  const Acad::ErrorStatus status = MoRcOwner::subOpen(mode);
  if (status == Acad::eOk && mode == AcDb::kForWrite) {
    freeSnapshot();
    snapshot_ = std::make_unique<AcDbVoidPtrArray>();
    copyEntities(*snapshot_);
  }
  return status;
}

Acad::ErrorStatus MoRcFormworkCut::subCancel() {
  const Acad::ErrorStatus status = MoRcOwner::subCancel();
  freeSnapshot();
  return status;
}

// ---- transform, grips, stretch ----

Acad::ErrorStatus MoRcFormworkCut::subTransformBy(const AcGeMatrix3d& transform) {
  if (!objectId().isNull() && !formworkId_.isNull() && CurrentCommandSelection()->contains(formworkId_)) {
    movedWithFormwork_ = true;
  }
  changeFlags_ |= KeepsDiagonal(transform) ? kMovedByTranslation : kOtherTransform;
  if (justCloned_) {
    // The first transform of a fresh copy is not reported; the copy keeps only placed bars
    // of its own formwork and registers them again with their definitions.
    justCloned_ = false;
    changeFlags_ = 0;
    if (barReferenceIds_ != nullptr) {
      const AcDbObjectIdArray listed = *barReferenceIds_;
      for (const AcDbObjectId& id : listed) {
        OpenedObject<AcDbEntity> object(id, AcDb::kForRead);
        if (!object) continue;
        AcDbObjectId formwork;
        if (object->isKindOf(MoRcEntity::desc())) static_cast<MoRcEntity*>(object.get())->formworkId(&formwork);
        if (formwork != formworkId_) {
          barReferenceIds_->remove(id);
        } else if (object->isKindOf(MoRcBarReference::desc()) && object->upgradeOpen() == Acad::eOk) {
          auto* bar = static_cast<MoRcBarReference*>(object.get());
          bar->setDefinitionId(bar->definitionId(), 0);
        }
      }
    }
  }
  assertWriteEnabled();
  if ((changeFlags_ & kMovedByTranslation) != 0 && !movedWithFormwork_) {
    // The placed bars follow only the movement within the section plane: the moved reference
    // point is projected back onto the plane along the Z axis.
    AcGePoint3d moved = transform * reference_;
    const AcGeVector3d normal = xAxis_.crossProduct(yAxis_);
    const double along = zAxis_.dotProduct(normal);
    if (along != 0.0) moved -= zAxis_ * ((moved - reference_).dotProduct(normal) / along);
    lastMove_.setToTranslation(moved - reference_);
  } else {
    lastMove_ = transform;
  }
  reference_.transformBy(transform);
  xAxis_.transformBy(transform).normalize();
  yAxis_.transformBy(transform).normalize();
  zAxis_.transformBy(transform).normalize();
  movedWithFormwork_ = false;
  return MoRcOwner::subTransformBy(transform);
}

namespace {

// The offset without its component along the section's Z axis.
AcGeVector3d WithinSection(const AcGeMatrix3d& sectionToWorld, const AcGeVector3d& offset) {
  AcGeVector3d local = sectionToWorld.inverse() * offset;
  local.z = 0.0;
  return sectionToWorld * local;
}

}  // namespace

Acad::ErrorStatus MoRcFormworkCut::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  changeFlags_ |= kGripMoved;
  return MoRcOwner::subMoveGripPointsAt(indices, WithinSection(sectionToWorld(), offset));
}

Acad::ErrorStatus MoRcFormworkCut::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  changeFlags_ |= kStretched;
  return MoRcOwner::subMoveStretchPointsAt(indices, WithinSection(sectionToWorld(), offset));
}

// ---- close ----

Acad::ErrorStatus MoRcFormworkCut::subClose() {
  const Acad::ErrorStatus status = MoRcOwner::subClose();
  if (database() != nullptr && database()->isObjectIdsInFlux()) return status;
  if (closing_) return Acad::eOk;
  closing_ = true;
  const bool move = CommandContext::Running().is(Command::kMove);
  if (isModified()) {
    // The formwork first; when another caller holds it for write, that open object is used.
    if (!formworkId_.isNull() && !objectId().isNull() && isWriteEnabled()) {
      MoRcFormwork* formwork = nullptr;
      const Acad::ErrorStatus opened = OpenFormwork(formworkId_, AcDb::kForWrite, false, formwork);
      if (opened == Acad::eWasOpenForWrite && OpenFormwork(formworkId_, AcDb::kForNotify, false, formwork) == Acad::eOk) {
        formwork->close();
      }
      if (formwork != nullptr) {
        formwork->modifiedNotify(this, nullptr);
        if (opened == Acad::eOk) formwork->close();
      }
    }
    // Then the placed bars the running command does not move itself; only a change the bars
    // follow is told, so a close that merely listed a bar walks nothing.
    const bool barsFollow = changeFlags_ != 0 && changeFlags_ != kStretched;
    if (barsFollow && barReferenceIds_ != nullptr && !isErased() && !objectId().isNull() && !justCloned_) {
      const AcDbObjectIdArray moved =
          (changeFlags_ & (kMovedByTranslation | kStretched | kOtherTransform)) != 0 ? MovedByCommand() : AcDbObjectIdArray();
      const std::set<AcDbObjectId> selected(moved.begin(), moved.end());
      AcDbObjectIdArray toTell;
      std::set<AcDbObjectId> listedToTell;
      std::set<AcDbObjectId> movedDefinitions;
      for (const AcDbObjectId& id : *barReferenceIds_) {
        AcDbObjectId definition;  // none for an id that is not a placed bar
        {
          const OpenedObject<MoFqEntity> object(id, AcDb::kForRead);
          if (object && object->isKindOf(MoRcBarReference::desc())) {
            definition = static_cast<MoRcBarReference*>(object.get())->definitionId();
          }
        }
        const bool told = listedToTell.contains(id) || selected.contains(id);
        if (!told && (move || !movedDefinitions.contains(definition))) {
          toTell.append(id);
          listedToTell.insert(id);
        } else if (!definition.isNull()) {
          movedDefinitions.insert(definition);
        }
      }
      OwnerCutChangeNotice notice(snapshot_ != nullptr ? *snapshot_ : AcDbVoidPtrArray());
      for (const AcDbObjectId& id : toTell) {
        OpenedObject<MoFqEntity> bar(id, AcDb::kForWrite);
        if (bar) bar->modifiedNotify(this, &notice);
      }
    }
    changeFlags_ = 0;
  }
  // Bars listed since the last close hear about their new owner in any case.
  const AcDbObjectIdArray pending = pendingBars_;
  pendingBars_.removeAll();
  for (const AcDbObjectId& id : pending) {
    const ReadOrNotifyOpen entity(id);
    if (entity.get() == nullptr) continue;
    if (entity.get()->isKindOf(MoFqEntity::desc())) static_cast<MoFqEntity*>(entity.get())->modifiedNotify(this, nullptr);
  }
  freeSnapshot();
  closing_ = false;
  return status;
}

// ---- erase ----

Acad::ErrorStatus MoRcFormworkCut::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = MoRcOwner::subErase(erasing);
  if (status != Acad::eOk || objectId().isNull() || (database() != nullptr && database()->isObjectIdsInFlux())) {
    return status;
  }
  // The temporary cut of a cutting formwork leaves its placed bars alone.
  if (barReferenceIds_ != nullptr && name_.has_value() && !isTemporary()) {
    const AcDbObjectIdArray listed = *barReferenceIds_;
    std::set<AcDbObjectId> definitions;
    for (const AcDbObjectId& id : listed) {
      // An unerase reaches the bars that were erased with the cut.
      OpenedObject<MoFqEntity> bar(id, AcDb::kForWrite, /*openErased=*/!erasing);
      if (bar.status() == Acad::eOnLockedLayer) return Acad::eOnLockedLayer;
      if (!bar) continue;
      bar->erasedNotify(this, erasing);
      if (const MoRcBarReference* placed = MoRcBarReference::cast(bar.get())) definitions.insert(placed->definitionId());
    }
    // A variable definition measures its rows once they are erased (or back) with the cut, as
    // the drawing saved and opened again measures them.
    for (const AcDbObjectId& id : definitions) {
      OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForWrite);
      if (definition && definition->isVariable()) {
        definition->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
      }
    }
  }
  MoRcFormwork* formwork = nullptr;
  if (OpenFormwork(formworkId_, AcDb::kForWrite, false, formwork) == Acad::eOk) {
    formwork->erasedNotify(this, erasing);
    formwork->close();
  }
  return status;
}

// ---- reaction to erased partners ----

Acad::ErrorStatus MoRcFormworkCut::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (sender == nullptr) return Acad::eOk;
  AcDbObjectIdArray unlocked;
  bool raised = false;
  if (!isWriteEnabled()) {
    raised = RaiseToWrite(this, unlocked) == Acad::eOk && isWriteEnabled();
    if (!raised) {
      RelockLayers(&unlocked);
      return Acad::eOk;
    }
  }
  assertWriteEnabled();
  if (barReferenceIds_ != nullptr) {
    if (sender->isKindOf(MoRcBarReference::desc())) {
      const AcDbObjectId bar = sender->objectId();
      const int index = barReferenceIds_->findFrom(bar, 0);
      if (erasing && index >= 0) barReferenceIds_->removeAt(index);
      if (!erasing && index < 0) barReferenceIds_->append(bar);
    } else if (sender->isKindOf(MoRcBarDefinition::desc())) {
      // A copy: the bars' own reaction may come back to this list.
      const AcDbObjectIdArray bars = *barReferenceIds_;
      for (const AcDbObjectId& id : bars) {
        OpenedObject<MoRcBarReference> bar(id, AcDb::kForRead, /*openErased=*/true);
        if (bar) bar->erasedNotify(sender, erasing);
      }
    }
  }
  if (raised) downgradeOpen();
  RelockLayers(&unlocked);
  return Acad::eOk;
}

// ---- visibility ----

Acad::ErrorStatus MoRcFormworkCut::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  if (doSubents && barReferenceIds_ != nullptr) {
    AcDbObjectIdArray unlocked;
    for (const AcDbObjectId& id : *barReferenceIds_) {
      OpenedObject<AcDbEntity> bar(id, AcDb::kForRead);
      if (bar && RaiseToWrite(bar.get(), unlocked) == Acad::eOk) bar->setVisibility(visibility, /*doSubents=*/false);
    }
    RelockLayers(&unlocked);
  }
  return MoRcOwner::setVisibility(visibility, doSubents);
}

// ---- deep clone ----

Acad::ErrorStatus MoRcFormworkCut::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const {
  AcDbIdPair known(objectId(), AcDbObjectId(), false);
  if (idMap.compute(known) && !known.value().isNull()) return Acad::eOk;
  clone = nullptr;
  const Acad::ErrorStatus status = MoRcOwner::subDeepClone(owner, clone, idMap, isPrimary);
  MoRcFormworkCut* copy = cast(clone);
  if (copy != nullptr) copy->justCloned_ = true;
  const AcDbObjectIdArray operation = SelectionOfCommand();
  const AcDb::DeepCloneType context = idMap.deepCloneContext();
  const bool joinsFormwork =
      context != AcDb::kDcExplode && context != AcDb::kDcInsert && context != AcDb::kDcWblock;
  if (status != Acad::eOk || copy == nullptr || operation.contains(formworkId_) || !joinsFormwork) return status;
  MoRcFormwork* formwork = nullptr;
  if (OpenFormwork(formworkId_, AcDb::kForWrite, false, formwork) == Acad::eOk) {
    formwork->addCut(copy, /*hidden=*/false);
    formwork->close();
  }
  if (copy->barReferenceIds_ != nullptr) {
    const AcDbObjectIdArray listed = *copy->barReferenceIds_;
    for (const AcDbObjectId& id : listed) {
      if (!operation.contains(id)) copy->barReferenceIds_->remove(id);
    }
  }
  return status;
}
