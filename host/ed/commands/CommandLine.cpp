// The command line: names resolved to registered application commands or the standard
// table, each run inside its command scope (CMDNAMES, CMDACTIVE, selection) and its undo
// group, and the loop that takes commands from the input queue.
// Whatever a command calls (an entity hook in a transform, a clone, a close, an erase replayed by U
// or UNDO) may throw. Nothing stops at the throw: the command line catches it around the command,
// closes every object that is open now and was not open when the command started (a close whose
// hook throws again ends without it), then ends the command's undo group, so that the journal holds
// what the command did up to the throw and U takes it back. The failure is recorded
// (commandFailures(): the command's name and what(), or "unknown exception") and one line is
// printed: "\n<COMMAND> failed: <message>\n". The command answers RTERROR. A close that throws
// after an entity was drawn for a pick goes on from the regeneration the same way (host/display).
// The clone operation closes its source and owner and translates the ids of what it copied before
// the exception goes on; the undo journal replays every entry of its records and throws the first
// exception of a hook afterwards (host/db/undo).
#include "ed/commands/CommandLine.h"

#include <cwctype>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "db/AcDbDatabase.h"
#include "db/undo/UndoController.h"
#include "db/DbHostChecks.h"
#include "ed/AcEdOutput.h"
#include "ed/EdHost.h"
#include "ed/commands/detail/CommandReports.h"
#include "ed/commands/detail/CommandSupport.h"
#include "ed/detail/EditorState.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/detail/InputState.h"
#include "ed/input/detail/PickGeometry.h"
#include "ed/input/detail/PickIndex.h"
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
      {L"CIRCLE", circleCommand, true},   {L"LIST", listCommand, true},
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

namespace {

std::vector<CommandFailure>& failures() {
  static std::vector<CommandFailure> recorded;
  return recorded;
}

std::wstring widen(const char* text) {
  std::wstring out;
  for (const char* c = text; c != nullptr && *c != '\0'; ++c) out += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return out;
}

// Set by failRunningCommand while a command runs; each command starts with it clear and gives
// the outer command's back when it ends.
bool& runningCommandFailed() {
  static bool failed = false;
  return failed;
}

// Runs the command's body inside its scope and undo group. An exception that escapes the body
// ends the command here: the objects it left open are closed (before its undo group ends, so
// that what their closes change is recorded with the command), the failure is recorded and
// one line printed.
int runGuarded(const wchar_t* name, bool undoGroup, const std::function<int()>& body) {
  const cadhost::ed::CommandScope scope(name);
  std::optional<detail::UndoGroup> group;
  if (undoGroup) group.emplace();
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectIdArray openBefore = cadhost::db::openObjects(database);
  std::wstring message;
  // The editor's reactors hear the start, and the end while the scope and the undo group stand.
  detail::reportCommand(detail::CommandReport::kWillStart, name);
  const bool outerFailed = std::exchange(runningCommandFailed(), false);
  // A failed command is a step of its own for U, whether it changed something or not.
  const auto keepAsUndoStep = [&] {
    if (group && database != nullptr && acdbHostApplicationServices()->workingDatabase() == database) {
      database->undoController().keepOpenGroup();
    }
  };
  try {
    int answer = body();
    if (std::exchange(runningCommandFailed(), outerFailed) && answer == RTNORM) answer = RTERROR;
    if (answer == RTERROR) keepAsUndoStep();
    detail::reportCommand(answer == RTNORM   ? detail::CommandReport::kEnded
                          : answer == RTCAN ? detail::CommandReport::kCancelled
                                            : detail::CommandReport::kFailed,
                          name);
    return answer;
  } catch (const std::exception& e) {
    message = widen(e.what());
  } catch (...) {
    message = L"unknown exception";
  }
  runningCommandFailed() = outerFailed;
  cadhost::db::closeObjectsLeftOpen(database, openBefore);
  keepAsUndoStep();
  detail::reportCommand(detail::CommandReport::kFailed, name);
  failures().push_back({name, message});
  acutPrintf(L"\n%s failed: %s\n", name, message.c_str());
  return RTERROR;
}

}  // namespace

void failRunningCommand() {
  if (!cadhost::ed::detail::editorState().commandNames.empty()) runningCommandFailed() = true;
}

namespace {

// The screen once a command has ended (not one run inside another): when the drawing has been
// shown, what the command added or changed is drawn again, as the host's display shows it, so
// that what an entity's drawing computes and keeps is the same whether or not a pick follows
// (a save writes it). A drawing that fails is the display's failure, not the command's: what it
// left open is closed.
int refreshScreenAfter(int answer) {
  if (!cadhost::ed::detail::editorState().commandNames.empty()) return answer;
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return answer;
  const AcDbObjectIdArray openBefore = cadhost::db::openObjects(database);
  try {
    cadhost::ed::input::detail::PickIndex::redrawChanged(*database);
  } catch (...) {
    cadhost::db::closeObjectsLeftOpen(database, openBefore);
  }
  return answer;
}

}  // namespace

int runCommand(std::wstring_view typed) {
  const std::wstring name = bareName(typed);
  if (name.empty()) return RTERROR;
  for (AcEdCommand* command : {acedRegCmds->lookupGlobalCmd(name.c_str()), acedRegCmds->lookupLocalCmd(name.c_str())}) {
    if (command == nullptr || command->functionAddr() == nullptr) continue;
    return refreshScreenAfter(runGuarded(command->globalName(), /*undoGroup=*/true, [command] {
      command->functionAddr()();
      return RTNORM;
    }));
  }
  const std::wstring key = upper(name);
  for (const detail::StandardCommand& command : detail::standardCommands()) {
    if (key != command.name) continue;
    return refreshScreenAfter(runGuarded(command.name, command.undoGroup, command.run));
  }
  acutPrintf(L"Unknown command \"%s\".  The commands a script can run: tools/cadhost/README.md.\n", name.c_str());
  return RTERROR;
}

CommandLineSummary runCommandLine() {
  using Kind = cadhost::ed::input::InputItem::Kind;
  namespace inputDetail = cadhost::ed::input::detail;
  CommandLineSummary summary;
  const size_t refusalsBefore = cadhost::ed::input::refusals().size();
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
      case Kind::kUi:  // taken by the toolkit before the command prompt; never handed out
        continue;
      case Kind::kEscape:
        cadhost::ed::detail::editorState().pickFirst.removeAll();
        cadhost::ed::detail::commandStateChanged();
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
        if (!id.isNull() && !pickFirst.contains(id)) {
          pickFirst.append(id);
          cadhost::ed::detail::commandStateChanged();
        }
        continue;
      }
    }
    if (name.empty()) continue;
    const std::wstring bare = bareName(name);
    bool known = acedRegCmds->lookupGlobalCmd(bare.c_str()) != nullptr || acedRegCmds->lookupLocalCmd(bare.c_str()) != nullptr;
    for (const detail::StandardCommand& command : detail::standardCommands()) known = known || upper(bare) == command.name;
    const std::wstring at = item.origin.empty() ? std::wstring() : item.origin + L": ";
    if (!known) {
      ++summary.unknown;
      if (!item.origin.empty()) summary.failedAt.push_back(item.origin);
      acutPrintf(L"%sUnknown command \"%s\".  The commands a script can run: tools/cadhost/README.md.\n", at.c_str(),
                 bare.c_str());
      continue;
    }
    detail::commandState().lastCommand = name;
    ++summary.commands;
    const int code = runCommand(name);
    if (code != RTNORM) {
      ++summary.failed;
      if (!item.origin.empty()) {
        summary.failedAt.push_back(item.origin);
        acutPrintf(L"%s%s %s.\n", at.c_str(), upper(bare).c_str(), code == RTCAN ? L"was cancelled" : L"failed");
      }
    }
  }
  const auto& refusals = cadhost::ed::input::refusals();
  for (size_t i = refusalsBefore; i < refusals.size(); ++i) summary.refused.push_back(cadhost::ed::input::describe(refusals[i]));
  return summary;
}

std::vector<std::wstring> standardCommandNames() {
  std::vector<std::wstring> names;
  for (const detail::StandardCommand& command : detail::standardCommands()) names.emplace_back(command.name);
  return names;
}

AcDbObjectIdArray lastErased() { return detail::commandState().lastErased; }

const std::vector<CommandFailure>& commandFailures() { return failures(); }

void clearCommandFailures() { failures().clear(); }

const std::vector<StretchOutcome>& stretchOutcomes() { return detail::commandState().stretchOutcomes; }

void clearStretchOutcomes() { detail::commandState().stretchOutcomes.clear(); }

void resetCommands() {
  detail::commandState() = detail::CommandState();
  failures().clear();
}

}  // namespace cadhost::ed::commands
