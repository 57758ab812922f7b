// The common frame of the modal runners (DescEditDialog, AutoDescDialog, BarSelectDialog,
// LayerDialog, RowQuestion, DescContModDial, the one-layer dialog): a resource scope of
// "MoShDescription.fqr" for the whole run, and a loop that shows one dialog object again and
// again until its result ends the run. A dialog that closes itself with the id of a button
// lets the runner act on the drawing and show it again; the object keeps its members between
// showings and initialises its controls anew at each.
#pragma once
#include <functional>

#include "ui/CDialog.h"

// What a runner makes of one result of DoModal: end the run with an answer, or show again.
struct ModalOutcome {
  bool ends = false;
  int answer = 0;
  static ModalOutcome End(int answer) { return {true, answer}; }
  static ModalOutcome ShowAgain() { return {false, 0}; }
};

struct ModalRun {
  ModalRun(HWND parentWindow, int failure, bool errorWithoutOwner = false)
      : parent(parentWindow), failureValue(failure), loadErrorWithoutOwner(errorWithoutOwner) {}
  HWND parent;
  // The runner's failure value: false (0) for the bool runners, -1 for the int ones.
  int failureValue;
  // The description edit dialog reports a missing resource library as "Error loading module"
  // without owner; the others as "Resource initialization error" owned by the parent.
  bool loadErrorWithoutOwner;
};

// Runs `body` inside a resource scope of the dialog library's resources, with the parent
// wrapped in the framework's temporary window object, and answers what it answers. The scope
// not loaded: the error is shown and the failure value answered.
int RunInResourceScope(const ModalRun& run, const std::function<int(CWnd* parent)>& body);

// Shows the dialog with DoModal until `decide` ends the run, and answers the end's answer. A
// DoModal that cannot make its dialog (-1, its template missing) ends the run with the failure
// value.
int RunModalLoop(CDialog& dialog, int failureValue, const std::function<ModalOutcome(INT_PTR result)>& decide);

// The decision of the runners that end on OK (1) and Cancel (0) and show the dialog again after
// any other result.
ModalOutcome EndOnOkOrCancel(INT_PTR result);

// Modal results as the dialogs close.
inline constexpr INT_PTR kModalFailed = -1;
