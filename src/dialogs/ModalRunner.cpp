// The common frame of the modal runners.
#include "dialogs/ModalRunner.h"

#include "dialogs/DialogMessages.h"
#include "dialogs/ResourceScope.h"
#include "interfaces/DescriptionDialogs.h"

// Loads the dialog resource library around one run of a body, and repeats DoModal on a single
// dialog object until a decision ends the run. The failure value is the answer both when the
// library does not load and when DoModal gives -1; in neither case is the caller's callback asked.
int RunInResourceScope(const ModalRun& run, const std::function<int(CWnd* parent)>& body) {
  const CResourceFqr scope(description_dialogs::kDialogResourcesFileName);
  if (!scope.isLoaded()) {
    if (run.loadErrorWithoutOwner) {
      ShowDialogText(nullptr, L"Error loading module");
    } else {
      ShowDialogText(run.parent, L"Resource initialization error");
    }
    return run.failureValue;
  }
  return body(CWnd::FromHandle(run.parent));
}

int RunModalLoop(CDialog& dialog, int failureValue, const std::function<ModalOutcome(INT_PTR result)>& decide) {
  for (;;) {
    const INT_PTR result = dialog.DoModal();
    if (result == kModalFailed) return failureValue;
    const ModalOutcome outcome = decide(result);
    if (outcome.ends) return outcome.answer;
  }
}

ModalOutcome EndOnOkOrCancel(INT_PTR result) {
  if (result == IDOK) return ModalOutcome::End(1);
  if (result == IDCANCEL) return ModalOutcome::End(0);
  return ModalOutcome::ShowAgain();
}
