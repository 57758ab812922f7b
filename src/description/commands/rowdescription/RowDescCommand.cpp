// The row description command: the pick (implied or by crossing) and the two ways it goes on.
#include "description/commands/rowdescription/RowDescCommand.h"

#include <optional>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/status/MessageNumbers.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/commands/selection/SelectByCrossing.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "ed/AcEdSelection.h"
#include "ed/input/AcEdSelectionSets.h"

namespace {

// Finds the one object the row description starts from and sends it down one of two ways.
// RowDescription takes an object selected beforehand or asks for one, looks at its class and calls
// RowDescFromCut or RowDescFromDimension; each of these drives its own CRowDescCreator. For a
// dimension the settings are first copied out of the old object, which is closed again before the
// creator sets to work.
constexpr const wchar_t* kSourcePath = L"RowDescription";
constexpr int kPromptFlags = 3;

// A bar cut or a bar-row dimension selected before the command, alone: its id.
std::optional<AcDbObjectId> ImpliedPick() {
  std::optional<AcDbObjectId> pick;
  ads_name set{};
  if (acedSSGet(L"_I.", nullptr, nullptr, nullptr, set) == RTNORM) {
    Adesk::Int32 length = 0;
    ads_name entity{};
    AcDbObjectId id;
    // Only a selection of exactly one object counts; with two or more, or an object of another
    // class, the command asks for a pick instead.
    if (acedSSLength(set, &length) == RTNORM && length == 1 && acedSSName(set, 0, entity) == RTNORM &&
        acdbGetObjectId(id, entity) == Acad::eOk && id.isValid()) {
      OpenedObject<AcDbObject> object(id, AcDb::kForNotify);
      if (object && (MoRcBarCut::cast(object.get()) != nullptr || MoShBarRowDimension::cast(object.get()) != nullptr)) {
        pick = id;
      }
    }
    acedSSFree(set);
  }
  // The implied selection is emptied whether or not it was used, so it does not carry over into
  // the pick that may follow.
  acedSSSetFirst(nullptr, nullptr);
  return pick;
}

// A bar cut or a bar-row dimension picked by crossing; nothing when the pick ended otherwise.
std::optional<AcDbObjectId> PickByCrossing(const std::wstring& prompt) {
  AcArray<AcRxClass*> others;
  others.append(MoShBarRowDimension::desc());
  // A cancelled choice or a missed row asks again; any other answer that is not a pick ends the
  // command through the empty result.
  for (;;) {
    AcDbObjectIdArray ids;
    AcGePoint3d point;
    const int answer = rebar::description::SelectByCrossing(
        prompt.c_str(), &ids, &point, nullptr, nullptr, /*chooseOne=*/true, MoRcBarCut::desc(), /*reserved=*/false,
        /*keepSameItems=*/false, &others, nullptr, nullptr, nullptr, /*textEndsPick=*/false, nullptr, 0);
    if (answer == crossing_result::kChoiceCancelled || answer == crossing_result::kNoRow) continue;
    if (answer != crossing_result::kPicked || ids.isEmpty()) return std::nullopt;
    return ids[0];
  }
}

}  // namespace

void RowDescription() {
  std::optional<AcDbObjectId> pick = ImpliedPick();
  const std::wstring prompt = LoadCommandString(message::kPickCutOrRowDimension, kPromptFlags).value_or(L"");
  for (;;) {
    if (!pick) pick = PickByCrossing(prompt);
    if (!pick) return;
    const AcDbObjectId id = *pick;
    // Without this an object of another kind would be tested again on each turn, and the loop
    // would never reach the prompt.
    pick.reset();
    bool isCut = false;
    bool isDimension = false;
    {
      // The block closes the object before either way goes on. RowDescFromDimension opens the same
      // id for write, which fails while a read open is still held.
      OpenedObject<AcDbEntity> picked(id, AcDb::kForRead);
      if (!picked) return;
      isCut = MoRcBarCut::cast(picked.get()) != nullptr;
      isDimension = MoShBarRowDimension::cast(picked.get()) != nullptr;
    }
    if (isCut) {
      static_cast<void>(RowDescFromCut(id));
      return;
    }
    if (isDimension) {
      static_cast<void>(RowDescFromDimension(id));
      return;
    }
    // Another kind of object: asked again.
  }
}

Acad::ErrorStatus RowDescFromCut(AcDbObjectId cutId) {
  CRowDescCreator creator;
  static_cast<void>(creator.runFromCut(cutId));
  return Acad::eOk;
}

Acad::ErrorStatus RowDescFromDimension(AcDbObjectId dimensionId) {
  // The creator is made outside the block because it takes over the description settings while the
  // dimension is open and uses them in recreate after it is closed.
  CRowDescCreator creator;
  CRowDescCreator::RecreatedOptions options;
  {
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
    if (!dimension) {
      FQ_ASSERTION_BOX(L"Cannot open MoShBarRowDimension", kSourcePath, kSourcePath);
      return dimension.status();
    }
    dimension->computePositions();
    // From here on all that recreate needs is copied into `options`, so it works from these values
    // and the id and not from an open dimension.
    dimension->cutIds(options.cutIds);
    options.first = dimension->firstIndex();
    options.last = dimension->lastIndex();
    options.suppressFirst = dimension->suppressFirstExtLine();
    options.suppressLast = dimension->suppressLastExtLine();
    options.hadSchemes = dimension->hasSchemes();
    options.rowStyle = dimension->rowStyle();
    options.aligned = dimension->alignedFlag();
    options.distanceChoice = dimension->distanceChoice();
    options.secondFlag = dimension->secondFlag();
    dimension->storeAsDefaults();
    static_cast<void>(creator.takeDescriptionSettings(*dimension));
  }
  // The old dimension stays until the new one is placed (recreate erases it then).
  return creator.recreate(options, dimensionId);
}
