// The table of the commands the system recognises and what each means, the two readings of
// CMDNAMES, what a name's beginning says, and the generation that per-command answers are kept
// against.
#include "common/commands/CommandContext.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/state/ProcessState.h"
#include "ed/AcEdSelection.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/CommandStateSerial.h"
#include "rx/AcEdCommandStack.h"
#include "rx/TextNoCase.h"

namespace {

// Turns the text of CMDNAMES, or a recorded name, into a Command plus two prefix flags, from which
// the model's questions are answered. The factories differ in how they prepare the name (whole,
// cut at an apostrophe, or resolved through the command stack) and in whether case counts; they
// all end in one table lookup. Separately, a generation number built from the editor's serial and
// a reset count tells PerCommand when its cached value is stale, and the current selection is
// cached that way.
struct CommandName {
  const wchar_t* name;
  Command command;
};

// The platform's commands and the product line's, as CMDNAMES names them.
constexpr CommandName kCommandNames[] = {
    {L"COPY", Command::kCopy},
    {L"MIRROR", Command::kMirror},
    {L"ARRAY", Command::kArray},
    {L"MOVE", Command::kMove},
    {L"ROTATE", Command::kRotate},
    {L"SCALE", Command::kScale},
    {L"GRIP", Command::kGrip},
    {L"GRIP_STRETCH", Command::kGripStretch},
    {L"EXPLODE", Command::kExplode},
    {L"ERASE", Command::kErase},
    {L"UNDO", Command::kUndo},
    {L"U", Command::kUndo},
    {L"REDO", Command::kRedo},
    {L"MREDO", Command::kMultiRedo},
    {L"REGEN", Command::kRegen},
    {L"AECDWGUNITSSETUP", Command::kUnitsSetup},
    {L"MORCMUC", Command::kManualDescription},
    {L"MORCSUC", Command::kSemiAutomaticDescription},
    {L"MORCAUC", Command::kAutomaticDescription},
    {L"MORCBDESC", Command::kBarDescription},
    {L"MORCRDC", Command::kRowDescription},
    {L"MORCCOPYALL", Command::kCopyAll},
    {L"MORCMAKECUTVIEW", Command::kMakeCutView},
    {L"MORCBARSUMMARYEDIT", Command::kBarSummaryEdit},
    {L"MORCREGENTNP", Command::kRegenerateTexts},
    {L"MORCNEWELEMENT", Command::kNewElement},
    {L"MORCFORMWORK", Command::kFormwork},
    {L"MORCDRAWINGEXPLODE", Command::kDrawingExplode},
};

// Walks the table in order and takes the first entry that the given comparison accepts. An empty
// name is kNone, while an unknown one is kOther, so callers can tell "nothing runs" from
// "something else runs".
template <class Equal>
Command Lookup(std::wstring_view name, Equal equal) {
  if (name.empty()) return Command::kNone;
  for (const CommandName& entry : kCommandNames) {
    if (equal(name, std::wstring_view(entry.name))) return entry.command;
  }
  return Command::kOther;
}

// Whether the name begins with the prefix, case ignored.
bool BeginsWithNoCase(std::wstring_view name, std::wstring_view prefix) {
  return name.size() >= prefix.size() && cadhost::rx::equalsNoCase(name.substr(0, prefix.size()), prefix);
}

// CMDNAMES as text; nothing when it cannot be read.
std::optional<std::wstring> CommandNames() {
  resbuf value{};
  if (acedGetVar(L"CMDNAMES", &value) != RTNORM || value.restype != RTSTR) return std::nullopt;
  std::wstring names = value.resval.rstring != nullptr ? value.resval.rstring : L"";
  // The string from acedGetVar belongs to the caller, so it is freed here, after the line above
  // has copied it.
  acutDelString(value.resval.rstring);
  return names;
}

// Moved on by the process-wide reset, so that nothing worked out before it is kept. The reset
// is registered at the first question rather than at load, after the holders that come first.
std::uint64_t resetCount = 0;
// Changes the sum in CommandGeneration, so the next PerCommand question computes afresh; values
// already handed out stay alive with their holders.
void ForgetPerCommandAnswers() { ++resetCount; }

}  // namespace

Command CommandOfName(std::wstring_view name) {
  return Lookup(name, [](std::wstring_view a, std::wstring_view b) { return a == b; });
}

Command CommandOfNameWithoutCase(std::wstring_view name) {
  return Lookup(name, [](std::wstring_view a, std::wstring_view b) { return cadhost::rx::equalsNoCase(a, b); });
}

// The first entry wins, so table order matters: "UNDO" must stay ahead of "U" to remain the name
// given for kUndo.
const wchar_t* NameOfCommand(Command command) {
  for (const CommandName& entry : kCommandNames) {
    if (entry.command == command) return entry.name;
  }
  return nullptr;
}

// The flags come from the name, not from the command: "GRIP_MOVE" is not in the table and gives
// kOther, yet gripEdit is true.
CommandContext::CommandContext(Command command, std::wstring_view name)
    : command_(command),
      gripEdit_(BeginsWithNoCase(name, L"GRIP")),
      barSummaryEdit_(BeginsWithNoCase(name, L"MORCBARSUMMARYEDIT")) {}

CommandContext CommandContext::Running() {
  const std::optional<std::wstring> names = CommandNames();
  return names ? CommandContext(CommandOfName(*names), *names) : CommandContext();
}

CommandContext CommandContext::Outermost() {
  const std::optional<std::wstring> names = CommandNames();
  if (!names) return CommandContext();
  // A transparent command follows the outermost one after an apostrophe.
  std::wstring_view command(*names);
  // Without an apostrophe find gives npos and the whole name stays. "_.MOVE'ZOOM" is cut at index
  // 6 to "_.MOVE", and the next line drops two characters, leaving "MOVE", hence kMove.
  command = command.substr(0, command.find(L'\''));
  // If nothing but '_' and '.' is left, find_first_not_of gives npos; the min limits the removal
  // to the whole view, which then reads as kNone.
  command.remove_prefix(std::min(command.find_first_not_of(L"_."), command.size()));
  return CommandContext(CommandOfNameWithoutCase(command), *names);
}

CommandContext CommandContext::Named(std::optional<std::wstring_view> name) {
  return name ? CommandContext(CommandOfName(*name), *name) : CommandContext();
}

CommandContext CommandContext::NamedWithoutCase(std::wstring_view name) {
  return CommandContext(CommandOfNameWithoutCase(name), name);
}

CommandContext CommandContext::Registered(std::wstring_view name) {
  // The stack lookups need a terminated string, which a view does not promise. The copy also backs
  // the view passed on below when no command is found.
  const std::wstring text(name);
  std::wstring_view global = text;
  if (const AcEdCommandStack* stack = acedRegCmds) {
    const AcEdCommand* command = stack->lookupGlobalCmd(text.c_str());
    // Global names go first, so a text that is one command's global name and another's local name
    // means the former.
    if (command == nullptr) command = stack->lookupLocalCmd(text.c_str());
    if (command != nullptr) global = command->globalName();
  }
  return NamedWithoutCase(global);
}

// CMDNAMES is not cut here, so a nested "MOVE'ZOOM" is looked up as one name.
CommandContext CommandContext::RunningAsRegistered() {
  const std::optional<std::wstring> names = CommandNames();
  return names ? Registered(*names) : CommandContext();
}

bool CommandContext::copies() const {
  return command_ == Command::kCopy || command_ == Command::kMirror || command_ == Command::kArray;
}

// ARRAY counts as copying in copies() but falls through to kRecompute here, so the two tests are
// not interchangeable.
WholeFormworkEffect CommandContext::wholeFormworkEffect() const {
  if (command_ == Command::kCopy || command_ == Command::kMirror) return WholeFormworkEffect::kLeaveAlone;
  if (command_ == Command::kMove || command_ == Command::kRotate) return WholeFormworkEffect::kCarryAlong;
  return WholeFormworkEffect::kRecompute;
}

// MREDO is left out; undoesOrRedoes adds it, and keepsBarCounts therefore does not cover it.
bool CommandContext::replaysUndo() const { return command_ == Command::kUndo || command_ == Command::kRedo; }

bool CommandContext::keepsBarCounts() const { return replaysUndo() || command_ == Command::kExplode; }

bool CommandContext::undoesOrRedoes() const { return replaysUndo() || command_ == Command::kMultiRedo; }

std::uint64_t CommandGeneration() {
  // The static initialiser runs once, so repeated calls register the reset a single time; the
  // comma expression only supplies a value to initialise with.
  static const bool registered = (RegisterProcessStateReset("CommandContext", &ForgetPerCommandAnswers), true);
  static_cast<void>(registered);
  // Both counts only grow; their sum changes whenever either does.
  return cadhost::ed::commandStateSerial() + resetCount;
}

// sorted_ is filled from the member ids_, not from the moved-from parameter. This relies on ids_
// being declared before sorted_ in the class.
CommandSelection::CommandSelection(AcDbObjectIdArray ids) : ids_(std::move(ids)), sorted_(ids_.begin(), ids_.end()) {
  std::sort(sorted_.begin(), sorted_.end());
}

// Binary search holds only while sorted_ keeps the order set up in the constructor; ids_ keeps the
// selection order.
bool CommandSelection::contains(AcDbObjectId id) const { return std::binary_search(sorted_.begin(), sorted_.end(), id); }

// One cache serves all callers. The selection is read again only when CommandGeneration has
// changed, and a caller's shared pointer keeps an older selection valid.
std::shared_ptr<const CommandSelection> CurrentCommandSelection() {
  static PerCommand<CommandSelection> selection;
  return selection.get([] {
    AcDbObjectIdArray ids;
    acedGetCurrentSelectionSet(ids);
    return CommandSelection(std::move(ids));
  });
}
