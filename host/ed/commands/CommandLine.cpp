// The command line: names resolved to registered application commands or the standard
// table, each run inside its command scope (CMDNAMES, CMDACTIVE, selection) and its undo
// group, and the loop that takes commands from the input queue.
#include "ed/commands/CommandLine.h"

#include <cwctype>

#include "db/AcDbDatabase.h"
#include "ed/AcEdOutput.h"
#include "ed/EdHost.h"
#include "ed/commands/detail/CommandSupport.h"
#include "ed/detail/EditorState.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/detail/InputState.h"
#include "ed/input/detail/PickGeometry.h"
#include "rx/AcEdCommandStack.h"

namespace cadhost::ed::commands {

namespace detail {

const std::vector<StandardCommand>& standardCommands() {
  static const std::vector<StandardCommand> commands = {
      {L"MOVE", moveCommand, true},       {L"COPY", copyCommand, true},
      {L"ROTATE", rotateCommand, true},   {L"SCALE", scaleCommand, true},
      {L"MIRROR", mirrorCommand, true},   {L"ARRAY", arrayCommand, true},
      {L"ERASE", eraseCommand, true},     {L"OOPS", oopsCommand, true},
      {L"EXPLODE", explodeCommand, true}, {L"UNDO", undoCommand, false},
      {L"U", uCommand, false},            {L"REDO", redoCommand, false},
      {L"STRETCH", stretchCommand, true}, {L"GRIP_STRETCH", gripStretchCommand, true},
      {L"LINE", lineCommand, true},       {L"PLINE", plineCommand, true},
      {L"CIRCLE", circleCommand, true},
  };
  return commands;
}

}  // namespace detail

namespace {

std::wstring upper(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}

std::wstring bareName(std::wstring_view name) {
  while (!name.empty() && (name.front() == L'_' || name.front() == L'.' || name.front() == L'\'')) name.remove_prefix(1);
  while (!name.empty() && name.back() == L' ') name.remove_suffix(1);
  return std::wstring(name);
}

}  // namespace

int runCommand(std::wstring_view typed) {
  const std::wstring name = bareName(typed);
  if (name.empty()) return RTERROR;
  if (AcEdCommand* command = acedRegCmds->lookupGlobalCmd(name.c_str());
      command != nullptr && command->functionAddr() != nullptr) {
    const cadhost::ed::CommandScope scope(command->globalName());
    const detail::UndoGroup group;
    command->functionAddr()();
    return RTNORM;
  }
  if (AcEdCommand* command = acedRegCmds->lookupLocalCmd(name.c_str());
      command != nullptr && command->functionAddr() != nullptr) {
    const cadhost::ed::CommandScope scope(command->globalName());
    const detail::UndoGroup group;
    command->functionAddr()();
    return RTNORM;
  }
  const std::wstring key = upper(name);
  for (const detail::StandardCommand& command : detail::standardCommands()) {
    if (key != command.name) continue;
    const cadhost::ed::CommandScope scope(command.name);
    std::optional<detail::UndoGroup> group;
    if (command.undoGroup) group.emplace();
    return command.run();
  }
  acutPrintf(L"Unknown command \"%s\".  Press F1 for help.\n", name.c_str());
  return RTERROR;
}

CommandLineSummary runCommandLine() {
  using Kind = cadhost::ed::input::InputItem::Kind;
  namespace inputDetail = cadhost::ed::input::detail;
  CommandLineSummary summary;
  while (cadhost::ed::input::pendingCount() > 0) {
    const inputDetail::Taken taken = inputDetail::takeItem(L"\nCommand: ");
    if (taken.status != inputDetail::TakeStatus::kItem) break;
    const cadhost::ed::input::InputItem& item = taken.item;
    std::wstring name;
    switch (item.kind) {
      case Kind::kText:
        name = item.text;
        break;
      case Kind::kEnter:
        name = detail::commandState().lastCommand;  // Enter repeats the last command
        break;
      case Kind::kEscape:
        cadhost::ed::detail::editorState().pickFirst.removeAll();
        continue;
      case Kind::kPick:
      case Kind::kPoint: {
        // Noun first: the entity joins the pick-first set.
        AcDbObjectId id;
        if (item.kind == Kind::kPick) {
          id = inputDetail::pickedEntity(item);
        } else {
          const inputDetail::PickGeometry geometry;
          if (const auto hit = geometry.at(inputDetail::absolutePoint(item, nullptr), inputDetail::pickTolerance())) {
            id = hit->entity;
          }
        }
        AcDbObjectIdArray& pickFirst = cadhost::ed::detail::editorState().pickFirst;
        if (!id.isNull() && !pickFirst.contains(id)) pickFirst.append(id);
        continue;
      }
    }
    if (name.empty()) continue;
    const std::wstring bare = bareName(name);
    bool known = acedRegCmds->lookupGlobalCmd(bare.c_str()) != nullptr || acedRegCmds->lookupLocalCmd(bare.c_str()) != nullptr;
    for (const detail::StandardCommand& command : detail::standardCommands()) known = known || upper(bare) == command.name;
    if (!known) {
      ++summary.unknown;
      acutPrintf(L"Unknown command \"%s\".  Press F1 for help.\n", bare.c_str());
      continue;
    }
    detail::commandState().lastCommand = name;
    ++summary.commands;
    const int code = runCommand(name);
    if (code != RTNORM) ++summary.failed;
  }
  return summary;
}

std::vector<std::wstring> standardCommandNames() {
  std::vector<std::wstring> names;
  for (const detail::StandardCommand& command : detail::standardCommands()) names.emplace_back(command.name);
  return names;
}

AcDbObjectIdArray lastErased() { return detail::commandState().lastErased; }

void resetCommands() { detail::commandState() = detail::CommandState(); }

}  // namespace cadhost::ed::commands
