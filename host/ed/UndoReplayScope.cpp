// Lets the undo journal's replays run as commands: while undo or redo replays, CMDNAMES
// shows the name it is given ("U", "UNDO", "REDO").
#include "db/undo/UndoController.h"
#include "ed/EdHost.h"

namespace {
const bool kInstalled = [] {
  cadhost::db::setReplayCommandScope([](std::wstring_view commandName, const std::function<void()>& replay) {
    cadhost::ed::CommandScope scope(commandName);
    replay();
  });
  return true;
}();
}  // namespace
