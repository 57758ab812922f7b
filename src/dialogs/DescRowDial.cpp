// CDescRowDial: the row-description dialog's window, data exchange, handlers, settings and the
// bodies of the exports that act on it.
#include "dialogs/DescRowDial.h"

#include <cwchar>
#include <exception>
#include <string>

#include "common/status/MessageNumbers.h"
#include "common/units/SettingsAccess.h"
#include "common/wrappers/FqRegistry.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/LayerDialogs.h"
#include "dialogs/LayerNames.h"
#include "interfaces/BarModuleProcedures.h"
#include "interfaces/ConcreteModule.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "ui/CWinApp.h"
#include "ui/DataExchange.h"
#include "ui/MessageMap.h"

namespace {

namespace dialogs = description_dialogs;

// Carries the choices of the row-description window into the creator's RowDescParams block and
// shows the resulting description. The path of a click is controls, members, block, onChange,
// preview; refresh starts from an already changed block instead and does not read the options from
// the controls. Settings come from the registry while the window initialises and go back when it
// is destroyed. The style preview follows the shared bar-drawing settings, not the block, so it is
// read again after a dialog of the concrete module has run.
constexpr UINT kWindowIcon = 130;
constexpr UINT kStyleCursor = 1001;
// The pictures of the three layouts and the icons that stand for them when not offered.
constexpr UINT kPictures[3] = {141, 142, 143};
// Entry i of the four tables belongs to layout i, the value kept in bitmapType_, so they must be
// changed together: layout 1 is picture 142, icon 177 and control 1080. Neither the icons nor the
// controls are numbered in layout order.
constexpr UINT kIcons[3] = {178, 177, 179};
constexpr int kPictureControls[3] = {CDescRowDial::kPicture0, CDescRowDial::kPicture1, CDescRowDial::kPicture2};
constexpr int kIconControls[3] = {CDescRowDial::kIcon0, CDescRowDial::kIcon1, CDescRowDial::kIcon2};
// The row style whose schemes can be folded into the cut.
constexpr std::int32_t kFoldingRowStyle = 8;
// The host's query whether a modeless window keeps the focus while the cursor is over it.
constexpr UINT kKeepFocusQuery = 0x7101;
constexpr WPARAM kEscape = 27;
// The commands the product line's fuller template handles as apply as well.
constexpr int kFurtherApplyCommands[] = {1057, 1058, 1066, 1071};

// The name into the block's field when it fits with its terminator: false, nothing written,
// when it does not.
bool NameIntoBlock(const std::wstring& name, wchar_t (&field)[RowDescParams::kLayerNameCapacity]) {
  // The terminator needs a place too: with 60 elements a name of 59 characters fits and 60 are
  // copied, while a name of 60 is refused and the field keeps what it had.
  if (name.size() >= static_cast<std::size_t>(RowDescParams::kLayerNameCapacity)) return false;
  std::wmemcpy(field, name.c_str(), name.size() + 1);
  return true;
}

std::wstring BlockName(const wchar_t (&field)[RowDescParams::kLayerNameCapacity]) {
  return std::wstring(field, wcsnlen(field, RowDescParams::kLayerNameCapacity));
}

HWND OwnerOf(const CDescRowDial* dialog) { return dialog != nullptr ? dialog->m_hWnd : nullptr; }

// Runs a settings dialog of the concrete-standard module ("MoRcConcrete.dll", loaded for the
// call), then the row dialog's style preview and apply when a dialog is given. The module missing:
// message 5068; the procedure missing or an exception: message 5622; owned by the dialog.
template <class Proc, class... Args>
void RunConcreteDialog(CDescRowDial* dialog, const char* name, Args... args) {
  const HWND owner = OwnerOf(dialog);
  try {
    HMODULE concrete = LoadLibraryW(concrete_module::kFileName);
    if (concrete == nullptr) {
      ShowDialogMessage(owner, message::kModuleMissing);
      return;
    }
    auto run = reinterpret_cast<Proc>(GetProcAddress(concrete, name));
    if (run == nullptr) {
      ShowDialogMessage(owner, message::kRelatedFunctionMissing);
      FreeLibrary(concrete);
      return;
    }
    // The answer is not looked at, so the preview and apply follow after a cancelled dialog too. A
    // changed row style arrives through the shared bar-drawing settings, which refreshStylePreview
    // reads again.
    static_cast<void>(run(args...));
    if (dialog != nullptr) dialog->refreshStylePreview();
    FreeLibrary(concrete);
    if (dialog != nullptr) dialog->apply();
  } catch (const std::exception&) {
    ShowDialogMessage(owner, message::kRelatedFunctionMissing);
  }
}

}  // namespace

// OnInitDialog runs inside Create, so the first onChange comes from the apply in there, when layer
// names may still be empty. They are completed afterwards, and refresh calls onChange again so
// that the creator and the preview get them.
CDescRowDial::CDescRowDial(CWnd* parent, std::unique_ptr<CResourceFqr> scope, RowDescParams* params)
    : ModelessDialog(std::move(scope)), params_(params) {
  if (!Create(kTemplateId, parent)) return;
  setCaption();
  static_cast<void>(completeLayerNames());
  refresh();
}

void CDescRowDial::setCaption() {
  wchar_t caption[kCaptionCapacity] = L"";
  GetWindowText(caption, kCaptionCapacity);
  std::wstring text(caption, wcsnlen(caption, kCaptionCapacity));
  // A caption without "X" keeps its text; the number is appended either way.
  if (const std::size_t x = text.find(L'X'); x != std::wstring::npos) text.resize(x);
  text += std::to_wstring(params_->itemNumber);
  SetWindowText(text.c_str());
}

void CDescRowDial::DoDataExchange(CDataExchange* exchange) {
  ModelessDialog::DoDataExchange(exchange);
  DDX_Check(exchange, kSuppressFirst, suppressFirst_);
  DDX_Check(exchange, kSuppressLast, suppressLast_);
  DDX_Radio(exchange, kDistanceMinimal, distType_);
  // With the pictures hidden their radio state means nothing; skipping the exchange keeps
  // bitmapType_ at the -1 set in OnInitDialog, and apply passes that -1 on to the block.
  if (picturesOffered_) DDX_Radio(exchange, kPicture0, bitmapType_);
}

// The order matters. The previews are attached first because refreshStylePreview draws into one of
// them. The defaults are overridden by the registry, and both by the block when takeOptions is
// set. The members must be final before the base class initialises, as nothing else here moves
// them into the controls, and apply comes last because it reads the controls back into the same
// members.
BOOL CDescRowDial::OnInitDialog() {
  stylePreview_.SubclassDlgItem(kStylePreview, this);
  descriptionPreview_.SubclassDlgItem(kDescriptionPreview, this);
  stylePreview_.setCursor(LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kStyleCursor)));
  SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kWindowIcon)), TRUE);
  suppressFirst_ = 0;
  suppressLast_ = 0;
  bitmapType_ = 2;
  distType_ = 1;
  readSettings();
  if (params_->takeOptions) {
    suppressFirst_ = params_->suppressFirst ? 1 : 0;
    suppressLast_ = params_->suppressLast ? 1 : 0;
    distType_ = params_->distType;
    bitmapType_ = params_->bitmapType;
    // The re-created dimension's row style becomes the current one before the preview shows it.
    if (FQDataBarDraw* barDraw = CurrentDataBarDraw()) barDraw->rowStyle = params_->rowStyle;
  }
  enableForSegment();
  // enableForSegment has just disabled this picture for a radial row, so its state stands for the
  // kind of row. The decision is made once: refresh later only enables or disables controls and
  // does not bring hidden pictures back.
  if (GetDlgItem(kPicture0)->IsWindowEnabled()) {
    showPictures();
  } else {
    picturesOffered_ = false;
    bitmapType_ = -1;
    for (int i = 0; i < 3; ++i) {
      CWnd* picture = GetDlgItem(kPictureControls[i]);
      picture->ShowWindow(SW_HIDE);
      // The rectangle comes in screen coordinates, while a child window is placed in its parent's
      // client coordinates.
      RECT place{};
      picture->GetWindowRect(&place);
      ScreenToClient(&place);
      iconButtons_[i] = std::make_unique<CButton>();
      iconButtons_[i]->Create(L"", WS_VISIBLE | WS_CHILD | WS_DISABLED | BS_ICON, place, this,
                              static_cast<UINT>(kIconControls[i]));
      iconButtons_[i]->SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIcons[i])), TRUE);
    }
  }
  refreshStylePreview();
  const BOOL result = ModelessDialog::OnInitDialog();
  apply();
  return result;
}

void CDescRowDial::showPictures() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF scrollBar = GetSysColor(COLOR_SCROLLBAR);
  for (int i = 0; i < 3; ++i) {
    COLORMAP normalMap[2] = {{RGB(0, 0, 0), RGB(0, 0, 0)}, {RGB(255, 255, 255), face}};
    COLORMAP selectedMap[2] = {{RGB(0, 0, 0), RGB(0, 0, 0)}, {RGB(255, 255, 255), scrollBar}};
    // Loaded once and kept in members, because a button does not own the bitmap it shows. The
    // colour map leaves black alone and turns white into the button face, or into the scroll bar
    // colour for the selected variant.
    if (normal_[i].GetSafeHandle() == nullptr) normal_[i].LoadMappedBitmap(kPictures[i], 0, normalMap, 2);
    if (selected_[i].GetSafeHandle() == nullptr) selected_[i].LoadMappedBitmap(kPictures[i], 0, selectedMap, 2);
    auto* button = static_cast<CButton*>(GetDlgItem(kPictureControls[i]));
    button->SetBitmap(bitmapType_ == i ? selected_[i] : normal_[i]);
  }
}

void CDescRowDial::selectPicture(int index) {
  bitmapType_ = index;
  if (picturesOffered_) {
    for (int i = 0; i < 3; ++i) {
      auto* button = static_cast<CButton*>(GetDlgItem(kPictureControls[i]));
      button->SetBitmap(i == index ? selected_[i] : normal_[i]);
      // The checks must be right before apply runs, since its data exchange reads bitmapType_ back
      // from these buttons; otherwise the previous choice could return.
      button->SetCheck(i == index ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  apply();
}

void CDescRowDial::enableForSegment() {
  const BOOL radial = params_->radialRow ? TRUE : FALSE;
  GetDlgItem(kPicture1)->EnableWindow(!radial);
  GetDlgItem(kPicture0)->EnableWindow(!radial);
  for (const int id : {kDistanceMinimal, kDistanceMiddle, kDistanceMaximal, kDistanceGroup}) {
    GetDlgItem(id)->EnableWindow(radial);
  }
}

void CDescRowDial::refreshStylePreview() {
  try {
    const FQDataBarDraw* barDraw = CurrentDataBarDraw();
    // Without current settings the style counts as 0, which also disables the two fold controls.
    const std::int32_t style = barDraw != nullptr ? barDraw->rowStyle : 0;
    stylePreview_.setStyle(style);
    GetDlgItem(kDroop)->EnableWindow(style == kFoldingRowStyle);
    GetDlgItem(kSchemeButton)->EnableWindow(style == kFoldingRowStyle);
  } catch (const std::exception&) {
    ShowDialogMessage(m_hWnd, message::kRelatedFunctionMissing);
  }
}

void CDescRowDial::apply() {
  try {
    // The exchanged controls are all read again whichever one was clicked, which is why one
    // handler can serve them. Their values are in the block before onChange runs, and the texts
    // are shown only after the callback has had the buffers.
    UpdateData(TRUE);
    params_->suppressFirst = suppressFirst_ == 1;
    params_->suppressLast = suppressLast_ == 1;
    params_->bitmapType = bitmapType_;
    params_->distType = distType_;
    params_->changed = true;
    if (params_->onChange != nullptr) params_->onChange(text1_, text2_, params_->userData, params_);
    CWnd* droop = GetDlgItem(kDroop);
    // Disabling the box does not clear its check, so the check counts only while row style 8 keeps
    // the box enabled: checked under another style gives false.
    params_->droopBar = IsDlgButtonChecked(kDroop) == BST_CHECKED && droop->IsWindowEnabled();
    descriptionPreview_.setTexts(text1_, text2_);
    descriptionPreview_.setItemNumber(params_->itemNumber);
    Invalidate(TRUE);
  } catch (const std::exception&) {
    ShowDialogMessage(m_hWnd, message::kRelatedFunctionMissing);
  }
}

void CDescRowDial::refresh() {
  if (m_hWnd == nullptr) return;
  try {
    // The option controls are not read and the changed flag is not set here: the block is already
    // up to date, and the display follows it.
    if (params_->onChange != nullptr) params_->onChange(text1_, text2_, params_->userData, params_);
    const std::wstring bubble = BlockName(params_->bubbleLayer);
    const std::wstring number = BlockName(params_->numberLayer);
    const std::wstring text = BlockName(params_->textLayer);
    descriptionPreview_.setLayers(bubble.c_str(), number.c_str(), text.c_str());
    descriptionPreview_.setTexts(text1_, text2_);
    descriptionPreview_.setItemNumber(params_->itemNumber);
    enableForSegment();
    Invalidate(TRUE);
  } catch (const std::exception&) {
    ShowDialogMessage(m_hWnd, message::kRelatedFunctionMissing);
  }
}

bool CDescRowDial::completeLayerNames() {
  try {
    const struct {
      wchar_t (&field)[RowDescParams::kLayerNameCapacity];
      int kind;
    } layers[] = {
        {params_->bubbleLayer, kLayerKindBubble},  {params_->leaderLayer, kLayerKindBubble},
        {params_->numberLayer, kLayerKindNumber},  {params_->textLayer, kLayerKindText},
        {params_->dimensionLayer, kLayerKindRowDimension},
    };
    // Only empty names are filled, so the repeated calls from the constructor, OnDestroy and
    // CompleteRowDialogLayers do not overwrite a chosen name. A true result means that no
    // exception occurred, not that all names are filled: a layer without a default, or with one
    // too long, is passed over.
    for (const auto& layer : layers) {
      if (layer.field[0] != L'\0') continue;
      std::wstring name;
      if (!DefaultLayerName(name, layer.kind)) continue;
      // A default name longer than the block holds is not taken; the name stays empty.
      if (!NameIntoBlock(name, layer.field)) ShowDialogMessage(OwnerOf(this), message::kLayerNameTooLong);
    }
    return true;
  } catch (const std::exception&) {
    ShowDialogMessage(OwnerOf(this), message::kRelatedFunctionMissing);
    return false;
  }
}

const cadhost::ui::MessageMap* CDescRowDial::GetMessageMap() const {
  using cadhost::ui::onCommand;
  using cadhost::ui::onMessage;
  // Built once, on the first call. The pictures have handlers of their own because selectPicture
  // must also swap their bitmaps, while the other options only need apply.
  static const cadhost::ui::MessageMap map(ModelessDialog::GetMessageMap(), {
      onCommand(kPicture0, &CDescRowDial::OnPicture0),
      onCommand(kPicture1, &CDescRowDial::OnPicture1),
      onCommand(kPicture2, &CDescRowDial::OnPicture2),
      onCommand(kDistanceMinimal, &CDescRowDial::OnApply),
      onCommand(kDistanceMiddle, &CDescRowDial::OnApply),
      onCommand(kDistanceMaximal, &CDescRowDial::OnApply),
      onCommand(kSuppressFirst, &CDescRowDial::OnApply),
      onCommand(kSuppressLast, &CDescRowDial::OnApply),
      onCommand(kDroop, &CDescRowDial::OnApply),
      onCommand(kFurtherApplyCommands[0], &CDescRowDial::OnApply),
      onCommand(kFurtherApplyCommands[1], &CDescRowDial::OnApply),
      onCommand(kFurtherApplyCommands[2], &CDescRowDial::OnApply),
      onCommand(kFurtherApplyCommands[3], &CDescRowDial::OnApply),
      onCommand(kSettingsButton, &CDescRowDial::OnSettings),
      onCommand(kLayersButton, &CDescRowDial::OnLayers),
      onCommand(kStylePreview, &CDescRowDial::OnRowStyle),
      onCommand(kHideButton, &CDescRowDial::OnHide),
      onCommand(kHelpButton, &CDescRowDial::OnHelp),
      onCommand(kSchemeButton, &CDescRowDial::OnSchemeParameters),
      onMessage(WM_DESTROY, &CDescRowDial::OnDestroy),
      onMessage(kKeepFocusQuery, &CDescRowDial::OnKeepFocus),
  });
  return &map;
}

void CDescRowDial::OnApply() { apply(); }

void CDescRowDial::OnSettings() {
  HMODULE application = LoadLibraryW(dialogs::kApplicationFileName);
  if (application == nullptr) {
    ShowDialogMessage(m_hWnd, message::kModuleMissing);
    return;
  }
  if (auto send = reinterpret_cast<dialogs::SendStringProc>(GetProcAddress(application, dialogs::kSendStringName))) {
    // No settings dialog is opened here: the text goes to the application as the keyword of the
    // running prompt, and the way back leads through RunBarDrawingSettings, which then refreshes
    // this dialog.
    static_cast<void>(send(L"MORC\n"));
  } else {
    ShowDialogMessage(m_hWnd, message::kExportMissing);
  }
  FreeLibrary(application);
}

int CDescRowDial::runLayerDialog() {
  // The layer dialog writes names of up to 99 characters: it gets buffers of that size, and only
  // what the block's 60-character fields hold is copied back.
  using Buffer = wchar_t[dialogs::kLayerNameCapacity];
  Buffer bubble = {}, leader = {}, number = {}, text = {}, dimension = {};
  const struct {
    wchar_t* work;
    wchar_t (&field)[RowDescParams::kLayerNameCapacity];
  } names[] = {
      {bubble, params_->bubbleLayer}, {leader, params_->leaderLayer}, {number, params_->numberLayer},
      {text, params_->textLayer},     {dimension, params_->dimensionLayer},
  };
  for (const auto& name : names) {
    const std::wstring kept = BlockName(name.field);
    std::wmemcpy(name.work, kept.c_str(), kept.size() + 1);
  }
  const int result = RunLayerDialog(m_hWnd, bubble, leader, number, text, dimension, kLayerHelpTopic);
  // Any answer but OK leaves before the copy, so the block keeps its names.
  if (result != 1) return result;
  for (const auto& name : names) {
    const std::wstring chosen(name.work, wcsnlen(name.work, dialogs::kLayerNameCapacity));
    // Each name is judged alone: if the new text layer name has 75 characters, the message appears
    // and that field keeps its old name, while names that fit are still taken and the result stays
    // 1.
    if (!NameIntoBlock(chosen, name.field)) ShowDialogMessage(m_hWnd, message::kLayerNameTooLong);
  }
  return result;
}

void CDescRowDial::OnLayers() {
  try {
    if (runLayerDialog() == -1) {
      // The layer choice failed: the running prompt is cancelled.
      if (params_->documentWindow != nullptr) {
        ::SendMessageW(params_->documentWindow, WM_CHAR, kEscape, 0);
        ::SendMessageW(params_->documentWindow, WM_CHAR, kEscape, 0);
      }
    } else {
      refresh();
    }
  } catch (const std::exception&) {
    ShowDialogText(m_hWnd, L"Exception in LayerDialog");
  }
}

void CDescRowDial::OnRowStyle() {
  RunConcreteDialog<concrete_module::RowDrawStyleDlgProc>(this, concrete_module::kRowDrawStyleDlgName);
}

void CDescRowDial::OnHide() { static_cast<void>(EndModelessDialog(ModelessKind::kRowDescription)); }

void CDescRowDial::OnHelp() { static_cast<void>(ShowHelpTopic(m_hWnd, kHelpTopic)); }

void CDescRowDial::OnSchemeParameters() {
  // Without a cut block there is nothing to edit, and the click passes without a message.
  if (params_->schemeCutParams == nullptr) return;
  HMODULE summary = LoadLibraryW(bar_summary_dialogs::kFileName);
  if (summary == nullptr) {
    ShowDialogMessage(m_hWnd, message::kRelatedFunctionMissing);
    return;
  }
  if (auto show = reinterpret_cast<bar_summary_dialogs::ShowDlgCutProc>(
          GetProcAddress(summary, bar_summary_dialogs::kShowDlgCutName))) {
    static_cast<void>(show(params_->schemeCutParams, m_hWnd));
  } else {
    ShowDialogMessage(m_hWnd, message::kRelatedFunctionMissing);
  }
  FreeLibrary(summary);
}

// The child controls still exist while WM_DESTROY is handled, so their last state can be read;
// UpdateData has to precede writeSettings, which stores the members. The dialogOpen flag is
// cleared after the catch, so a failed save does not leave the block marked as open. The message
// has no owner because this window is going away.
LRESULT CDescRowDial::OnDestroy(WPARAM, LPARAM) {
  const LRESULT result = Default();
  try {
    UpdateData(TRUE);
    writeSettings();
    static_cast<void>(completeLayerNames());
  } catch (const std::exception&) {
    ShowDialogMessage(nullptr, message::kRelatedFunctionMissing);
  }
  params_->dialogOpen = false;
  return result;
}

LRESULT CDescRowDial::OnKeepFocus(WPARAM, LPARAM) {
  POINT cursor{};
  if (!::GetCursorPos(&cursor)) return 0;
  RECT window{};
  GetWindowRect(&window);
  // The right and bottom edges lie outside, as usual for a RECT: with left 100 and right 400 the
  // cursor counts from 100 to 399.
  return cursor.x >= window.left && cursor.x < window.right && cursor.y >= window.top && cursor.y < window.bottom ? 1
                                                                                                                   : 0;
}

void CDescRowDial::readSettings() {
  FqRegistry registry(0, FqRegistry::kModuleFileName);
  if (registry.open(Registry::kApplication, Registry::kKey) <= 0) return;
  // No key yet (the dialog's first showing on this machine): nothing is read and the defaults
  // stay, the middle distance among them.
  if (!registry.hasKey(Registry::kApplication, Registry::kKey)) {
    registry.close();
    return;
  }
  restoreWindowPosition(registry, Registry::kWindowPosition);
  DWORD value = 0;
  if (registry.getDword(Registry::kSuppressFirst, &value)) suppressFirst_ = value == 1 ? 1 : 0;
  if (registry.getDword(Registry::kSuppressLast, &value)) suppressLast_ = value == 1 ? 1 : 0;
  // A key without the value measures at the nearer ends of the bars.
  distType_ = registry.getDword(Registry::kDistType, &value) ? static_cast<int>(value) : 0;
  if (params_->keepBitmapType && registry.getDword(Registry::kBitmapType, &value)) {
    // Whatever is neither 0 nor 1 becomes 2. That covers the -1 kept while the pictures are
    // hidden, which is stored as 4294967295.
    bitmapType_ = value == 0 ? 0 : value == 1 ? 1 : 2;
  }
  // The fold box has no member and no data exchange, so its state goes straight to the control,
  // which must already exist.
  if (registry.getDword(Registry::kDroopBar, &value)) CheckDlgButton(kDroop, value != 0 ? BST_CHECKED : BST_UNCHECKED);
  registry.close();
}

void CDescRowDial::writeSettings() {
  FqRegistry registry(0, FqRegistry::kModuleFileName);
  if (registry.open(Registry::kApplication, Registry::kKey) <= 0) return;
  storeWindowPosition(registry, Registry::kWindowPosition);
  registry.setDword(Registry::kSuppressFirst, static_cast<DWORD>(suppressFirst_));
  registry.setDword(Registry::kSuppressLast, static_cast<DWORD>(suppressLast_));
  // The two keep flags differ on reading: DistType is read whatever keepDistType says and only its
  // writing depends on the flag, while BitmapType is neither read nor written without
  // keepBitmapType.
  if (params_->keepDistType) registry.setDword(Registry::kDistType, static_cast<DWORD>(distType_));
  if (params_->keepBitmapType) registry.setDword(Registry::kBitmapType, static_cast<DWORD>(bitmapType_));
  // The plain check is stored even while the box is disabled, unlike droopBar in the block, so the
  // choice survives a session with another row style.
  registry.setDword(Registry::kDroopBar, IsDlgButtonChecked(kDroop) == BST_CHECKED ? 1 : 0);
  registry.close();
}

CDescRowDial* OpenRowDialog() {
  auto* dialog = dynamic_cast<CDescRowDial*>(CurrentModelessDialog(ModelessKind::kRowDescription));
  // The cast gives null for a dialog of another class as well; the window test leaves out an
  // object whose window does not exist.
  return dialog != nullptr && dialog->m_hWnd != nullptr ? dialog : nullptr;
}

void UpdateRowDialog() {
  if (CDescRowDial* dialog = OpenRowDialog()) dialog->refresh();
}

bool CompleteRowDialogLayers() {
  CDescRowDial* dialog = OpenRowDialog();
  if (dialog == nullptr) return false;
  // The bubble layer stands for all five: once it is filled, the others are not examined and the
  // answer is true.
  if (dialog->rowParams()->bubbleLayer[0] != L'\0') return true;
  return dialog->completeLayerNames();
}

void RunBarDrawingSettings() {
  // Reached through the jig's keyword also after the user hid the dialog: then the settings
  // dialog runs alone, messages have no owner and nothing is refreshed or applied.
  RunConcreteDialog<concrete_module::BarDrawDlgExProc>(OpenRowDialog(), concrete_module::kBarDrawDlgExName, 1);
}
