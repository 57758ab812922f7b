// The cut-view application's command MORCMAKECUTVIEW (MoRcCutViewCommand.cpp), added to and
// removed from the host's command stack with the application.
#pragma once

// Adds the command group "MORCCUTVIEW" with MORCMAKECUTVIEW.
void AddCutViewCommands();
// Removes the group.
void RemoveCutViewCommands();
