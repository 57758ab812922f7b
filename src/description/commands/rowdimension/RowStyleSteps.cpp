// What a new row dimension needs after its descriptions, by its row style: the marked positions
// picked, the cut flags carried over, or a cut picked per run; then the bar schemes folded into
// the cut and the steps those use.
#include <algorithm>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/commands/manual/SelectionPositions.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/commands/rowdimension/RowDimensionSteps.h"
#include "description/commands/selection/SelectByCrossing.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/commands/utilities/SchemeFolding.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/runs/IndexRunIterator.h"
#include "description/scout/BarCutScout.h"
#include "ed/AcEdOutput.h"
#include "ed/input/AcEdSelectionSets.h"

namespace {

// Carries a described dimension through its style step and holds the folding that both creation
// paths share. finishByStyle opens the dimension for read and hands it to pickMarkedPositions or
// assignRuns, which raise it to write around their change and lower it again, so that user input
// happens with the dimension open for read. foldSchemes works the other way: it copies what it
// needs, lets the dimension close, and the helpers then reopen it by id. PositionsToFold is a
// plain calculation on the flags and touches no database object.
constexpr const wchar_t* kSourcePath = L"RowDescCreator";
constexpr int kPromptFlags = 3;
// What claimRun answers for a run that is claimed already or not found.
constexpr Acad::ErrorStatus kRunTaken = status::Code(2);

}  // namespace

Acad::ErrorStatus CRowDescCreator::finishByStyle(AcDbObjectId dimensionId) {
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
  if (!dimension) {
    FQ_ASSERTION_BOX(L"Cannot open dimension", kSourcePath, kSourcePath);
    return dimension.status();
  }
  Acad::ErrorStatus result = Acad::eOk;
  switch (dimension->rowStyle()) {
    case 1:
    case 7:
    case 10:
      result = pickMarkedPositions(*dimension, /*add=*/false);
      break;
    case 6:
    case 11:
      result = pickMarkedPositions(*dimension, /*add=*/true);
      break;
    case 5:
      // This upgrade is not lowered again, so the common upgrade below can answer
      // eWasOpenForWrite, which is accepted there as success.
      result = dimension->upgradeOpen();
      if (result == Acad::eOk) result = dimension->syncCutFlags();
      break;
    case 8:
      result = assignRuns(*dimension, /*keepShown=*/false);
      break;
    case 9:
      result = assignRuns(*dimension, /*keepShown=*/true);
      break;
    default:
      break;
  }
  if (result != Acad::eOk) return result;
  const Acad::ErrorStatus upgraded = dimension->upgradeOpen();
  if (upgraded != Acad::eOk && upgraded != Acad::eWasOpenForWrite) return upgraded;
  return dimension->recomputeLayout();
}

Acad::ErrorStatus CRowDescCreator::pickMarkedPositions(MoShBarRowDimension& dimension, bool add) {
  if (const auto prompt = LoadCommandString(message::kPickMarkedPositions, kPromptFlags)) {
    acutPrintf(L"%s", prompt->c_str());
  }
  ads_name set{};
  if (acedSSGet(L"_:D", nullptr, nullptr, nullptr, set) != RTNORM) return status::kRefusedOrUnavailable;
  AcDbObjectIdArray ids;
  AcArray<int> positions;
  const bool collected = CollectCutsFromSelection(set, &ids, &positions, nullptr);
  // Freed before collected is tested, so both outcomes release the selection set.
  acedSSFree(set);
  if (!collected) return status::kRefusedOrUnavailable;
  AcArray<Adesk::Int32> indices;
  for (const int position : positions) indices.append(position);
  if (const Acad::ErrorStatus upgraded = dimension.upgradeOpen(); upgraded != Acad::eOk) return upgraded;
  const Acad::ErrorStatus result = dimension.showPickedPositions(ids, indices, add);
  static_cast<void>(dimension.downgradeOpen());
  return result;
}

Acad::ErrorStatus CRowDescCreator::assignRuns(MoShBarRowDimension& dimension, bool keepShown) {
  IndexRunIterator runs(dimension, /*singleRun=*/false);
  runs.computeGapFlags();
  const std::wstring prompt = LoadCommandString(message::kPickCutOfRun, kPromptFlags).value_or(L"");
  // Asks until every run is claimed. A cancelled choice, a missing row or an empty pick asks
  // again; other answers end the loop with their code, and runs claimed so far stay claimed.
  while (!runs.allRunsClaimed()) {
    AcDbObjectIdArray picked;
    AcGePoint3d point;
    const int answer = rebar::description::SelectByCrossing(
        prompt.c_str(), &picked, &point, &IsCreatorCut, &cuts_, /*chooseOne=*/true, MoRcBarCut::desc(),
        /*reserved=*/false, /*keepSameItems=*/false, nullptr, nullptr, nullptr, nullptr, /*textEndsPick=*/false,
        nullptr, 0);
    if (answer == crossing_result::kChoiceCancelled || answer == crossing_result::kNoRow) continue;
    if (answer != crossing_result::kPicked) return status::Code(answer);
    if (picked.isEmpty()) continue;
    // For a plain cut the index stays 0; in a row cut the scout derives it from the picked point,
    // so that claimRun can tell which run is meant.
    Adesk::Int32 index = 0;
    if (isRowCut_) {
      const CBarCutScout scout(picked[0]);
      AcGePoint3d nearest;
      if (const Acad::ErrorStatus found = scout.nearestPoint(point, nearest, nullptr, &index, nullptr, picked[0]);
          found != Acad::eOk) {
        return found;
      }
    }
    if (const Acad::ErrorStatus upgraded = dimension.upgradeOpen(); upgraded != Acad::eOk) return upgraded;
    const Acad::ErrorStatus claimed = dimension.claimRun(picked[0], index, runs, keepShown);
    static_cast<void>(dimension.downgradeOpen());
    // Only a taken run gets a message; whatever claimRun answers, the loop goes back to its test
    // and may prompt again.
    if (claimed == kRunTaken) ShowError(message::kRunAlreadyAssigned, kMessageExclamation);
  }
  return Acad::eOk;
}

Acad::ErrorStatus CRowDescCreator::foldSchemes(AcDbObjectId dimensionId, SchemeCutParams* settings) {
  AcArray<Adesk::Int32> flags;
  AcDbObjectIdArray cutIds;
  Adesk::Int32 first = 0;
  Adesk::Int32 last = 0;
  AcGePoint3d base;
  AcGeVector3d text;
  AcGeVector3d offset;
  {
    // All values are copied in this block so that the dimension is closed before
    // AddSchemeToDimension opens it for write.
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
    if (!dimension) {
      FQ_ASSERTION_BOX(L"Cannot open a bar dimension", kSourcePath, kSourcePath);
      return dimension.status();
    }
    if (const Acad::ErrorStatus read = dimension->rowCutPositionFlags(flags); read != Acad::eOk) return read;
    dimension->cutIds(cutIds);
    first = dimension->firstIndex();
    last = dimension->lastIndex();
    base = dimension->basePoint();
    text = dimension->textDirection();
    offset = dimension->offsetDirection();
  }
  const SchemeFolder folder(kSourcePath);
  if (!folder) return status::kFoldingUnavailable;
  // Checked before cutIds[0] is used below. Fewer than two flags or no cuts count as nothing to
  // fold, not as a failure.
  if (flags.length() < 2 || cutIds.isEmpty()) return Acad::eOk;
  // With exactly two flags only their count bounds the walk.
  const int bound = flags.length() > 2 ? last : flags.length();
  for (const int position : PositionsToFold(flags, first, bound)) {
    AcGePoint3d one;
    AcGePoint3d two;
    if (!ArcPointsOfBar(dimensionId, position, one, two)) {
      // The straight case: two points one text direction apart, shifted by the offset. Base (0,0),
      // text (1,0) and offset (0,2) give (0,2) and (1,2).
      one = base + offset;
      two = base + text + offset;
    }
    AcDbObjectId scheme;
    folder.fold()(&cutIds[0], &one, &two, position, settings, &dimensionId, &scheme);
    AddSchemeToDimension(dimensionId, scheme);
  }
  return Acad::eOk;
}

AcArray<int> PositionsToFold(const AcArray<Adesk::Int32>& flags, int first, int bound) {
  const int count = flags.length();
  // Positions outside the array count as unflagged, so a flag at either end of the array needs
  // just its one real neighbour unflagged to be isolated.
  const auto flagged = [&](int p) { return p >= 0 && p < count && flags[p] != 0; };
  const auto isolated = [&](int p) { return flagged(p) && !flagged(p - 1) && !flagged(p + 1); };
  // The end is exclusive: first 0, bound 5 and seven flags examine 0 to 4. Position 5 still
  // matters as the neighbour of 4.
  const int end = std::min(bound, count);
  bool anyIsolated = false;
  for (int p = std::max(first, 0); p < end && !anyIsolated; ++p) anyIsolated = isolated(p);
  AcArray<int> fold;
  // Flags 1,1,0,1,0 over the whole array give position 3, the one without a flagged neighbour;
  // 1,1,0,0 has none isolated and gives just 0. No flag at all gives an empty list.
  for (int p = std::max(first, 0); p < end; ++p) {
    if (!flagged(p)) continue;
    if (!anyIsolated) {
      fold.append(p);
      break;
    }
    if (isolated(p)) fold.append(p);
  }
  return fold;
}

void AddSchemeToDimension(AcDbObjectId dimensionId, AcDbObjectId schemeId) {
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
  if (!dimension) {
    FQ_ASSERTION_BOX(L"Cannot open a bar dimension", kSourcePath, kSourcePath);
    return;
  }
  dimension->addSchemeId(schemeId);
}

bool ArcPointsOfBar(AcDbObjectId dimensionId, int position, AcGePoint3d& first, AcGePoint3d& second) {
  OpenedObject<MoShBarArcDimension> dimension(dimensionId, AcDb::kForRead);
  return dimension && dimension->arcPointForBar(position, first, second);
}

void HideDimensionCuts(AcDbObjectId dimensionId) {
  AcDbObjectIdArray cutIds;
  {
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
    if (!dimension) return;
    dimension->cutIds(cutIds);
  }
  // The dimension is closed by now and just the copied ids are used. A cut that does not open is
  // passed over and the rest are still handled.
  for (const AcDbObjectId& id : cutIds) {
    OpenedObject<AcDbEntity> cut(id, AcDb::kForWrite);
    if (!cut) continue;
    static_cast<void>(cut->setVisibility(AcDb::kInvisible, /*doSubents=*/true));
    cut->recordGraphicsModified();
  }
}

bool IsCreatorCut(AcDbEntity* entity, void* cuts) {
  // The cast is unchecked: whoever passes this filter on must pass a pointer of that type with it,
  // as assignRuns does with &cuts_.
  const auto* ids = static_cast<const AcDbObjectIdArray*>(cuts);
  return entity != nullptr && ids != nullptr && ids->contains(entity->objectId());
}
