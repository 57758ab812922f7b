// MoShBarRowDimension: whether it still has what it measures (its first cut, the row of a row
// cut, two positions of that row), and what its opens and closes record: whether the running
// command is an undo.
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "common/database/OpenForReadOrNotify.h"
#include "description/dimension/runs/BarCutExtremeCache.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

// The statuses by which a cut or row that is gone answers its open.
bool IsGone(Acad::ErrorStatus status) {
  return status == Acad::eNullObjectId || status == Acad::eNotThatKindOfClass || status == Acad::eWasErased ||
         status == Acad::ePermanentlyErased;
}

// With a command running, whether it is an undo; none leaves the record as it was.
void RecordUndo(bool& flag) {
  const CommandContext command = CommandContext::Running();
  if (!command.is(Command::kNone)) flag = command.is(Command::kUndo);
}

}  // namespace

Acad::ErrorStatus MoShBarRowDimension::validateLinks(bool& invalid) {
  invalid = false;
  if (runs_.cutIds.isEmpty()) {
    invalid = true;
    return Acad::eNullObjectId;
  }
  int presentPositions = 0;
  bool isRowCut = false;
  AcDbObjectId barReference;
  {
    ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[0]);
    if (!cut) {
      if (IsGone(cut.status())) {
        invalid = true;
        return Acad::eWasErased;
      }
      return Acad::eInvalidInput;
    }
    if (const MoRcBarRowCut* rowCut = MoRcBarRowCut::cast(cut.get())) {
      isRowCut = true;
      AcArray<AcGeMatrix3d*> systems;
      rowCut->positionSystems(systems);
      for (const AcGeMatrix3d* system : systems) presentPositions += system != nullptr ? 1 : 0;
      barReference = rowCut->barReferenceId();
    }
  }
  if (!isRowCut) return Acad::eOk;
  OpenedObject<MoRcBarReference> bars(barReference, AcDb::kForNotify);
  if (!bars && IsGone(bars.status())) {
    invalid = true;
    return Acad::eWasErased;
  }
  if (presentPositions < 2) {
    invalid = true;
    return status::kNoPositionRuns;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::subOpen(AcDb::OpenMode mode) {
  const Acad::ErrorStatus status = MoShDimension::subOpen(mode);
  if (status != Acad::eOk) return status;
  RecordUndo(caches_.undoAtOpenOrClose);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::subClose() {
  // The extreme points kept for the row-end shifts never outlive the dimension that asked.
  BarCutExtremeCache::reset();
  static_cast<void>(MoShDimension::subClose());
  RecordUndo(caches_.undoAtOpenOrClose);
  return Acad::eOk;
}
