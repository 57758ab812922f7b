// MoRcBarReference: the notice to the cut views of its formwork, so that each updates or makes
// its bar cut of this bar.
//
// - notifyCutViews(target): the definition (open for read) sends modifiedNotify to the given cut view, or to every
//   cut view of the owner cut's formwork, with the owner cut and a pointer to the bar's id as context; a view of
//   another formwork is not told; a definition without owners gets the bar's owner first; the bar is closed while
//   the views read it; each view is opened for read and writes itself only where it changes;
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"
#include "concrete/notices/ConcreteNotices.h"

Acad::ErrorStatus MoRcBarReference::notifyCutViews(AcDbObjectId target) {
  // The bar closes itself while the views are told and comes back by its id.
  AcDbObjectId self = objectId();
  if (self.isNull()) return Acad::eOk;
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) return Acad::eOk;
  AcDbObjectIdArray owners;
  definition->getOwners(owners);
  if (owners.isEmpty() && !ownerCutId_.isNull()) {
    // addOwner raises the definition's open to write for the time itself.
    definition->addOwner(ownerCutId_);
    definition->getOwners(owners);
  }
  const AcDbObjectId ownerCut = ownerCutId();
  AcDbObjectId barFormwork;
  formworkId(&barFormwork);

  for (const AcDbObjectId& owner : owners) {
    if (owner != ownerCut) continue;
    const ReadOrNotifyOpen cutOpen(owner);
    AcDbObject* cut = cutOpen.get();
    if (cut == nullptr) continue;
    // The formwork stays open while its views are told.
    PlacedBarOwnerCutOf().readFormworkViews(*cut, [&](const AcDbObjectIdArray& formworkViews) {
      AcDbObjectIdArray views;
      if (target.isNull()) {
        views = formworkViews;
      } else {
        views.append(target);
      }
      if (views.isEmpty()) return;

      // A view reads the bar to update or make its bar cut: the bar is closed meanwhile.
      const bool wasOpenForWrite = isWriteEnabled();
      close();
      PlacedBarNotice notice(cut, self);
      for (const AcDbObjectId& viewId : views) {
        // Opened for read: a view raises its open to write only where the notice changes it (a
        // cut made, a formwork cut listed), so that a bar whose cut it finds leaves it unchanged.
        OpenedObject<MoRcEntity> view(viewId, AcDb::kForRead);
        if (!view) continue;
        AcDbObjectId viewFormwork;
        view->formworkId(&viewFormwork);
        if (viewFormwork == barFormwork) view->modifiedNotify(definition.get(), &notice);
      }
      MoRcBarReference* reopened = nullptr;
      acdbOpenObject(reopened, self, wasOpenForWrite ? AcDb::kForWrite : AcDb::kForRead);
    });
  }
  return Acad::eOk;
}
