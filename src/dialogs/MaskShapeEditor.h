// The shape editor of the description dialogs: the concrete standard's "SelDescriptionMask" of
// "MoRcConcrete.dll", bound by name for one call, edits a mask and its two flags. The manual
// dialog runs it through OnModelessMaskButton, the item-less and the edit dialog from their
// shape buttons. It runs only for a manual dialog that has its window.
#pragma once
#include "dialogs/LibraryExport.h"
#include "interfaces/DescriptionDialogs.h"

class CWnd;

// Modes of the editor: a description with a position number, and one without (item-less).
inline constexpr int kMaskModeWithPositionNumber = 0;
inline constexpr int kMaskModeItemless = 2;

// What the editor made of a mask: its flags as they came back, and the mask when confirmed.
struct MaskShapeEdit {
  ExportCall call = ExportCall::kModuleMissing;
  bool confirmed = false;  // the editor answered 1
  int inCircleOrBox = 0;
  int withoutRefLine = 0;
  wchar_t mask[DescDialogParams::kMaskCapacity] = {};  // terminated whatever the editor wrote
};

// Calls the editor on `mask` with the flags as given, owned by `dialog`, in `mode`. The module
// or the procedure missing: message 5068 or 5024 owned by the dialog.
MaskShapeEdit EditMaskShape(CWnd* dialog, const wchar_t* mask, int inCircleOrBox, int withoutRefLine, int mode);

// Runs the editor for the open manual-description dialog; nothing when none is open (or its
// window is gone). The flags passed are withoutRefLine and the in-circle-or-box setting (0
// without withoutRefLine). Confirmed (1): the block takes the mask, withoutRefLine and both
// in-circle-or-box flags, and the preview is refreshed. The focus then goes to the dialog's
// parent window (the host's main window), unless the module was missing.
void RunMaskShapeEditor();
