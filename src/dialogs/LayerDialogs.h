// The runners of the layer dialogs: the five- or four-layer dialog of LayerDialog and the
// one-layer dialog of the item-less text. Each shows its dialog in the modal frame until OK or
// Cancel; a "Hladina..." button runs the product line's layer tool for its kind and shows the
// dialog again with the lists read anew.
#pragma once
#include "win/WinApi.h"

// Dialog 133 when a row-dimension buffer is given, else 132. OK copies the chosen names into
// the caller's buffers of 100 characters and answers 1; Cancel 0; -1 when the dialog cannot
// be made, the layer standard refuses a kind or the layer tool fails.
int RunLayerDialog(HWND parent, wchar_t* bubbleLayer, wchar_t* leaderLayer, wchar_t* numberLayer,
                   wchar_t* textLayer, wchar_t* rowDimensionLayer, int helpTopic);
// Dialog 1094 with the same answers; OK copies the text layer.
int RunLittleLayerDialog(HWND parent, wchar_t* textLayer, int helpTopic);

// "Exception in LayerDialog", owned by `owner`.
void ReportLayerDialogException(HWND owner);
// What the single-description dialogs do around a layer dialog: `run` is called, and an
// exception out of it is reported as above.
template <class Run>
void RunGuardedLayerDialog(HWND owner, Run run) {
  try {
    run();
  } catch (...) {
    ReportLayerDialogException(owner);
  }
}

// A layer dialog that could not run cancels the command's waiting prompt or drag: two Esc
// characters typed into the document window (none without one).
void CancelWaitingPrompt(HWND documentWindow);
