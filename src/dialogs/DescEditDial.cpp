// CDescEditDial: the description edit dialog's initialisation and handlers.
#include "dialogs/DescEditDial.h"

#include <cwchar>

#include "dialogs/HelpTopics.h"
#include "dialogs/LayerDialogs.h"
#include "dialogs/MaskShapeEditor.h"
#include "dialogs/ResourceScope.h"
#include "ui/DataExchange.h"

// Edits the caller's DescDialogParams block in one modal session; the block is kept by address, so
// it must outlive the dialog. A confirmed shape or layer choice goes into the block first, then
// the preview is rebuilt from the block, and last the block's callback receives the same data. The
// callbacks, the document window and the caption are optional, hence the null tests.
CDescEditDial::CDescEditDial(CWnd* parent, DescDialogParams* params) : CDialog(kTemplateId, parent), params_(params) {
  preview_.setShowBubble(!params_->itemLess);
}

int CDescEditDial::HelpTopicOf(const DescDialogParams& params) {
  if (params.itemLess) return kHelpItemlessDescription;
  return params.semiAutomatic ? kHelpManualDescriptionShape : kHelpManualDescription;
}

void CDescEditDial::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kPreview, preview_);
}

BOOL CDescEditDial::OnInitDialog() {
  CDialog::OnInitDialog();
  if (params_->caption != nullptr) {
    // At most 99 characters are copied; the last element keeps the zero of the member's
    // initialiser, so a longer caption is cut and still terminated.
    std::wcsncpy(caption_, params_->caption, kCaptionCapacity - 1);
  } else {
    GetWindowText(caption_, kCaptionCapacity);
  }
  refreshPreview();
  if (params_->applyMask != nullptr) {
    params_->applyMask(params_->userData, params_->mask, /*withoutRefLine=*/false, /*inCircleOrBox=*/false);
  }
  return TRUE;
}

const cadhost::ui::MessageMap* CDescEditDial::GetMessageMap() const {
  using cadhost::ui::onCommand;
  static const cadhost::ui::MessageMap map(CDialog::GetMessageMap(), {
      onCommand(kShapeButton, &CDescEditDial::OnShape),
      onCommand(kLayersButton, &CDescEditDial::OnLayers),
      onCommand(kHelpButton, &CDescEditDial::OnHelp),
  });
  return &map;
}

void CDescEditDial::refreshPreview() {
  const ExportCall call = rows_.readForCut(m_hWnd, *params_, preview_);
  if (call == ExportCall::kModuleMissing) return;
  // A call that did not complete leaves the title bar alone, yet the dialog is still redrawn.
  if (call == ExportCall::kCalled) SetWindowText(caption_);
  Invalidate(TRUE);
}

void CDescEditDial::OnShape() {
  const MaskShapeEdit edit =
      EditMaskShape(this, params_->mask, 0, 0, params_->itemLess ? kMaskModeItemless : kMaskModeWithPositionNumber);
  if (!edit.confirmed) return;
  std::wcscpy(params_->mask, edit.mask);
  refreshPreview();
  if (params_->applyMask != nullptr) {
    params_->applyMask(params_->userData, params_->mask, edit.withoutRefLine == 1, edit.inCircleOrBox == 1);
  }
  if (params_->documentWindow != nullptr) ::InvalidateRect(params_->documentWindow, nullptr, TRUE);
}

void CDescEditDial::OnLayers() {
  RunGuardedLayerDialog(m_hWnd, [&] {
    const int answer =
        params_->itemLess
            ? RunLittleLayerDialog(m_hWnd, params_->textLayer, kHelpItemlessLayers)
            : RunLayerDialog(m_hWnd, params_->bubbleLayer, params_->leaderLayer, params_->numberLayer,
                             params_->textLayer, nullptr,
                             params_->semiAutomatic ? kHelpSemiAutomaticLayers : kHelpManualLayers);
    // The dialog ends with IDCANCEL here just as after the user's own Cancel, so the cancelled
    // flag is what lets the caller tell a failure apart.
    if (answer == -1) {
      params_->cancelled = true;
      EndDialog(IDCANCEL);
      return;
    }
    if (answer != 1) return;
    // The layer dialog worked on the block's own name fields, so nothing has to be copied back. In
    // item-less mode it was given textLayer alone, and the other three names go to applyLayers as
    // they were.
    refreshPreview();
    if (params_->applyLayers != nullptr) {
      params_->applyLayers(params_->userData, params_->bubbleLayer, params_->leaderLayer, params_->numberLayer,
                           params_->textLayer);
    }
    if (params_->documentWindow != nullptr) ::InvalidateRect(params_->documentWindow, nullptr, TRUE);
  });
}

void CDescEditDial::OnHelp() { static_cast<void>(ShowHelpTopic(m_hWnd, HelpTopicOf(*params_))); }
