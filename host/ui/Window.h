// The toolkit's window model: every dialog and control is a ui::Window behind an opaque HWND,
// holding what a screen would show (kind, id, text, style, state, contents, rectangle) and
// the relations the platform keeps (parent, owner, creation order). Tests and snapshots read
// it; the framework classes (CWnd and its kin) act on it through the platform's calls.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/WinUser.h"
#include "win/ResourceLibraryFormat.h"

class CWnd;

namespace cadhost::ui {

enum class WindowKind {
  kDialog,
  kPushButton,
  kDefaultPushButton,
  kCheckBox,
  kRadioButton,
  kPushLikeRadio,   // a radio button drawn as a push button (a picture button)
  kOwnerDrawButton,
  kEdit,
  kCombo,
  kList,
  kStatic,
  kGroup,
};
const wchar_t* kindName(WindowKind kind);
// The window kind a template's control makes.
WindowKind kindOf(win::DialogControlKind kind);

// A column and a row of a list control (report view).
struct ListColumn {
  std::wstring title;
  int width = 0;   // pixels
  int format = 0;  // LVCFMT_*
};
struct ListRow {
  std::vector<std::wstring> texts;  // one per column (missing ones read as empty)
  bool selected = false;
  std::uintptr_t data = 0;          // the item data
};

struct Window {
  HWND handle = nullptr;
  WindowKind kind = WindowKind::kStatic;
  int id = 0;                 // control id (a dialog: its template id)
  std::wstring text;          // caption or control text
  DWORD style = 0;
  bool enabled = true;
  bool visible = true;
  int check = 0;              // BST_* of check boxes and radio buttons
  bool isDefault = false;     // the default push button of its dialog
  RECT rect;                  // screen pixels
  HWND parent = nullptr;      // the dialog of a control
  HWND owner = nullptr;       // the owner of a dialog (a window of the host or another dialog)
  std::uint64_t creationOrder = 0;
  bool modeless = false;      // a dialog made with Create
  bool destroyed = false;     // the window is gone (its handle no longer valid)
  CWnd* object = nullptr;     // the framework object attached to it (null: none)
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  std::wstring fontFace;      // a dialog: its template's font (its controls use it too)
  int fontSize = 8;           // points
  HBITMAP bitmap = nullptr;   // the picture of a picture button
  bool invalid = false;       // invalidated since its last paint
  int invalidations = 0;
  // Combo box and list control contents.
  std::vector<std::wstring> items;  // combo entries
  int selection = -1;               // combo: the chosen entry
  std::vector<ListColumn> columns;  // list
  std::vector<ListRow> rows;        // list
  // Edit control: the selection (start, end) and the text limit (0: none).
  int selectionStart = 0;
  int selectionEnd = 0;
  int limit = 0;
};

// The live window behind a handle; null for a handle the toolkit does not hold (the host's
// main or document window) and for a destroyed window.
Window* window(HWND handle);
// The live windows in creation order.
std::vector<Window*> windows();
// The dialogs shown, in creation order; the shown dialog made from that template, newest
// first (null when none).
std::vector<Window*> dialogs();
Window* dialogByTemplate(int templateId);
// The control of a dialog with that id (null when there is none).
Window* control(HWND dialog, int id);
// The controls of a dialog in creation (template) order.
std::vector<Window*> controls(HWND dialog);

// Dialog units become pixels by one fixed rule, the platform's for its dialog font of 8
// points: a horizontal unit is 6/4 pixel, a vertical one 13/8 (rounded down).
int dialogUnitsToPixelsX(int units);
int dialogUnitsToPixelsY(int units);

}  // namespace cadhost::ui
