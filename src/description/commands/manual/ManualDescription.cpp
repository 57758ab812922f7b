// The manual description command: passes of first pick, further cuts with the dialog shown or
// hidden, and creation.
#include "description/commands/manual/ManualDescription.h"

#include <array>
#include <optional>
#include <string>

#include "ap/AcApDocManager.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "common/wrappers/SchemeCutParams.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/binding/DialogBinding.h"
#include "description/commands/binding/DialogParams.h"
#include "description/commands/editing/ContentChange.h"
#include "description/commands/manual/BubbleCreator.h"
#include "description/commands/manual/ManualPieces.h"
#include "description/commands/manual/PickedCuts.h"
#include "description/commands/selection/SelectByCrossing.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/commands/utilities/DescriptionLayers.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/commands/utilities/SchemeFolding.h"
#include "description/entities/MoShBarDescription.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/SchemeCutParams.h"

namespace {

namespace result = crossing_result;
// Runs the command as repeated passes that share one ManualRun. A pass takes a first cut, fixes
// its number and view as the condition for further cuts, and collects those while a modeless
// dialog edits the same DescDialogParams that creation later reads. Each accepted cut goes both
// into the CBubbleCreator and into a local pair list used to drop repeats. The dialog must be
// closed and document activation enabled again before the results are checked, the layers made and
// the description dragged into place. A pass that returns false ends the command.
constexpr const wchar_t* kSourcePath = L"DragBubble";
// The prompts' flags when they are loaded.
constexpr int kPromptFlags = 3;
// The keyword the dialog's shape button types.
constexpr const wchar_t* kDialogKeyword = L"MORC";

// What one command run keeps: its prompts, the remembered masks and the pick's class lists.
struct ManualRun {
  std::wstring firstPrompt;
  std::wstring shownPrompt;
  std::wstring hiddenPrompt;
  std::wstring keywordList;
  // Lives as long as the command, so the mask left by one pass is what the dialog of the next pass
  // starts with.
  RememberedMasks masks;
  // Handed to the first pick only; a description picked there is taken over by
  // GatherDescriptionsForEdit.
  AcArray<AcRxClass*> descriptionClass;
};

// A picked cut, opened for read: its number, view class, snapped point, position and view.
struct PickedCut {
  int itemNumber = 0;
  int viewClass = 0;
  AcGePoint3d point;
  // Stays -1 for a single cut; for a row cut it is the index of the bar nearest to the pick, so
  // two bars of one row count as different picks.
  int position = -1;
  AcDbObjectId view;
};

// The pick's number, view class, snapped leader end and bar position, and its cut view.
std::optional<PickedCut> ReadPickedCut(AcDbObjectId id, const AcGePoint3d& from) {
  PickedCut picked;
  AcDbObjectIdArray views;
  bool row = false;
  {
    // The cut is open only inside this block. What the snapping needs, whether it is a row cut, is
    // carried out in a flag, and the scout then works from the id.
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut || ItemNumber(cut.get(), &picked.itemNumber) != Acad::eOk) return std::nullopt;
    ViewClass(&picked.viewClass, cut.get());
    cut->appendViewIds(views);
    row = MoRcBarRowCut::cast(cut.get()) != nullptr;
  }
  // A cut without a view cannot be compared with the first cut's view, so it counts as unreadable.
  if (views.isEmpty()) return std::nullopt;
  picked.view = views[0];
  if (row) {
    SnapToRowCut(id, &from, &picked.point, &picked.position);
  } else {
    SnapToBarCut(id, &from, &picked.point);
    picked.position = -1;
  }
  return picked;
}

// One pass: a description made, or the command ended (false).
bool RunPass(ManualRun& run) {
  AcDbObjectIdArray picked;
  AcGePoint3d point;
  // Starts as kNoRow so that the loop prompts at least once. That answer and a cancelled choice
  // prompt again; any other answer leaves the loop.
  int answer = result::kNoRow;
  while (answer == result::kChoiceCancelled || answer == result::kNoRow) {
    answer = rebar::description::SelectByCrossing(run.firstPrompt.c_str(), &picked, &point, nullptr, nullptr,
                                                  /*chooseOne=*/true, MoRcBarCut::desc(), false,
                                                  /*keepSameItems=*/false, &run.descriptionClass, nullptr, nullptr,
                                                  nullptr, false, nullptr, 0);
  }
  if (answer != result::kPicked || picked.isEmpty()) return false;
  // True means the pick was a description and has been dealt with, even if the user cancelled the
  // editing, so the command ends here. For a bar cut it returns false and the pass goes on.
  if (GatherDescriptionsForEdit(&picked[0], /*windowSelect=*/false, /*itemLess=*/false)) return false;

  const AcDbObjectId firstCut = picked[0];
  const std::optional<PickedCut> first = ReadPickedCut(firstCut, point);
  if (!first) return false;
  CBubbleCreator creator;
  creator.addCut(firstCut, first->point, first->position);

  // The params hold bare pointers into these buffers, and MakeLayers reads the names through them
  // after the dialog has closed. They must therefore stay in this scope and not move into the
  // loop.
  std::array<std::array<wchar_t, description_dialogs::kLayerNameCapacity>, 4> layers{};
  SchemeCutParams schemeSettings{};
  ReadSchemeCutParams(&schemeSettings);
  DescDialogParams params{};
  InitDescDialogParams(params);
  params.viewClass = first->viewClass;
  params.itemNumber = first->itemNumber;
  params.cutId = firstCut;
  params.bubbleLayer = layers[0].data();
  params.numberLayer = layers[1].data();
  params.textLayer = layers[2].data();
  params.leaderLayer = layers[3].data();
  params.schemeCutParams = &schemeSettings;
  params.caption = nullptr;
  params.dialogOpen = false;
  params.recline = false;
  params.cancelled = false;
  // Together with typeAhead this lets the hiding dialog type an Enter, which ends the pending
  // selection so that the loop can go on with the other prompt.
  params.typeOnHide = true;
  params.typedOnHide = false;
  params.semiAutomatic = false;
  std::wcscpy(params.typeAhead, L"\n");
  AcApDocument* document = acDocManager->curDocument();
  params.documentWindow = document != nullptr ? document->documentWindow() : nullptr;
  // Must come before the dialog opens, as it fills the mask the dialog starts from.
  RememberedMask(first->viewClass, params.mask, run.masks);

  // The picks belong to the current document, so the user may not switch away while the modeless
  // dialog is up. Everything up to enableDocumentActivation leaves the loop with break, not
  // return; an early return would leave switching disabled.
  acDocManager->disableDocumentActivation();
  HMODULE dialogLibrary = nullptr;
  OpenModMaskDialog(&dialogLibrary, &params);
  AcDbObjectIdArray pairCuts;
  AcArray<int> pairPositions;
  // The first cut is entered too, so picking the same bar again later is recognised as a repeat.
  pairCuts.append(firstCut);
  pairPositions.append(first->position);

  // The filter SameItemNumber reads this int through a void pointer, so it must remain an int and
  // outlive the selection calls.
  int itemNumber = first->itemNumber;
  for (;;) {
    AcDbObjectIdArray further;
    AcGePoint3d furtherPoint;
    // Tested anew each round, because the dialog can be hidden or shown while a selection is
    // waiting.
    if (params.dialogOpen) {
      answer = rebar::description::SelectByCrossing(run.shownPrompt.c_str(), &further, &furtherPoint,
                                                    &SameItemNumber, &itemNumber, false, MoRcBarCut::desc(), false,
                                                    /*keepSameItems=*/true, nullptr, kDialogKeyword, nullptr,
                                                    nullptr, false, nullptr, 0);
      if (answer == result::kOtherInput && params.typedOnHide) {
        // Without the reset, an Enter the user types after showing the dialog again would be taken
        // for the dialog's own and would not end the collecting.
        params.typedOnHide = false;  // the Enter the hiding dialog typed
        continue;
      }
      if (answer == result::kKeyword) {
        try {
          // The dialog's button types the keyword, so its work runs here between two selections.
          // Exceptions are caught so that the dialog is still closed and document activation
          // enabled afterwards.
          CallOnModelessMaskButton();
        } catch (...) {
          ShowErrorText(L"Exception...");
        }
        continue;
      }
    } else {
      answer = rebar::description::SelectByCrossing(run.hiddenPrompt.c_str(), &further, &furtherPoint,
                                                    &SameItemNumber, &itemNumber, false, MoRcBarCut::desc(), false,
                                                    /*keepSameItems=*/false, nullptr, run.keywordList.c_str(),
                                                    nullptr, nullptr, false, nullptr, 0);
      if (answer == result::kKeyword) {
        // The same params are passed again, so the dialog comes back with the mask and layers as
        // they stood.
        OpenModMaskDialog(&dialogLibrary, &params);
        continue;
      }
    }
    if (answer == result::kNoRow) continue;
    // Any answer but a pick ends the collecting; the checks after the loop decide whether it ends
    // in a description or a cancel.
    if (answer != result::kPicked) break;
    AcGePoint3d from = furtherPoint;
    for (const AcDbObjectId& id : further) {
      const std::optional<PickedCut> cut = ReadPickedCut(id, from);
      // An unreadable cut drops the rest of this selection, while the cuts accepted before it
      // stay.
      if (!cut) break;
      // Each cut is snapped from the point found on the cut before it, so the leader ends run on
      // from one another. A cut skipped by the next test still moves this point.
      from = cut->point;
      // With (A, 2) held, a pick nearest to bar 3 of row cut A gives (A, 3) and is added, while
      // another pick at bar 2 is passed over.
      if (cut->view != first->view || ContainsPair(pairCuts, pairPositions, id, cut->position)) continue;
      pairCuts.append(id);
      pairPositions.append(cut->position);
      creator.addCut(id, cut->point, cut->position);
    }
  }
  CloseModMaskDialog(&dialogLibrary);
  // Runs for a cancelled pass as well, and replaces the masks of all three groups, not just that
  // of the first cut's view class.
  RememberMaskForAll(params.mask, run.masks);
  acDocManager->enableDocumentActivation();

  // Both checks run whatever ended the collecting, Esc too: cuts that would give different
  // descriptions are named before the command ends.
  if (params.cancelled) answer = result::kCancelled;
  if (!creator.haveSameContent(&params)) {
    if (const auto text = LoadCommandString(message::kCutsGiveDifferentDescriptions, kPromptFlags)) {
      ShowMessage(text->c_str(), kMessageTaskModalStop);
    }
    // Differing content is treated like a cancel, whatever answer ended the loop.
    answer = result::kCancelled;
  }
  if (answer == result::kCancelled) return false;
  // kOtherInput and kEmptyInput are the normal ways to finish collecting. Any other code that gets
  // this far is unexpected and ends the command with the error box.
  if (answer != result::kPicked && answer != result::kNoRow && answer != result::kOtherInput &&
      answer != result::kEmptyInput) {
    FQ_ASSERTION_BOX(L"Bad return code", kSourcePath, kSourcePath);
    return false;
  }

  AcDbObjectId bubble, leader, number, text;
  // The argument order is bubble, leader, number, text, for the names and for the ids; it differs
  // from the order of the buffers above.
  if (!MakeLayers(params.bubbleLayer, params.leaderLayer, params.numberLayer, params.textLayer, &bubble, &leader,
                  &number, &text)) {
    return false;
  }
  AcDbObjectId made;
  // The leader ends were already snapped onto their bars when the cuts were read, so no snapping
  // is asked for here.
  if (!creator.create(bubble, leader, number, text, &params, &made, /*snapLeaders=*/false)) return false;
  if (params.recline) DroopSchemes(&made, params.schemeCutParams);
  EditDescContent(true, &made);
  // Opened only after the folding and the content edit, which both work from the id. If it does
  // not open, the pass still counts as done and the next one starts.
  OpenedObject<MoShBarDescription> description(made, AcDb::kForWrite);
  if (description) description->setCountsAsRuns(true);
  return true;
}

}  // namespace

void ManualDescription() {
  if (CheckDescriptionReady(true, true) != CutsFound::kFound) return;
  ManualRun run;
  const auto first = LoadCommandString(message::kPickBarCut, kPromptFlags);
  const auto shown = LoadCommandString(message::kPickFurtherCuts, kPromptFlags);
  const auto hidden = LoadCommandString(message::kPickFurtherCutsOrShow, kPromptFlags);
  const auto keywords = LoadCommandString(message::kDialogKeywordList, kPromptFlags);
  // All four texts are loaded before the first pass, so a missing one ends the command before
  // anything is picked or drawn.
  if (!first || !shown || !hidden || !keywords) return;
  run.firstPrompt = *first;
  run.shownPrompt = *shown;
  run.hiddenPrompt = *hidden;
  run.keywordList = *keywords;
  run.descriptionClass.append(MoShBarDescription::desc());
  while (RunPass(run)) {
  }
}
