// The runners of the layer dialogs.
#include "dialogs/LayerDialogs.h"

#include "dialogs/DialogMessages.h"
#include "dialogs/GreaterLayerDial.h"
#include "dialogs/LayerNames.h"
#include "dialogs/LesserLayerDial.h"
#include "dialogs/LittleLayerDia.h"
#include "dialogs/ModalRunner.h"

namespace {

// Shows a layer dialog repeatedly until it is confirmed, cancelled or fails, and answers 1, 0 or
// -1. The runners pick the dialog class and supply a closure that copies the names out; the shared
// loop decides what each dialog result means. Caller buffers are written only on OK, so after
// Cancel or a failure they hold what they held before.
constexpr int kFailure = -1;

// Shows the dialog until OK (the names copied by `take`, 1), Cancel (0) or a failure (-1).
template <class Take>
int runLayerLoop(LayerChoiceDialog& dialog, Take take) {
  return RunModalLoop(dialog, kFailure, [&](INT_PTR result) {
    if (result == IDOK) {
      // Copies while the dialog object still exists, as the names live in it and not in the
      // window.
      take();
      return ModalOutcome::End(1);
    }
    if (result == IDCANCEL) return ModalOutcome::End(0);
    // A result of 1026, for instance, gives kind 7 and runs the tool for that kind; the dialog
    // returns only if the tool answers true.
    if (const std::optional<int> kind = LayerChoiceDialog::LayerKindOfResult(result)) {
      return CallLayerButtonUniversal(*kind) ? ModalOutcome::ShowAgain() : ModalOutcome::End(kFailure);
    }
    // A result with no meaning here shows the dialog again.
    return ModalOutcome::ShowAgain();
  });
}

}  // namespace

int RunLayerDialog(HWND parent, wchar_t* bubbleLayer, wchar_t* leaderLayer, wchar_t* numberLayer,
                   wchar_t* textLayer, wchar_t* rowDimensionLayer, int helpTopic) {
  return RunInResourceScope({parent, kFailure}, [&](CWnd* parentWindow) {
    // The row-dimension buffer alone picks the dialog; any of the other buffers may be null, as
    // CopyLayerName skips those.
    if (rowDimensionLayer != nullptr) {
      CGreaterLayerDial dialog(parentWindow, helpTopic);
      return runLayerLoop(dialog, [&] {
        CopyLayerName(dialog.bubble(), bubbleLayer);
        CopyLayerName(dialog.leader(), leaderLayer);
        CopyLayerName(dialog.number(), numberLayer);
        CopyLayerName(dialog.text(), textLayer);
        CopyLayerName(dialog.rowDimension(), rowDimensionLayer);
      });
    }
    CLesserLayerDial dialog(parentWindow, helpTopic);
    return runLayerLoop(dialog, [&] {
      CopyLayerName(dialog.bubble(), bubbleLayer);
      CopyLayerName(dialog.leader(), leaderLayer);
      CopyLayerName(dialog.number(), numberLayer);
      CopyLayerName(dialog.text(), textLayer);
    });
  });
}

int RunLittleLayerDialog(HWND parent, wchar_t* textLayer, int helpTopic) {
  return RunInResourceScope({parent, kFailure}, [&](CWnd* parentWindow) {
    CLittleLayerDia dialog(parentWindow, helpTopic);
    return runLayerLoop(dialog, [&] { CopyLayerName(dialog.text(), textLayer); });
  });
}

void ReportLayerDialogException(HWND owner) { ShowDialogText(owner, L"Exception in LayerDialog"); }

void CancelWaitingPrompt(HWND documentWindow) {
  if (documentWindow == nullptr) return;
  constexpr wchar_t kEscape = 27;
  // SendMessageW returns only after the window has handled the character, so both are processed
  // before the caller goes on.
  for (int i = 0; i < 2; ++i) ::SendMessageW(documentWindow, WM_CHAR, static_cast<WPARAM>(kEscape), 0);
}
