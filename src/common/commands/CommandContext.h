// CommandContext: what the running command means for the model. What an entity does when it is
// moved, copied, mirrored, erased, exploded or undone depends on the command that runs (the
// system variable CMDNAMES); this is the one place that reads the command's name, looks it up
// in the table of the commands the system recognises and says what it means (the architecture
// tests refuse CMDNAMES anywhere else). Answers that follow from the command's selection are
// worked out once per command (PerCommand).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

// The commands the system tells apart; every other running command is kOther.
enum class Command {
  kNone,  // no command runs, or CMDNAMES cannot be read
  kOther,
  kCopy,
  kMirror,
  kArray,
  kMove,
  kRotate,
  kScale,
  kGrip,
  kGripStretch,
  kExplode,
  kErase,
  kUndo,       // "UNDO" and "U"
  kRedo,       // "REDO"
  kMultiRedo,  // "MREDO"
  kRegen,
  kUnitsSetup,  // the drawing-units conversion, the one command allowed to scale placed bars
  kManualDescription,
  kSemiAutomaticDescription,
  kAutomaticDescription,
  kBarDescription,
  kRowDescription,
  kCopyAll,
  kMakeCutView,
  kBarSummaryEdit,
  kRegenerateTexts,
  kNewElement,
  kFormwork,
  kDrawingExplode,
};

// What a command that takes whole formworks does to the bar cuts in their views: a copy or a
// mirror leaves them alone (the copies have their own cuts), a move or a rotation carries
// them along rigidly with their bars; any other command has them recomputed.
enum class WholeFormworkEffect { kRecompute, kLeaveAlone, kCarryAlong };

// A command, with the questions the model asks of it.
class CommandContext {
 public:
  constexpr CommandContext() = default;
  constexpr explicit CommandContext(Command command)
      : command_(command),
        gripEdit_(command == Command::kGrip || command == Command::kGripStretch),
        barSummaryEdit_(command == Command::kBarSummaryEdit) {}

  // The running command as the cuts, cut views and formwork read it: CMDNAMES taken whole and
  // exactly as written, so a nested command or a prefixed name ("_MOVE") is kOther.
  static CommandContext Running();
  // The outermost running command, as the bar sets and the descriptions read it: CMDNAMES up to
  // the first apostrophe, leading '_' and '.' skipped, compared without case.
  static CommandContext Outermost();
  // A name recorded earlier (a cut view's record of a change), compared exactly; none is kNone.
  static CommandContext Named(std::optional<std::wstring_view> name);
  // A name compared without case (a command stack's global name).
  static CommandContext NamedWithoutCase(std::wstring_view name);
  // A name as the command stack knows it: a local name read as its command's global name, then
  // compared without case; a name the stack does not hold is compared as it is.
  static CommandContext Registered(std::wstring_view name);
  // The running command (CMDNAMES whole) read as Registered reads a name.
  static CommandContext RunningAsRegistered();

  Command command() const { return command_; }
  bool is(Command command) const { return command_ == command; }

  // COPY, MIRROR, ARRAY: the copies keep the attached objects of the original untold.
  bool copies() const;
  WholeFormworkEffect wholeFormworkEffect() const;
  // UNDO, U, REDO: the undo journal replays the records of objects.
  bool replaysUndo() const;
  // UNDO, U, REDO, EXPLODE: the bar counts of a variable bar set's base are left alone (the undo
  // restores the base's record, an explode replaces the bars).
  bool keepsBarCounts() const;
  // U, UNDO, REDO, MREDO.
  bool undoesOrRedoes() const;
  // A grip edit: the name begins with "GRIP", case ignored (GRIP, GRIP_STRETCH, GRIP_MOVE, …, a
  // transparent command inside one too).
  bool gripEdit() const { return gripEdit_; }
  // The bar summary's edit: the name begins with "MORCBARSUMMARYEDIT", case ignored.
  bool barSummaryEdit() const { return barSummaryEdit_; }

 private:
  // The command and what the name's beginning says.
  CommandContext(Command command, std::wstring_view name);

  Command command_ = Command::kNone;
  bool gripEdit_ = false;
  bool barSummaryEdit_ = false;
};

// The command a name stands for, compared exactly or without case; kOther for a name the
// table does not hold, kNone for an empty name.
Command CommandOfName(std::wstring_view name);
Command CommandOfNameWithoutCase(std::wstring_view name);
// The table's name of the command ("U" and "UNDO" are both kUndo: "UNDO"); null for kNone and
// kOther.
const wchar_t* NameOfCommand(Command command);

// A number that changes whenever a command starts or ends, the current selection changes, or
// the system's process-wide state is reset: what PerCommand keeps its answers against.
std::uint64_t CommandGeneration();

// A value worked out once per command from the command and its selection, kept until the
// command ends, another starts or the current selection changes. A caller that holds the value
// keeps it alive even when a later question works out a new one.
template <class T>
class PerCommand {
 public:
  template <class Compute>
  std::shared_ptr<const T> get(Compute compute) {
    const std::uint64_t generation = CommandGeneration();
    if (value_ == nullptr || generation_ != generation) {
      value_ = std::make_shared<T>(compute());
      generation_ = generation;
    }
    return value_;
  }

 private:
  std::shared_ptr<const T> value_;
  std::uint64_t generation_ = 0;
};

// The current selection set (the running command's selection, else the pick-first set), read
// once per command: its ids in selection order, and whether it holds an id without walking it.
class CommandSelection {
 public:
  explicit CommandSelection(AcDbObjectIdArray ids);
  const AcDbObjectIdArray& ids() const { return ids_; }
  bool contains(AcDbObjectId id) const;

 private:
  AcDbObjectIdArray ids_;
  std::vector<AcDbObjectId> sorted_;
};

std::shared_ptr<const CommandSelection> CurrentCommandSelection();
// A copy of the ids of the current selection set, in selection order.
inline AcDbObjectIdArray SelectionOfCommand() { return CurrentCommandSelection()->ids(); }
