// One record of the undo journal: the changes of a group (or of a transaction) in the order
// they happened, and the objects whose state it already holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/AcDbObjectId.h"

namespace cadhost::db::detail {

struct UndoEntry {
  enum class Kind { kModified, kAppended, kErased };
  Kind kind;
  AcDbObjectId id;
  std::vector<std::uint8_t> before;  // kModified: the state at the first write
  std::vector<std::uint8_t> after;   // kModified: the state met when it was undone
  bool erasing = false;              // kErased: erase (true) or unerase (false)
};

struct IdHash {
  std::size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<const void*>()(id.stub()); }
};

struct UndoRecord {
  // Moved, never copied: a copy would duplicate every entry's recorded state.
  UndoRecord() = default;
  UndoRecord(UndoRecord&&) = default;
  UndoRecord& operator=(UndoRecord&&) = default;
  UndoRecord(const UndoRecord&) = delete;
  UndoRecord& operator=(const UndoRecord&) = delete;

  // A command over a whole drawing records an entry for every object: kept in blocks, so that
  // recording never moves the entries already made.
  std::deque<UndoEntry> entries;
  // Objects whose state the record holds (or new ones); looked up at every write of a command.
  std::unordered_set<AcDbObjectId, IdHash> snapshotted;
  bool isMark = false;
  // The command the group was opened for (empty for a group opened by name-less callers).
  std::wstring command;
  // Goes onto the history even when it recorded nothing (UndoController::keepOpenGroup).
  bool keptEmpty = false;
  bool empty() const { return entries.empty(); }
};

}  // namespace cadhost::db::detail
