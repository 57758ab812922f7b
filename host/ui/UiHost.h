// Host-side controls of the dialog toolkit, for tests and the host executable: the focus, the
// active modal dialog and the modeless dialogs, the virtual clock and the cursor, script
// errors, the recorders (beeps, help requests, text typed into the document window and its
// invalidations, windows made and destroyed, focus changes) and the reset.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/WinUser.h"

namespace cadhost::ui {

// The host's main window and its document window are no windows of the toolkit: a message
// sent to the main window does nothing; characters sent to any other foreign window (the
// document window) are typed into the editor (ed/input typeCharacter) and recorded.
HWND mainWindow();

HWND focusWindow();
// The dialog whose DoModal runs innermost (null when none).
HWND activeModalDialog();
// The modeless dialogs whose windows exist, in creation order.
std::vector<HWND> modelessDialogs();

// The virtual clock in milliseconds: it moves only when a wait item advances it, and timers
// fire, in order, as it passes their time.
DWORD clockMs();
void advanceClock(DWORD milliseconds);
// Moves the cursor (screen pixels): the window under it gets WM_SETCURSOR and WM_MOUSEMOVE.
void moveCursor(POINT point);
POINT cursorPosition();

// Script errors: a UI item that cannot be carried out (a dialog not shown, a disabled or
// hidden control, an editor item while a modal dialog waits, the script ending inside one).
// The dialog that waits is cancelled. The handler (tests fail there; cadhost reports) sees
// each error as it happens.
struct ScriptError {
  std::wstring origin;   // "drawing.scr:12"; empty for items that were not read from a file
  std::wstring item;     // the item as the script reads it
  std::wstring message;
};
const std::vector<ScriptError>& scriptErrors();
void setScriptErrorHandler(std::function<void(const ScriptError&)> handler);
// "drawing.scr:12: ::click 142 9: the dialog has no control 9"
std::wstring describe(const ScriptError& error);

// Recorders.
struct HelpRequest {
  HWND owner;
  std::wstring path;
  UINT command;
};
struct TypedText {
  HWND window;
  std::wstring text;  // the characters sent, in order
};
struct WindowEvent {
  bool made;          // false: destroyed
  HWND window;
  std::wstring kind;  // kindName
  int id;
  std::wstring text;
};
struct FocusChange {
  HWND from;
  HWND to;
};
const std::vector<UINT>& beeps();
const std::vector<HelpRequest>& helpRequests();
// Characters sent (WM_CHAR) to foreign windows, one entry per window in the order first sent.
const std::vector<TypedText>& typedText();
// InvalidateRect of foreign windows (the document window), in order.
const std::vector<HWND>& foreignInvalidations();
const std::vector<WindowEvent>& windowEvents();
const std::vector<FocusChange>& focusChanges();

// Installs the toolkit's hooks in the editor's input queue and the Windows subset (done once
// when the host library loads; again after someone replaced them).
void installScriptHooks();

// Back to the start state: every window gone (their objects detached, not deleted), no
// timers or posted messages, clock 0, cursor at (0, 0), no focus, empty records and errors.
// The resource library (a dialog library's scope set it) and the error handler stay.
void resetScriptsAndRecords();

}  // namespace cadhost::ui
