// The assertion box: marks a state that should not occur, where it is found, with the
// message, line, source path and build time, in a box owned by the host's main window.
#pragma once
#include "win/WinApi.h"

// Shows "Error '<message>' on line <line>.\nFile '<sourcePath>'\nCompilation time <date>
// <time>." with the warning icon (48), captioned `caption`, and answers the box's result.
// The texts are inserted as they are, never read as format strings; null texts show empty.
int ShowAssertionBox(const wchar_t* message, int line, const wchar_t* sourcePath, const wchar_t* caption,
                     const wchar_t* buildDate, const wchar_t* buildTime);

// The assertion box at the calling line, with this build's date and time.
#define FQ_ASSERTION_BOX(message, sourcePath, caption) \
  ShowAssertionBox((message), __LINE__, (sourcePath), (caption), L"" __DATE__, L"" __TIME__)
