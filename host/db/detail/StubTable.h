// The database's table of its entries, by handle: a flat open-addressing hash for look-ups
// and a list in the order the entries came, sorted by handle only when someone walks it in
// handle order (entries mostly come in rising handles, so the list rarely needs sorting).
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "base/detail/AcDbStub.h"

namespace cadhost::db::detail {

class StubTable {
 public:
  // The entry of the handle value, or null.
  AcDbStub* find(Adesk::UInt64 handle) const;
  // Adds an entry whose handle is not in the table yet.
  void insert(AcDbStub* stub);
  // Room for `count` entries in all, so that adding them neither grows nor rehashes the
  // table (a file reader knows about how many objects are coming).
  void reserve(std::size_t count);
  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  // Every entry, ordered by handle.
  const std::vector<AcDbStub*>& inHandleOrder() const;
  // Every entry in no particular order (cheaper when the order does not matter).
  const std::vector<AcDbStub*>& entries() const { return order_; }
  void clear();

 private:
  std::size_t slotOf(Adesk::UInt64 handle) const;
  void rehash(std::size_t capacity);

  std::vector<AcDbStub*> slots_;  // capacity a power of two, at most 7/8 full; null is free
  mutable std::vector<AcDbStub*> order_;
  mutable bool sorted_ = true;
};

}  // namespace cadhost::db::detail
