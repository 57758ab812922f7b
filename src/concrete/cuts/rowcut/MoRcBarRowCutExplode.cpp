// MoRcBarRowCut: the explode. Under EXPLODE the bar row itself becomes single placed bars;
// while the row explodes, the row cut publishes its display options per cut view so that
// the cuts the views make of the single bars look as the row cut did. Under any other
// command (the product line's drawing explode) the drawn row becomes plain entities.
//
// Under EXPLODE the row (open for write, else 20092) explodes into single bars while the cut is closed and
// CollectRowCutOptions has published the row cut's options per cut view; the views' new cuts take them. The single
// bars not yet in the drawing are appended to "*Model_Space", the row is erased; 0 with no entities (2 when the row
// gave none). Under any other command the drawn row as entities with the cut's colour, layer, linetype, linetype
// scale and lineweight.
#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/bar/draw/MoRcDrawTraits.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cuts/changes/CutClosedMeanwhile.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/RowCutExplodeOptions.h"
#include "concrete/formwork/MoRcFormwork.h"

namespace {


bool IsListed(const RowCutExplodeOptions& options, AcDbObjectId viewId) { return options.entryOf(viewId) != nullptr; }

}  // namespace

void CollectRowCutOptions(MoRcBarReference& row, RowCutExplodeOptions& options) {
  AcDbObjectId formworkId;
  row.formworkId(&formworkId);
  OpenedObject<MoRcFormwork> formwork(formworkId, AcDb::kForRead);
  if (!formwork) return;
  AcDbObjectIdArray viewIds;
  formwork->getCutViews(viewIds);
  formwork.close();
  for (const AcDbObjectId& viewId : viewIds) {
    AcDbObjectIdArray cutIds;
    {
      OpenedCutView view(viewId, AcDb::kForRead);
      if (!view) continue;
      BarCutViewsOf().barCuts(*view, cutIds);
    }
    for (const AcDbObjectId& cutId : cutIds) {
      OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
      if (!cut || cut->barReferenceId() != row.objectId() || IsListed(options, viewId)) continue;
      RowCutExplodeOptions::ViewEntry entry;
      entry.viewId = viewId;
      int lineMode = 0, endMode = 0, endOption = 0, lineOption = 0;
      cut->getDisplayOptions(lineMode, endMode, endOption, lineOption);
      entry.lineMode = lineMode;
      entry.endMode = endMode;
      entry.endOption = endOption;
      entry.lineOption = lineOption;
      options.views.push_back(entry);
    }
  }
}

Acad::ErrorStatus MoRcBarRowCut::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  auto* self = const_cast<MoRcBarRowCut*>(this);
  if (!CommandContext::Running().is(Command::kExplode)) {
    DrawTarget target(entities);
    takeEntityTraits(target);
    self->drawRow(target);
    return Acad::eOk;
  }

  OpenedObject<MoRcBarRowReference> row(placedBarId_, AcDb::kForWrite);
  if (!row) return status::kRefusedOrUnavailable;
  AcDbVoidPtrArray exploded;
  {
    // The row's single bars reach this cut's view and the cut itself: it is closed meanwhile.
    CutClosedMeanwhile closed(*this, AcDb::kForRead);
    RowCutExplodeOptions options;
    CollectRowCutOptions(*row, options);
    {
      const PublishRowCutExplodeOptions published(options);
      row->explode(exploded);
    }
    closed.reopen();
  }
  if (exploded.isEmpty()) return Acad::eNotApplicable;

  for (void* item : exploded) {
    auto* entity = static_cast<AcDbEntity*>(item);
    if (entity == nullptr || entity->database() != nullptr) continue;  // the row put it into the drawing
    if (MoRcBarReference::cast(entity) != nullptr &&
        AppendToCurrentSpace(entity, nullptr, L"*Model_Space", /*closeEntity=*/true, /*useOpenRecord=*/false) ==
            Acad::eOk) {
      continue;
    }
    // Neither a placed bar nor appended: nobody else would free it.
    delete entity;
  }
  row->erase();
  return Acad::eOk;
}
