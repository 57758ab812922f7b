// CDescRowDial: the modeless row-description dialog (template 136), open beside the host while
// the row-description creator drags its dimensions and descriptions. It works on the creator's
// RowDescParams block (kept by address, never owned) and calls back through the block's
// onChange; it keeps its settings in the registry (application "Description", key "Row
// description"). Made by the RowDescDialog export, ended by RowDescDialogEnd or its hide button.
#pragma once
#include <array>
#include <memory>

#include "dialogs/ItemButton.h"
#include "dialogs/ModelessDialogs.h"
#include "dialogs/RowStyleSlide.h"
#include "interfaces/RowDescParams.h"
#include "ui/Gdi.h"

class CDescRowDial : public ModelessDialog {
 public:
  static constexpr UINT kTemplateId = 136;
  // The controls of template 136.
  enum Control : int {
    kPicture0 = 1081,        // picture 141: the line from end to end, marks across it
    kPicture1 = 1080,        // picture 142: the same with marks along the bars
    kPicture2 = 1083,        // picture 143: a line square to the bars
    kDistanceMinimal = 1059,  // "Minimální"
    kDistanceMiddle = 1060,   // "Střední"
    kDistanceMaximal = 1061,  // "Maximální"
    kDistanceGroup = 1082,    // "Kótovat vzdálenosti mezi pruty:"
    kSuppressFirst = 1063,    // "První"
    kSuppressLast = 1064,     // "Poslední"
    kDroop = 1091,            // "Sklopit rozkreslení do řezu"
    kSchemeButton = 1090,     // "Parametry rozkreslení..."
    kStylePreview = 1078,     // the row style preview; a click runs the row style dialog
    kDescriptionPreview = 1033,  // the description preview
    kSettingsButton = 1055,   // "&Předvolba kreslení prutů... ": types the jig's keyword
    kLayersButton = 1056,     // "&Hladiny..."
    kHideButton = 1087,       // "&Skrýt dialog"
    kHelpButton = 1053,       // "&Nápověda"
    // The icon buttons put in the pictures' places when the pictures are not offered.
    kIcon0 = 1097,
    kIcon1 = 1096,
    kIcon2 = 101,
  };
  // Where the dialog keeps its settings, and their values' names.
  struct Registry {
    static constexpr const wchar_t* kApplication = L"Description";
    static constexpr const wchar_t* kKey = L"Row description";
    static constexpr const wchar_t* kWindowPosition = L"WinPos";  // 16 bytes: left, top, right, bottom
    static constexpr const wchar_t* kSuppressFirst = L"SuppressFirst";
    static constexpr const wchar_t* kSuppressLast = L"SuppressLast";
    static constexpr const wchar_t* kDistType = L"DistType";
    static constexpr const wchar_t* kBitmapType = L"BitmapType";
    static constexpr const wchar_t* kDroopBar = L"DroopBar";
  };
  // The help topic of the dialog and of its layer dialog.
  static constexpr int kHelpTopic = 75;
  static constexpr int kLayerHelpTopic = 80;

  // Keeps the block, creates the window owned by `parent` (its initialisation reads the
  // registry and applies), sets the caption ("... X" becomes "... <position number>"), completes
  // the empty layer names and refreshes.
  CDescRowDial(CWnd* parent, std::unique_ptr<CResourceFqr> scope, RowDescParams* params);

  // After the creator changed the block: the callback, the preview, the controls of a radial or
  // straight segment, a redraw.
  void refresh();
  // The controls into the block (changed set), the callback, the fold flag and the preview.
  void apply();
  // The row style of the current bar-drawing settings into the style preview; the fold controls
  // enabled for row style 8 only.
  void refreshStylePreview();
  // Fills the empty layer names of the block from the layer standard (kind 8 bubble and leader,
  // 7 number, 11 text, 12 dimension); a name that does not fit the block's 59 characters is not
  // taken (message 5630). False, after message 5622, when that fails.
  bool completeLayerNames();

  RowDescParams* rowParams() const { return params_; }
  bool picturesOffered() const { return picturesOffered_; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  void OnApply();
  void OnPicture0() { selectPicture(0); }
  void OnPicture1() { selectPicture(1); }
  void OnPicture2() { selectPicture(2); }
  void OnSettings();
  void OnLayers();
  void OnRowStyle();
  void OnHide();
  void OnHelp();
  void OnSchemeParameters();
  LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeepFocus(WPARAM wParam, LPARAM lParam);
  // The selected variant on picture `index`, the normal one on the two others, then apply.
  void selectPicture(int index);
  void showPictures();
  void enableForSegment();
  void readSettings();
  void writeSettings();
  void setCaption();
  // The layer dialog on 100-character work buffers; names that fit the block are copied back.
  int runLayerDialog();

  RowDescParams* params_;
  RowStyleSlide stylePreview_;
  CItemButton descriptionPreview_;
  int suppressFirst_ = 0;
  int suppressLast_ = 0;
  int distType_ = 1;
  int bitmapType_ = 2;
  bool picturesOffered_ = true;
  wchar_t text1_[RowDescParams::kPreviewTextCapacity] = L"";
  wchar_t text2_[RowDescParams::kPreviewTextCapacity] = L"";
  // Pictures 141, 142 and 143: normal and selected variants.
  std::array<CBitmap, 3> normal_;
  std::array<CBitmap, 3> selected_;
  std::array<std::unique_ptr<CButton>, 3> iconButtons_;
};

// The row dialog currently open (with its window), or null.
CDescRowDial* OpenRowDialog();
// The exports' bodies: UpdateDialog, GetCurLayers and OnRowDescParams.
void UpdateRowDialog();
bool CompleteRowDialogLayers();
void RunBarDrawingSettings();
