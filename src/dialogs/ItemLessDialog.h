// CItemLessDialog: the modeless item-less description dialog (template 1095), open while the
// item-less description drags a new plain description. It works on the command's
// DescDialogParams block and keeps no settings. Made by the ItemLessDialog export, ended by
// ItemLessDialogEnd.
#pragma once
#include <memory>

#include "dialogs/ModelessDialogs.h"
#include "interfaces/DescriptionDialogs.h"

class CItemLessDialog : public ModelessDialog {
 public:
  static constexpr UINT kTemplateId = 1095;
  // The controls of template 1095.
  enum Control : int {
    kPreview = 1019,       // the text preview, without bubble
    kShapeButton = 1000,   // "&Tvar popisu prutů..."
    kHelpButton = 1001,    // "&Nápověda"
    kLayersButton = 1023,  // "&Hladiny..."
    kHideButton = 1088,    // "&Skrýt dialog": no action of its own
  };
  // Keeps the block, creates the dialog's window owned by `parent` (its initialisation takes the
  // text layer), sets the caption (the block's, else the template's) and refreshes the preview.
  CItemLessDialog(CWnd* parent, std::unique_ptr<CResourceFqr> scope, DescDialogParams* params);

  // Shows the caption again and invalidates the dialog.
  void refreshPreview() override;

 protected:
  // The block's text layer becomes the first layer of the text kind of the layer standard;
  // without one the block is cancelled.
  BOOL OnInitDialog() override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // 1001: help topic 74.
  void OnHelp();

  DescDialogParams* params_;
};
