// MoRcCutView: what goes with the view when it is erased and comes back when it is unerased:
// its labels, bar cuts, images, marks and own formwork cut, and its formwork's list of views.
// Every layer is unlocked for the time, so that parts on locked layers follow too.
#include "common/base/MoFqEntity.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/LayerLocks.h"
#include "concrete/cutview/CutViewSwitches.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/formwork/MoRcFormworkCut.h"

namespace {

// Erases or unerases an entity of the view opened for write; one that does not open is left.
void EraseLabel(AcDbObjectId id, bool erasing) {
  if (id.isNull()) return;
  OpenedObject<AcDbEntity> label(id, AcDb::kForWrite);
  if (label) label->erase(erasing);
}

// Tells a part (opened for write, erased ones too) that the view was erased or unerased.
void TellPart(AcDbObjectId id, AcDbObject& view, bool erasing) {
  OpenedObject<MoFqEntity> part(id, AcDb::kForWrite, /*openErased=*/true);
  if (part) part->erasedNotify(&view, erasing ? Adesk::kTrue : Adesk::kFalse);
}

// Erases or unerases a mark as its view does: its erase-by-view count raised for the time.
void EraseMark(MoRcCutViewMark& mark, bool erasing) {
  mark.raiseEraseByViewCount();
  mark.erase(erasing);
  mark.lowerEraseByViewCount();
}

}  // namespace

Acad::ErrorStatus MoRcCutView::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = AcDbEntity::subErase(erasing);
  if (status != Acad::eOk || CutViewEraseLock()) return status;
  const bool erase = erasing != Adesk::kFalse;

  AcDbObjectIdArray unlocked;
  UnlockLayers(AcDbObjectId::kNull, &unlocked);

  if (!CommandContext::Running().is(Command::kDrawingExplode) && erase && !titleTextId_.isNull()) {
    EraseLabel(titleTextId_, erase);
    EraseLabel(scaleTextId_, erase);
    AcDbObjectId elementLabel;
    readElementXData(nullptr, 0, &elementLabel);
    EraseLabel(elementLabel, erase);
  }
  // The lists are walked as copies: a part's answer may change them.
  const AcDbObjectIdArray cuts = *barCutIds_;
  for (const AcDbObjectId& id : cuts) TellPart(id, *this, erase);
  const AcDbObjectIdArray images = *imageIds_;
  for (const AcDbObjectId& id : images) TellPart(id, *this, erase);
  const AcDbObjectIdArray marks = *markIds_;
  for (const AcDbObjectId& id : marks) {
    MoRcCutViewMark* mark = nullptr;
    if (OpenCutViewMark(mark, id, AcDb::kForWrite, /*openErased=*/true) != Acad::eOk) continue;
    EraseMark(*mark, erase);
    mark->close();
  }
  // The own mark and the section cut open only while they are live: an unerase leaves them.
  if (!markId_.isNull()) {
    MoRcCutViewMark* mark = nullptr;
    if (OpenCutViewMark(mark, markId_, AcDb::kForWrite) == Acad::eOk) {
      EraseMark(*mark, erase);
      mark->close();
    }
  }
  if (!formworkId_.isNull()) {
    OpenedObject<MoFqEntity> formwork(formworkId_, AcDb::kForWrite);
    if (formwork) formwork->erasedNotify(this, erasing);
  }
  if (!sectionCutId_.isNull()) {
    OpenedObject<MoRcFormworkCut> section(sectionCutId_, AcDb::kForWrite);
    if (section) section->erase(erase);
  }

  RelockLayers(&unlocked);
  return status;
}
