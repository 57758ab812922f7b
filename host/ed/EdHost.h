// Host-side controls of the editor for tests and the host executable: the running commands
// (CMDNAMES/CMDACTIVE) and their selection, the pick-first set, the current view and screen,
// what acutPrintf and acedAlert showed, and the reset to the start state.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace cadhost::ed {

// ---- running commands ----------------------------------------------------------------
// Sets CMDNAMES as given ("" = no command; "EXPLODE'ZOOM" = ZOOM inside EXPLODE) and derives
// CMDACTIVE: 0 for none, else 1, plus 2 when a nested (transparent) command runs.
void setCommandNames(std::wstring_view names);
std::wstring commandNames();
// Overrides CMDACTIVE until the next setCommandNames or command scope.
void setCommandActive(int bits);
int commandActive();

// While it lives a command runs: CMDNAMES becomes the name, or "<outer>'<name>" inside
// another command (then CMDACTIVE gets bit 2 too), and the command's selection is the one
// given (else the outer one stays). The destructor restores all three as they were.
class CommandScope {
 public:
  explicit CommandScope(std::wstring_view name);
  CommandScope(std::wstring_view name, const AcDbObjectIdArray& selection);
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  std::wstring savedNames_;
  int savedActive_;
  AcDbObjectIdArray savedSelection_;
};

// ---- selection -----------------------------------------------------------------------
// The selection of the running command, answered by acedGetCurrentSelectionSet while
// CMDNAMES is not empty.
void setCommandSelection(const AcDbObjectIdArray& ids);
AcDbObjectIdArray commandSelection();
// The pick-first set, answered outside commands.
void setPickFirstSet(const AcDbObjectIdArray& ids);
AcDbObjectIdArray pickFirstSet();

// ---- view ------------------------------------------------------------------------------
// The current view of the current viewport, in the terms of a view record. VIEWSIZE is its
// height. The start state looks down the Z axis at a 16 x 9 window centred on (8, 4.5).
struct ViewState {
  AcGePoint2d center{8.0, 4.5};
  double height = 9.0;
  double width = 16.0;
  AcGePoint3d target;
  AcGeVector3d direction{0.0, 0.0, 1.0};
  double twist = 0.0;
  double lensLength = 50.0;
  bool perspective = false;
};
ViewState currentView();
void setCurrentView(const ViewState& view);
// SCREENSIZE, the current viewport's size in pixels (1600 x 900 at the start).
void setScreenSize(const AcGePoint2d& pixels);
// How many times acedVports2VportTableRecords wrote the view into a database.
int viewportWriteBacks();

// ---- output ----------------------------------------------------------------------------
// Everything acutPrintf printed, in order, as one text.
const std::wstring& printedText();
void clearPrintedText();
// Each acedAlert message, in order.
const std::vector<std::wstring>& alerts();
void clearAlerts();
// Called with each printed text as well (the host executable echoes the command line);
// an empty function removes it.
void setPrintListener(std::function<void(const std::wstring&)> listener);
// Called with each acedAlert message as well (the host executable prints the alert box into a
// script's transcript); an empty function removes it.
void setAlertListener(std::function<void(const std::wstring&)> listener);

// ---- reset -----------------------------------------------------------------------------
// Back to the start state: no command, empty selections, the default variables (CMDECHO 1,
// CVPORT 2, OSMODE 4133, ORTHOMODE 0, PICKBOX 3, ERRNO 0), the start view and screen, no
// AutoLISP symbols, empty records, no listener; the input queue, selection sets, command
// and drag records too (input/, commands/, jig/). Database variables are the database's.
void resetScriptsAndRecords();

}  // namespace cadhost::ed
