// The row-description creator's side of its modeless row dialog: the dialog library is loaded by
// name and held from openDialog to closeDialog; the dialog works on the creator's block and calls
// back through its onChange pointer for the preview texts and the layers.
#include <algorithm>
#include <cwchar>
#include <string>

#include "ap/AcApDocManager.h"
#include "ap/AcApDocument.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "common/units/SettingsAccess.h"
#include "description/commands/binding/PreviewRows.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/commands/utilities/DescriptionLayers.h"
#include "ed/AcEdOutput.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "ui/WinUser.h"

namespace {

namespace dialogs = description_dialogs;

// Where the creator's unexpected states are reported.
constexpr const wchar_t* kSourcePath = L"RowDescCreator";
// The view class of a row cut seen across its bars, whose row mask the previews show.
constexpr int kRowViewClass = 4;

HWND CurrentDocumentWindow() {
  AcApDocument* document = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
  return document != nullptr ? document->documentWindow() : nullptr;
}

// A layer name of the block as a terminated string, whatever the dialog left in the field.
std::wstring BlockName(const wchar_t (&field)[RowDescParams::kLayerNameCapacity]) {
  return std::wstring(field, wcsnlen(field, RowDescParams::kLayerNameCapacity));
}

}  // namespace

namespace {

// The first "&B" of the text replaced by the number; false when there is none.
bool ReplaceFirstBarCount(std::wstring& text, int count) {
  const std::size_t at = text.find(L"&B");
  if (at == std::wstring::npos) return false;
  text.replace(at, 2, std::to_wstring(count));
  return true;
}

}  // namespace

void ReplaceBarCount(wchar_t* text, int capacity, int count) {
  if (text == nullptr || capacity < 1) return;
  std::wstring replaced(text, wcsnlen(text, static_cast<std::size_t>(capacity)));
  if (!ReplaceFirstBarCount(replaced, count)) return;
  const std::size_t length = std::min(replaced.size(), static_cast<std::size_t>(capacity - 1));
  std::wmemcpy(text, replaced.data(), length);
  text[length] = L'\0';
}

void ReopenRowDialog(CRowDescCreator* creator) {
  if (creator != nullptr) static_cast<void>(creator->openDialog());
}

bool CRowDescCreator::openDialog() {
  if (dialogLibrary_ != nullptr && params_.dialogOpen) return false;
  if (dialogLibrary_ == nullptr) {
    dialogLibrary_ = LoadLibraryW(dialogs::kDialogLibraryFileName);
    if (dialogLibrary_ == nullptr) {
      ShowError(message::kModuleMissing, kMessageExclamation);
      return false;
    }
  }
  params_.mainWindow = adsw_acadMainWnd();
  params_.documentWindow = CurrentDocumentWindow();
  params_.keepBitmapType = true;
  params_.keepDistType = true;
  // The leader layer stays as the user chose it last; the others are completed anew.
  params_.bubbleLayer[0] = L'\0';
  params_.numberLayer[0] = L'\0';
  params_.textLayer[0] = L'\0';
  params_.dimensionLayer[0] = L'\0';
  params_.onChange = &CRowDescCreator::onDialogChange;
  params_.userData = this;
  params_.radialRow = false;
  params_.barCount = 0;
  auto open = reinterpret_cast<dialogs::RowDescDialogProc>(GetProcAddress(dialogLibrary_, dialogs::kRowDescDialogName));
  if (open == nullptr) {
    ShowError(message::kExportMissing, kMessageExclamation);
    FreeLibrary(dialogLibrary_);
    dialogLibrary_ = nullptr;
    return false;
  }
  // The dialog library reports its own failures.
  static_cast<void>(open(&params_));
  if (params_.documentWindow != nullptr) SetFocus(params_.documentWindow);
  params_.dialogOpen = true;
  return true;
}

bool CRowDescCreator::closeDialog() {
  if (dialogLibrary_ == nullptr) return false;
  bool result = true;
  if (params_.dialogOpen) {
    auto end =
        reinterpret_cast<dialogs::RowDescDialogEndProc>(GetProcAddress(dialogLibrary_, dialogs::kRowDescDialogEndName));
    if (end == nullptr) {
      ShowError(message::kExportMissing, kMessageExclamation);
      result = false;
    } else {
      static_cast<void>(end());
    }
    params_.dialogOpen = false;
  }
  FreeLibrary(dialogLibrary_);
  dialogLibrary_ = nullptr;
  return result;
}

void CRowDescCreator::updateDialog() {
  if (dialogLibrary_ == nullptr || !params_.dialogOpen) return;
  auto update = reinterpret_cast<dialogs::UpdateDialogProc>(GetProcAddress(dialogLibrary_, dialogs::kUpdateDialogName));
  if (update == nullptr) {
    FQ_ASSERTION_BOX(L"Cannot find function 'UpdateDialog'", kSourcePath, kSourcePath);
    return;
  }
  update();
}

bool CRowDescCreator::onDialogChange(wchar_t* text1, wchar_t* text2, void* userData, RowDescParams* /*params*/) {
  auto* creator = static_cast<CRowDescCreator*>(userData);
  if (creator == nullptr) return false;
  creator->previewTexts(text1, text2);
  return creator->updateLayers();
}

void CRowDescCreator::previewTexts(wchar_t* text1, wchar_t* text2) {
  if (text1 == nullptr || text2 == nullptr) return;
  const FQDataBarDraw* barDraw = CurrentDataBarDraw();
  const AcDbObjectId firstCut = cuts_.isEmpty() ? AcDbObjectId::kNull : cuts_[0];
  const wchar_t* mask = barDraw != nullptr ? barDraw->mask4() : nullptr;
  // The mask expansion answers "&B" of a single cut with no count: the segment's count goes into
  // each row of the mask first (the first "&B" of each), and into what the expansion left.
  std::wstring counted;
  if (mask != nullptr) {
    counted = mask;
    const std::size_t split = counted.find(L'\\');
    std::wstring first = counted.substr(0, split);
    ReplaceFirstBarCount(first, params_.barCount);
    if (split != std::wstring::npos) {
      std::wstring second = counted.substr(split + 1);
      ReplaceFirstBarCount(second, params_.barCount);
      first += L'\\' + second;
    }
    counted = first;
  }
  static_cast<void>(
      ModelessPreviewRows(mask != nullptr ? counted.c_str() : nullptr, text1, text2, kRowViewClass, firstCut));
  ReplaceBarCount(text1, kPreviewCapacity, params_.barCount);
  ReplaceBarCount(text2, kPreviewCapacity, params_.barCount);
}

bool CRowDescCreator::updateLayers() {
  if (dialogLibrary_ == nullptr) return false;
  auto getLayers =
      reinterpret_cast<dialogs::GetCurLayersProc>(GetProcAddress(dialogLibrary_, dialogs::kGetCurLayersName));
  if (getLayers == nullptr) {
    FQ_ASSERTION_BOX(L"Cannot obtain address of 'GetLayers'", kSourcePath, kSourcePath);
    return false;
  }
  if (!getLayers()) return false;
  const std::wstring bubble = BlockName(params_.bubbleLayer);
  const std::wstring leader = BlockName(params_.leaderLayer);
  const std::wstring number = BlockName(params_.numberLayer);
  const std::wstring text = BlockName(params_.textLayer);
  const std::wstring dimension = BlockName(params_.dimensionLayer);
  return MakeLayers(bubble.c_str(), leader.c_str(), number.c_str(), text.c_str(), &bubbleLayerId_, &leaderLayerId_,
                    &numberLayerId_, &textLayerId_, dimension.c_str(), &dimensionLayerId_);
}
