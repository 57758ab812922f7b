// The 17 exports of the dialog library under their undecorated names, each checked against
// the signature the application binds it with. An export given no block answers its failure
// value; a null block, a null or empty row list and a null `chosen` are passed over, never read
// or written.
#include <memory>
#include <type_traits>

#include "dialogs/AutoDescDialog.h"
#include "dialogs/BarSelectDial.h"
#include "dialogs/DescEditDial.h"
#include "dialogs/DescRowDial.h"
#include "dialogs/ItemLessDialog.h"
#include "dialogs/LayerDialogs.h"
#include "dialogs/MaskModifyDial.h"
#include "dialogs/MaskShapeEditor.h"
#include "dialogs/ModMaskDial.h"
#include "dialogs/ModalRunner.h"
#include "dialogs/ModelessDialogs.h"
#include "interfaces/DescriptionDialogs.h"

#define DIALOG_EXPORT extern "C" __attribute__((visibility("default")))

namespace dialogs = description_dialogs;

// Modal description edit dialog 143: true when closed with OK.
// A missing resource library is "Error loading module" without owner; a null block shows nothing.
DIALOG_EXPORT bool DescEditDialog(HWND parent, DescDialogParams* params) {
  if (params == nullptr) return false;
  return RunInResourceScope({parent, 0, /*errorWithoutOwner=*/true}, [&](CWnd* parentWindow) {
           CDescEditDial dialog(parentWindow, params);
           return RunModalLoop(dialog, 0, EndOnOkOrCancel);
         }) == 1;
}

// Modal automatic-description dialog 131: true when closed with OK and something is selected.
DIALOG_EXPORT bool AutoDescDialog(HWND parent, AutoDescParams* params, wchar_t* bubbleLayer, wchar_t* leaderLayer,
                                  wchar_t* numberLayer, wchar_t* textLayer, wchar_t* rowDimensionLayer) {
  return RunAutoDescDialogLoop(parent, params, bubbleLayer, leaderLayer, numberLayer, textLayer, rowDimensionLayer);
}

// Modal bar choice dialog 134: 1 a row chosen, 0 cancelled, -1 failure.
// Help (1053) shows the dialog again. A null `chosen` takes no index.
DIALOG_EXPORT int BarSelectDialog(HWND parent, BarListItem** rows, int count, int* chosen) {
  constexpr int kFailure = -1;
  return RunInResourceScope({parent, kFailure}, [&](CWnd* parentWindow) {
    CBarSelectDial dialog(parentWindow, rows, count);
    return RunModalLoop(dialog, kFailure, [&](INT_PTR result) {
      if (result == IDOK) {
        if (chosen != nullptr) *chosen = dialog.chosen();
        return ModalOutcome::End(1);
      }
      if (result == IDCANCEL) return ModalOutcome::End(0);
      return ModalOutcome::ShowAgain();
    });
  });
}

// Modal layer dialog 133 (with a row-dimension layer) or 132: 1 OK, 0 cancelled, -1 failure.
DIALOG_EXPORT int LayerDialog(HWND parent, wchar_t* bubbleLayer, wchar_t* leaderLayer, wchar_t* numberLayer,
                              wchar_t* textLayer, wchar_t* rowDimensionLayer, int helpTopic) {
  return RunLayerDialog(parent, bubbleLayer, leaderLayer, numberLayer, textLayer, rowDimensionLayer, helpTopic);
}

// Modal content dialog 173: true when closed with OK.
DIALOG_EXPORT bool DescContModDial(HWND parent, bool allowCancel, MaskItem* rows, int count) {
  return RunInResourceScope({parent, 0}, [&](CWnd* parentWindow) {
           MaskModifyDial dialog(allowCancel, rows, count, parentWindow);
           return RunModalLoop(dialog, 0, EndOnOkOrCancel);
         }) == 1;
}

// Modeless item-less description dialog 1095: true when created. A window-less dialog of the
// kind is deleted first.
DIALOG_EXPORT bool ItemLessDialog(HWND parent, HWND documentWindow, DescDialogParams* params) {
  return CreateModelessDialog(ModelessKind::kItemless, parent, [&](CWnd* owner, std::unique_ptr<CResourceFqr> scope) {
    return MakeModelessDialog<CItemLessDialog>(owner, std::move(scope), params, documentWindow);
  });
}

// Modeless manual-description dialog 129: true when created. A window-less dialog of the kind
// is deleted first.
DIALOG_EXPORT bool ModMaskDialog(HWND parent, HWND documentWindow, DescDialogParams* params) {
  return CreateModelessDialog(ModelessKind::kManualDescription, parent,
                              [&](CWnd* owner, std::unique_ptr<CResourceFqr> scope) {
                                return MakeModelessDialog<ModMaskDial>(owner, std::move(scope), params, documentWindow);
                              });
}

// Modeless row-description dialog 136 on the creator's block, owned by the block's document
// window: true when created. A window-less dialog of the kind is deleted first.
DIALOG_EXPORT bool RowDescDialog(RowDescParams* params) {
  if (params == nullptr) return CreateNoModelessDialog(ModelessKind::kRowDescription);
  return CreateModelessDialog(ModelessKind::kRowDescription, params->documentWindow,
                              [params](CWnd* parent, std::unique_ptr<CResourceFqr> scope) -> ModelessDialog* {
                                auto* dialog = new CDescRowDial(parent, std::move(scope), params);
                                if (dialog->m_hWnd != nullptr) return dialog;
                                delete dialog;
                                return nullptr;
                              });
}

// Ends the row-description dialog: false when none is open.
DIALOG_EXPORT bool RowDescDialogEnd() { return EndModelessDialog(ModelessKind::kRowDescription); }

// Refreshes the open row-description dialog; nothing when none is open.
DIALOG_EXPORT void UpdateDialog() { UpdateRowDialog(); }

// Completes the empty layer names of the open row-description dialog's block from the layer
// standard: false when no row dialog is open.
DIALOG_EXPORT bool GetCurLayers() { return CompleteRowDialogLayers(); }

// Modal question dialog 142, a plain dialog asking whether the highlighted bars are to be
// described as a row: 1 yes (button 1), 0 no (button 2), -1 failure.
DIALOG_EXPORT int RowQuestion(HWND parent) {
  constexpr UINT kRowQuestionTemplate = 142;
  constexpr int kFailure = -1;
  return RunInResourceScope({parent, kFailure}, [](CWnd* parentWindow) {
    CDialog question(kRowQuestionTemplate, parentWindow);
    return RunModalLoop(question, kFailure, EndOnOkOrCancel);
  });
}

// Invalidates the whole window with erasing; the answer of the invalidation.
DIALOG_EXPORT BOOL InvalidateWindow(HWND window) { return ::InvalidateRect(window, nullptr, TRUE); }

// Ends the item-less description dialog: false when none is open.
DIALOG_EXPORT bool ItemLessDialogEnd() { return EndModelessDialog(ModelessKind::kItemless); }

// Ends the manual-description dialog: false when none is open.
DIALOG_EXPORT bool ModMaskDialogEnd() { return EndModelessDialog(ModelessKind::kManualDescription); }

// The manual-description dialog's shape editor; nothing when no manual dialog is open.
DIALOG_EXPORT void OnModelessMaskButton() { RunMaskShapeEditor(); }

// The bar-drawing settings dialog of the row-description dialog (the jig's keyword).
DIALOG_EXPORT void OnRowDescParams() { RunBarDrawingSettings(); }

#define DIALOG_EXPORT_CHECK(name, ...) static_assert(std::is_same_v<decltype(&name), dialogs::name##Proc>);
DESCRIPTION_DIALOG_EXPORTS(DIALOG_EXPORT_CHECK)
#undef DIALOG_EXPORT_CHECK
