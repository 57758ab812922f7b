// MoShBarRowDimension: erasing and visibility. The dimension lives only as long as the cuts it
// measures, and its line descriptions and folded schemes go, come back and hide with it. Also
// the link queries that read its first cut: the formwork and the cut views.
//
// formworkId and viewIds open the first cut for read (borrowing it when it is open for write elsewhere), so they
// answer while the cut is open or is the object telling the dimension.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "common/base/BarSummaryMasks.h"
#include "common/base/MoFqEntity.h"
#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenForReadOrNotify.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "description/support/DescriptionSupport.h"

namespace {

bool Exploding() { return IsExplodeRunning(/*checkExplode=*/true, /*checkDrawingExplode=*/true); }

// Tells the linked object (a scheme, a cut) that `sender` was erased (true) or unerased (false).
// Coming back, the object may be erased itself, so it is opened erased too.
void TellErased(AcDbObjectId id, AcDbObject* sender, bool erasing) {
  OpenedObject<MoFqEntity> linked(id, AcDb::kForWrite, /*openErased=*/!erasing);
  if (linked) linked->erasedNotify(sender, erasing ? Adesk::kTrue : Adesk::kFalse);
}

}  // namespace

Acad::ErrorStatus MoShBarRowDimension::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  assertWriteEnabled();
  if (sender == nullptr) return Acad::eOk;
  const AcDbObjectId senderId = sender->objectId();
  const AcDbObjectIdArray schemes = links_.schemeIds;
  int descriptionIndex = -1;

  if (runs_.cutIds.contains(senderId)) {
    if (runs_.isRow && runs_.cutIds.length() > 1 && erasing) {
      // One cut of several goes: the others stay measured, the descriptions redraw.
      runs_.cutIds.remove(senderId);
      for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
        OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
        if (description) description->recordGraphicsModified();
      }
    } else if (!Exploding()) {
      // It goes with its cut and comes back with it.
      erase(erasing);
    }
  } else if (links_.schemeIds.contains(senderId)) {
    if (!Exploding()) {
      for (const AcDbObjectId& id : schemes) {
        if (id != senderId) TellErased(id, this, erasing != 0);
      }
      erase(erasing);
    }
  } else if (links_.descriptionIds.find(senderId, descriptionIndex) && erasing) {
    // A description erased while linked leaves both lists; coming back it is not linked again.
    links_.descriptionIds.removeAt(descriptionIndex);
    if (descriptionIndex < links_.descriptionRuns.length()) links_.descriptionRuns.removeAt(descriptionIndex);
  }

  // Erased now: the bar summaries of its schemes go too.
  if (isErased()) {
    for (const AcDbObjectId& id : schemes) {
      OpenedObject<AcDbEntity> scheme(id, AcDb::kForWrite);
      if (scheme && dynamic_cast<BarSummaryMasks*>(scheme.get()) != nullptr) scheme->erase(erasing);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = MoShDimension::subErase(erasing);
  if (status != Acad::eOk) return status;
  if (objectId().isNull()) return Acad::eOk;
  // Undo and redo put the linked objects back themselves.
  if (CommandContext::RunningAsRegistered().undoesOrRedoes()) return Acad::eOk;

  const bool notExploding = !Exploding();
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();

  // The descriptions go and come back with it, selected or not, during an explode too.
  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
    OpenedObject<AcDbEntity> description(id, AcDb::kForWrite, /*openErased=*/!erasing);
    if (description) description->erase(erasing);
  }

  if (!links_.schemeIds.isEmpty() && (!erasing || notExploding)) {
    // Schemes that another dimension of the first cut keeps are left to it.
    AcDbObjectIdArray dimensions;
    if (!runs_.cutIds.isEmpty()) {
      ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[0]);
      if (cut && cut->dimensionIds() != nullptr) dimensions = *cut->dimensionIds();
    }
    AcDbObjectIdArray kept;
    for (const AcDbObjectId& id : dimensions) {
      if (id == objectId() || selection->contains(id)) continue;
      OpenedObject<MoShBarRowDimension> other(id, AcDb::kForRead);
      if (other) other->schemeIds(kept);
    }
    for (const AcDbObjectId& id : AcDbObjectIdArray(links_.schemeIds)) {
      if (!kept.contains(id)) TellErased(id, this, erasing != 0);
    }
  }

  if (erasing) {
    // The cuts the command does not erase keep this dimension's id (for its unerase) and are
    // shown again.
    for (const AcDbObjectId& id : AcDbObjectIdArray(runs_.cutIds)) {
      if (selection->contains(id)) continue;
      OpenedObject<MoFqEntity> cut(id, AcDb::kForWrite);
      if (!cut) continue;
      if (notExploding) cut->setVisibility(AcDb::kVisible, true);
      cut->erasedNotify(this, Adesk::kFalse);
    }
    if (notExploding) restoreCutsAfterErase();
  }
  return Acad::eOk;
}

void MoShBarRowDimension::restoreCutsAfterErase() {
  if (runs_.isRow && !runs_.cutIds.isEmpty()) {
    ReadOrNotifyOpened<MoRcBarRowCut> row(runs_.cutIds[0]);
    if (!row && row.status() == Acad::eWasErased) return;
    if (row) {
      const AcDbObjectIdArray dimensions = row->dimensionIds() != nullptr ? *row->dimensionIds() : AcDbObjectIdArray();
      row.close();
      for (const AcDbObjectId& id : dimensions) {
        if (id.isNull() || id == objectId()) continue;
        ReadOrNotifyOpened<MoShBarRowDimension> other(id);
        // Another dimension over the whole range keeps the positions as it shows them.
        if (other && other->firstIndex() <= runs_.firstIndex && other->lastIndex() >= runs_.lastIndex) return;
      }
    }
  }
  showDimensionedCuts();
}

void MoShBarRowDimension::showDimensionedCuts() {
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  if (runs_.isRow) {
    for (const AcDbObjectId& id : AcDbObjectIdArray(runs_.cutIds)) {
      if (selection->contains(id)) continue;
      OpenedObject<MoRcBarRowCut> row(id, AcDb::kForWrite);
      if (!row) continue;
      AcArray<Adesk::Int32> flags = row->positionFlags();
      if (!flags.isEmpty()) {
        for (Adesk::Int32 j = std::max(runs_.firstIndex, 0); j <= runs_.lastIndex && j < flags.length(); ++j) flags[j] = 1;
        row->setPositionFlags(&flags);
        row->recordGraphicsModified();
      }
      row->setVisibility(AcDb::kVisible, true);
    }
    return;
  }
  for (Adesk::Int32 j = std::max(runs_.firstIndex, 0); j <= runs_.lastIndex && j < runs_.cutIds.length(); ++j) {
    if (selection->contains(runs_.cutIds[j])) continue;
    OpenedObject<MoRcBarCut> cut(runs_.cutIds[j], AcDb::kForWrite);
    if (cut) cut->setVisibility(AcDb::kVisible, true);
  }
}

Acad::ErrorStatus MoShBarRowDimension::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  const Acad::ErrorStatus status = MoShDimension::setVisibility(visibility, doSubents);
  if (status != Acad::eOk) return status;
  AcDbObjectIdArray linked = links_.descriptionIds;
  linked.append(links_.schemeIds);
  for (const AcDbObjectId& id : linked) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity) entity->setVisibility(visibility, true);
  }
  return Acad::eOk;
}

void MoShBarRowDimension::formworkId(AcDbObjectId& id) const {
  assertReadEnabled();
  id = AcDbObjectId::kNull;
  if (runs_.cutIds.isEmpty()) return;
  // Read only: the cut may be open elsewhere, or be the object telling this dimension.
  ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[0]);
  if (cut) static_cast<void>(cut->formworkId(&id));
}

void MoShBarRowDimension::viewIds(AcDbObjectIdArray& ids) const {
  assertReadEnabled();
  ids.setLogicalLength(0);
  if (!runs_.cutIds.isEmpty()) {
    ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[0]);
    if (cut) {
      cut->appendViewIds(ids);
      return;
    }
  }
  ids.append(AcDbObjectId::kNull);
}
