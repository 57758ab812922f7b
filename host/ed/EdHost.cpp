// The editor's state and the host's controls over it: running commands with their selection,
// the pick-first set, the view, the records of printed text and alerts, and the reset.
#include "ed/EdHost.h"

#include "ed/CommandStateSerial.h"

#include "ed/commands/CommandLine.h"
#include "ed/detail/EditorState.h"
#include "ed/input/InputQueue.h"
#include "ed/jig/JigHost.h"

namespace cadhost::ed {
namespace detail {

// Holds the editor's state in one function-local object and gives the host its controls over it.
// Setters that change the command names or a selection also move the command-state serial on, so
// that what is kept against it gets worked out again; setCommandActive and the view, screen and
// listener setters leave it alone. CommandScope copies names, activity bits and selection when it
// starts and puts them back when it ends, so nested scopes must end in the reverse order of their
// start.
EditorState& editorState() {
  static EditorState state;
  return state;
}

namespace {
// Kept apart from the editor state so that a reset moves it on instead of starting it again.
std::uint64_t& serial() {
  static std::uint64_t value = 0;
  return value;
}
}  // namespace

void commandStateChanged() { ++serial(); }

// An apostrophe is what marks a nested command: "EXPLODE" gives 1, "EXPLODE'ZOOM" gives 1 | 2 = 3.
int commandActiveFor(const std::wstring& names) {
  if (names.empty()) return 0;
  return names.find(L'\'') == std::wstring::npos ? 1 : 1 | 2;
}

}  // namespace detail

using detail::editorState;

std::uint64_t commandStateSerial() { return detail::serial(); }

void setCommandNames(std::wstring_view names) {
  detail::commandStateChanged();
  editorState().commandNames.assign(names);
  editorState().commandActive = detail::commandActiveFor(editorState().commandNames);
}

std::wstring commandNames() { return editorState().commandNames; }

void setCommandActive(int bits) { editorState().commandActive = bits; }

int commandActive() { return editorState().commandActive; }

CommandScope::CommandScope(std::wstring_view name)
    : savedNames_(editorState().commandNames),
      savedActive_(editorState().commandActive),
      savedSelection_(editorState().commandSelection) {
  detail::commandStateChanged();
  detail::EditorState& state = editorState();
  // The saved names decide the form: LINE with nothing running gives "LINE" and 1, ZOOM inside
  // EXPLODE gives "EXPLODE'ZOOM" and 3. The outer bits are kept in the nested case.
  if (savedNames_.empty()) {
    state.commandNames.assign(name);
    state.commandActive = 1;
  } else {
    state.commandNames = savedNames_ + L"'" + std::wstring(name);
    state.commandActive = savedActive_ | 1 | 2;
  }
}

// The delegated constructor has already saved the outer selection, so replacing it here loses
// nothing. Because that constructor has finished, the destructor also runs if the copy below
// throws.
CommandScope::CommandScope(std::wstring_view name, const AcDbObjectIdArray& selection) : CommandScope(name) {
  detail::commandStateChanged();
  editorState().commandSelection = selection;
}

CommandScope::~CommandScope() {
  detail::commandStateChanged();
  detail::EditorState& state = editorState();
  state.commandNames = savedNames_;
  state.commandActive = savedActive_;
  state.commandSelection = savedSelection_;
}

void setCommandSelection(const AcDbObjectIdArray& ids) {
  detail::commandStateChanged();
  editorState().commandSelection = ids;
}
AcDbObjectIdArray commandSelection() { return editorState().commandSelection; }
void setPickFirstSet(const AcDbObjectIdArray& ids) {
  detail::commandStateChanged();
  editorState().pickFirst = ids;
}
AcDbObjectIdArray pickFirstSet() { return editorState().pickFirst; }

ViewState currentView() { return editorState().view; }
void setCurrentView(const ViewState& view) { editorState().view = view; }
void setScreenSize(const AcGePoint2d& pixels) { editorState().screenSize = pixels; }
int viewportWriteBacks() { return editorState().viewportWriteBacks; }

const std::wstring& printedText() { return editorState().printed; }
void clearPrintedText() { editorState().printed.clear(); }
const std::vector<std::wstring>& alerts() { return editorState().alerts; }
void clearAlerts() { editorState().alerts.clear(); }
void setPrintListener(std::function<void(const std::wstring&)> listener) {
  editorState().printListener = std::move(listener);
}
void setAlertListener(std::function<void(const std::wstring&)> listener) {
  editorState().alertListener = std::move(listener);
}

void resetScriptsAndRecords() {
  detail::commandStateChanged();
  // The state is assigned in place, so references from editorState() stay valid. A CommandScope
  // still alive now would write its saved names, bits and selection back when it ends.
  editorState() = detail::EditorState();
  input::resetInput();
  commands::resetCommands();
  jig::clearDragRecords();
}

}  // namespace cadhost::ed
