// The shape editor of the description dialogs.
#include "dialogs/MaskShapeEditor.h"

#include <cwchar>

#include "dialogs/ModelessDialogs.h"
#include "interfaces/ConcreteModule.h"

// The editor gets pointers to the result's flags and changes them in place, so these are filled
// first. If the library or its export is missing, the lambda never runs: the flags come back as
// passed, confirmed stays false, the mask stays empty and call tells which of the two was missing.
MaskShapeEdit EditMaskShape(CWnd* dialog, const wchar_t* mask, int inCircleOrBox, int withoutRefLine, int mode) {
  MaskShapeEdit edit;
  edit.inCircleOrBox = inCircleOrBox;
  edit.withoutRefLine = withoutRefLine;
  edit.call = CallLibraryExport<concrete_module::SelDescriptionMaskProc>(
      concrete_module::kFileName, concrete_module::kSelDescriptionMaskName, [&](auto editor) {
        wchar_t edited[DescDialogParams::kMaskCapacity] = {};
        edit.confirmed = editor(mask, L"", 1, &edit.inCircleOrBox, &edit.withoutRefLine, edited,
                                DescDialogParams::kMaskCapacity, dialog, mode) == 1;
        // The editor's text is kept within the block's mask whatever it wrote.
        const std::size_t length = wcsnlen(edited, DescDialogParams::kMaskCapacity - 1);
        // The search stops one short of the capacity, so even a text without an end leaves the
        // last element free for the terminator.
        std::wmemcpy(edit.mask, edited, length);
        edit.mask[length] = L'\0';
      });
  ReportExportCall(edit.call, dialog != nullptr ? dialog->m_hWnd : nullptr);
  return edit;
}

void RunMaskShapeEditor() {
  ModelessDialog* dialog = CurrentModelessDialog(ModelessKind::kManualDescription);
  if (dialog == nullptr || dialog->m_hWnd == nullptr) return;
  DescDialogParams* params = dialog->maskParams();
  if (params == nullptr) return;
  // Read before the editor runs and used afterwards to find the parent that gets the focus.
  const HWND owner = dialog->m_hWnd;
  const int withoutRefLine = params->withoutRefLine ? 1 : 0;
  // The setting counts only together with withoutRefLine: a setting of true with withoutRefLine
  // false is passed as 0.
  const int inCircleOrBox = withoutRefLine != 0 && params->inCircleOrBoxSetting ? 1 : 0;
  const MaskShapeEdit edit = EditMaskShape(dialog, params->mask, inCircleOrBox, withoutRefLine,
                                           kMaskModeWithPositionNumber);
  // A missing export does not leave here. It has confirmed false, so the block stays as it was and
  // just the focus moves.
  if (edit.call == ExportCall::kModuleMissing) return;
  if (edit.confirmed) {
    std::wcscpy(params->mask, edit.mask);
    // Exactly 1 counts as set; any other number the editor leaves in a flag becomes false.
    params->withoutRefLine = edit.withoutRefLine == 1;
    params->inCircleOrBoxSetting = edit.inCircleOrBox == 1;
    params->inCircleOrBox = edit.inCircleOrBox == 1;
    dialog->refreshPreview();
  }
  ::SetFocus(::GetParent(owner));
}
