// The application's side of the binding with the dialog library: the open and close
// functions of the two modeless single-description dialogs.
#include "description/commands/binding/DialogBinding.h"

#include "ap/AcApDocManager.h"
#include "ap/AcApDocument.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "ed/AcEdOutput.h"

namespace {

namespace dialogs = description_dialogs;

// Where the open and close functions report a missing export.
constexpr const wchar_t* kSourcePath = L"DragBubble";

HWND currentDocumentWindow() {
  AcApDocument* document = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
  return document != nullptr ? document->documentWindow() : nullptr;
}

void reportMissingExport() { FQ_ASSERTION_BOX(L"Cannot get procedure address", kSourcePath, kSourcePath); }

template <class OpenProc>
bool openDialog(HMODULE* slot, DescDialogParams* params, const char* exportName) {
  if (slot == nullptr) return false;
  *slot = LoadLibraryW(dialogs::kDialogLibraryFileName);
  if (*slot == nullptr) {
    ShowError(message::kModuleMissing);
    return false;
  }
  auto open = reinterpret_cast<OpenProc>(GetProcAddress(*slot, exportName));
  if (open == nullptr) {
    reportMissingExport();
    FreeLibrary(*slot);
    *slot = nullptr;
    return false;
  }
  // The dialog library reports its own failures; the block shows the dialog as open either way.
  open(adsw_acadMainWnd(), currentDocumentWindow(), params);
  if (params != nullptr) params->dialogOpen = true;
  return true;
}

template <class EndProc>
bool closeDialog(HMODULE* slot, const char* exportName) {
  if (slot == nullptr || *slot == nullptr) return true;
  auto end = reinterpret_cast<EndProc>(GetProcAddress(*slot, exportName));
  if (end == nullptr) {
    reportMissingExport();
    return false;
  }
  end();
  FreeLibrary(*slot);
  *slot = nullptr;
  return true;
}

}  // namespace

bool OpenModMaskDialog(HMODULE* slot, DescDialogParams* params) {
  return openDialog<dialogs::ModMaskDialogProc>(slot, params, dialogs::kModMaskDialogName);
}

bool CloseModMaskDialog(HMODULE* slot) {
  return closeDialog<dialogs::ModMaskDialogEndProc>(slot, dialogs::kModMaskDialogEndName);
}

bool OpenItemLessDialog(HMODULE* slot, DescDialogParams* params) {
  return openDialog<dialogs::ItemLessDialogProc>(slot, params, dialogs::kItemLessDialogName);
}

bool CloseItemLessDialog(HMODULE* slot) {
  return closeDialog<dialogs::ItemLessDialogEndProc>(slot, dialogs::kItemLessDialogEndName);
}
