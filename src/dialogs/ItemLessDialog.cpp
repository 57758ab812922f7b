// CItemLessDialog: the item-less description dialog's window, initialisation and handlers.
#include "dialogs/ItemLessDialog.h"

#include <cwchar>

#include "dialogs/HelpTopics.h"
#include "dialogs/LayerDialogs.h"
#include "dialogs/LayerNames.h"
#include "dialogs/LibraryExport.h"
#include "dialogs/MaskShapeEditor.h"
#include "dialogs/ResourceScope.h"
#include "ui/DataExchange.h"
#include "ui/MessageMap.h"

namespace dialogs = description_dialogs;

// Runs a modeless dialog on a parameter block that it shares with its creator and does not copy,
// so the block must be non-null and outlive the dialog. Creating the window fills in the text
// layer, and the first preview refresh follows only if creation succeeded. The shape and layer
// handlers write a choice into the block first and then pass it to the dragged description through
// an application export.
CItemLessDialog::CItemLessDialog(CWnd* parent, std::unique_ptr<CResourceFqr> scope, DescDialogParams* params,
                                 HWND documentWindow)
    : ModelessDialog(std::move(scope)),
      params_(params),
      documentWindow_(documentWindow != nullptr ? documentWindow : params->documentWindow) {
  preview_.setShowBubble(false);
  if (createCaptioned(kTemplateId, parent, params_->caption)) refreshPreview();
}

void CItemLessDialog::refreshPreview() {
  // A refresh can be asked for while there is no window, for example after a failed creation.
  if (m_hWnd == nullptr) return;
  rows_.readForCuts(m_hWnd, *params_, preview_);
  showCaption();
}

void CItemLessDialog::DoDataExchange(CDataExchange* exchange) {
  ModelessDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kPreview, preview_);
}

BOOL CItemLessDialog::OnInitDialog() {
  SetDialogIcon(*this);
  // Failure only marks the block as cancelled; initialisation carries on and the dialog still
  // opens.
  if (!DefaultLayerNameInto(params_->textLayer, kLayerKindText)) params_->cancelled = true;
  return ModelessDialog::OnInitDialog();
}

const cadhost::ui::MessageMap* CItemLessDialog::GetMessageMap() const {
  using cadhost::ui::onCommand;
  static const cadhost::ui::MessageMap map(ModelessDialog::GetMessageMap(), {
      onCommand(kShapeButton, &CItemLessDialog::OnShape),
      onCommand(kLayersButton, &CItemLessDialog::OnLayers),
      onCommand(kHideButton, &CItemLessDialog::OnHide),
      onCommand(kHelpButton, &CItemLessDialog::OnHelp),
  });
  return &map;
}

void CItemLessDialog::OnShape() {
  const MaskShapeEdit edit = EditMaskShape(this, params_->mask, 0, 0, kMaskModeItemless);
  if (edit.call == ExportCall::kModuleMissing) return;
  // The editor's result reaches the block only here, so an unconfirmed edit leaves the mask and
  // both flags as they were.
  if (edit.confirmed) {
    std::wcscpy(params_->mask, edit.mask);
    params_->withoutRefLine = edit.withoutRefLine == 1;
    params_->inCircleOrBox = edit.inCircleOrBox == 1;
    refreshPreview();
    CallApplicationExport<dialogs::ChangeMasksProc>(m_hWnd, dialogs::kChangeMasksName, [&](auto changeMasks) {
      changeMasks(params_->mask, params_->description);
    });
  }
  ::SetFocus(::GetParent(m_hWnd));
}

void CItemLessDialog::OnLayers() {
  RunGuardedLayerDialog(m_hWnd, [&] {
    // Only -1 stops here. Cancel answers 0 and goes on like OK, sending the unchanged layer name
    // again.
    if (RunLittleLayerDialog(m_hWnd, params_->textLayer, kHelpItemlessLayers) == -1) {
      CancelWaitingPrompt(documentWindow_);
      params_->cancelled = true;
      return;
    }
    CallApplicationExport<dialogs::ChangeDescLayerProc>(
        m_hWnd, dialogs::kChangeDescLayerName,
        [&](auto changeDescLayer) { changeDescLayer(params_->textLayer, params_->description); });
    preview_.setLayers(params_->bubbleLayer, params_->numberLayer, params_->textLayer);
    // setLayers only stores the colour indexes, so the repaint has to be requested.
    preview_.Invalidate(TRUE);
  });
}

void CItemLessDialog::OnHide() {
  // Written before the end call, so no member is touched once the dialog has been ended.
  params_->dialogOpen = false;
  static_cast<void>(EndModelessDialog(ModelessKind::kItemless));
}

void CItemLessDialog::OnHelp() { static_cast<void>(ShowHelpTopic(m_hWnd, kHelpItemlessDescription)); }
