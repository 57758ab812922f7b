// The host's command line: standard commands (MOVE, COPY, ROTATE, MIRROR, SCALE, ARRAY,
// ERASE, OOPS, EXPLODE, UNDO, U, REDO, STRETCH, GRIP_STRETCH and the drawing commands LINE,
// PLINE, CIRCLE) and the commands applications register, all reading the input queue.
// Each runs with CMDNAMES/CMDACTIVE set, its selection readable through
// acedGetCurrentSelectionSet, and inside one undo group.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"

namespace cadhost::ed::commands {

// Runs the command: a registered application command (the latest registration wins, so
// an application can stand in for a standard one) or a standard command. Leading "_", "."
// and "'" are ignored. RTNORM when it ran to its end, RTCAN when cancelled (Esc, or the
// input ran out), RTERROR for an unknown command or one that failed.
int runCommand(std::wstring_view name);

// Marks the running command as not done: it ends as it would and then answers RTERROR, so a
// script's summary counts it as failed and names its line. For an application's command,
// which has no answer of its own, and for a standard command that changed nothing it was
// asked to; the command says why before it returns. Outside a command it does nothing.
void failRunningCommand();

struct CommandLineSummary {
  int commands = 0;  // commands started
  int failed = 0;    // of which answered RTERROR or RTCAN
  int unknown = 0;   // names that are no command
  // Where each failed or unknown command of a script stood ("drawing.scr:12"), in order;
  // commands typed rather than read from a script are not listed.
  std::vector<std::wstring> failedAt;
  // Each answer of a script line that a prompt refused, which stopped the script there
  // ("drawing.scr:14: \"nan\" was refused: Invalid angle."; input/InputQueue.h, Refusal).
  std::vector<std::wstring> refused;
};
// Takes items at the "Command:" prompt until the queue is empty: a text runs that command,
// Enter repeats the last one, an entity pick (or a point on an entity) adds it to the
// pick-first set, which the next editing command then works on; Esc empties that set.
// A command from a script line that fails or is unknown is reported with the line's origin
// ("drawing.scr:12: Unknown command ...", "drawing.scr:12: MOVE failed."); an answer a prompt
// refuses ends the script at its line (summary.refused).
CommandLineSummary runCommandLine();

// A command that an exception ended: an entity's hook (or anything the command called) threw
// and nothing caught it before the command line did. The command then closed what it had
// left open and its undo group, printed one line and answered RTERROR.
struct CommandFailure {
  std::wstring command;  // the command's name as it ran
  std::wstring message;  // what() of a standard exception, else "unknown exception"
};
const std::vector<CommandFailure>& commandFailures();
void clearCommandFailures();

// What one resident entity answered when GRIP_STRETCH or STRETCH moved its points at the end
// of the drag, in selection order. A refused move (any status but eOk) is only printed and
// recorded: it ends nothing, the other entities are still moved.
struct StretchOutcome {
  std::wstring command;      // "GRIP_STRETCH" or "STRETCH"
  AcDbObjectId id;
  Acad::ErrorStatus status;  // the move's answer, or the open's when it could not be opened for write
};
// Every outcome since the last reset, in order.
const std::vector<StretchOutcome>& stretchOutcomes();
void clearStretchOutcomes();

// The standard commands' names.
std::vector<std::wstring> standardCommandNames();

// The entities the last ERASE erased (OOPS brings them back).
AcDbObjectIdArray lastErased();

// Back to the start state (no last command, nothing for OOPS, no failures, no stretch outcomes).
void resetCommands();

}  // namespace cadhost::ed::commands
