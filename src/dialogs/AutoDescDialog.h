// CAutoDescDialog: the modal automatic-description dialog (template 131). The user chooses the
// categories of the picked cuts, the fewest bars of a row, the description angle and the fold
// of the bar schemes; the counts follow each choice. Its action buttons close it with their id
// for the runner (AutoDescDialog), which acts on the drawing and shows the same object again.
// The choices are kept in the registry ("Description", "Auto desc") and written into the block.
#pragma once
#include "dialogs/FQEdit.h"
#include "dialogs/NaturalEdit.h"
#include "interfaces/AutoDescParams.h"
#include "interfaces/DescriptionDialogs.h"
#include "ui/CDialog.h"
#include "ui/CString.h"

class CAutoDescDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 131;
  // The controls of template 131.
  enum Control : int {
    kBarPerp = 1004,           // "Kolmé na rovinu řezu" (category 1)
    kBarPara = 1005,           // "Rovnoběžné s rovinou řezu" (category 2)
    kBarArb = 1006,            // "V obecné poloze" (category 3)
    kRowPerp = 1007,           // "Pruty kolmé na rovinu řezu" (category 4)
    kRowPara = 1008,           // "Pruty rovnoběžné s rovinou řezu" (category 5)
    kOtherCategory = 1002,     // a further category control, when a template holds one
    kBarDrawSettings = 1009,   // "Předvolba kreslení prutů..."
    kLayersButton = 1074,      // "Hladiny..."
    kDroop = 1091,             // "Sklopit rozkreslení do řezu"
    kSchemeButton = 1090,      // "Parametry rozkreslení..."
    kAngleButton = 1010,       // "Úhel popisu <"
    kAngleEdit = 1014,         // the angle in degrees
    kAddButton = 1011,         // "Přidat objekty <"
    kRemoveButton = 1012,      // "Vyjmout objekty <"
    kPreviewButton = 1013,     // "Náhled <"
    kBarCount = 1015,          // after "Prutů:"
    kItemCount = 1017,         // after "Položek prutu:"
    kMinBarsEdit = 1039,       // "Min. počet prutů v přímé řadě"
    kHelpButton = 1001,        // "&Nápověda"
  };
  // Where the dialog keeps its settings, and their values' names.
  struct Registry {
    static constexpr const wchar_t* kApplication = L"Description";
    static constexpr const wchar_t* kKey = L"Auto desc";
    static constexpr const wchar_t* kBarPerp = L"BarPerp";
    static constexpr const wchar_t* kBarPara = L"BarPara";
    static constexpr const wchar_t* kBarArb = L"BarArb";
    static constexpr const wchar_t* kRowPerp = L"RowPerp";
    static constexpr const wchar_t* kRowPara = L"RowPara";
    static constexpr const wchar_t* kMinBars = L"MinBars";
    static constexpr const wchar_t* kAngle = L"Angle";  // 8 bytes: a double in radians
    static constexpr const wchar_t* kDroopBar = L"DroopBar";
  };
  // The row style of the bar-drawing settings under which bar schemes can be folded.
  static constexpr int kFoldingRowStyle = 8;

  // Keeps the buffers (100 characters each) and the block, and binds GetNumbersForDialog of
  // the application (loaded by name for the dialog's whole life).
  CAutoDescDialog(CWnd* parent, wchar_t* bubbleLayer, wchar_t* leaderLayer, wchar_t* numberLayer,
                  wchar_t* textLayer, wchar_t* rowDimensionLayer, AutoDescParams* params);
  ~CAutoDescDialog() override;
  CAutoDescDialog(const CAutoDescDialog&) = delete;
  CAutoDescDialog& operator=(const CAutoDescDialog&) = delete;

  // GetNumbersForDialog is bound.
  virtual bool isReady() const { return getNumbers_ != nullptr; }
  // The layer names could not be made: the run is cancelled.
  bool layerFailed() const { return layerFailed_; }
  // The choices into the block and the counts from the application; with `updateOk` the OK
  // button is enabled exactly when the chosen categories hold cuts. `droopFromCheck` takes the
  // fold from the check box alone, else only under the folding row style.
  void writeBlock(bool updateOk, bool droopFromCheck = false);
  // The angle asked for on the command line from the current one; the next showings keep it.
  void pickAngle();

  const CString& angleText() const { return angleText_; }
  const CString& minBarsText() const { return minBarsText_; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  // The icon, "3" as the minimum, then (when ready) the registry's values and the counts.
  BOOL OnInitDialog() override;
  // The registry written, the fold style noted in the block, closed with 1.
  void OnOK() override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  void OnCategory();
  void OnDroop();
  void OnBarDrawSettings();
  void OnLayers();
  void OnSchemeSettings();
  void OnAngle() { EndDialog(kAngleButton); }
  void OnAddObjects() { EndDialog(kAddButton); }
  void OnRemoveObjects() { EndDialog(kRemoveButton); }
  void OnPreview() { EndDialog(kPreviewButton); }
  void OnHelp();
  // The window goes: when no layer was chosen the layer standard's names fill the buffers.
  LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);

  void loadSettings();
  void saveSettings();
  // Enables the fold controls exactly under the folding row style (message 5622 without the
  // settings).
  void updateDroopControls();
  // False (the run cancelled) when the layer standard has no usable name of a kind.
  bool fillDefaultLayers();
  void enable(int id, bool enabled);

  bool anglePicked_ = false;
  CNaturalEdit minBarsEdit_;
  FQEdit angleEdit_;
  CString angleText_;
  int barArb_ = BST_CHECKED;
  int barPara_ = BST_CHECKED;
  int barPerp_ = BST_CHECKED;
  int rowPara_ = BST_CHECKED;
  int rowPerp_ = BST_CHECKED;
  CString barCountText_;
  CString itemCountText_;
  CString minBarsText_;
  int droop_ = BST_UNCHECKED;
  bool layerFailed_ = false;
  AutoDescParams* params_;
  wchar_t* layers_[5];
  bool style8_ = false;
  HMODULE application_ = nullptr;
  description_dialogs::GetNumbersForDialogProc getNumbers_ = nullptr;
};

// The runner of the AutoDescDialog export: shows the dialog until OK with a position number in
// the chosen categories (true) or Cancel (false); the action buttons run their callback or the
// angle pick and show it again, as does OK without a position number (message 5613). Every
// result after a failed layer choice counts as Cancel. "Resource initialization error" and
// false when GetNumbersForDialog is not bound; false, nothing shown, without a block.
bool RunAutoDescDialogLoop(HWND parent, AutoDescParams* params, wchar_t* bubbleLayer, wchar_t* leaderLayer,
                           wchar_t* numberLayer, wchar_t* textLayer, wchar_t* rowDimensionLayer);

// The description angle asked for through the settings module from `current` (radians); the
// answer in degrees with 3 decimals into `text`. A cancelled input keeps the current angle.
void PickDescriptionAngle(double current, CString& text);
