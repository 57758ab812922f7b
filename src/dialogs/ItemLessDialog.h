// CItemLessDialog: the modeless item-less description dialog (template 1095), open while the
// item-less description drags a new plain description. It previews the text (without bubble),
// changes the dragged description's shape and text layer at once through the application's
// ChangeMasks and ChangeDescLayer, and works on the command's DescDialogParams block; it keeps
// no settings. Made by the ItemLessDialog export, ended by ItemLessDialogEnd or its hide button.
#pragma once
#include <memory>

#include "dialogs/ItemButton.h"
#include "dialogs/ModelessDialogs.h"
#include "dialogs/PreviewRows.h"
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
    kHideButton = 1088,    // "&Skrýt dialog"
  };
  // Keeps the block, creates the dialog's window owned by `parent` (its initialisation takes the
  // text layer), sets the caption (the block's, else the template's) and refreshes the preview.
  // `documentWindow` (the block's when null) takes the Esc characters of a failed layer dialog.
  CItemLessDialog(CWnd* parent, std::unique_ptr<CResourceFqr> scope, DescDialogParams* params,
                  HWND documentWindow = nullptr);

  // The preview rows of the block's mask for the picked cuts (ItemlessParams of the
  // application), the caption shown again and the dialog invalidated.
  void refreshPreview() override;
  const CItemButton& preview() const { return preview_; }

 protected:
  // The preview 1019.
  void DoDataExchange(CDataExchange* exchange) override;
  // Icon 130; the block's text layer becomes the first layer of the text kind of the layer
  // standard; without one the block is cancelled.
  BOOL OnInitDialog() override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // 1000: the shape editor in its item-less mode on the block's mask (both flags from 0).
  // Confirmed: the block takes the mask and the flags, the preview is refreshed and the dragged
  // description takes the mask (ChangeMasks). The focus then goes back to the main window.
  void OnShape();
  // 1023: the one-layer dialog (1094) on the block's text layer, help 79. It failing cancels the
  // drag (two Esc) and the block; else the dragged description moves to the layer
  // (ChangeDescLayer) and the preview takes the layers' colours.
  void OnLayers();
  // 1088: the dialog is no longer open and ends (ItemLessDialogEnd) as the manual dialog's hide
  // button ends it, but types nothing: the drag goes on with the last shape and layer.
  void OnHide();
  // 1001: help topic 74.
  void OnHelp();

  DescDialogParams* params_;
  HWND documentWindow_;
  CItemButton preview_;
  PreviewRows rows_;
};
