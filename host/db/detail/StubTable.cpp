// The database's table of its entries by handle.
#include "db/detail/StubTable.h"

#include <algorithm>

namespace cadhost::db::detail {

namespace {
// Runs of 16 consecutive handles keep their order in neighbouring slots (files and new
// objects number handles one after the other, so look-ups touch memory in sequence); the
// runs themselves are spread over the table by Fibonacci hashing of their number.
std::size_t homeSlot(Adesk::UInt64 handle) {
  const Adesk::UInt64 run = (handle >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(((run >> 32) << 4) | (handle & 15));
}
}  // namespace

std::size_t StubTable::slotOf(Adesk::UInt64 handle) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = homeSlot(handle) & mask;
  while (slots_[slot] != nullptr && slots_[slot]->handle().value() != handle) slot = (slot + 1) & mask;
  return slot;
}

AcDbStub* StubTable::find(Adesk::UInt64 handle) const {
  if (slots_.empty()) return nullptr;
  return slots_[slotOf(handle)];
}

void StubTable::insert(AcDbStub* stub) {
  if ((order_.size() + 1) * 8 > slots_.size() * 7) rehash(slots_.empty() ? 64 : slots_.size() * 2);
  slots_[slotOf(stub->handle().value())] = stub;
  if (!order_.empty() && stub->handle() < order_.back()->handle()) sorted_ = false;
  order_.push_back(stub);
}

void StubTable::reserve(std::size_t count) {
  std::size_t capacity = slots_.empty() ? 64 : slots_.size();
  while (count * 8 > capacity * 7) capacity *= 2;
  if (capacity > slots_.size()) rehash(capacity);
  order_.reserve(count);
}

void StubTable::rehash(std::size_t capacity) {
  slots_.assign(capacity, nullptr);
  // In the order the entries came: runs of consecutive handles are placed run by run.
  for (AcDbStub* stub : order_) slots_[slotOf(stub->handle().value())] = stub;
}

const std::vector<AcDbStub*>& StubTable::inHandleOrder() const {
  if (!sorted_) {
    // Entries mostly came in rising handles: those that did not (handles reserved before
    // their record came) are taken aside and sorted; the rising ones close up at the front
    // and the two are merged from the back, in place. Only the few taken aside need memory
    // of their own (a drawing of a million objects is walked at every close of its file).
    using Keyed = std::pair<Adesk::UInt64, AcDbStub*>;
    std::vector<Keyed> aside;
    std::size_t rising = 0;
    Adesk::UInt64 lastRising = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      AcDbStub* const stub = order_[i];
      const Adesk::UInt64 handle = stub->handle().value();
      if (rising == 0 || handle > lastRising) {
        order_[rising++] = stub;
        lastRising = handle;
      } else {
        aside.emplace_back(handle, stub);
      }
    }
    std::sort(aside.begin(), aside.end());
    std::size_t out = order_.size();
    for (std::size_t a = aside.size(); a > 0;) {
      if (rising > 0 && order_[rising - 1]->handle().value() > aside[a - 1].first) {
        order_[--out] = order_[--rising];
      } else {
        order_[--out] = aside[--a].second;
      }
    }
    sorted_ = true;
  }
  return order_;
}

void StubTable::clear() {
  slots_.clear();
  slots_.shrink_to_fit();
  order_.clear();
  order_.shrink_to_fit();
  sorted_ = true;
}

}  // namespace cadhost::db::detail
