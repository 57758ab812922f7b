// PreviewRows: the two preview rows of a single-description dialog, asked from the application
// MoShDescription.arx by name for each refresh: "ModelessParams" for the description of one cut
// (the manual and the edit dialog), "ItemlessParams" for the item-less description of the
// picked cuts. The rows then go to the dialog's preview button with the block's number.
#pragma once
#include "dialogs/ItemButton.h"
#include "dialogs/LibraryExport.h"
#include "interfaces/DescriptionDialogs.h"

class PreviewRows {
 public:
  // The rows of the block's mask for its view class and first cut (ModelessParams) into the
  // preview with the block's number; how the call went. The application or the export missing:
  // message 5068 or 5024 owned by `owner`, the preview unchanged.
  ExportCall readForCut(HWND owner, const DescDialogParams& params, CItemButton& preview);
  // The same for the block's picked cuts (its userData, ItemlessParams).
  ExportCall readForCuts(HWND owner, const DescDialogParams& params, CItemButton& preview);

  const wchar_t* text1() const { return text1_; }
  const wchar_t* text2() const { return text2_; }

 private:
  void show(const DescDialogParams& params, CItemButton& preview);

  wchar_t text1_[description_dialogs::kPreviewTextCapacity] = {};
  wchar_t text2_[description_dialogs::kPreviewTextCapacity] = {};
};
