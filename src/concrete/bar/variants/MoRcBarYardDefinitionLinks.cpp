// MoRcBarYardDefinition: what a member tells its base when it, its placed bars or its bar
// summaries change. Outside UNDO, U, REDO and EXPLODE a modified placed bar adds one to the
// member's count in the base and an erased one takes one away; the member's own erase, and
// its unerase too, takes it out of the base's set.
//
// Erasing a base erases its members; unerasing it leaves the members to their own undo records. A member's erase
// takes it out of its base's set on erase and on unerase alike: the undo restores the base's own record, so after U
// the base holds its members and counts as before the erase (tested). Only while an undo or redo replays (CMDNAMES
// "U", "UNDO" or "REDO") does an unerased member leave its base alone: a base erased together with its members
// recorded no change of its list, and the members' unerase would otherwise empty it.
//
// splitAtTwoPointsWithBase tells the base unless the split's flags are 0, 2 without 1 or 8 without 4, and unless the
// split was refused (-1, which would otherwise pass as every bit set).
//
// A placed bar whose erase runs its member's count out: the base drops the member but cannot erase it while the
// bar's erase holds it open, so the member erases itself.
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "rx/AcRxClass.h"

namespace {

// Bar summaries are entities of the bar-summary application, known by class name only.
bool IsBarSummary(const AcRxObject* object) {
  const AcRxClass* summary = acrxFindClass(L"MoRcBarSummary");
  return summary != nullptr && object->isKindOf(summary);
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
  BarDefinitionUsers& users = BarDefinitionUsersOf();
  if (users.isPlacedBar(sender)) {
    if (ownerIds_ != nullptr && !ownerIds_->isEmpty()) {
      const AcDbObjectId ownerId = sender->ownerId();
      int ownerBars = 0;
      if (users.placedBarCountOfOwner(ownerId, ownerBars)) {
        if (!erasing && !ownerIds_->contains(ownerId)) {
          ownerIds_->append(ownerId);
        } else if (erasing && ownerBars == 0) {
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
  if (!BarDefinitionUsersOf().isPlacedBar(placedBar)) return;
  OpenedObject<MoRcBarBaseDefinition> base(baseId_, AcDb::kForWrite);
  if (base) base->addYard(this, 1);
}
