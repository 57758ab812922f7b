// CItemLessDialog: the item-less description dialog's window, initialisation and handlers.
#include "dialogs/ItemLessDialog.h"

#include <cwchar>

#include "dialogs/HelpTopics.h"
#include "dialogs/LayerNames.h"
#include "ui/MessageMap.h"

CItemLessDialog::CItemLessDialog(CWnd* parent, std::unique_ptr<CResourceFqr> scope,
                                 DescDialogParams* params)
    : ModelessDialog(std::move(scope)), params_(params) {
  if (createCaptioned(kTemplateId, parent, params_->caption)) refreshPreview();
}

void CItemLessDialog::refreshPreview() { showCaption(); }

BOOL CItemLessDialog::OnInitDialog() {
  if (!DefaultLayerNameInto(params_->textLayer, kLayerKindText)) params_->cancelled = true;
  return ModelessDialog::OnInitDialog();
}

const cadhost::ui::MessageMap* CItemLessDialog::GetMessageMap() const {
  using cadhost::ui::onCommand;
  static const cadhost::ui::MessageMap map(ModelessDialog::GetMessageMap(), {
      onCommand(kHelpButton, &CItemLessDialog::OnHelp),
  });
  return &map;
}

void CItemLessDialog::OnHelp() { static_cast<void>(ShowHelpTopic(m_hWnd, kHelpItemlessDescription)); }
