// The report of a product-line library or procedure that cannot be reached: "Unable to find
// : %s" with the file or procedure name, shown through the settings module's message box
// with the stop icon (nothing is shown when that module itself is missing).
#pragma once

// Answers the message box's answer (0 when nothing could be shown).
int ReportUnableToFind(const wchar_t* name);
// The same for a procedure name as it is bound (ASCII).
int ReportUnableToFind(const char* procedureName);
