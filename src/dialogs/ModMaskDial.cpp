// ModMaskDial: the manual-description dialog's window, data exchange, handlers and settings.
#include "dialogs/ModMaskDial.h"

#include <cwchar>

#include "common/status/MessageNumbers.h"
#include "common/wrappers/FqRegistry.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/LayerDialogs.h"
#include "dialogs/LayerNames.h"
#include "dialogs/LibraryExport.h"
#include "dialogs/ResourceScope.h"
#include "interfaces/BarModuleProcedures.h"
#include "ui/DataExchange.h"
#include "ui/MessageMap.h"

namespace {

}  // namespace

// The block is borrowed and must outlive the dialog, because the handlers, OnDestroy included,
// write their results into it. A null documentWindow falls back to the block's own. The preview is
// read only when the window was created.
ModMaskDial::ModMaskDial(CWnd* parent, std::unique_ptr<CResourceFqr> scope, DescDialogParams* params,
                         HWND documentWindow)
    : ModelessDialog(std::move(scope)),
      params_(params),
      documentWindow_(documentWindow != nullptr ? documentWindow : params->documentWindow) {
  if (createCaptioned(kTemplateId, parent, params_->caption)) refreshPreview();
}

void ModMaskDial::refreshPreview() {
  // RunMaskShapeEditor also calls this after a confirmed edit; without a window there is nothing
  // to read the preview for.
  if (m_hWnd == nullptr) return;
  rows_.readForCut(m_hWnd, *params_, preview_);
  showCaption();
}

void ModMaskDial::DoDataExchange(CDataExchange* exchange) {
  ModelessDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kPreview, preview_);
  // recline_ holds the button's check state, not a bool, hence the comparisons with BST_CHECKED
  // elsewhere.
  DDX_Check(exchange, kRecline, recline_);
}

BOOL ModMaskDial::OnInitDialog() {
  SetDialogIcon(*this);
  // Each run starts as not cancelled. OnLayers and fillDefaultLayers may set the flag later, and
  // OnDestroy reads it.
  params_->cancelled = false;
  if (params_->semiAutomatic) {
    GetDlgItem(kSchemeButton)->EnableWindow(FALSE);
    GetDlgItem(kRecline)->EnableWindow(FALSE);
  }
  // The block's value is the starting point; readSettings replaces it when a stored one exists.
  recline_ = params_->recline ? BST_CHECKED : BST_UNCHECKED;
  readSettings();
  // Called last so that the base class's data exchange puts the final recline_ into the check box.
  // Set after this call, the value would not show.
  return ModelessDialog::OnInitDialog();
}

const cadhost::ui::MessageMap* ModMaskDial::GetMessageMap() const {
  using cadhost::ui::onCommand;
  using cadhost::ui::onMessage;
  static const cadhost::ui::MessageMap map(ModelessDialog::GetMessageMap(), {
      onCommand(kShapeButton, &ModMaskDial::OnShape),
      onCommand(kLayersButton, &ModMaskDial::OnLayers),
      onCommand(kSchemeButton, &ModMaskDial::OnScheme),
      onCommand(kHideButton, &ModMaskDial::OnHide),
      onCommand(kHelpButton, &ModMaskDial::OnHelp),
      onMessage(WM_MOUSEMOVE, &ModMaskDial::OnMouseMove),
      onMessage(WM_TIMER, &ModMaskDial::OnTimer),
      onMessage(WM_ACAD_KEEPFOCUS, &ModMaskDial::OnKeepFocus),
      onMessage(WM_DESTROY, &ModMaskDial::OnDestroy),
  });
  return &map;
}

void ModMaskDial::OnShape() {
  CallApplicationExport<description_dialogs::SendStringProc>(
      m_hWnd, description_dialogs::kSendStringName, [&](auto sendString) {
        // The dialog does not open the editor itself but sends input to the application. In the
        // semi-automatic case the flag is set before the escape character goes out, so code that
        // reacts to it already finds the flag.
        if (params_->semiAutomatic) {
          params_->maskButtonPressed = true;
          static_cast<void>(sendString(L"\x1b"));
        } else {
          static_cast<void>(sendString(L"MORC\n"));
        }
      });
}

void ModMaskDial::OnLayers() {
  RunGuardedLayerDialog(m_hWnd, [&] {
    const int answer = RunLayerDialog(m_hWnd, params_->bubbleLayer, params_->leaderLayer, params_->numberLayer,
                                      params_->textLayer, nullptr,
                                      params_->semiAutomatic ? kHelpSemiAutomaticLayers : kHelpManualLayers);
    // An answer of -1 marks the run as cancelled, which also keeps OnDestroy from filling in
    // default layers. The preview is left alone.
    if (answer == -1) {
      CancelWaitingPrompt(documentWindow_);
      params_->cancelled = true;
      return;
    }
    // For other answers the preview takes the names now in the block and is redrawn. The leader's
    // layer is not among those it is given.
    preview_.setLayers(params_->bubbleLayer, params_->numberLayer, params_->textLayer);
    preview_.Invalidate(TRUE);
  });
}

void ModMaskDial::OnScheme() {
  if (params_->schemeCutParams == nullptr) return;
  const ExportCall call = CallLibraryExport<bar_summary_dialogs::ShowDlgCutProc>(
      bar_summary_dialogs::kFileName, bar_summary_dialogs::kShowDlgCutName,
      [&](auto showDlgCut) { static_cast<void>(showDlgCut(params_->schemeCutParams, m_hWnd)); });
  // A missing library and a missing export share one message here, unlike in ReportExportCall.
  if (call != ExportCall::kCalled) ShowDialogMessage(m_hWnd, message::kRelatedFunctionMissing);
}

LRESULT ModMaskDial::OnMouseMove(WPARAM, LPARAM) {
  // Only the first move over the dialog takes the focus and starts the timer. Later moves do
  // nothing until OnTimer finds the cursor outside and clears the flag.
  if (!mouseOver_) {
    mouseOver_ = true;
    SetFocus();
    SetTimer(kFocusTimer, kFocusTimerMs, nullptr);
  }
  return 0;
}

LRESULT ModMaskDial::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam != kFocusTimer) return Default();
  POINT cursor{};
  RECT frame{};
  GetWindowRect(&frame);
  // Both positions are in screen coordinates. The right and bottom edges lie outside, as usual for
  // a RECT: with a frame from 100 to 300, x = 299 is inside and x = 300 is not. A failed
  // GetCursorPos counts as outside.
  const bool inside = ::GetCursorPos(&cursor) != FALSE && cursor.x >= frame.left && cursor.x < frame.right &&
                      cursor.y >= frame.top && cursor.y < frame.bottom;
  if (!inside) {
    ::SetFocus(::GetParent(m_hWnd));
    // Cleared together with the timer, so the next mouse move takes the focus and starts polling
    // again.
    mouseOver_ = false;
    KillTimer(kFocusTimer);
  }
  return 0;
}

// AutoCAD asks this before it takes the focus back; 1 keeps it in the dialog while the mouse is
// over it.
LRESULT ModMaskDial::OnKeepFocus(WPARAM, LPARAM) { return mouseOver_ ? 1 : 0; }

void ModMaskDial::OnHide() {
  params_->dialogOpen = false;
  if (params_->typeOnHide && params_->documentWindow != nullptr) {
    // The length is bounded by the field, so a text that fills it without a terminator is still
    // read within it. SendMessage returns after each character is handled, which keeps their
    // order.
    const std::size_t length = wcsnlen(params_->typeAhead, DescDialogParams::kTypeAheadCapacity);
    for (std::size_t i = 0; i < length; ++i) {
      ::SendMessageW(params_->documentWindow, WM_CHAR, static_cast<WPARAM>(params_->typeAhead[i]), 0);
    }
    params_->typedOnHide = true;
  }
  // Comes after the typing, so the characters have reached the document window before the dialog
  // is ended.
  static_cast<void>(EndModelessDialog(ModelessKind::kManualDescription));
}

void ModMaskDial::OnHelp() {
  static_cast<void>(
      ShowHelpTopic(m_hWnd, params_->semiAutomatic ? kHelpManualDescriptionShape : kHelpManualDescription));
}

LRESULT ModMaskDial::OnDestroy(WPARAM, LPARAM) {
  const LRESULT result = Default();
  // During WM_DESTROY the child controls still exist, so the check box can be read. This must
  // precede writeSettings, which takes its value from recline_.
  UpdateData(TRUE);
  writeSettings();
  // An empty bubble layer stands for layers that were never chosen and leads to defaults for all
  // four. A cancelled run, a null buffer or a name already present skips the filling.
  if (!params_->cancelled && params_->bubbleLayer != nullptr && params_->bubbleLayer[0] == L'\0' &&
      !fillDefaultLayers()) {
    return result;
  }
  params_->dialogOpen = false;
  return result;
}

void ModMaskDial::readSettings() {
  FqRegistry registry(0, FqRegistry::kModuleFileName);
  // When the key cannot be opened, the values the caller put into the block stay in force.
  if (registry.open(Registry::kApplication, Registry::kKey) <= 0) return;
  restoreWindowPosition(registry, Registry::kWindowPosition);
  // Shared by the reads below. Each is used only when its own read succeeded, so a missing entry
  // leaves its field in the block unchanged.
  DWORD value = 0;
  if (registry.getDword(Registry::kRecline, &value)) {
    params_->recline = value != 0;
    recline_ = params_->recline ? BST_CHECKED : BST_UNCHECKED;
  }
  if (registry.getDword(Registry::kWithoutRefLine, &value)) params_->withoutRefLine = value != 0;
  if (registry.getDword(Registry::kInCircleOrBox, &value)) {
    // One stored number sets both flags; writeSettings stores it from inCircleOrBoxSetting.
    params_->inCircleOrBoxSetting = value != 0;
    params_->inCircleOrBox = value != 0;
  }
  // Read into a local buffer first, so a failed read leaves the block's mask untouched.
  wchar_t mask[DescDialogParams::kMaskCapacity] = {};
  if (registry.getString(Registry::kMask, mask, DescDialogParams::kMaskCapacity)) {
    // Whatever the module wrote, the mask stays a terminated string within the block.
    mask[DescDialogParams::kMaskCapacity - 1] = L'\0';
    std::wcscpy(params_->mask, mask);
  }
  registry.close();
}

void ModMaskDial::writeSettings() {
  FqRegistry registry(0, FqRegistry::kModuleFileName);
  if (registry.open(Registry::kApplication, Registry::kKey) <= 0) return;
  storeWindowPosition(registry, Registry::kWindowPosition);
  // Brings the block up to date with the check box, which until now was held only in recline_.
  params_->recline = recline_ == BST_CHECKED;
  registry.setDword(Registry::kRecline, params_->recline ? 1 : 0);
  registry.setDword(Registry::kWithoutRefLine, params_->withoutRefLine ? 1 : 0);
  registry.setDword(Registry::kInCircleOrBox, params_->inCircleOrBoxSetting ? 1 : 0);
  registry.setString(Registry::kMask, params_->mask);
  registry.close();
}

bool ModMaskDial::fillDefaultLayers() {
  // The bubble and the leader ask for the same kind and so for the same default name.
  const struct {
    wchar_t* buffer;
    int kind;
  } layers[] = {
      {params_->bubbleLayer, kLayerKindBubble},
      {params_->leaderLayer, kLayerKindBubble},
      {params_->numberLayer, kLayerKindNumber},
      {params_->textLayer, kLayerKindText},
  };
  for (const auto& layer : layers) {
    // Stops at the first name that cannot be had: buffers filled before it keep their names, later
    // ones are not touched, and the run counts as cancelled.
    if (!DefaultLayerNameInto(layer.buffer, layer.kind)) {
      params_->cancelled = true;
      return false;
    }
  }
  return true;
}
