// The content dialog's round trip: the mask items listed, the dialog run, the values written.
#include "description/commands/editing/ContentChange.h"

#include <optional>
#include <string>

#include "common/base/BarSummaryMasks.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/entities/MoShBarDescription.h"
#include "description/parts/MaskItem.h"
#include "ed/AcEdOutput.h"
#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

namespace {

constexpr const wchar_t* kSourcePath =
    L"..\\..\\..\\..\\Shared module\\Description\\Description_ARX\\ModifyDescContent";

// The content dialog with the rows: true on OK; nothing when it could not be run.
std::optional<bool> RunContentDialog(bool allowCancel, MaskItemList& rows) {
  HMODULE library = LoadLibraryW(description_dialogs::kDialogLibraryFileName);
  if (library == nullptr) {
    ShowError(message::kModuleMissing);
    return std::nullopt;
  }
  auto dialog = reinterpret_cast<description_dialogs::DescContModDialProc>(
      GetProcAddress(library, description_dialogs::kDescContModDialName));
  if (dialog == nullptr) {
    FQ_ASSERTION_BOX(L"Cannot obtain a proc address", kSourcePath, kSourcePath);
    FreeLibrary(library);
    return std::nullopt;
  }
  // The dialog receives the rows as a plain array with its length, so it can edit the items in
  // place but not add or remove any. The library may be freed only after it has returned.
  const bool accepted = dialog(adsw_acadMainWnd(), allowCancel, rows.asArrayPtr(), rows.length());
  FreeLibrary(library);
  return accepted;
}

}  // namespace

// Reads the mask items, closes the objects, runs the dialog and reopens for writing only after OK.
// False is returned for a locked layer alone; a cancel, an object that cannot be used and a dialog
// that cannot be run all count as done.
bool EditDescContent(bool justCreated, const AcDbObjectId* entity) {
  if (entity == nullptr) return true;
  AcDbObjectId descriptionId = *entity;
  std::optional<std::wstring> summaryMask;
  {
    OpenedObject<MoShBarDescription> description(*entity, AcDb::kForRead);
    if (!description) {
      // Only an object of another class can still be a summary; any other failure to open it ends
      // the edit.
      if (description.status() != Acad::eNotThatKindOfClass) return true;
      OpenedObject<AcDbObject> object(*entity, AcDb::kForRead);
      const auto* summary = dynamic_cast<const BarSummaryMasks*>(object.get());
      if (summary == nullptr) return true;
      descriptionId = summary->labelDescription();
      // The text is copied because it is used after the summary is closed. A null mask becomes an
      // empty string, so that summaryMask has a value whenever a summary was picked; the steps
      // below tell the two cases apart by that.
      summaryMask = summary->currentMask() != nullptr ? summary->currentMask() : L"";
      if (descriptionId.isNull()) return true;
    }
  }
  MaskItemList rows;
  {
    // For a summary this is its label description, which supplies the items and whose layer is
    // tested for the lock.
    OpenedObject<MoShBarDescription> description(descriptionId, AcDb::kForRead);
    if (!description) return true;
    const AcDbObjectId layer = description->layerId();
    if (IsLayerLocked(&layer)) {
      ShowError(message::kDescriptionsOnLockedLayer);
      return false;
    }
    description->collectMaskItems(justCreated, summaryMask ? summaryMask->c_str() : nullptr, rows);
  }
  if (rows.isEmpty()) return true;
  // A description just created cannot be cancelled in the dialog.
  const std::optional<bool> accepted = RunContentDialog(/*allowCancel=*/!justCreated, rows);
  if (!accepted || !*accepted) return true;
  if (!summaryMask) {
    OpenedObject<MoShBarDescription> description(*entity, AcDb::kForWrite);
    if (description) description->applyMaskItems(rows);
    return true;
  }
  OpenedObject<AcDbObject> object(*entity, AcDb::kForWrite);
  if (auto* summary = dynamic_cast<BarSummaryMasks*>(object.get())) {
    // For a summary the edited values go into its own mask, built from the text read before the
    // dialog; its label description is not written here.
    ReplaceSummaryMask(*summary, ApplyMaskItems(rows, summaryMask->c_str()).c_str());
  }
  return true;
}
