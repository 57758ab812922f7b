// The messages of a call by name that could not be made.
#include "dialogs/LibraryExport.h"

#include "common/status/MessageNumbers.h"
#include "dialogs/DialogMessages.h"

bool ReportExportCall(ExportCall outcome, HWND owner) {
  switch (outcome) {
    case ExportCall::kCalled:
      return true;
    case ExportCall::kModuleMissing:
      ShowDialogMessage(owner, message::kModuleMissing);
      return false;
    case ExportCall::kExportMissing:
      ShowDialogMessage(owner, message::kExportMissing);
      return false;
  }
  return false;
}
