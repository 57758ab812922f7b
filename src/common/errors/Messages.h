// Messages to the user: texts shown through the settings module's message box, and the
// numbered messages of the resource library "MoRcConcrete.fqr" with their fixed last-resort
// texts. Two copies of the numbered-message functions exist, alike but for two fixed texts.
#pragma once
#include "win/WinApi.h"

class AcDbObject;

// The settings module's message box: MsgBox(text, type, owner) answers the pressed button.
using MsgBoxProc = int (*)(const wchar_t* text, unsigned type, HWND owner);

// Windows message-box types the system passes.
constexpr unsigned kMessageStop = 16;           // stop icon: a module or procedure is missing
constexpr unsigned kMessageExclamation = 48;    // exclamation icon: messages
constexpr unsigned kMessageYesNo = 36;          // Yes/No with the question icon (6 or 7)
constexpr unsigned kMessageOkCancel = 49;       // OK/Cancel with the exclamation icon (1 is OK)
constexpr unsigned kMessageTaskModalStop = 8208;  // task-modal, stop icon

// Shows text through "MsgBox" of "MoFqBase18.dbx" (fetched through the module cache) and
// answers its result. Module or procedure missing: nothing is shown and the answer is 0.
int ShowMessageEx(HWND owner, const wchar_t* text, unsigned type);
// ShowMessageEx without an owner.
int ShowMessage(const wchar_t* text, unsigned type);

// Shows text ("Unknown error" for null) with the exclamation icon, whatever icon is named.
int ShowErrorText(const wchar_t* text, int icon = 0, const void* reserved = nullptr);

// Which copy of the numbered-message functions: the description module's (descriptions,
// dimensions, commands) or the bar library's (position numbers, shape warnings, strings).
enum class MessageCopy { kDescription, kBarLibrary };

// Numbered message of "MoRcConcrete.fqr" through ShowErrorText. −3, −2, −1 and 0 have fixed
// texts; any other number is loaded (LoadResourceString with flags 3) and shown, and the
// answer is 0. A number that cannot be loaded shows "Error %d. Another error in string table
// mechanism!" and answers that box's result. The icon is ignored (always exclamation).
int ShowError(int messageNumber, int icon = 0, const void* reserved = nullptr);  // description copy
int ShowBarError(int messageNumber, int icon = 0, const void* reserved = nullptr);  // bar library copy
int ShowNumberedError(MessageCopy copy, int messageNumber);

// Diagnostics (nothing in the system calls these): composes "Error: '<text>', file: '<file>',
// line: <line>" (", object: <class name>, ID = <id>" when an object is given; "Unknown error
// in file: ..." for a null text) and shows it with ShowMessage(composed, type). The texts
// are inserted as they are, never read as format strings.
int ReportError(const wchar_t* text, unsigned type, const wchar_t* sourceFile, int line,
                const AcDbObject* object = nullptr);
// The same with a message number resolved as ShowError resolves it (the "KPVDebug: ..."
// fixed texts for −3 to 0).
int ReportError(int messageNumber, unsigned type, const wchar_t* sourceFile, int line,
                const AcDbObject* object = nullptr, MessageCopy copy = MessageCopy::kDescription);
