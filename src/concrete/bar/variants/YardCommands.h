// What the members of a variable bar set ask of the running command: during UNDO, U, REDO and
// EXPLODE the bar counts of their base are left alone (the undo restores the base's record,
// an explode replaces the bars).
#pragma once

// True while CMDNAMES (its outermost command, without case, "_" and "." prefixes) is one of
// "UNDO", "U", "REDO", "EXPLODE"; false when it cannot be read.
bool IsCountKeepingCommandRunning();
// True while the outermost command is "UNDO", "U" or "REDO" (an undo or redo replays).
bool IsUndoReplayRunning();
