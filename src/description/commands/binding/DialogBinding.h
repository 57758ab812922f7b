// The application's side of the binding with the dialog library MoShDescription.dll: the
// library is loaded by its bare file name, an export bound by its undecorated name, called,
// and the library freed. The two modeless single-description dialogs keep the library loaded
// in a slot of the caller from their open function to their close function.
#pragma once
#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

// Loads the dialog library into *slot and opens the modeless manual-description dialog
// (ModMaskDialog with the host's main window, the current document's window and the block).
// The library missing: message 5068, false. The export missing: the assertion box "Cannot get
// procedure address", the library freed, *slot cleared, false. Otherwise the block's
// dialogOpen is set whatever the export answered and the answer is true, the library still
// loaded. Opening again with the same slot loads the library once more.
bool OpenModMaskDialog(HMODULE* slot, DescDialogParams* params);
// Ends the manual-description dialog and frees the library held in *slot. A null *slot: true
// at once. The End export missing: the assertion box, false, the library kept. Otherwise the
// export is called (it answers false when the dialog had closed itself), the library freed
// once, *slot cleared, true.
bool CloseModMaskDialog(HMODULE* slot);
// The same for the item-less description dialog (ItemLessDialog, ItemLessDialogEnd).
bool OpenItemLessDialog(HMODULE* slot, DescDialogParams* params);
bool CloseItemLessDialog(HMODULE* slot);
