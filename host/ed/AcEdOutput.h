// The command line and alerts: acutPrintf and acedAlert are recorded and can be read back
// (EdHost.h); the host's main window handle for owners of boxes and dialogs.
// acutPrintf formats with the host's wide formatter (rx/detail/WideFormat.h): %s and %c take wide
// arguments (%hs/%S narrow), and the decimal point is "." whatever locale the process has set.
// Everything printed is kept as one text (printedText(), clearPrintedText()) and can also be passed
// to a listener (setPrintListener). acedAlert messages are kept in order (alerts()) and passed
// to a listener too (setAlertListener).
// adsw_acadMainWnd() is a fixed opaque handle.
#pragma once
#include "base/AdeskTypes.h"
#include "win/WinApi.h"

// Formats as the platform does ("%s" takes a wide string, "." is the decimal point) and
// appends to the command-line text. Answers the number of characters printed.
int acutPrintf(const ACHAR* format, ...);
// Shows the message in the host's alert box (recorded; it has only an OK button). RTNORM.
int acedAlert(const ACHAR* message);
// The host's main window: an opaque handle that never changes while the process runs.
HWND adsw_acadMainWnd();
