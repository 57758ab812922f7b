// The undo journal of one database: groups of recorded changes (snapshots taken through the
// undo filer at the first write of an object, appends, erases and unerases), replayed
// backwards by undo and forwards by redo, and the nested records of transactions.
#pragma once
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/undo/detail/UndoRecord.h"

class AcDbDatabase;
class AcDbObject;

namespace cadhost::db {

// Runs a replay while CMDNAMES shows the command's name ("U", "UNDO", "REDO"). The editor
// installs it (CommandScope); without one the replay just runs.
using ReplayCommandScope = std::function<void(std::wstring_view commandName, const std::function<void()>& replay)>;
void setReplayCommandScope(ReplayCommandScope scope);

class UndoController {
 public:
  explicit UndoController(AcDbDatabase* database);
  ~UndoController();
  UndoController(const UndoController&) = delete;
  UndoController& operator=(const UndoController&) = delete;

  // ---- groups ("._UNDO" "_BEGIN" / "_END"; the commands wrap themselves in one) ----------
  // Nesting is counted: only the outermost begin opens a group and only its end closes it.
  // A closed group that recorded nothing is dropped (unless kept, keepOpenGroup); one that
  // recorded something goes onto the history and empties the redo list.
  void beginGroup(std::wstring_view command = {});
  // False when no group is open.
  bool endGroup();
  // The outermost open group goes onto the history at its end even when it recorded nothing:
  // a command that failed is a step of its own, so that U takes it back (changing nothing)
  // rather than the command before it. Nothing happens inside a nested group or without one.
  void keepOpenGroup();
  int groupDepth() const { return depth_; }
  // "UNDO Mark": a mark on the history that undoToMark stops at.
  void mark();

  // ---- replay -------------------------------------------------------------------------
  // Undoes the latest `count` groups ("._undo" "1", U). What the open group recorded so far
  // counts as the latest group (it is undone and the group stays open, empty). Marks are
  // passed over and dropped. Answers how many groups were undone.
  int undoGroups(int count, std::wstring_view commandName = L"U");
  // "UNDO Back": undoes groups back to the latest mark (which is removed), or all of them.
  int undoToMark(std::wstring_view commandName = L"UNDO");
  // Redoes the latest `count` undone groups; answers how many.
  int redo(int count = 1, std::wstring_view commandName = L"REDO");
  int undoableGroups() const;
  // The command of the group undoGroups(1) would take back; empty when there is none or it
  // was opened without a name.
  std::wstring latestGroupCommand() const;
  int redoableGroups() const;
  // True while a replay runs: nothing is recorded then.
  bool isReplaying() const { return replaying_; }
  // Forgets the history, the redo list and what the open group recorded.
  void clear();

  // ---- recording (the database and AcDbObject call these) ------------------------------
  // True while a group or a transaction record is open (and no replay runs).
  bool isRecording() const;
  // The object's state through dwgOutFields with the undo filer, once per object and record.
  void recordModified(AcDbObject* object);
  // A new object joined the database: undone by erasing it, redone by unerasing it.
  void recordAppended(AcDbObjectId id);
  // erase(true/false) succeeded; undoing it calls subErase with the opposite value.
  void recordErased(AcDbObjectId id, bool erasing);

  // ---- what a step of a command changed --------------------------------------------------
  // Where the record that records now stands (its entry count); nullopt while nothing records.
  std::optional<std::size_t> recordedPosition();
  // Whether anything recorded after that position changed: an append, erase or unerase, or an
  // object whose state now differs from the one recorded at its first write (one that cannot
  // be read now counts as changed). An object already recorded before the position is not
  // looked at again.
  bool changedSince(std::size_t position);

  // ---- transaction records (AcDbTransactionManager) -------------------------------------
  // A record on top of the open group: what it collects merges into the group (or is
  // dropped when none is open) at commit, and is undone and dropped at rollback.
  void beginTransactionRecord();
  bool commitTransactionRecord();
  bool rollbackTransactionRecord();
  int transactionDepth() const { return static_cast<int>(transactions_.size()); }

 private:
  detail::UndoRecord* currentRecord();
  void replay(std::wstring_view commandName, const std::function<void()>& body);
  // Replay every entry of the record; the first exception an object's hook throws is kept
  // in replayFailure_ and the other entries are replayed all the same.
  void undoRecord(detail::UndoRecord& record);
  void redoRecord(detail::UndoRecord& record);
  // Throws the kept exception, if any, and forgets it.
  void rethrowReplayFailure();

  AcDbDatabase* database_;
  std::exception_ptr replayFailure_;
  int depth_ = 0;
  bool replaying_ = false;
  std::unique_ptr<detail::UndoRecord> openGroup_;  // null while no group is open
  // Records are never moved once stored: a record holds every entry its command made (one
  // per object of a whole-drawing command), and a growing vector would copy them all each
  // time it grows, so that a long session would slow down with its history.
  std::deque<detail::UndoRecord> history_;        // oldest first; marks included
  std::deque<detail::UndoRecord> redo_;           // latest undone last
  std::deque<detail::UndoRecord> transactions_;   // innermost last
};

}  // namespace cadhost::db
