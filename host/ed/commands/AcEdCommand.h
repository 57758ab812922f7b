// acedCommand: commands run from an application's own command. The host offers the undo
// strings the platform's applications use: "._UNDO" with "_BEGIN", "_END", "_MARK",
// "_BACK" or a number of groups to undo, "._U" and "._REDO".
#pragma once
#include "base/AcDbResbuf.h"

// Arguments are (type, value) pairs ended by RTNONE or 0: RTSTR text, RTSHORT int, RTREAL
// double. RTNORM when done; RTERROR for another command, a missing or unknown option, or no
// working database.
int acedCommand(int type, ...);
// The same with the arguments in a result-buffer chain.
int acedCmd(const resbuf* arguments);
