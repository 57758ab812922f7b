// PreviewRows: the preview rows of the single-description dialogs.
#include "dialogs/PreviewRows.h"

namespace dialogs = description_dialogs;

// Fetches two preview rows through an export of the application looked up by name, and puts them
// with the item number on the preview button. The two readers differ in the export and in passing
// either one cut id or an array of ids. Both go on to show only when ReportExportCall answers
// true, so after a failed call the button keeps its former texts.
ExportCall PreviewRows::readForCut(HWND owner, const DescDialogParams& params, CItemButton& preview) {
  const ExportCall call = CallLibraryExport<dialogs::ModelessParamsProc>(
      dialogs::kApplicationFileName, dialogs::kModelessParamsName, [&](auto rows) {
        static_cast<void>(rows(params.mask, text1_, text2_, params.viewClass, params.cutId));
      });
  if (ReportExportCall(call, owner)) show(params, preview);
  return call;
}

ExportCall PreviewRows::readForCuts(HWND owner, const DescDialogParams& params, CItemButton& preview) {
  // userData is untyped: the block's maker must have pointed it at an AcDbObjectIdArray.
  const auto* cuts = static_cast<const AcDbObjectIdArray*>(params.userData);
  const ExportCall call = CallLibraryExport<dialogs::ItemlessParamsProc>(
      dialogs::kApplicationFileName, dialogs::kItemlessParamsName, [&](auto rows) {
        static_cast<void>(rows(params.mask, text1_, text2_, params.viewClass, cuts));
      });
  if (ReportExportCall(call, owner)) show(params, preview);
  return call;
}

void PreviewRows::show(const DescDialogParams& params, CItemButton& preview) {
  // The application fills the rows within their capacity; the last character stays the end.
  text1_[dialogs::kPreviewTextCapacity - 1] = L'\0';
  text2_[dialogs::kPreviewTextCapacity - 1] = L'\0';
  preview.setTexts(text1_, text2_);
  preview.setItemNumber(params.itemNumber);
}
