// What the standard commands share: their table, the undo group each runs in, selecting
// the objects to work on, drag samples before a point, transforming and cloning entities.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/AcDbObjectId.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/detail/Selecting.h"
#include "ed/jig/JigHost.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class AcDbDatabase;
class AcDbEntity;

namespace cadhost::ed::commands::detail {

// A standard command: answers RTNORM, RTCAN or RTERROR.
using CommandFunction = int (*)();
struct StandardCommand {
  const wchar_t* name;
  CommandFunction run;
  bool undoGroup;  // runs inside an undo group of its own (not U, UNDO, REDO)
};
const std::vector<StandardCommand>& standardCommands();

struct CommandState {
  std::wstring lastCommand;
  AcDbObjectIdArray lastErased;
  std::vector<StretchOutcome> stretchOutcomes;
};
CommandState& commandState();

// The undo group a command runs in; nothing without a working database.
class UndoGroup {
 public:
  UndoGroup();
  ~UndoGroup();
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;

 private:
  AcDbDatabase* database_;
};

// The objects a command works on: the pick-first set when it holds any (it is emptied, as
// the platform does), else an interactive selection. The ids become the command's selection
// (acedGetCurrentSelectionSet). RTNORM, RTERROR (nothing selected), RTCAN.
int selectObjects(AcDbObjectIdArray& ids, const wchar_t* prompt = L"\nSelect objects: ",
                  cadhost::ed::input::detail::SelectOutcome* outcome = nullptr);

// Takes the drag samples ("~x,y") waiting at the front of the queue, calling sample for
// each (relative ones from the base point).
void takeDragSamples(const wchar_t* prompt, const AcGePoint3d* base, const std::function<void(const AcGePoint3d&)>& sample);

// Records a command drag: each frame draws the entities where the transform puts them.
class DragRecorder {
 public:
  explicit DragRecorder(AcDbObjectIdArray ids) : ids_(std::move(ids)) {}
  ~DragRecorder();
  DragRecorder(const DragRecorder&) = delete;
  DragRecorder& operator=(const DragRecorder&) = delete;
  void frame(const AcGeMatrix3d& transform);
  void drawn(std::vector<cadhost::gi::RecordedPrimitive> frame);

 private:
  AcDbObjectIdArray ids_;
  cadhost::ed::jig::DragRecord record_;
};

// "MOSHBARLINEDESCRIPTION #50, MOSHBARROWDIMENSION #4C": the objects by class and handle.
std::wstring describeObjects(const AcDbObjectIdArray& ids);
// Says which of the objects asked for were left as they were ("2 object(s) cannot be copied
// alone: …"); when none of the `asked` changed, the command counts as failed.
void reportUntouched(const AcDbObjectIdArray& untouched, const wchar_t* verb, int asked);

// Opens each entity for write and transforms it; answers how many refused. An entity that
// answers the transform and stays as it was is named ("cannot be moved alone"); when nothing
// changed, the command counts as failed.
int transformEntities(const AcDbObjectIdArray& ids, const AcGeMatrix3d& transform);
// Deep-clones the entities into their own owners (copy context) and answers the copies in
// the same order; a null id where nothing was copied. With `otherPrimaryCopies`, the clones
// that the objects' own clones made as primary (not copies of the ids) are appended to it, in
// the order of the id map.
AcDbObjectIdArray cloneEntities(const AcDbObjectIdArray& ids, AcDbObjectIdArray* otherPrimaryCopies = nullptr);
// A non-resident copy of an entity for dragging (the class's create() filled through the
// copy filer); null when it cannot be made. The caller deletes it.
AcDbEntity* dragCopy(AcDbObjectId id);

// The command functions.
int moveCommand();
int copyCommand();
int rotateCommand();
int scaleCommand();
int mirrorCommand();
int arrayCommand();
int eraseCommand();
int oopsCommand();
int explodeCommand();
int listCommand();
int undoCommand();
int uCommand();
int redoCommand();
int stretchCommand();
int gripStretchCommand();
int lineCommand();
int plineCommand();
int circleCommand();

}  // namespace cadhost::ed::commands::detail
