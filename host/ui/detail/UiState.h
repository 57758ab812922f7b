// The toolkit's process-wide state (one instance, main thread only): the windows by handle,
// focus, modal dialogs, timers, posted messages, the virtual clock and cursor, pictures,
// temporary window objects and the recorders.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/CWnd.h"
#include "ui/Gdi.h"
#include "ui/UiHost.h"
#include "ui/Window.h"
#include "win/ResourceLibraryFormat.h"

class CWinApp;

namespace cadhost::ui::detail {

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT period;
  DWORD due;
  std::uint64_t order;  // set order: timers due at the same time fire in it
};

struct Posted {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct Picture {
  win::ImageKind kind;
  win::ResourceImage image;
};

// A pen, brush or font behind a handle.
struct GdiDescription {
  enum class Kind { kPen, kBrush, kFont } kind = Kind::kPen;
  int style = 0;
  int width = 0;
  COLORREF colour = 0;
  std::wstring face;
  int height = 0;
  int weight = 0;
  int charSet = 0;
  LONG logHeight = 0;  // the font's description as given
  BYTE quality = 0;
  BYTE pitchAndFamily = 0;
};

struct UiState {
  std::map<HWND, std::unique_ptr<Window>> windows;
  std::uintptr_t nextHandle = 0x30000;
  std::uint64_t nextOrder = 1;
  HWND focus = nullptr;
  std::vector<HWND> modalStack;
  std::vector<Timer> timers;
  std::uint64_t nextTimerOrder = 1;
  std::deque<Posted> posted;
  DWORD clock = 0;
  POINT cursor;
  HCURSOR cursorShape = nullptr;
  HINSTANCE resourceHandle = nullptr;
  std::map<HWND, std::unique_ptr<CWnd>> temporaries;
  std::map<std::uintptr_t, Picture> pictures;
  std::uintptr_t nextPicture = 0x50000;
  std::map<std::uintptr_t, GdiDescription> gdiObjects;
  std::map<HDC, CDC*> deviceContexts;
  std::uintptr_t nextDeviceContext = 0x70000;
  // The last paint of each window (its WM_PAINT's recording).
  std::map<HWND, std::vector<DrawCall>> paints;
  std::filesystem::path snapshotFolder;
  // Fonts given to windows (SetFont), and the dialog font a window answers otherwise.
  std::map<HWND, CFont*> setFonts;
  std::map<HWND, std::unique_ptr<CFont>> defaultFonts;

  std::vector<ScriptError> errors;
  std::vector<UINT> beeps;
  std::vector<HelpRequest> help;
  std::vector<TypedText> typed;
  std::vector<HWND> foreignInvalidations;
  std::vector<WindowEvent> windowEvents;
  std::vector<FocusChange> focusChanges;
};

UiState& uiState();
// Kept through resets: installed once by the test main or the host executable.
std::function<void(const ScriptError&)>& scriptErrorHandler();
// The application object (set by CWinApp's constructor, cleared by its destructor).
CWinApp*& application();

// A new window (no object attached); the rectangle in screen pixels.
Window& makeWindow(WindowKind kind, int id, std::wstring text, DWORD style, const RECT& rect, HWND parent,
                   HWND owner);
// The dialog's window and its controls from the template; the dialog is placed at the
// toolkit's fixed origin, its controls inside its client area.
Window& makeDialogWindow(const win::DialogTemplate& dialogTemplate, HWND owner, bool modeless);
// The template `id` of the current resource library; nothing when there is none.
std::optional<win::DialogTemplate> currentTemplate(UINT id);
// The top-left of a window's client area in screen pixels.
POINT clientOrigin(const Window& window);
// The dialog a window belongs to (itself for a dialog); null when none.
Window* dialogOf(HWND window);
// A message handed to the window's object (its handlers counted, deferred work run after).
LRESULT dispatchTo(CWnd& object, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling of a message for the window's kind.
LRESULT defaultProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
// Sends a control's notification to its parent (WM_COMMAND with the id and code).
void notifyParent(Window& control, UINT code);
// Clicks a button as the platform does when the mouse is released over it: a check box
// toggles, a radio button is checked and the others of its group cleared, then BN_CLICKED.
void clickButton(Window& button);
// Runs the messages posted so far (and those they post), in order.
void runPostedMessages();
// The pre-translation chain, then the dialog keys (Enter, Esc, Tab), then dispatch.
void deliverInput(MSG message);
// The control that Tab moves the focus to from `from` (wrapping), or null.
Window* nextTabStop(Window& dialog, HWND from);
// Takes the next item of the script for the modal dialog and carries it out; false when
// there is none for it (an editor item, the end of the script: a script error).
bool runNextModalItem(HWND dialog);
// A handle that is no window of the toolkit (the host's main or document window).
bool isForeign(HWND handle);
// A picture of the resource library loaded behind a new handle (0 when it lacks it), and the
// picture behind a handle (null for none).
std::uintptr_t loadPicture(HINSTANCE instance, LPCWSTR name, win::ImageKind kind);
const Picture* picture(const void* handle);
// Reports a script error and cancels the innermost modal dialog.
void scriptError(const std::wstring& origin, const std::wstring& item, const std::wstring& message);

}  // namespace cadhost::ui::detail
