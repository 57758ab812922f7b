// The toolkit's state, its recorders, script errors and the reset.
#include "ui/UiHost.h"

#include "ui/CWinApp.h"
#include "ui/detail/UiState.h"

namespace cadhost::ui {
namespace detail {

UiState& uiState() {
  // Never destroyed: window objects of a library unloaded while the process ends may still
  // detach themselves.
  static UiState* state = new UiState();
  return *state;
}

std::function<void(const ScriptError&)>& scriptErrorHandler() {
  static auto* handler = new std::function<void(const ScriptError&)>();
  return *handler;
}

}  // namespace detail

using detail::uiState;

const std::vector<ScriptError>& scriptErrors() { return uiState().errors; }
void setScriptErrorHandler(std::function<void(const ScriptError&)> handler) {
  detail::scriptErrorHandler() = std::move(handler);
}

std::wstring describe(const ScriptError& error) {
  std::wstring text;
  if (!error.origin.empty()) text += error.origin + L": ";
  if (!error.item.empty()) text += error.item + L": ";
  return text + error.message;
}

const std::vector<UINT>& beeps() { return uiState().beeps; }
const std::vector<HelpRequest>& helpRequests() { return uiState().help; }
const std::vector<TypedText>& typedText() { return uiState().typed; }
const std::vector<HWND>& foreignInvalidations() { return uiState().foreignInvalidations; }
const std::vector<WindowEvent>& windowEvents() { return uiState().windowEvents; }
const std::vector<FocusChange>& focusChanges() { return uiState().focusChanges; }

void resetScriptsAndRecords() {
  detail::UiState& state = uiState();
  // Dialogs first (their controls go with them), newest first; objects are detached, not
  // deleted: their owners delete them.
  std::vector<HWND> open;
  for (Window* shown : windows()) {
    if (shown->parent == nullptr) open.insert(open.begin(), shown->handle);
  }
  for (const HWND handle : open) {
    if (Window* shown = window(handle)) {
      if (shown->object != nullptr) shown->object->Detach();
      for (Window* child : controls(handle)) {
        if (child->object != nullptr) child->object->Detach();
      }
    }
  }
  // Objects the state owns go while the state is whole (their destructors reach it).
  state.defaultFonts.clear();
  state.windows.clear();
  state.temporaries.clear();
  const std::uintptr_t nextHandle = state.nextHandle;
  const HINSTANCE resources = state.resourceHandle;
  state = detail::UiState();
  // Handles are never given twice, so that a stale one never names a new window.
  state.nextHandle = nextHandle;
  // The resource library belongs to the library that set it (a dialog library's scope).
  state.resourceHandle = resources;
}

}  // namespace cadhost::ui
