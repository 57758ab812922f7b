// ModMaskDial: the modeless manual-description dialog (template 129), open while the manual or
// the semi-automatic description picks bar cuts. It works on the command's DescDialogParams
// block and keeps its settings in the registry (application "Description", key "Manual desc").
// Made by the ModMaskDialog export, ended by ModMaskDialogEnd or its hide button.
#pragma once
#include <memory>

#include "dialogs/ModelessDialogs.h"
#include "interfaces/DescriptionDialogs.h"

class ModMaskDial : public ModelessDialog {
 public:
  static constexpr UINT kTemplateId = 129;
  // The controls of template 129.
  enum Control : int {
    kPreview = 1019,       // the description preview
    kShapeButton = 1000,   // "&Tvar popisu prutu..."
    kHelpButton = 1001,    // "&Nápověda"
    kLayersButton = 1023,  // "&Hladiny..."
    kHideButton = 1088,    // "&Skrýt dialog"
    kRecline = 1089,       // check box: fold the bar scheme into the cut
    kSchemeButton = 1090,  // "Parametry rozkreslení..."
  };
  // Where the dialog keeps its settings, and their values' names.
  struct Registry {
    static constexpr const wchar_t* kApplication = L"Description";
    static constexpr const wchar_t* kKey = L"Manual desc";
    static constexpr const wchar_t* kWindowPosition = L"WinPos";  // 16 bytes: left, top, right, bottom
    static constexpr const wchar_t* kRecline = L"Recline";
    static constexpr const wchar_t* kWithoutRefLine = L"WithoutRefline";
    static constexpr const wchar_t* kInCircleOrBox = L"InCircleOrBox";
    static constexpr const wchar_t* kMask = L"Mask";
  };
  // Keeps the block, creates the dialog's window owned by `parent` (its initialisation reads the
  // registry), sets the caption (the block's, else the template's) and refreshes the preview.
  ModMaskDial(CWnd* parent, std::unique_ptr<CResourceFqr> scope, DescDialogParams* params);

  DescDialogParams* maskParams() override { return params_; }
  // Shows the caption again and invalidates the dialog.
  void refreshPreview() override;

 protected:
  // The check box 1089 and the block's fold flag.
  void DoDataExchange(CDataExchange* exchange) override;
  // Semi-automatic: the scheme button and the check box are disabled. Then the registry's
  // values replace the command's where present, and the window moves to the kept position.
  BOOL OnInitDialog() override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // 1088: the dialog is no longer open; the type-ahead is typed into the document window when
  // the block asks for it; then the dialog ends (ModMaskDialogEnd).
  void OnHide();
  // 1001: help topic 72 for the semi-automatic description, else 71.
  void OnHelp();
  // The window goes: the controls are read back, the settings written, the layer names filled
  // from the layer standard when none was chosen, and the block's dialog flag cleared.
  LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
  void readSettings();
  void writeSettings();
  // False (and the block cancelled) when the layer standard has no name of a kind.
  bool fillDefaultLayers();

  DescDialogParams* params_;
  int recline_ = BST_UNCHECKED;
};
