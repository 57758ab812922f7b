// The item-less description command, its pick filter and the dialog's two changes of the
// dragged description.
#include "description/commands/itemless/ItemlessDescription.h"

#include <array>
#include <string>

#include "ap/AcApDocManager.h"
#include "common/database/OpenedObject.h"
#include "common/status/MessageNumbers.h"
#include "common/wrappers/SchemeCutParams.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/binding/DialogBinding.h"
#include "description/commands/binding/DialogParams.h"
#include "description/commands/editing/ContentChange.h"
#include "description/commands/manual/BubbleCreator.h"
#include "description/commands/manual/DefaultMasks.h"
#include "description/commands/manual/ManualPieces.h"
#include "description/commands/manual/PickedCuts.h"
#include "description/commands/selection/SelectByCrossing.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/commands/utilities/DescriptionLayers.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionJig.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "ge/AcGeMatrix3d.h"
#include "interfaces/SchemeCutParams.h"

namespace {

namespace result = crossing_result;
// Runs the item-less description command as a loop of passes. ItemlessDescription owns the
// parameter block and repeats RunPass until it returns false. A pass picks cuts through
// BarDescFilter, opens the modeless dialog, drags the new description with the jig, registers it
// with its objects and asks for its content. ChangeMasks and ChangeDescLayer alter a description
// in place from a mask or a layer name. The block outlives the passes, which is how the mask
// carries over, but several of its pointers refer to locals of one pass and are set anew each
// time.
constexpr int kStringFlags = 3;

// The bar's X axis in the view; nothing for a row cut without a position system.
std::optional<AcGeVector3d> BarXInView(MoRcBarCut* cut) {
  if (auto* row = MoRcBarRowCut::cast(cut)) {
    AcArray<AcGeMatrix3d*> systems;
    row->positionSystems(systems);
    for (const AcGeMatrix3d* system : systems) {
      // The first system that is not null stands for the whole row. The product applies the bar's
      // own system first and the view transform after it; being a vector, the axis is turned but
      // not shifted.
      if (system != nullptr) return (row->viewTransform() * *system) * AcGeVector3d::kXAxis;
    }
    return std::nullopt;
  }
  return cut->totalTransform() * AcGeVector3d::kXAxis;
}

// One pass: false when the command ends.
bool RunPass(const std::wstring& prompt, DescDialogParams& params, bool& firstPass,
             AcArray<AcRxClass*>& itemlessClass) {
  AcDbObjectIdArray picked;
  int answer = result::kNoRow;
  // The starting value kNoRow lets the first turn run. A cancelled choice or a missed row asks
  // again, while any other answer leaves the loop.
  while (answer == result::kChoiceCancelled || answer == result::kNoRow) {
    answer = rebar::description::SelectByCrossing(prompt.c_str(), &picked, nullptr, &BarDescFilter, nullptr,
                                                  /*chooseOne=*/false, MoRcBarCut::desc(), false, false,
                                                  &itemlessClass, nullptr, nullptr, nullptr, false, nullptr, 0);
  }
  if (answer != result::kPicked || picked.isEmpty()) return false;
  // A true result ends the command here, before the dialog for a new description is opened.
  if (GatherDescriptionsForEdit(&picked[0], /*windowSelect=*/false, /*itemLess=*/true)) return false;
  int viewClass = 0;
  int itemNumber = 0;
  {
    // The block closes the cut again before the dialog and the drag start.
    OpenedObject<MoRcBarCut> cut(picked[0], AcDb::kForRead);
    if (!cut) return false;
    ViewClass(&viewClass, cut.get());
    ItemNumber(cut.get(), &itemNumber);
  }
  // These buffers, the scheme settings and the picked list belong to this pass, yet `params` keeps
  // pointers to them; they must not be used after the pass returns.
  std::array<std::array<wchar_t, description_dialogs::kLayerNameCapacity>, 4> layers{};
  SchemeCutParams schemeSettings{};
  ReadSchemeCutParams(&schemeSettings);
  params.schemeCutParams = &schemeSettings;
  params.viewClass = viewClass;
  params.itemNumber = itemNumber;
  params.cutId = picked[0];
  params.bubbleLayer = layers[0].data();
  params.numberLayer = layers[1].data();
  params.textLayer = layers[2].data();
  params.leaderLayer = layers[3].data();
  params.caption = nullptr;
  params.cancelled = false;
  params.typeOnHide = true;
  params.typedOnHide = false;
  params.semiAutomatic = false;
  params.userData = &picked;
  params.description = nullptr;
  std::wcscpy(params.typeAhead, L"\n");
  AcApDocument* document = acDocManager->curDocument();
  params.documentWindow = document != nullptr ? document->documentWindow() : nullptr;
  // Defaults are fetched for the first description only. `mask` points at the block's own buffer,
  // so a later pass starts with the text the previous one left there.
  if (firstPass) {
    wchar_t* mask = params.mask;
    wchar_t* unused = nullptr;
    DefaultMasks(viewClass, &mask, &unused, /*split=*/false, /*allocate=*/false, /*rowVariant=*/false);
  }

  acDocManager->disableDocumentActivation();
  HMODULE dialogLibrary = nullptr;
  OpenItemLessDialog(&dialogLibrary, &params);
  // Undoes both the opened dialog and the disabled document activation. Each return after this
  // point must run it exactly once, or the user could not switch drawings any more.
  const auto endDialog = [&] {
    CloseItemLessDialog(&dialogLibrary);
    acDocManager->enableDocumentActivation();
  };
  AcDbObjectId bubble, leader, number, text;
  const auto positionPrompt = LoadCommandString(message::kDescriptionPositionPrompt, 1);
  const auto closedPrompt = LoadCommandString(message::kDescriptionAnglePrompt, 2);
  // The cancel test comes first, so a cancelled dialog does not lead to layers being made.
  if (params.cancelled ||
      !MakeLayers(params.bubbleLayer, params.leaderLayer, params.numberLayer, params.textLayer, &bubble, &leader,
                  &number, &text) ||
      !positionPrompt || !closedPrompt) {
    endDialog();
    return false;
  }
  // Must outlive the jig, which is given pointers into these strings.
  const MaskRows rows = SplitMask(params.mask);
  AcDbObjectId made;
  bool placed = false;
  {
    MoShBarDescriptionJig jig(picked, params.description, rows.first.c_str(), rows.secondOrNull(), nullptr);
    jig.setPrompts(positionPrompt->c_str(), closedPrompt->c_str());
    OsmodeRecord snaps{};
    // Paired with the restore right after the drag; a return between the two would leave the
    // user's running snaps switched off.
    SuspendRunningSnaps(snaps);
    placed = jig.runDrag(made, nullptr, nullptr, nullptr, text.isNull() ? nullptr : &text, nullptr,
                         /*snapLeaders=*/false,
                         /*dragAngle=*/true, 0, 0, 0, 0, 0.0, 0.0);
    RestoreRunningSnaps(snaps);
    // A description the drag did not place stays ours.
    if (!placed) delete jig.description();
  }
  // Cleared before the dialog closes, since the description has now either been deleted or been
  // handed over to the drawing, and the block must not keep a pointer to it.
  params.description = nullptr;
  endDialog();
  if (!placed) return false;
  {
    // In a block of its own, so that the description is closed again before EditDescContent
    // receives its id.
    OpenedObject<MoShBarDescription> description(made, AcDb::kForWrite);
    if (!description) return false;
    description->registerWithObjects();
  }
  EditDescContent(true, &made);
  firstPass = false;
  return true;
}

}  // namespace

bool BarDescFilter(AcDbEntity* entity, void*) {
  auto* cut = MoRcBarCut::cast(entity);
  // Entities that are not bar cuts pass; the tests below concern bar cuts alone.
  if (cut == nullptr) return true;
  const std::optional<AcGeVector3d> x = BarXInView(cut);
  if (!x) return false;
  OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
  if (!definition) return false;
  MoRcBarVertexArray vertices;
  definition->getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  // Two vertices mean a straight bar, and isParallelTo also holds for the opposite direction. A
  // straight bar with X axis (0, 0, -1) is refused, while one with four vertices and the same axis
  // is accepted.
  return !(vertices.length() == 2 && x->isParallelTo(AcGeVector3d::kZAxis));
}

void ItemlessDescription() {
  if (CheckDescriptionReady(true, true) != CutsFound::kFound) return;
  const auto prompt = LoadCommandString(message::kPickCutForItemless, kStringFlags);
  if (!prompt) return;
  // Declared outside the loop so that the mask survives from one description to the next.
  DescDialogParams params{};
  InitDescDialogParams(params);
  bool firstPass = true;
  AcArray<AcRxClass*> itemlessClass;
  itemlessClass.append(MoShBarDescriptionPlain::desc());
  while (RunPass(*prompt, params, firstPass, itemlessClass)) {
  }
}

namespace rebar::description {

void ChangeMasks(const wchar_t* mask, MoShBarDescription* description) {
  if (mask == nullptr || description == nullptr) return;
  const MaskRows rows = SplitMask(mask);
  description->setLabelRows(rows.first.c_str(), rows.secondOrNull());
}

void ChangeDescLayer(const wchar_t* textLayer, MoShBarDescription* description) {
  if (textLayer == nullptr || description == nullptr) return;
  AcDbObjectId text;
  // Only the text layer is asked for; the null names and null ids leave the other three out.
  if (!MakeLayers(nullptr, nullptr, nullptr, textLayer, nullptr, nullptr, nullptr, &text)) return;
  description->setLayers(nullptr, nullptr, nullptr, &text);
}

}  // namespace rebar::description
