// The interactive row description: the entry points of the creator (a picked cut, a re-created
// dimension) and the loop that drags one dimension per segment while the row dialog is open,
// then its run descriptions, the completion its row style needs and the folded schemes.
#include <exception>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/commands/rowdimension/AttachRowDimension.h"
#include "description/commands/rowdimension/RowDimensionSteps.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/commands/utilities/SchemeFolding.h"
#include "description/dimension/MoShBarArcDimensionJig.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/MoShBarRowDimensionJig.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"

namespace {

// Leads from a picked cut or an older dimension to dragged dimensions, all through
// createDimensions. The entry points first settle cuts_, isRowCut_ and the segment lists
// boundaries_, radial_ and curved_, then open the dialog, run the loop and close the dialog again.
// Both jigs share params_, so the loop writes the bar count and row kind there before a drag. A
// placed dimension is attached, described and finished by its style before the next segment is
// dragged. Recreation uses the same loop with a single segment and replaced_ naming the old
// dimension.
constexpr const wchar_t* kSourcePath = L"RowDescCreator";
constexpr int kPromptFlags = 3;

// The jigs' prompts, copied once for the whole creation.
struct DimensionPrompts {
  std::wstring shown;
  std::wstring hidden;
  std::wstring keywords;
};

// A string that cannot be loaded becomes an empty prompt, so the c_str() calls in createDimensions
// still have text to point at.
DimensionPrompts PromptsFor(bool oneSegment) {
  DimensionPrompts prompts;
  prompts.shown = LoadCommandString(oneSegment ? message::kRowDimensionPosition : message::kSegmentDimensionPosition,
                                    kPromptFlags)
                      .value_or(L"");
  prompts.hidden = LoadCommandString(oneSegment ? message::kRowDimensionPositionHidden
                                                : message::kSegmentDimensionPositionHidden,
                                     kPromptFlags)
                       .value_or(L"");
  prompts.keywords = LoadCommandString(message::kDialogKeywordList, kPromptFlags).value_or(L"");
  return prompts;
}

}  // namespace

// Besides handing out the definition id, this sets isRowCut_, which later picks the path in
// runFromCut and is passed to the row jig.
Acad::ErrorStatus CRowDescCreator::readFirstCut(AcDbObjectId cutId, AcDbObjectId& definitionId) {
  OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
  if (!cut) {
    FQ_ASSERTION_BOX(L"Cannot open MoRcBarCut", kSourcePath, kSourcePath);
    return cut.status();
  }
  isRowCut_ = MoRcBarRowCut::cast(cut.get()) != nullptr;
  definitionId = cut->barDefinitionId();
  return Acad::eOk;
}

Acad::ErrorStatus CRowDescCreator::startFromCut(AcDbObjectId cutId) {
  AcDbObjectId definitionId;
  if (const Acad::ErrorStatus read = readFirstCut(cutId, definitionId); read != Acad::eOk) return read;
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
  if (!definition) return definition.status();
  int number = 0;
  if (!DefinitionItemNumber(definition.get(), number)) return status::kRefusedOrUnavailable;
  params_.itemNumber = number;
  yardDefinition_ = MoRcBarYardDefinition::cast(definition.get()) != nullptr;
  cuts_.setLogicalLength(0);
  cuts_.append(cutId);
  return Acad::eOk;
}

Acad::ErrorStatus CRowDescCreator::runFromCut(AcDbObjectId cutId) {
  quiet_ = false;
  if (const Acad::ErrorStatus started = startFromCut(cutId); started != Acad::eOk) return started;
  if (isRowCut_) {
    status_ = jigIt();
  } else {
    // Starts this path with folding off. createDimensions tests droopBar after a dimension is
    // described, and while it is false neither selects scheme cuts nor folds.
    params_.droopBar = false;
    status_ = runFromMatchingCuts();
  }
  return status_;
}

Acad::ErrorStatus CRowDescCreator::jigIt() {
  status_ = splitRow(/*quiet=*/false);
  if (status_ != Acad::eOk) return status_;
  static_cast<void>(openDialog());
  // Caught here so that closeDialog still runs after an exception in a drag; the dimensions made
  // before it are not taken back.
  try {
    static_cast<void>(createDimensions());
  } catch (const std::exception&) {
    ShowErrorText(L"Exception in jigIt");
  }
  static_cast<void>(closeDialog());
  return Acad::eOk;
}

Acad::ErrorStatus CRowDescCreator::runFromMatchingCuts() {
  for (const auto step : {&CRowDescCreator::pickMatchingCuts, &CRowDescCreator::confirmRow,
                          &CRowDescCreator::singleSegment}) {
    status_ = (this->*step)();
    if (status_ != Acad::eOk) return status_;
  }
  static_cast<void>(openDialog());
  static_cast<void>(createDimensions());
  static_cast<void>(closeDialog());
  return Acad::eOk;
}

Acad::ErrorStatus CRowDescCreator::recreate(const RecreatedOptions& options, AcDbObjectId replaced) {
  params_.takeOptions = true;
  params_.suppressFirst = options.suppressFirst;
  params_.suppressLast = options.suppressLast;
  params_.droopBar = options.hadSchemes;
  params_.rowStyle = options.rowStyle;
  // Without secondFlag the value is 2 whatever aligned says; with it, aligned gives 1 and
  // unaligned 0.
  params_.bitmapType = !options.secondFlag ? 2 : options.aligned ? 1 : 0;
  params_.distType = options.distanceChoice;
  if (options.cutIds.isEmpty()) return status::kRefusedOrUnavailable;
  AcDbObjectId definitionId;
  if (const Acad::ErrorStatus read = readFirstCut(options.cutIds[0], definitionId); read != Acad::eOk) return read;
  {
    OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
    if (!definition) return definition.status();
    int number = 0;
    definition->getItemNumber(number);
    params_.itemNumber = number;
  }
  cuts_ = options.cutIds;
  const Acad::ErrorStatus split = cuts_.length() == 1 ? splitRow(/*quiet=*/false) : singleSegment();
  if (split != Acad::eOk) return split;
  // One dimension over the old one's range, of the kind of the segment that holds the range (an
  // arc dimension over a fan stays one whichever segment the row starts with); the first
  // segment's kind when none holds it.
  std::size_t held = 0;
  // With boundaries 0, 5, 12 an old range of 6 to 10 fails the first segment, as 10 is past 5, and
  // takes the second. A range of 3 to 8 crosses the boundary, fits neither and leaves held at 0.
  for (std::size_t k = 0; k + 1 < boundaries_.size(); ++k) {
    if (boundaries_[k] <= options.first && options.last <= boundaries_[k + 1]) {
      held = k;
      break;
    }
  }
  const bool radial = held < radial_.size() && radial_[held];
  const bool curved = held < curved_.size() && curved_[held];
  // The three lists are cut down together, since createDimensions indexes radial_ and curved_ by
  // segment; two boundaries make its loop run once.
  boundaries_ = {options.first, options.last};
  radial_ = {radial};
  curved_ = {curved};
  // Set just for this loop. eraseReplaced removes the old dimension once a new one is placed; when
  // none is placed the old one remains, and the reset below only forgets its id.
  replaced_ = replaced;
  static_cast<void>(openDialog());
  static_cast<void>(createDimensions());
  static_cast<void>(closeDialog());
  replaced_ = AcDbObjectId::kNull;
  return Acad::eOk;
}

bool CRowDescCreator::takeDescriptionSettings(MoShBarRowDimension& dimension) {
  // The flag makes placeRunDescriptions apply these two settings objects to the descriptions it
  // places; while it is false they keep the settings they were made with.
  keepDescriptionSettings_ = dimension.firstDescriptionSettings(*itemingBar_, *itemingNet_);
  return keepDescriptionSettings_;
}

void CRowDescCreator::eraseReplaced() {
  if (replaced_.isNull()) return;
  OpenedObject<MoShBarRowDimension> old(replaced_, AcDb::kForWrite);
  if (old) old->erase();
  // Cleared even when the old dimension did not open, so that later segments do not try again.
  replaced_ = AcDbObjectId::kNull;
}

bool CRowDescCreator::createDimensions() {
  static_cast<void>(updateLayers());
  const DimensionPrompts prompts = PromptsFor(boundaries_.size() <= 2);
  MoShBarRowDimensionJig rowJig;
  MoShBarArcDimensionJig arcJig;
  rowJig.setPrompts(prompts.shown.c_str(), prompts.hidden.c_str());
  arcJig.setPrompts(prompts.shown.c_str(), prompts.hidden.c_str());
  rowJig.setKeywordList(prompts.keywords.c_str());
  arcJig.setKeywordList(prompts.keywords.c_str());
  rowJig.setParams(&params_);
  arcJig.setParams(&params_);
  rowJig.setLayerId(dimensionLayerId_);
  arcJig.setLayerId(dimensionLayerId_);
  bool folded = false;
  bool foldingChecked = false;
  AcDbObjectId lastDimension;
  for (std::size_t k = 0; k + 1 < boundaries_.size(); ++k) {
    const Adesk::Int32 first = boundaries_[k];
    const Adesk::Int32 last = boundaries_[k + 1];
    if (last - first <= 0) continue;
    // Both end bars count: 4 to 9 is 6 bars.
    params_.barCount = last - first + 1;
    updateDialog();
    AcDbObjectId dimensionId;
    Acad::ErrorStatus result = Acad::eOk;
    if (radial_[k]) {
      // An arc needs three bars at least.
      if (last - first < 2) continue;
      params_.radialRow = true;
      updateDialog();
      arcJig.prepare(notVariable_, cuts_, first, last, this);
      result = RunArcDimensionJig(arcJig, dimensionId);
    } else {
      params_.radialRow = false;
      updateDialog();
      rowJig.prepare(isRowCut_, notVariable_, cuts_, first, last, curved_[k], this);
      result = RunRowDimensionJig(rowJig, dimensionId);
    }
    // A drag that does not answer eOk ends the remaining segments, whereas eOk with a null id
    // skips just this one. Dimensions already made stay, and the function still returns true.
    if (result != Acad::eOk) break;
    if (dimensionId.isNull()) continue;
    // The new dimension stands: the one it replaces goes now, before the new one registers.
    eraseReplaced();
    static_cast<void>(AttachRowDimension(dimensionId));
    made_.append(dimensionId);
    lastDimension = dimensionId;
    AcDbObjectId descriptionId;
    // The dimension is already attached and listed in made_, so it stays when its descriptions
    // fail; the style step, folding and further segments are dropped.
    if (placeRunDescriptions(dimensionId, descriptionId, radial_[k]) != Acad::eOk) break;
    static_cast<void>(finishByStyle(dimensionId));
    if (params_.droopBar) {
      // SelectSchemeCuts runs once per call, at the first dimension reached with droopBar set. Its
      // result is tested just for being empty, which clears droopBar and so skips folding.
      if (!foldingChecked) {
        foldingChecked = true;
        AcDbObjectIdArray selected;
        static_cast<void>(SelectSchemeCuts(cuts_, selected));
        params_.droopBar = !selected.isEmpty();
      }
      if (params_.droopBar && foldSchemes(dimensionId, &schemeCuts_) == Acad::eOk) folded = true;
    }
  }
  // All dimensions of one creator share its cuts.
  if (folded) HideDimensionCuts(lastDimension);
  return true;
}
