// UnchangedDrawingCache: indexes read from a drawing (the cuts of a cut view, as the counts of
// descriptions and the gathering of identical cuts compare them), one per key, kept while no
// database tells of a change and no command starts or ends. Whatever the drawings show is the
// same while cadhost::db::changeSerial() stays (DbChangeListener.h), so objects drawn one after
// another (a regeneration, the pictures a save stores) read a view once instead of once each.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "base/AcDbObjectId.h"
#include "common/commands/CommandContext.h"
#include "db/DbChangeListener.h"

template <class Index>
class UnchangedDrawingCache {
 public:
  // The key's index: the one kept while it is good, else what `read(key)` makes of the drawing
  // now (a std::unique_ptr<Index>; null when it cannot be read, which is not kept).
  template <class Read>
  Index* get(AcDbObjectId key, Read read) {
    const std::uint64_t changes = cadhost::db::changeSerial();
    const std::uint64_t generation = CommandGeneration();
    if (changes_ != changes || generation_ != generation) {
      indexes_.clear();
      changes_ = changes;
      generation_ = generation;
    }
    const auto found = indexes_.find(key);
    if (found != indexes_.end()) return found->second.get();
    std::unique_ptr<Index> made = read(key);
    if (made == nullptr) return nullptr;
    return indexes_.emplace(key, std::move(made)).first->second.get();
  }

  // Every index forgotten.
  void clear() { indexes_.clear(); }

 private:
  std::uint64_t changes_ = 0;
  std::uint64_t generation_ = 0;
  std::map<AcDbObjectId, std::unique_ptr<Index>> indexes_;
};
