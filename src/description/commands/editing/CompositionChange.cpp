// Content and composition changes of picked descriptions.
#include "description/commands/editing/CompositionChange.h"

#include <memory>
#include <optional>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/commands/editing/ContentChange.h"
#include "description/commands/selection/SelectByCrossing.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionJig.h"
#include "description/parts/MoShRefLine.h"
#include "description/scout/BarCutScout.h"
#include "ed/AcEdOutput.h"

namespace {

namespace result = crossing_result;
constexpr const wchar_t* kSourcePath =
    L"..\\..\\..\\..\\Shared module\\Description\\Description_ARX\\ModifyDescContent";
constexpr int kStringFlags = 3;
// The row kind of a pick on a leader.
constexpr Adesk::Int32 kLeaderRow = 4;

// One pick of a description: the answer, with the ids, point and marker when asked.
int PickDescription(const std::wstring& prompt, AcDbObjectIdArray& ids, bool keepSameItems,
                    const AcArray<AcRxClass*>* others = nullptr, AcGePoint3d* point = nullptr,
                    AcArray<int>* markers = nullptr, int restrictOthers = 0) {
  // Callers ask again in loops, so the results of an earlier pick are cleared before each new one.
  ids.removeAll();
  if (markers != nullptr) markers->removeAll();
  return rebar::description::SelectByCrossing(prompt.c_str(), &ids, point, nullptr, nullptr, false,
                                              MoShBarDescription::desc(), false, keepSameItems, others, nullptr,
                                              nullptr, markers, false, nullptr, restrictOthers);
}

}  // namespace

void ChangeContentOfPicked() {
  const auto prompt = LoadCommandString(message::kPickDescription, kStringFlags);
  if (!prompt) return;
  AcArray<AcRxClass*> summaries;
  // The summary class is found by its run-time name, so its header is not needed here.
  summaries.append(acrxFindClass(L"MoRcBarSummary"));
  // Any answer other than a pick ends the command. So does an edit that was carried out or
  // cancelled, since EditDescContent returns true for both.
  for (;;) {
    AcDbObjectIdArray ids;
    if (PickDescription(*prompt, ids, /*keepSameItems=*/true, &summaries) != result::kPicked || ids.isEmpty()) return;
    if (EditDescContent(false, &ids[0])) return;  // false: a locked layer, asked again
  }
}

void ChangeCompositionOfPicked() {
  const auto prompt = LoadCommandString(message::kPickDescriptionForComposition, kStringFlags);
  if (!prompt) return;
  AcArray<AcRxClass*> cuts;
  cuts.append(MoRcBarCut::desc());
  AcDbObjectIdArray ids;
  AcArray<int> markers;
  AcGePoint3d point;
  // Restricting others keeps the cuts out of this pick, as the product line's command does.
  if (PickDescription(*prompt, ids, false, &cuts, &point, &markers, /*restrictOthers=*/1) != result::kPicked ||
      ids.isEmpty()) {
    return;
  }
  OpenedObject<AcDbEntity> picked(ids[0], AcDb::kForRead);
  if (!picked) return;
  if (auto* description = MoShBarDescription::cast(picked.get())) {
    // Without a reported marker 0 is used, and rowKind decides what that stands for.
    const int marker = markers.isEmpty() ? 0 : markers[0];
    const Adesk::Int32 kind = description->rowKind(marker);
    const int leaders = description->leaderCount();
    // The row kind and the leader count are read before this, because description must not be used
    // once the object is closed. The close itself is needed since splitting and merging open the
    // same object for writing, which fails while it is open for reading.
    picked.close();
    if (kind == kLeaderRow) {
      // A description with a single leader is left as it is: splitting would take away its only
      // leader.
      if (leaders > 1) SplitDescriptionLeader(ids[0], marker);
      return;
    }
    MergeDescriptions(&ids[0]);
    return;
  }
  if (MoRcBarCut::cast(picked.get()) != nullptr) {
    // The cut is released before AddLeaderToCut, which waits for user picks and opens the cut
    // itself.
    picked.close();
    AddLeaderToCut(&ids[0], &point);
  }
}

void MergeDescriptions(const AcDbObjectId* target) {
  const auto prompt = LoadCommandString(message::kPickDescriptionToMerge, kStringFlags);
  if (!prompt || target == nullptr) return;
  for (;;) {
    AcDbObjectIdArray ids;
    if (PickDescription(*prompt, ids, /*keepSameItems=*/true) != result::kPicked || ids.isEmpty()) return;
    // The target would otherwise be opened for writing a second time and merged with itself.
    if (ids[0] == *target) continue;
    // The target is opened anew for each pick, so it is not held open while the user chooses. If
    // it cannot be opened the merging ends, whereas a picked description that cannot be opened
    // only leads to the next pick.
    OpenedObject<MoShBarDescription> into(*target, AcDb::kForWrite);
    if (!into) return;
    OpenedObject<MoShBarDescription> merged(ids[0], AcDb::kForWrite);
    if (!merged) continue;
    if (MoShBarDescription::isSameContent(*into, *merged)) {
      // The picked description is erased only once its leaders have been taken over; if that fails
      // it stays in the drawing unchanged.
      if (into->mergeLeadersFrom(*merged)) merged->erase();
    } else {
      ShowError(message::kDescriptionsDiffer, kMessageExclamation);
    }
  }
}

// Each pass copies the description for one leader, drags the copy into place and then takes the
// leader from the source. The inner loop sets description and marker for the next pass, so both
// parameters change as the command runs.
void SplitDescriptionLeader(AcDbObjectId description, int marker) {
  const auto prompt = LoadCommandString(message::kPickNextLeader, kStringFlags);
  const auto position = LoadCommandString(message::kDescriptionPositionPrompt, kStringFlags);
  const auto angle = LoadCommandString(message::kDescriptionAnglePrompt, kStringFlags);
  if (!prompt || !position || !angle) return;
  for (;;) {
    Adesk::Int32 leader = -1;
    std::unique_ptr<MoShBarDescription> copy;
    AcGePoint3d at;
    {
      OpenedObject<MoShBarDescription> source(description, AcDb::kForWrite);
      if (!source) return;
      if (!source->markerToLeaderIndex(marker, leader)) {
        FQ_ASSERTION_BOX(L"Invalid GSMarker", kSourcePath, kSourcePath);
        return;
      }
      // The copy and its starting point are taken inside this block, so that the source is not
      // held open during the drag.
      copy = std::make_unique<MoShBarDescription>(*source, leader);
      at = source->position();
    }
    acutPrintf(L"\n");
    AcDbObjectId made;
    // If the drag is cancelled this stays false: the copy is deleted by its unique_ptr and the
    // source keeps the leader, as nothing has been removed yet.
    bool placed = false;
    {
      // The jig works on the copy through a plain pointer, so it has to end before the copy is
      // handed over or deleted.
      MoShBarDescriptionJig jig(copy.get(), at);
      jig.setPrompts(position->c_str(), angle->c_str());
      placed = jig.runDrag(made, nullptr, nullptr, nullptr, nullptr, nullptr, /*snapLeaders=*/false,
                           /*dragAngle=*/true, 0, 0, 0, 0, 0.0, 0.0);
    }
    if (placed) {
      copy.release();  // the drawing's now
      {
        OpenedObject<MoShBarDescription> source(description, AcDb::kForWrite);
        // The index was found before the drag and is used again here. It holds only as long as
        // nothing changes the source's leaders in between.
        if (source) source->removeLeaderAt(leader);
      }
      OpenedObject<MoShBarDescription> split(made, AcDb::kForWrite);
      // The new description is registered after the source has given up the leader.
      if (split) split->registerWithObjects();
    }
    // The next leader: a pick on a leader of a description with more than one.
    for (;;) {
      AcDbObjectIdArray ids;
      AcArray<int> markers;
      if (PickDescription(*prompt, ids, false, nullptr, nullptr, &markers) != result::kPicked || ids.isEmpty()) {
        return;
      }
      OpenedObject<MoShBarDescription> next(ids[0], AcDb::kForRead);
      if (!next) continue;
      const int nextMarker = markers.isEmpty() ? 0 : markers[0];
      // A pick elsewhere on a description, or on one with a single leader, is passed over and the
      // question is repeated.
      if (next->leaderCount() > 1 && next->rowKind(nextMarker) == kLeaderRow) {
        description = ids[0];
        marker = nextMarker;
        break;
      }
    }
  }
}

void AddLeaderToCut(const AcDbObjectId* cut, const AcGePoint3d* pickedPoint) {
  const auto prompt = LoadCommandString(message::kPickDescription, kStringFlags);
  if (!prompt || cut == nullptr || pickedPoint == nullptr) return;
  for (;;) {
    AcDbObjectIdArray ids;
    const int answer = PickDescription(*prompt, ids, /*keepSameItems=*/true);
    // Only a cancel or an empty input ends the question; another answer without a pick repeats it,
    // unlike in the merge, where it ends the command.
    if (answer == result::kCancelled || answer == result::kEmptyInput) return;
    if (answer != result::kPicked || ids.isEmpty()) continue;
    int cutNumber = 0;
    {
      OpenedObject<MoRcBarCut> opened(*cut, AcDb::kForRead);
      if (!opened) return;
      // The number comes from the cut's bar definition, not from the cut. Both are opened within
      // this block, before the picked description is opened for writing.
      OpenedObject<MoRcBarDefinition> definition(opened->barDefinitionId(), AcDb::kForRead);
      if (!definition) return;
      definition->getItemNumber(cutNumber);
    }
    OpenedObject<MoShBarDescription> description(ids[0], AcDb::kForWrite);
    if (!description) return;
    Adesk::Int32 number = 0;
    // A cut of position 5 cannot be added to a description of position 7, whose label would then
    // name the wrong bar. An unreadable number is treated the same way.
    if (description->positionNumber(number) != Acad::eOk || number != cutNumber) continue;
    const CBarCutScout scout(*cut);
    AcGePoint3d nearest;
    Adesk::Int32 bar = -1;
    // Yields the point on the cut where the leader starts and the index of the bar it belongs to.
    scout.nearestPoint(*pickedPoint, nearest, nullptr, &bar, nullptr, *cut);
    auto leader = std::make_unique<MoShRefLine>();
    leader->appendPoint(nearest);
    // The leader names its cut and bar, so that the description is registered with the cut.
    leader->setObjectId(*cut);
    leader->setIndex(bar);
    // The description takes over the leader, so leader is empty afterwards and its cut and bar
    // have to be set before. Registering comes last, when the new leader is already part of the
    // description.
    description->addLeader(std::move(leader));
    description->registerWithObjects();
    // One call adds one leader.
    return;
  }
}
