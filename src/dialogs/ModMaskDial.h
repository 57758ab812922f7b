// ModMaskDial: the modeless manual-description dialog (template 129), open while the manual or
// the semi-automatic description picks bar cuts. It works on the command's DescDialogParams
// block and keeps its settings in the registry (application "Description", key "Manual desc").
// Made by the ModMaskDialog export, ended by ModMaskDialogEnd or its hide button.
#pragma once
#include <memory>

#include "dialogs/ItemButton.h"
#include "dialogs/ModelessDialogs.h"
#include "dialogs/PreviewRows.h"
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
  // The timer of the focus following the pointer, and its period.
  static constexpr UINT_PTR kFocusTimer = 1;
  static constexpr UINT kFocusTimerMs = 100;

  // Keeps the block, creates the dialog's window owned by `parent` (its initialisation reads the
  // registry), sets the caption (the block's, else the template's) and refreshes the preview.
  // `documentWindow` (the block's when null) takes the Esc characters of a failed layer dialog.
  ModMaskDial(CWnd* parent, std::unique_ptr<CResourceFqr> scope, DescDialogParams* params,
              HWND documentWindow = nullptr);

  DescDialogParams* maskParams() override { return params_; }
  // The preview rows of the block's mask for its cut (ModelessParams of the application), the
  // caption shown again and the dialog invalidated.
  void refreshPreview() override;
  const CItemButton& preview() const { return preview_; }
  // The pointer is over the dialog and the dialog took the focus.
  bool mouseOver() const { return mouseOver_; }

 protected:
  // The preview 1019, the check box 1089 and the block's fold flag.
  void DoDataExchange(CDataExchange* exchange) override;
  // Icon 130; semi-automatic: the scheme button and the check box are disabled. Then the
  // registry's values replace the command's where present, and the window moves to the kept
  // position.
  BOOL OnInitDialog() override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // 1000: the running prompt is sent "MORC\n" (SendString of the application), whose keyword
  // runs the shape editor (OnModelessMaskButton); semi-automatic: the button is marked pressed
  // and the prompt sent Esc instead.
  void OnShape();
  // 1023: the layer dialog (132) on the block's four buffers, help 76 (semi-automatic 77). It
  // failing cancels the waiting prompt (two Esc) and the block; else the preview takes the
  // layers' colours.
  void OnLayers();
  // 1090: the bar scheme's settings (showDlgCut of "MoRcBarSummary.dll"); nothing without
  // them, message 5622 when the module or its dialog is missing.
  void OnScheme();
  // The focus follows the pointer: the first move over the dialog takes the focus and starts
  // the timer; the timer gives it back to the main window once the pointer left the dialog.
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
  // The host asks its modeless dialogs whether one keeps the focus: while the pointer is over it.
  LRESULT OnKeepFocus(WPARAM wParam, LPARAM lParam);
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
  HWND documentWindow_;
  CItemButton preview_;
  PreviewRows rows_;
  int recline_ = BST_UNCHECKED;
  bool mouseOver_ = false;
};
