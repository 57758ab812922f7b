// CDescEditDial: the modal description edit dialog 143, with which the user edits existing
// descriptions: a preview, another shape ("Tvar popisu prutu...") and other layers
// ("Hladiny..."), each applied at once to the edited descriptions through the block's
// callbacks (applyMask, applyLayers). In item-less mode the preview has no bubble, the shape
// editor runs in its item-less mode and the one-layer dialog takes the text layer only. Run by
// the DescEditDialog export; the caller undoes the changes after Cancel.
#pragma once
#include "dialogs/ItemButton.h"
#include "dialogs/PreviewRows.h"
#include "interfaces/DescriptionDialogs.h"
#include "ui/CDialog.h"
#include "ui/MessageMap.h"

class CDescEditDial : public CDialog {
 public:
  static constexpr UINT kTemplateId = 143;
  // The controls of template 143.
  enum Control : int {
    kPreview = 1019,       // the description preview
    kShapeButton = 1000,   // "Tvar popisu prutu..."
    kLayersButton = 1023,  // "Hladiny..."
    kHelpButton = 1001,    // "&Nápověda"
  };
  // Characters of the kept caption, terminator included.
  static constexpr int kCaptionCapacity = 100;

  // The preview draws the bubble unless the block is item-less.
  CDescEditDial(CWnd* parent, DescDialogParams* params);

  const CItemButton& preview() const { return preview_; }
  // The help topic of the button 1001: 74 item-less, 72 semi-automatic, else 71.
  static int HelpTopicOf(const DescDialogParams& params);

 protected:
  // The preview 1019.
  void DoDataExchange(CDataExchange* exchange) override;
  // The caption (the block's, else the template's), the preview, and the block's mask applied
  // to the edited descriptions with leaders (so that they show the dialog's starting state).
  BOOL OnInitDialog() override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // The preview rows of the block's mask (ModelessParams), the caption, the dialog invalidated;
  // nothing but the message when the application is missing.
  void refreshPreview();
  // 1000: the shape editor on the block's mask (flags from 0). Confirmed: the block takes the
  // mask, the preview is refreshed, the descriptions take the mask and the editor's flags, and
  // the document window is invalidated.
  void OnShape();
  // 1023: the layer dialog (132, help 76 or semi-automatic 77; item-less the one-layer dialog,
  // help 79). OK: the preview is refreshed, the descriptions take the four layers and the
  // document window is invalidated; Cancel: nothing; a failure cancels the block and the
  // dialog.
  void OnLayers();
  void OnHelp();

  DescDialogParams* params_;
  CItemButton preview_;
  PreviewRows rows_;
  wchar_t caption_[kCaptionCapacity] = L"";
};
