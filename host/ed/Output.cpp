// acutPrintf and acedAlert: formatted with the host's wide formatter and recorded; the
// main window handle.
#include <cstdarg>
#include <cstdint>

#include "base/AcDbResbuf.h"
#include "ed/AcEdOutput.h"
#include "ed/detail/EditorState.h"
#include "rx/detail/WideFormat.h"

int acutPrintf(const ACHAR* format, ...) {
  va_list args;
  va_start(args, format);
  const std::wstring text = cadhost::rx::formatWide(format, args);
  va_end(args);
  cadhost::ed::detail::EditorState& state = cadhost::ed::detail::editorState();
  state.printed += text;
  if (state.printListener) state.printListener(text);
  return static_cast<int>(text.size());
}

int acedAlert(const ACHAR* message) {
  cadhost::ed::detail::EditorState& state = cadhost::ed::detail::editorState();
  state.alerts.emplace_back(message != nullptr ? message : L"");
  if (state.alertListener) state.alertListener(state.alerts.back());
  return RTNORM;
}

HWND adsw_acadMainWnd() {
  // A fixed value that is no address: it only has to be stable and distinct from the
  // documents' windows (host/ap).
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10010));
}
