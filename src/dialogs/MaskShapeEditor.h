// The shape editor of the manual-description dialog (OnModelessMaskButton): the concrete
// standard's "SelDescriptionMask" of "MoRcConcrete.dll", bound by name for the call, edits the
// dialog's mask and its two flags.
#pragma once

// Runs the editor for the open manual-description dialog; nothing when none is open (or its
// window is gone). The module missing: message 5068 owned by the dialog; the procedure
// missing: message 5024. Confirmed (1): the block takes the mask, withoutRefLine and both
// in-circle-or-box flags, and the preview is refreshed. The focus then goes to the dialog's
// parent window (the host's main window).
void RunMaskShapeEditor();
