// The semi-automatic description command and its window selection with the dialog's keyword.
#include "description/commands/manual/SemiAutomaticDescription.h"

#include <array>
#include <cwchar>
#include <optional>
#include <string>

#include "ap/AcApDocManager.h"
#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "common/status/MessageNumbers.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/binding/DialogBinding.h"
#include "description/commands/binding/DialogParams.h"
#include "description/commands/editing/ContentChange.h"
#include "description/commands/manual/BubbleCreator.h"
#include "description/commands/manual/ManualPieces.h"
#include "description/commands/manual/PickedCuts.h"
#include "description/commands/manual/SelectionPositions.h"
#include "description/commands/selection/SelectByCrossing.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/commands/utilities/DescriptionLayers.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/entities/MoShBarDescription.h"
#include "description/scout/BarCutScout.h"
#include "description/support/DescriptionSupport.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdSelection.h"
#include "ed/input/AcEdSelectionSets.h"

namespace {

namespace result = crossing_result;
// Runs the semi-automatic description as a loop of passes, each making at most one description.
// RunPass takes the first cut, fills the dialog block, opens the dialog and lets SelectWindowCuts
// collect further cuts while it is open; a CBubbleCreator gathers all leader ends and creates the
// description after the dialog is closed. During the selection the keyword callback reaches the
// dialog through gPublished, which points at locals of RunPass and is therefore set just before
// the selection and cleared right after it. Masks are remembered from pass to pass in a block
// owned by the command.
constexpr int kStringFlags = 3;

// The dialog slot and block of the running command, for the selection's keyword callback.
struct PublishedDialog {
  HMODULE* slot = nullptr;
  DescDialogParams* params = nullptr;
};
PublishedDialog gPublished;

void ForgetPublishedDialog() { gPublished = PublishedDialog{}; }

const ProcessStateRegistration kRegistration("SemiAutomaticDialog", &ForgetPublishedDialog);

resbuf* PromptAnswer(int stringId) {
  const std::wstring text = LoadCommandString(stringId, kStringFlags).value_or(L"");
  // acutBuildList copies the string into the list, so the local text may end with this function.
  return acutBuildList(RTSTR, text.c_str(), RTNONE);
}

// The dialog's keyword: typed by the hiding dialog it only changes the prompt; typed by hand it
// shows the dialog again.
resbuf* SemiAutoKeywordCallback(const ACHAR*) {
  if (gPublished.params != nullptr && gPublished.params->typedOnHide) {
    // The mark is good for one keyword only: once cleared, the next keyword counts as typed by
    // hand and opens the dialog again.
    gPublished.params->typedOnHide = false;
    return PromptAnswer(message::kPickBarCuts);
  }
  if (gPublished.slot != nullptr && gPublished.params != nullptr) {
    OpenModMaskDialog(gPublished.slot, gPublished.params);
  }
  return PromptAnswer(message::kPickBarCutsOrShow);
}

// The first cut view of the cut; null when it does not open.
AcDbObjectId FirstViewOf(AcDbObjectId id) {
  OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
  if (!cut) return AcDbObjectId::kNull;
  AcDbObjectIdArray views;
  cut->appendViewIds(views);
  return views.isEmpty() ? AcDbObjectId::kNull : views[0];
}

// One pass: false when the command ends.
bool RunPass(const std::wstring& firstPrompt, RememberedMasks& masks, AcArray<AcRxClass*>& descriptionClass) {
  AcDbObjectIdArray picked;
  AcGePoint3d point;
  int answer = result::kNoRow;
  // The starting value kNoRow makes the loop run at least once; a cancelled choice or a missed row
  // simply asks again.
  while (answer == result::kChoiceCancelled || answer == result::kNoRow) {
    answer = rebar::description::SelectByCrossing(firstPrompt.c_str(), &picked, &point, nullptr, nullptr,
                                                  /*chooseOne=*/true, MoRcBarCut::desc(), false, false,
                                                  &descriptionClass, nullptr, nullptr, nullptr, false, nullptr, 0);
  }
  if (answer != result::kPicked || picked.isEmpty()) return false;
  // The pick also admits existing descriptions. When this call takes the picked object on for
  // editing, the pass is done and nothing new is created.
  if (GatherDescriptionsForEdit(&picked[0], /*windowSelect=*/true, /*itemLess=*/false)) return true;

  const AcDbObjectId firstCut = picked[0];
  int itemNumber = 0;
  int viewClass = 0;
  bool row = false;
  {
    OpenedObject<MoRcBarCut> cut(firstCut, AcDb::kForRead);
    if (!cut) return true;
    if (ItemNumber(cut.get(), &itemNumber) != Acad::eOk) return true;
    ViewClass(&viewClass, cut.get());
    row = MoRcBarRowCut::cast(cut.get()) != nullptr;
  }
  AcGePoint3dArray ends;
  AcArray<int> positions;
  AcGePoint3d end;
  int position = -1;
  // A single cut keeps position -1, the same mark GetBarsFromRow uses, so the first pick and the
  // window's pairs speak of positions in the same way.
  if (row) {
    SnapToRowCut(firstCut, &point, &end, &position);
  } else {
    SnapToBarCut(firstCut, &point, &end);
  }
  ends.append(end);
  positions.append(position);
  CBubbleCreator creator;
  const AcDbObjectId firstView = FirstViewOf(firstCut);
  creator.addCuts(firstCut, ends, positions);

  // The dialog block only points into these buffers, so they must live until MakeLayers has read
  // the names.
  std::array<std::array<wchar_t, description_dialogs::kLayerNameCapacity>, 4> layers{};
  DescDialogParams params{};
  InitDescDialogParams(params);
  params.viewClass = viewClass;
  params.itemNumber = itemNumber;
  params.cutId = firstCut;
  params.semiAutomatic = true;
  params.typeOnHide = true;
  params.typedOnHide = false;
  params.cancelled = false;
  // The keyword list and its Enter, cut so that the Enter always fits.
  std::wstring typeAhead = LoadCommandString(message::kDialogKeywordList, kStringFlags).value_or(L"");
  // Two places are kept free, for the Enter and the terminator: with a capacity of 10 the text is
  // cut to 8, the Enter makes 9 and the terminator takes index 9, the last one.
  typeAhead.resize(std::min<std::size_t>(typeAhead.size(), DescDialogParams::kTypeAheadCapacity - 2));
  typeAhead += L"\n";
  typeAhead.copy(params.typeAhead, typeAhead.size());
  params.typeAhead[typeAhead.size()] = L'\0';
  const std::wstring caption = LoadCommandString(message::kSemiAutomaticCaption, kStringFlags).value_or(L"");
  // `caption` stays a local of this function because the block holds only a pointer to its text.
  params.caption = caption.c_str();
  AcApDocument* document = acDocManager->curDocument();
  params.documentWindow = document != nullptr ? document->documentWindow() : nullptr;
  params.bubbleLayer = layers[0].data();
  params.numberLayer = layers[1].data();
  params.textLayer = layers[2].data();
  params.leaderLayer = layers[3].data();
  RememberedMask(viewClass, params.mask, masks);

  HMODULE dialogLibrary = nullptr;
  OpenModMaskDialog(&dialogLibrary, &params);
  // The host calls the keyword callback without any context of ours, so the dialog's slot and
  // block are handed over through this global.
  gPublished = PublishedDialog{&dialogLibrary, &params};
  AcDbObjectIdArray windowCuts;
  AcArray<int> windowPositions;
  const int selected = SelectWindowCuts(&windowCuts, &windowPositions, itemNumber, &firstView, &params);
  gPublished = PublishedDialog{};
  bool create = false;
  // Only RTNORM and RTERROR can lead to a description. RTNONE, meaning that cuts were selected but
  // none lies in the first view, leaves `create` false and the pass ends without one.
  if (selected == RTNORM) {
    create = creator.addWindowCuts(windowCuts, windowPositions);
  } else if (selected == RTERROR) {
    // Nothing selected: every bar of the first cut.
    const CBarCutScout scout(firstCut);
    AcGePoint3d first;
    int firstPosition = -1;
    AcGePoint3dArray points;
    AcArray<Adesk::Int32> bars;
    // With a known first pick its place on the bar is repeated on the other bars, so the leaders
    // end alike; without one the scout's own label points are used.
    if (creator.firstPick(first, firstPosition)) {
      scout.copyPointToAllBars(first, firstPosition, points, bars);
    } else {
      scout.labelPoints(points, &bars);
    }
    AcArray<int> barPositions;
    for (const Adesk::Int32 bar : bars) barPositions.append(bar);
    create = creator.addCuts(firstCut, points, barPositions);
  }
  CloseModMaskDialog(&dialogLibrary);
  // Done before the cancel test, so the mask set in the dialog is remembered even when no
  // description follows.
  RememberMaskForAll(params.mask, masks);
  if (!create || params.cancelled || selected == RTCAN) return true;

  AcDbObjectId bubble, leader, number, text;
  // Names and ids both go in the order bubble, leader, number, text, which is not the order of the
  // `layers` buffers. All are of the same type, so a swap would compile and put parts on wrong
  // layers.
  if (!MakeLayers(params.bubbleLayer, params.leaderLayer, params.numberLayer, params.textLayer, &bubble, &leader,
                  &number, &text)) {
    return true;
  }
  AcDbObjectId made;
  if (!creator.create(bubble, leader, number, text, &params, nullptr, /*snapLeaders=*/true)) return true;
  creator.createdId(made);
  EditDescContent(true, &made);
  // Opened for write only after the content edit has returned, so this function does not hold the
  // description open while it is being edited.
  OpenedObject<MoShBarDescription> description(made, AcDb::kForWrite);
  if (description) description->setCountsAsRuns(false);
  return true;
}

}  // namespace

int SelectWindowCuts(AcDbObjectIdArray* cuts, AcArray<int>* positions, int itemNumber, const AcDbObjectId* firstView,
                     DescDialogParams* params) {
  const std::wstring prompt = LoadCommandString(message::kPickBarCutsOrShow, kStringFlags).value_or(L"");
  const std::wstring keywords = LoadCommandString(message::kDialogKeywordList, kStringFlags).value_or(L"");
  ads_name set{};
  for (;;) {
    acutPrintf(L"%s", prompt.c_str());
    AcEdSSGetKwordCallback previous = nullptr;
    acedSSGetKwordCallbackPtr(&previous);
    // The callback is global to the host, so it is installed for this one selection only and the
    // previous one is put back before any way out of the loop.
    acedSSSetKwordCallbackPtr(&SemiAutoKeywordCallback);
    // ":K" lets keywords reach the callback and ":D" allows an entity to be selected more than
    // once; AddPairs later drops the pairs that repeat.
    const int answer = acedSSGet(L"_:D:K", keywords.c_str(), nullptr, nullptr, set);
    acedSSSetKwordCallbackPtr(previous);
    // The dialog's mask button also ends the selection. Its request is served and the selection
    // starts anew, whatever the answer was.
    if (params != nullptr && params->maskButtonPressed) {
      params->maskButtonPressed = false;
      CallOnModelessMaskButton();
      continue;
    }
    // The raw answer goes back with both lists untouched, because the caller treats RTERROR
    // (describe every bar) differently from RTCAN (create nothing).
    if (answer != RTNORM) return answer;
    break;
  }
  AcDbObjectIdArray found;
  AcArray<int> foundPositions;
  CollectCutsFromSelection(set, &found, &foundPositions, &itemNumber);
  acedSSFree(set);
  for (int i = 0; i < found.length(); ++i) {
    // Cut and position are copied together, which keeps the two lists parallel. A null `firstView`
    // lets no pair through.
    if (firstView != nullptr && FirstViewOf(found[i]) == *firstView) {
      cuts->append(found[i]);
      positions->append(foundPositions[i]);
    }
  }
  return cuts->isEmpty() ? RTNONE : RTNORM;
}

void SemiAutomaticDescription() {
  if (CheckDescriptionReady(true, true) != CutsFound::kFound) return;
  const auto first = LoadCommandString(message::kPickBarCut, 1);
  const auto further = LoadCommandString(message::kPickFurtherCuts, 2);
  if (!first || !further) return;
  // The pick-first selection is emptied.
  acedSSSetFirst(nullptr, nullptr);
  RememberedMasks masks;
  AcArray<AcRxClass*> descriptionClass;
  // Lets the first pick accept a description besides a bar cut, which is what leads RunPass to its
  // editing branch.
  descriptionClass.append(MoShBarDescription::desc());
  while (RunPass(*first, masks, descriptionClass)) {
  }
}
