// One record of the undo journal: the changes of a group (or of a transaction) in the order
// they happened, and the objects whose state it already holds.
#pragma once
#include <cstdint>
#include <set>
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

struct UndoRecord {
  std::vector<UndoEntry> entries;
  std::set<AcDbObjectId> snapshotted;  // objects whose state the record holds (or new ones)
  bool isMark = false;
  bool empty() const { return entries.empty(); }
};

}  // namespace cadhost::db::detail
