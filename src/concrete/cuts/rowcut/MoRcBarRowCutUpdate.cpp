// MoRcBarRowCut: the update from its bar row, a bar definition or its cut view. The row cut
// takes its positions again from the row (the positions the view's planes cross), or, when
// the row moved with its whole formwork, moves with it so that the mark stays in the view;
// then it recomputes and tells its descriptions and bar-row dimensions.
//
// The row cut's update. From its bar row or a bar definition the positions are taken again from the row (those the
// view's planes cross; the flags emptied when the bar count changed; nothing for a row without bars), or, when the
// row moved with its whole formwork under MOVE or ROTATE, the positions that had a matrix follow it and the view
// placement and planes move so that the mark stays in the view (COPY, MIRROR: nothing). Then a refresh (against the
// formwork cut of a two-element context) and the descriptions and bar-row dimensions are told, except under COPY,
// MIRROR and ARRAY, and the dimensions not under a MOVE of whole formworks. From the cut view the same with the
// command and the transformed byte of its CutElementRecord, the row opened through its OpenObjectCache. A fresh
// clone ignores updates. A row cut read from a drawing draws again after this update.
#include <vector>

#include "common/base/CutAnnotation.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cuts/changes/ChangeRecords.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/changes/OpenObjectCache.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/notices/ConcreteNotices.h"

namespace {

bool HasEntries(const AcDbObjectIdArray* ids) { return ids != nullptr && !ids->isEmpty(); }

// Two coordinate systems equal to within the geometry tolerance.
bool SameSystem(const AcGeMatrix3d& a, const AcGeMatrix3d& b) { return a.isEqualTo(b); }

}  // namespace

bool MoRcBarRowCut::takePositionsFromRow(const MoRcBarReference& row, const MoRcEntity& view, bool following) {
  definitionId_ = row.definitionId();
  const int count = row.barCount(0);
  if (positionFlags_.length() != count) positionFlags_.removeAll();
  if (count <= 0) return false;

  std::vector<AcGeMatrix3d> placements(static_cast<std::size_t>(count));
  AcArray<AcGeMatrix3d*> positions;
  int firstKept = -1;
  for (int i = 0; i < count; ++i) {
    AcGeMatrix3d& placement = placements[static_cast<std::size_t>(i)];
    placement = row.placementMatrix(i);
    bool keep = false;
    if (following) {
      keep = hasMatrix(i);
      if (keep && firstKept < 0) firstKept = i;
    } else {
      bool parallel = false;
      keep = BarCutViewsOf().crossesPlanes(view, placement.inverse(), &row, parallel) != 0;
    }
    positions.append(keep ? &placement : nullptr);
  }

  // The mark stays where it was in the view while the planes travel with the bars. Bars that
  // stand where they stood (a row told of a change that did not move it, as when a drawing is
  // read) leave the view as it is: aligning with a system equal but for rounding would move the
  // view by that rounding at every such notice, and the drawing would change each time it is
  // opened and saved.
  if (following && firstKept >= 0 && !SameSystem(placements[static_cast<std::size_t>(firstKept)],
                                                  *positionSystems_.at(firstKept))) {
    AcGePoint3d newOrigin, oldOrigin;
    AcGeVector3d newX, newY, newZ, oldX, oldY, oldZ;
    placements[static_cast<std::size_t>(firstKept)].getCoordSystem(newOrigin, newX, newY, newZ);
    positionSystems_.at(firstKept)->getCoordSystem(oldOrigin, oldX, oldY, oldZ);
    const AcGeMatrix3d align =
        AcGeMatrix3d::alignCoordSys(newOrigin, newX, newY, newZ, oldOrigin, oldX, oldY, oldZ);
    viewMatrix_ = viewMatrix_ * align;
    const AcGeMatrix3d back = align.inverse();
    cutPlane_.transformBy(back);
    depthPlane_.transformBy(back);
    projectionDirection_.transformBy(back);
  }
  setPositionSystems(positions);
  return true;
}

void MoRcBarRowCut::tellAttachedOfUpdate(bool dimensions) {
  if (HasEntries(descriptionIds_.get())) tellAttached(nullptr, /*descriptionsOnly=*/true);
  if (!dimensions || !HasEntries(dimensionIds_.get())) return;
  TellAnnotations(dimensionIds_.get(), this, nullptr);
}

Acad::ErrorStatus MoRcBarRowCut::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  assertWriteEnabled();
  if (sender == nullptr || sender->objectId().isNull() || cloned_ != 0) return Acad::eOk;

  const bool fromDefinition = sender->isKindOf(MoRcBarDefinition::desc());
  if (const DefinitionChangeNotice* notice = fromDefinition ? NoticeOf<DefinitionChangeNotice>(context) : nullptr;
      notice != nullptr && notice->formworkCut() != nullptr) {
    if (!ownerCutId_.isValid()) ownerCutId_ = notice->formworkCut()->objectId();
    refresh(MoRcFormworkCut::cast(notice->formworkCut()));
  }

  const MoRcBarRowReference* senderRow = MoRcBarRowReference::cast(sender);
  if (senderRow != nullptr || fromDefinition) {
    bool following = false;
    bool moveOfWholeFormworks = false;
    {
      // Held while the cut follows its row and only read: opened for read, it stays unchanged.
      OpenedCutView view(viewId_, AcDb::kForRead);
      if (!view) return Acad::eOk;
      OpenedObject<MoRcBarRowReference> openedRow;
      const MoRcBarReference* row = senderRow;
      if (senderRow != nullptr) {
        const bool wholeFormworks = IsFormworkSelectionComplete();
        const CommandContext command = CommandContext::Running();
        moveOfWholeFormworks = wholeFormworks && command.is(Command::kMove);
        if (senderRow->stretchedMark() != 1 && wholeFormworks) {
          const WholeFormworkEffect effect = command.wholeFormworkEffect();
          if (effect == WholeFormworkEffect::kLeaveAlone) return Acad::eOk;
          following = effect == WholeFormworkEffect::kCarryAlong;
        }
      } else {
        if (openedRow.open(placedBarId_, AcDb::kForRead) != Acad::eOk) return Acad::eOk;
        row = openedRow.get();
      }
      if (!takePositionsFromRow(*row, *view, following)) return Acad::eOk;

      refresh(formworkCutOfContext(context));
    }
    if (cloned_ == 0 && !CommandContext::Running().copies()) tellAttachedOfUpdate(!moveOfWholeFormworks);
    return Acad::eOk;
  }

  if (IsCutView(sender)) {
    const ElementChangeNotice* notice = NoticeOf<ElementChangeNotice>(context);
    if (notice == nullptr) return Acad::eOk;
    const CutElementRecord* record = &notice->record();
    OpenObjectCache* cache = &notice->cache();
    const CommandContext recorded = CommandContext::Named(record->commandName);
    MoRcBarReference* row = nullptr;
    int howOpened = OpenObjectCache::kReused;
    if (cache->openBarReference(row, record->objectId, AcDb::kForRead, howOpened, /*openErased=*/false) ==
        Acad::eOk) {
      definitionId_ = row->definitionId();
      if (!ownerCutId_.isValid()) ownerCutId_ = row->ownerCutId();
      bool following = false;
      if (row->stretchedMark() != 1 && record->transformed != 0) {
        const WholeFormworkEffect effect = recorded.wholeFormworkEffect();
        if (effect == WholeFormworkEffect::kLeaveAlone) {
          cache->close(record->objectId, howOpened);
          return Acad::eOk;
        }
        following = effect == WholeFormworkEffect::kCarryAlong;
      }
      const bool kept = takePositionsFromRow(*row, *MoRcEntity::cast(sender), following);
      if (kept) refresh(nullptr);
      cache->close(record->objectId, howOpened);
      if (!kept) return Acad::eOk;
    }
    if (cloned_ != 0 || recorded.copies()) return Acad::eOk;
    tellAttachedOfUpdate(!(recorded.is(Command::kMove) && record->transformed != 0));
  }
  return Acad::eOk;
}
