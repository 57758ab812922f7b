// CAutoDescDialog: the automatic-description dialog's window, data exchange, handlers,
// settings and its runner.
#include "dialogs/AutoDescDialog.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "common/status/MessageNumbers.h"
#include "common/units/SettingsAccess.h"
#include "common/wrappers/FqRegistry.h"
#include "dialogs/CallsBack.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/DialogModules.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/LayerDialogs.h"
#include "dialogs/LayerNames.h"
#include "dialogs/ModalRunner.h"
#include "interfaces/BarModuleProcedures.h"
#include "interfaces/ConcreteModule.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "ui/CWinApp.h"
#include "ui/DataExchange.h"
#include "ui/MessageMap.h"

namespace {

namespace dialogs = description_dialogs;

constexpr UINT kWindowIcon = 130;
// The value of pi the dialog converts degrees with.
constexpr double kDialogPi = 3.141592653589;
constexpr int kAngleEditDecimals = 4;
// An angle written back as text keeps 3 decimals, so a quarter of pi comes out as 45 degrees to
// three places and anything finer than about 0.0005 degree is lost on the way.
constexpr int kAngleTextDecimals = 3;
constexpr const wchar_t* kDefaultMinBars = L"3";

// Indexes layers_, so the order must stay that of the constructor's initialiser list.
enum LayerSlot { kBubble, kLeader, kNumber, kText, kRowDimension };

// The angle text read as degrees, in radians; 0 for a text that is no finite number.
double RadiansOfText(const CString& text) {
  // wcstod stops at the first character that doesn't belong to a number and gives 0 for a text
  // without one. "45" becomes 45 / 180 * pi = 0.785398; a number too large for a double becomes
  // infinite and ends as 0 below.
  const double degrees = std::wcstod(text.GetString(), nullptr);
  const double radians = degrees / 180.0 * kDialogPi;
  return std::isfinite(radians) ? radians : 0.0;
}

// The angle in degrees with 3 decimals through the settings module's format.
CString DegreesText(UnitsAndInputs& units, double radians) {
  wchar_t text[64] = {};
  units.bindFormatProcs();
  units.formatDouble(text, radians * 180.0 / kDialogPi, kAngleTextDecimals);
  return CString(text);
}

// Read afresh on each call, because the bar-drawing settings can change while the dialog is open.
// Without settings the style counts as not folding.
bool FoldingRowStyle() {
  const FQDataBarDraw* barDraw = CurrentDataBarDraw();
  return barDraw != nullptr && barDraw->rowStyle == CAutoDescDialog::kFoldingRowStyle;
}

}  // namespace

// Only the pointers to the buffers and the block are kept, so the caller's memory must outlive the
// dialog; results are written straight into it.
CAutoDescDialog::CAutoDescDialog(CWnd* parent, wchar_t* bubbleLayer, wchar_t* leaderLayer, wchar_t* numberLayer,
                                 wchar_t* textLayer, wchar_t* rowDimensionLayer, AutoDescParams* params)
    : CDialog(kTemplateId, parent),
      params_(params),
      layers_{bubbleLayer, leaderLayer, numberLayer, textLayer, rowDimensionLayer} {
  // The library stays loaded until the destructor, since getNumbers_ points into it. If the
  // library or its export is missing, getNumbers_ stays null and isReady() tells the runner not to
  // show the dialog.
  application_ = LoadLibraryW(dialogs::kApplicationFileName);
  if (application_ != nullptr) {
    getNumbers_ = reinterpret_cast<dialogs::GetNumbersForDialogProc>(
        GetProcAddress(application_, dialogs::kGetNumbersForDialogName));
  }
}

CAutoDescDialog::~CAutoDescDialog() {
  if (application_ != nullptr) FreeLibrary(application_);
}

// Runs both ways: UpdateData(TRUE) brings the controls into the members, UpdateData(FALSE) the
// members into the controls. The other methods work on the members, so a handler reads first and
// writes back last.
void CAutoDescDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kMinBarsEdit, minBarsEdit_);
  DDX_Control(exchange, kAngleEdit, angleEdit_);
  DDX_Text(exchange, kAngleEdit, angleText_);
  DDX_Check(exchange, kBarArb, barArb_);
  DDX_Check(exchange, kBarPara, barPara_);
  DDX_Check(exchange, kBarPerp, barPerp_);
  DDX_Check(exchange, kRowPara, rowPara_);
  DDX_Check(exchange, kRowPerp, rowPerp_);
  DDX_Text(exchange, kBarCount, barCountText_);
  DDX_Text(exchange, kItemCount, itemCountText_);
  DDX_Text(exchange, kMinBarsEdit, minBarsText_);
  DDX_Check(exchange, kDroop, droop_);
}

BOOL CAutoDescDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kWindowIcon)), TRUE);
  // Stands only when the registry holds no minimum; loadSettings replaces it otherwise.
  minBarsText_ = kDefaultMinBars;
  angleEdit_.setDecimals(kAngleEditDecimals);
  if (isReady()) {
    loadSettings();
    writeBlock(/*updateOk=*/true);
  }
  // The loaded settings and the counts are only in the members until this call puts them into the
  // controls.
  UpdateData(FALSE);
  return TRUE;
}

const cadhost::ui::MessageMap* CAutoDescDialog::GetMessageMap() const {
  using cadhost::ui::onCommand;
  using cadhost::ui::onMessage;
  // Built once, at the first call, and chained to the base class's map so that messages not listed
  // here still reach it. The category boxes share one handler because each change needs the same
  // recount.
  static const cadhost::ui::MessageMap map(CDialog::GetMessageMap(), {
      onCommand(kBarPerp, &CAutoDescDialog::OnCategory),
      onCommand(kBarPara, &CAutoDescDialog::OnCategory),
      onCommand(kBarArb, &CAutoDescDialog::OnCategory),
      onCommand(kRowPerp, &CAutoDescDialog::OnCategory),
      onCommand(kRowPara, &CAutoDescDialog::OnCategory),
      onCommand(kOtherCategory, &CAutoDescDialog::OnCategory),
      onCommand(kDroop, &CAutoDescDialog::OnDroop),
      onCommand(kBarDrawSettings, &CAutoDescDialog::OnBarDrawSettings),
      onCommand(kLayersButton, &CAutoDescDialog::OnLayers),
      onCommand(kSchemeButton, &CAutoDescDialog::OnSchemeSettings),
      onCommand(kAngleButton, &CAutoDescDialog::OnAngle),
      onCommand(kAddButton, &CAutoDescDialog::OnAddObjects),
      onCommand(kRemoveButton, &CAutoDescDialog::OnRemoveObjects),
      onCommand(kPreviewButton, &CAutoDescDialog::OnPreview),
      onCommand(kHelpButton, &CAutoDescDialog::OnHelp),
      onMessage(WM_DESTROY, &CAutoDescDialog::OnDestroy),
  });
  return &map;
}

// Works from the members, not the controls, so they must have been read before. The categories go
// into the block ahead of getNumbers_, which is handed the block, and the counts are taken from it
// afterwards. A check state other than BST_CHECKED counts as not chosen.
void CAutoDescDialog::writeBlock(bool updateOk, bool droopFromCheck) {
  params_->BarPerp = barPerp_ == BST_CHECKED;
  params_->BarPara = barPara_ == BST_CHECKED;
  params_->BarArb = barArb_ == BST_CHECKED;
  params_->RowPerp = rowPerp_ == BST_CHECKED;
  params_->RowPara = rowPara_ == BST_CHECKED;
  if (getNumbers_ != nullptr) getNumbers_(params_);
  // OK follows the bar counts, while the runner tests the item counts after closing. Cuts with
  // bars but no items therefore enable OK and still bring the dialog back with a message.
  if (updateOk) enable(IDOK, params_->BarCount != 0 || params_->BarCount6 != 0);
  barCountText_.Format(L"%d", params_->BarCount);
  itemCountText_.Format(L"%d", params_->ItemCount);
  // A text without a leading number gives 0; no lower limit is applied here.
  params_->MinBars = static_cast<std::int32_t>(std::wcstol(minBarsText_.GetString(), nullptr, 10));
  params_->Angle = RadiansOfText(angleText_);
  // With the box checked under another row style, OnCategory writes true and the runner's later
  // call, without droopFromCheck, writes false. The value left after closing thus respects the row
  // style.
  params_->DroopBar = (droopFromCheck || style8_) && droop_ == BST_CHECKED;
}

void CAutoDescDialog::OnCategory() {
  UpdateData(TRUE);
  writeBlock(/*updateOk=*/true, /*droopFromCheck=*/true);
  UpdateData(FALSE);
}

// The block is not touched here; the fold reaches it with the next writeBlock.
void CAutoDescDialog::OnDroop() {
  UpdateData(TRUE);
  enable(kSchemeButton, droop_ != BST_UNCHECKED);
  UpdateData(FALSE);
}

// The registry is written before the runner has accepted the result, so the choices are kept even
// when it shows the dialog again for lack of items. The remaining block fields are filled by the
// runner's writeBlock.
void CAutoDescDialog::OnOK() {
  UpdateData(TRUE);
  saveSettings();
  params_->DroopStyle = FoldingRowStyle();
  EndDialog(IDOK);
}

void CAutoDescDialog::OnBarDrawSettings() {
  HMODULE concrete = LoadLibraryW(concrete_module::kFileName);
  if (concrete == nullptr) {
    ShowDialogMessage(m_hWnd, message::kModuleMissing);
    return;
  }
  auto settings = reinterpret_cast<concrete_module::BarDrawDlgExProc>(
      GetProcAddress(concrete, concrete_module::kBarDrawDlgExName));
  if (settings == nullptr) {
    ShowDialogMessage(m_hWnd, message::kExportMissing);
  } else {
    static_cast<void>(settings(1));
  }
  // The settings dialog may have changed the row style, so style8_ and the fold controls are
  // brought up to date.
  updateDroopControls();
  FreeLibrary(concrete);
}

void CAutoDescDialog::OnLayers() {
  constexpr int kLayersHelpTopic = kHelpAutomaticDescriptionLayers;
  // An exception from the layer dialog ends here with a message and leaves this dialog open; only
  // a result of -1 cancels the run.
  try {
    if (RunLayerDialog(m_hWnd, layers_[kBubble], layers_[kLeader], layers_[kNumber], layers_[kText],
                       layers_[kRowDimension], kLayersHelpTopic) == -1) {
      layerFailed_ = true;
      EndDialog(IDCANCEL);
    }
  } catch (...) {
    ShowDialogText(m_hWnd, L"Exception in LayerDialog");
  }
}

void CAutoDescDialog::OnSchemeSettings() {
  if (params_->SchemeCutParams == nullptr) return;
  HMODULE summary = LoadLibraryW(bar_summary_dialogs::kFileName);
  // A missing library and a missing export both leave this null and share one message.
  auto settings = summary == nullptr ? nullptr
                                     : reinterpret_cast<bar_summary_dialogs::ShowDlgCutProc>(
                                           GetProcAddress(summary, bar_summary_dialogs::kShowDlgCutName));
  if (settings == nullptr) {
    ShowDialogMessage(m_hWnd, message::kRelatedFunctionMissing);
  } else {
    static_cast<void>(settings(params_->SchemeCutParams, m_hWnd));
  }
  if (summary != nullptr) FreeLibrary(summary);
}

void CAutoDescDialog::OnHelp() { static_cast<void>(ShowHelpTopic(m_hWnd, kHelpAutomaticDescription)); }

// The child controls still exist during WM_DESTROY, so this is the last chance to read them. The
// action buttons close without an exchange of their own, and pickAngle and the runner's writeBlock
// rely on the members read here.
LRESULT CAutoDescDialog::OnDestroy(WPARAM, LPARAM) {
  const LRESULT result = Default();
  UpdateData(TRUE);
  // The bubble layer's buffer stands for all five: a name in it means the layers are already set,
  // by the caller, the layer dialog or an earlier closing.
  if (layerFailed_ || layers_[kBubble] == nullptr || layers_[kBubble][0] != L'\0') return result;
  if (!fillDefaultLayers()) layerFailed_ = true;
  return result;
}

// Bubble and leader share one layer kind. The buffers are filled in turn, so a failure midway
// leaves the earlier ones filled; OnDestroy then marks the run as failed.
bool CAutoDescDialog::fillDefaultLayers() {
  const struct {
    LayerSlot slot;
    int kind;
  } layers[] = {
      {kBubble, kLayerKindBubble}, {kLeader, kLayerKindBubble}, {kNumber, kLayerKindNumber},
      {kText, kLayerKindText},     {kRowDimension, kLayerKindRowDimension},
  };
  for (const auto& layer : layers) {
    std::wstring name;
    if (!DefaultLayerName(name, layer.kind)) return false;
    // A name the caller's buffer cannot hold whole is not taken: the buffer keeps its name.
    if (name.size() >= static_cast<std::size_t>(dialogs::kLayerNameCapacity)) {
      ShowDialogMessage(m_hWnd, message::kLayerNameTooLong);
      return false;
    }
    CopyLayerName(name, layers_[layer.slot]);
  }
  return true;
}

// A value missing from the registry leaves its member as it was, so the first run starts with
// every category checked.
void CAutoDescDialog::loadSettings() {
  FqRegistry registry(0, FqRegistry::kModuleFileName);
  if (registry.open(Registry::kApplication, Registry::kKey) > 0) {
    const struct {
      const wchar_t* name;
      int* state;
    } checks[] = {
        {Registry::kBarPerp, &barPerp_}, {Registry::kBarPara, &barPara_}, {Registry::kBarArb, &barArb_},
        {Registry::kRowPerp, &rowPerp_}, {Registry::kRowPara, &rowPara_},
    };
    DWORD value = 0;
    for (const auto& check : checks) {
      if (registry.getDword(check.name, &value)) *check.state = static_cast<int>(value);
    }
    if (registry.getDword(Registry::kMinBars, &value)) minBarsText_.Format(L"%d", static_cast<int>(value));
    double angle = 0.0;
    if (!registry.getBinary(Registry::kAngle, &angle, sizeof(angle)) || !std::isfinite(angle)) angle = 0.0;
    const CString degrees = DegreesText(DialogUnits(), angle);
    // A picked angle must survive the next showing, which loads the registry again and would
    // otherwise bring back the saved one.
    if (!anglePicked_) angleText_ = degrees;
    if (registry.getDword(Registry::kDroopBar, &value)) droop_ = static_cast<int>(value);
    if (droop_ == BST_UNCHECKED) enable(kSchemeButton, false);
    registry.close();
  }
  // Outside the block above because style8_ must also be set when the key can't be opened.
  updateDroopControls();
}

void CAutoDescDialog::saveSettings() {
  FqRegistry registry(0, FqRegistry::kModuleFileName);
  if (registry.open(Registry::kApplication, Registry::kKey) <= 0) return;
  registry.setDword(Registry::kBarPerp, static_cast<DWORD>(barPerp_));
  registry.setDword(Registry::kBarPara, static_cast<DWORD>(barPara_));
  registry.setDword(Registry::kBarArb, static_cast<DWORD>(barArb_));
  registry.setDword(Registry::kRowPerp, static_cast<DWORD>(rowPerp_));
  registry.setDword(Registry::kRowPara, static_cast<DWORD>(rowPara_));
  registry.setDword(Registry::kMinBars,
                    static_cast<DWORD>(static_cast<int>(std::wcstol(minBarsText_.GetString(), nullptr, 10))));
  // Stored in radians, as loadSettings expects: "90" is kept as about 1.5708.
  const double angle = std::wcstod(angleText_.GetString(), nullptr) * kDialogPi / 180.0;
  // A typed angle too large for a number is not kept: the registry keeps the last one.
  if (std::isfinite(angle)) registry.setBinary(Registry::kAngle, &angle, sizeof(angle));
  registry.setDword(Registry::kDroopBar, static_cast<DWORD>(droop_));
  registry.close();
}

// Without settings, style8_ and both controls stay as they were.
void CAutoDescDialog::updateDroopControls() {
  if (CurrentDataBarDraw() == nullptr) {
    ShowDialogMessage(m_hWnd, message::kRelatedFunctionMissing);
    return;
  }
  style8_ = FoldingRowStyle();
  enable(kDroop, style8_);
  enable(kSchemeButton, style8_);
}

void CAutoDescDialog::enable(int id, bool enabled) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enabled ? TRUE : FALSE);
}

// Called between two showings. The current angle is turned into a number before the text it came
// from is overwritten.
void CAutoDescDialog::pickAngle() {
  PickDescriptionAngle(RadiansOfText(angleText_), angleText_);
  anglePicked_ = true;
}

void PickDescriptionAngle(double current, CString& text) {
  UnitsAndInputs units;
  const wchar_t* prompt = LoadPromptString(message::kAutoDescriptionAnglePrompt);
  units.bindInputProcs();
  // Preset so that an input that gives no answer leaves the current angle, since the returned
  // status is dropped.
  double answer = current;
  static_cast<void>(units.getAngle(&answer, prompt, nullptr, current));
  text = DegreesText(units, answer);
}

bool RunAutoDescDialogLoop(HWND parent, AutoDescParams* params, wchar_t* bubbleLayer, wchar_t* leaderLayer,
                           wchar_t* numberLayer, wchar_t* textLayer, wchar_t* rowDimensionLayer) {
  constexpr int kFailure = 0;
  // Without a block there is nothing to choose into.
  if (params == nullptr) return false;
  return RunInResourceScope({parent, kFailure}, [&](CWnd* parentWindow) {
           CAutoDescDialog dialog(parentWindow, bubbleLayer, leaderLayer, numberLayer, textLayer, rowDimensionLayer,
                                  params);
           if (!dialog.isReady()) {
             ShowDialogText(parent, L"Resource initialization error");
             return kFailure;
           }
           return RunModalLoop(dialog, kFailure, [&](INT_PTR result) {
             // Comes before the switch so that a layer failure overrides even OK, which may have
             // closed the dialog before OnDestroy failed to fill the names.
             if (dialog.layerFailed()) result = IDCANCEL;
             switch (result) {
               case IDCANCEL:
                 return ModalOutcome::End(0);
               case IDOK:
                 // The item counts must belong to the final choices before they are tested. The
                 // window is gone by now, so the OK button is left alone.
                 dialog.writeBlock(/*updateOk=*/false);
                 if (params->ItemCount != 0 || params->ItemCount6 != 0) return ModalOutcome::End(1);
                 ShowDialogMessage(parent, message::kNothingToDescribe);
                 break;
               case CAutoDescDialog::kAngleButton:
                 dialog.pickAngle();
                 break;
               case CAutoDescDialog::kAddButton:
                 CallAddEntities();
                 break;
               case CAutoDescDialog::kRemoveButton:
                 CallRemoveEntities();
                 break;
               case CAutoDescDialog::kPreviewButton:
                 CallShowEntities();
                 break;
               default:
                 break;
             }
             // Adding or removing objects can change the counts and the pick changes the angle, so
             // the block is refreshed before the next showing.
             dialog.writeBlock(/*updateOk=*/false);
             return ModalOutcome::ShowAgain();
           });
         }) != 0;
}
