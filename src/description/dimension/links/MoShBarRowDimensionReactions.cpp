// MoShBarRowDimension: the answer to a change of a linked object (a bar cut, a bar row, a
// scheme). The dimension does not follow its cuts by reactors: what it measures opens it and
// tells it through the link protocol. It drops the cuts the command leaves behind, recomputes
// itself, matches its line descriptions to the runs again (one per run), follows the movement
// the notice carries and carries its descriptions along. What it does depends on the running
// command and on what the command has selected: objects the command moves itself are not
// moved a second time here.
//
// A refresh puts the kept description sizes in force only once a bar description has been found (a height of 0
// would leave the new descriptions without visible texts). A description is matched to one run at most (the first free
// run that holds its middle); when one cannot be made both lists are emptied; without runs (the positions cannot be
// read while the command holds the moving cut open) nothing is matched again. Carrying descriptions with the row's ends
// needs two distinct old ends.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/base/BarSummaryMasks.h"
#include "common/base/MoFqEntity.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/support/DescriptionSupport.h"

namespace {

// How far the first point or the start shift must move before the descriptions of row styles
// 4 to 6 are carried along.
constexpr double kCarryTolerance = 1e-4;
// Characters of a label row taken over by the descriptions made anew.
constexpr int kLabelCapacity = 256;
// The bubble-centre grip of a description.
constexpr int kBubbleGrip = 4;

// Orders run pairs by their run start: -1, 0 or 1.
int CompareRunStart(const MoShBarRowDimension::IdIndexPair& a, const MoShBarRowDimension::IdIndexPair& b) {
  if (a.value < b.value) return -1;
  return a.value > b.value ? 1 : 0;
}

void Translate(AcDbObjectId id, const AcGeVector3d& move) {
  OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
  if (description) description->transformBy(AcGeMatrix3d::translation(move));
}

}  // namespace

void MoShBarRowDimension::dropUnselectedCuts(AcDbObject* sender) {
  // The command's selection, asked without a copy or a walk of it (a MOVE of everything tells
  // every dimension), with the sender counted in.
  const std::shared_ptr<const CommandSelection> commandSelection = CurrentCommandSelection();
  while (links_.schemeIds.remove(AcDbObjectId::kNull)) {
  }
  const CommandContext command = CommandContext::Running();
  if (command.is(Command::kMakeCutView) || command.is(Command::kNone)) return;
  const MoRcBarRowCut* rowCut = sender != nullptr ? MoRcBarRowCut::cast(sender) : nullptr;
  if (rowCut == nullptr) return;
  const AcDbObjectId senderId = rowCut->objectId();
  struct Selected {
    const CommandSelection& selection;
    AcDbObjectId sender;
    bool contains(AcDbObjectId id) const { return (!sender.isNull() && id == sender) || selection.contains(id); }
  };
  const Selected selection{*commandSelection, senderId};

  AcDbObjectIdArray unlink;
  AcDbObjectIdArray descriptions;
  AcDbObjectIdArray dimensions;
  const auto takeSenderLists = [&] {
    if (rowCut->descriptionIds() != nullptr) descriptions.append(*rowCut->descriptionIds());
    if (rowCut->dimensionIds() != nullptr) dimensions.append(*rowCut->dimensionIds());
  };
  if (links_.schemeIds.isEmpty()) {
    AcDbObjectIdArray kept;
    for (const AcDbObjectId& id : runs_.cutIds) {
      if (selection.contains(id)) {
        takeSenderLists();
        kept.append(id);
      } else {
        unlink.append(id);
      }
    }
    runs_.cutIds = kept;
  } else {
    // The last bar summary decides which cuts are let go.
    for (const AcDbObjectId& schemeId : AcDbObjectIdArray(links_.schemeIds)) {
      OpenedObject<AcDbEntity> scheme(schemeId, AcDb::kForRead);
      const auto* summary = dynamic_cast<const BarSummaryMasks*>(scheme.get());
      if (summary == nullptr) continue;
      unlink = runs_.cutIds;
      if (selection.contains(schemeId)) {
        unlink.remove(summary->cutId());
        takeSenderLists();
      }
    }
  }

  // The cuts let go no longer list the sender's descriptions and dimensions.
  for (const AcDbObjectId& id : unlink) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    if (!cut || MoRcBarRowCut::cast(cut.get()) == nullptr) continue;
    const auto without = [](const AcDbObjectIdArray* list, const AcDbObjectIdArray& dropped) {
      AcDbObjectIdArray rest;
      if (list == nullptr) return rest;
      for (const AcDbObjectId& listed : *list) {
        if (!dropped.contains(listed)) rest.append(listed);
      }
      return rest;
    };
    const AcDbObjectIdArray keptDescriptions = without(cut->descriptionIds(), descriptions);
    const AcDbObjectIdArray keptDimensions = without(cut->dimensionIds(), dimensions);
    cut->setDescriptionIds(&keptDescriptions);
    cut->setDimensionIds(&keptDimensions);
  }
}

Acad::ErrorStatus MoShBarRowDimension::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  if (sender == nullptr || sender->objectId().isNull()) return Acad::eOk;
  assertWriteEnabled();
  dropUnselectedCuts(sender);

  const std::shared_ptr<const CommandSelection> firstSelection = CurrentCommandSelection();
  bool rowSelected = false;
  const CommandContext command = CommandContext::Running();
  if (command.barSummaryEdit()) return Acad::eOk;
  // A grip edit protects nothing by its selection.
  const bool protects = !command.gripEdit();
  const auto inFirstSelection = [&](AcDbObjectId id) { return protects && firstSelection->contains(id); };
  // Selected, and not as the selection's first object.
  const auto selectedAfterFirst = [&](AcDbObjectId id) {
    return inFirstSelection(id) && firstSelection->ids().first() != id;
  };

  const MovedNotice* moved = NoticeOf<MovedNotice>(context);
  const AcDbObjectId senderId = sender->objectId();
  const bool senderIsRowReference = sender->isKindOf(MoRcBarRowReference::desc());
  if (runs_.cutIds.length() > 1) {
    const bool afterFirst = selectedAfterFirst(senderId);
    if (sender->isKindOf(MoRcBarRowCut::desc()) && afterFirst) rowSelected = true;
    if (senderIsRowReference && !links_.schemeIds.isEmpty() && afterFirst) rowSelected = true;
    if (!links_.schemeIds.isEmpty() && senderIsRowReference && moved != nullptr) {
      // The other cuts' bars of a folded scheme move with the row, and their cuts with them.
      const AcGeMatrix3d& movement = moved->movement();
      for (const AcDbObjectId& cutId : AcDbObjectIdArray(runs_.cutIds)) {
        OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
        if (!cut) continue;
        const AcDbObjectId bar = cut->barReferenceId();
        if (inFirstSelection(bar) || bar == senderId) continue;
        OpenedObject<AcDbEntity> reference(bar, AcDb::kForWrite);
        if (!reference) continue;
        reference->transformBy(movement);
        if (cut->upgradeOpen() == Acad::eOk) cut->transformBy(movement);
      }
    }
  }

  // Where the positions were.
  const int count0 = caches_.positionPoints.length();
  const AcGePoint3d first0Point = count0 > 0 ? caches_.positionPoints.first() : AcGePoint3d::kOrigin;
  const AcGePoint3d last0Point = count0 > 0 ? caches_.positionPoints.last() : AcGePoint3d::kOrigin;
  const AcGeVector3d shift0 = lineGeometry_.startShift;

  // The descriptions updated or made now keep the sizes of those the dimension has.
  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
    if (description) {
      KeepLabelHeights(description->textSizeVector().length(), description->numberSizeVector().length());
    }
  }
  const LabelHeightOverride kept = KeptLabelHeights();
  // Before any description was found the sizes are unknown: the settings' sizes stay.
  if (kept.labelHeight > 0.0) SetLabelHeightOverride(kept.labelHeight, kept.numberHeight);

  if (CommandContext::Running().is(Command::kRotate) && moved != nullptr) {
    const AcGeMatrix3d& movement = moved->movement();
    lineGeometry_.offsetDirection.transformBy(movement);
    lineGeometry_.barAxis.transformBy(movement);
    for (AcGeVector3d& offset : lineGeometry_.pointOffsets) offset.transformBy(movement);
    for (AcGePoint3d& point : lineGeometry_.barPoints) point.transformBy(movement);
  }

  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  bool descriptionSelected = false;
  const Adesk::Int32 first0 = runs_.firstIndex;
  const Adesk::Int32 last0 = runs_.lastIndex;
  const AcArray<Adesk::Int32> flags0 = runs_.positionFlags;

  computePositions();
  update(false);
  const bool single0 = runs_.singleRun;
  setSingleRun(needsSingleDescription());

  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
    if (selection->contains(id)) {
      descriptionSelected = true;
      continue;
    }
    OpenedObject<MoFqEntity> description(id, AcDb::kForWrite);
    AcDbVoidPtrArray empty;
    if (description) description->modifiedNotify(this, &empty);
  }

  if ((style_.rowStyle >= 4 && style_.rowStyle <= 7) || (!descriptionSelected && !(runs_.singleRun && single0))) {
    rematchDescriptions();
  }

  if (moved != nullptr && !selection->contains(objectId())) {
    const bool writable = isWriteEnabled() || upgradeOpen() == Acad::eOk;
    if (writable && !rowSelected) followTransform(moved->movement());
  }

  runs_.positionFlags = flags0;
  refreshCutsAndSchemes(first0, last0);
  ClearLabelHeightOverride();

  // The descriptions carried along with the ends of the row.
  if (style_.rowStyle >= 4 && style_.rowStyle <= 6) {
    if (caches_.positionPoints.length() != count0) return Acad::eOk;
    const AcGePoint3d first1Point = caches_.positionPoints.isEmpty() ? first0Point : caches_.positionPoints.first();
    const AcGeVector3d move = first1Point - first0Point;
    if (move.length() > kCarryTolerance && (lineGeometry_.startShift - shift0).length() > kCarryTolerance) {
      for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) Translate(id, move);
    }
    return Acad::eOk;
  }
  if (caches_.positionPoints.isEmpty()) return Acad::eOk;
  const AcGeVector3d moveFirst = caches_.positionPoints.first() - first0Point;
  const AcGeVector3d moveLast = caches_.positionPoints.last() - last0Point;
  const AcGeTol tolerance = PointTolerance();
  const bool bothStill = moveFirst.isZeroLength(tolerance) && moveLast.isZeroLength(tolerance);
  // Both ends by one vector: the descriptions moved with the dimension, or not at all.
  if (bothStill || moveFirst.isEqualTo(moveLast, tolerance)) return Acad::eOk;
  // The planes through the two old ends, each facing away from the other end: a description
  // beyond one follows that end; those between stay. Ends that were one point give no planes.
  const AcGeVector3d outwardFirst = first0Point - last0Point;
  if (outwardFirst.isZeroLength()) return Acad::eOk;
  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
    AcGePoint3d position;
    {
      OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
      if (!description) continue;
      position = description->position();
    }
    if ((position - first0Point).dotProduct(outwardFirst) > 0.0) Translate(id, moveFirst);
    if ((position - last0Point).dotProduct(-outwardFirst) > 0.0) Translate(id, moveLast);
  }
  return Acad::eOk;
}

void MoShBarRowDimension::rematchDescriptions() {
  update(false);
  if (links_.descriptionIds.isEmpty()) return;

  bool firstSeen = false;
  bool keepPair = true;
  double leaderLength = -1.0;
  AcGeVector3d lineOffset;
  AcDbObjectId bubbleLayer;
  AcDbObjectId leaderLayer;
  AcDbObjectId maskLayer;
  AcDbObjectId labelLayer;
  wchar_t label1[kLabelCapacity] = L"";
  wchar_t label2[kLabelCapacity] = L"";
  AcArray<Adesk::Int32> used;
  std::vector<IdIndexPair> pairs;
  AcGePoint3dArray savedPositions;
  AcGeVector3dArray savedOffsets1;
  AcGeVector3dArray savedOffsets2;

  AcArray<Adesk::Int32> runs;
  // Without runs the positions could not be read (the cut is held open by the command that
  // changes it, say): nothing would match, and every description would go. They stay as they are.
  if (!collectRuns(runs, nullptr, false, false) || runs.length() < 2) return;
  const bool pairStyle = style_.rowStyle == 4 || style_.rowStyle == 6 || style_.rowStyle == 7;
  if (pairStyle && runs.length() > 2) {
    const Adesk::Int32 first = runs.first();
    const Adesk::Int32 last = runs.last();
    runs.setLogicalLength(0);
    runs.append(first);
    runs.append(last);
  }
  const bool anyRunMatches = style_.rowStyle < 4 || style_.rowStyle > 7;
  const bool twoPositions = runs_.lastIndex - runs_.firstIndex == 1;

  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
    if (!description) continue;
    if (style_.rowStyle == 6 || style_.rowStyle == 7) {
      if (const auto* line = MoShBarLineDescription::cast(description.get())) {
        lineOffset = line->bubbleOffset();
        leaderLength = line->lineDistance();
      }
    }
    Adesk::Int32 from = 0;
    Adesk::Int32 to = 0;
    if (!description->xrecordValues(from, to)) from = to = 0;
    if (!firstSeen) {
      description->layers(bubbleLayer, leaderLayer, maskLayer, labelLayer);
      description->labelRows(label1, kLabelCapacity, label2, kLabelCapacity);
      firstSeen = true;
    }
    if (to - from < 1) {
      description->erase();
      continue;
    }
    const Adesk::Int32 middle = (from + to) / 2;
    bool matched = false;
    for (int i = 0; i + 1 < runs.length(); ++i) {
      if (runs[i + 1] - runs[i] >= 1 && (anyRunMatches || (runs[i] == from && runs[i + 1] == to))) {
        // The first free run that holds the middle, and only that one: a middle on the boundary
        // of two free runs leaves the second for a description of its own.
        if (runs[i] <= middle && middle <= runs[i + 1] && !used.contains(runs[i])) {
          description->setXrecordValues(runs[i], runs[i + 1]);
          matched = true;
          used.append(runs[i]);
          pairs.emplace_back(runs[i], id);
          break;
        }
      } else if (pairStyle && twoPositions) {
        keepPair = false;
        matched = false;
        break;
      }
    }
    if (!matched) {
      // Its place and row offsets go to the description made for its run.
      savedPositions.append(description->position());
      if (description->rowCount() > 1) savedOffsets1.append(description->rowOffset(1));
      if (description->rowCount() > 2) savedOffsets2.append(description->rowOffset(2));
      description->erase();
    }
  }

  bool firstFlag = true;
  bool secondFlag = true;
  AcDbObjectId newId;
  const bool movesToSavedPlace = style_.rowStyle >= 4 && style_.rowStyle <= 6;
  // One description for the run start..end, placed where the saved one stood; false when none
  // could be made (the dimension is then left without linked descriptions).
  const auto create = [&](Adesk::Int32 start, Adesk::Int32 end, int saved) {
    const AcGeVector3d offset1 = saved < savedOffsets1.length() ? savedOffsets1[saved] : AcGeVector3d();
    const AcGeVector3d offset2 = saved < savedOffsets2.length() ? savedOffsets2[saved] : AcGeVector3d();
    createDescriptions(start, end, label1, label2, firstFlag, secondFlag, newId, bubbleLayer, leaderLayer, maskLayer,
                       labelLayer, 1, lineOffset, leaderLength, offset1, offset2, false, AcGePoint3d::kOrigin,
                       AcGePoint3d::kOrigin);
    if (newId.isNull()) {
      // The two lists stay in step: both go.
      links_.descriptionIds.setLogicalLength(0);
      links_.descriptionRuns.setLogicalLength(0);
      return false;
    }
    if (saved < savedPositions.length() && movesToSavedPlace) {
      OpenedObject<MoShBarDescription> made(newId, AcDb::kForWrite);
      if (made) {
        AcDbIntArray grips;
        grips.append(kBubbleGrip);
        made->moveGripPointsAt(grips, savedPositions[saved] - made->position());
      }
    }
    return true;
  };
  for (int i = 0; i + 1 < runs.length(); ++i) {
    if (!twoPositions) {
      if (runs[i + 1] - runs[i] > 1 && !used.contains(runs[i])) {
        if (!create(runs[i], runs[i + 1], i)) return;
        pairs.emplace_back(runs[i], newId);
      } else if (runs[i + 1] - runs[i] > 1) {
        firstFlag = false;
      }
    } else if (keepPair) {
      firstFlag = true;
      secondFlag = true;
    } else {
      if (!create(runs[i], runs[i + 1], 0)) return;
      pairs.emplace_back(0, newId);
    }
  }

  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const IdIndexPair& a, const IdIndexPair& b) { return CompareRunStart(a, b) < 0; });
  links_.descriptionIds.setLogicalLength(0);
  links_.descriptionRuns.setLogicalLength(0);
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    links_.descriptionIds.append(pairs[k].id);
    links_.descriptionRuns.append(static_cast<Adesk::Int32>(k));
  }
}
