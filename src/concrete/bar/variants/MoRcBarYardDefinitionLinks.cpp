// MoRcBarYardDefinition: what a member tells its base when it, its placed bars or its bar
// summaries change. Outside UNDO, U, REDO and EXPLODE a modified placed bar adds one to the
// member's count in the base and an erased one takes one away; the member's own erase, and
// its unerase too, takes it out of the base's set.
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "rx/AcRxClass.h"

namespace {

// Bar summaries are entities of the bar-summary application, known by class name only.
bool IsBarSummary(const AcRxObject* object) {
  const AcRxClass* summary = acrxFindClass(L"MoRcBarSummary");
  return summary != nullptr && object->isKindOf(summary);
}

bool IsPlacedBar(const AcRxObject* object) {
  const AcRxClass* placed = MoRcBarReference::desc();
  return placed != nullptr && object->isKindOf(placed);
}

}  // namespace

Acad::ErrorStatus MoRcBarYardDefinition::subErase(Adesk::Boolean erasing) {
  if (const Acad::ErrorStatus status = MoRcBarDefinition::subErase(erasing); status != Acad::eOk) return status;
  // On unerase too; but not while an undo or redo replays: the base's own record is replayed
  // then, and a base erased together with its members recorded no change of its list, which
  // an unerased member must not empty.
  if (!erasing && CommandContext::Outermost().replaysUndo()) return Acad::eOk;
  OpenedObject<MoRcBarBaseDefinition> base(baseId_, AcDb::kForWrite);
  if (base) base->removeYard(objectId());
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarYardDefinition::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (sender == nullptr) return Acad::eOk;
  assertWriteEnabled();
  if (IsPlacedBar(sender)) {
    if (ownerIds_ != nullptr && !ownerIds_->isEmpty()) {
      const AcDbObjectId ownerId = static_cast<MoRcBarReference*>(sender)->ownerId();
      const OpenedObject<MoRcFormworkCut> owner(ownerId, AcDb::kForRead);
      if (owner) {
        if (!erasing && !ownerIds_->contains(ownerId)) {
          ownerIds_->append(ownerId);
        } else if (erasing && owner->barReferenceCount() == 0) {
          ownerIds_->remove(ownerId);
        }
      }
    }
    if (erasing && !CommandContext::Outermost().keepsBarCounts()) reportBarsGone(1);
  } else if (IsBarSummary(sender)) {
    if (erasing) {
      removeSummary(sender->objectId());
    } else {
      addSummary(sender->objectId());
    }
  }
  return Acad::eOk;
}

void MoRcBarYardDefinition::placedBarModified(AcDbObject* placedBar) {
  if (placedBar == nullptr || CommandContext::Outermost().keepsBarCounts()) return;
  MoRcBarDefinition::placedBarModified(placedBar);
  if (!IsPlacedBar(placedBar)) return;
  OpenedObject<MoRcBarBaseDefinition> base(baseId_, AcDb::kForWrite);
  if (base) base->addYard(this, 1);
}
